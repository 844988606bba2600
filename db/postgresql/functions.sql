-- Functions for the suite database on PostgreSQL. The module's server SQL texts are translated for
-- PostgreSQL (isnull -> coalesce, "+" on text -> "||", top -> limit, ...); the functions they call that
-- PostgreSQL lacks are these, with the server's meaning: getdate, len, charindex, and hq_left, hq_right,
-- hq_replace, hq_dateadd, hq_isodate (the names the translation gives left, right, replace, DateAdd and
-- compact date literals). The report-side sources in db/procedures are written once for SQLite and
-- PostgreSQL; the SQLite functions they use (ifnull, julianday, date with a modifier, round of a real, instr, max and min of two values) are
-- given here. Dates are kept as 'YYYY-MM-DD' texts, as in the SQLite schema. Run after the tables are made
-- (spGetAllSubDepartments reads aDepartmentMaster) and before the views.
CREATE EXTENSION IF NOT EXISTS citext;

CREATE OR REPLACE FUNCTION getdate() RETURNS text LANGUAGE sql STABLE AS
$$ SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS') $$;

-- The server ignores trailing blanks.
CREATE OR REPLACE FUNCTION len(s text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT char_length(rtrim(s, ' ')) $$;

CREATE OR REPLACE FUNCTION charindex(needle text, hay text, start bigint DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT CASE WHEN needle = '' THEN 0
               ELSE coalesce(nullif(strpos(lower(substr(hay, greatest(start, 1)::integer)), lower(needle)), 0)
                             + greatest(start, 1)::integer - 1, 0) END $$;

CREATE OR REPLACE FUNCTION hq_left(s text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT left(s, greatest(n, 0)::integer) $$;

CREATE OR REPLACE FUNCTION hq_right(s text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT right(s, greatest(n, 0)::integer) $$;

-- Case-insensitive, as the server's default collation compares.
CREATE OR REPLACE FUNCTION hq_replace(s text, find text, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT CASE WHEN find = '' THEN s
               ELSE regexp_replace(s, regexp_replace(find, '([.^$|?*+(){}\[\]\\-])', '\\\1', 'g'),
                                   replace(replacement, '\', '\\'), 'gi') END $$;

-- The server's DateAdd: month and year steps keep the day where the target month has it, else its last day.
CREATE OR REPLACE FUNCTION hq_dateadd(unit text, n bigint, d text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    u text := lower(unit);
    t timestamp := d::timestamp;
    k integer := n::integer;
    r timestamp;
BEGIN
    r := CASE WHEN u IN ('year', 'yy', 'yyyy') THEN t + make_interval(years => k)
              WHEN u IN ('quarter', 'qq', 'q') THEN t + make_interval(months => 3 * k)
              WHEN u IN ('month', 'mm', 'm') THEN t + make_interval(months => k)
              WHEN u IN ('day', 'dd', 'd', 'dayofyear', 'dy', 'y', 'weekday', 'dw', 'w') THEN t + make_interval(days => k)
              WHEN u IN ('week', 'wk', 'ww') THEN t + make_interval(days => 7 * k)
              WHEN u IN ('hour', 'hh') THEN t + make_interval(hours => k)
              WHEN u IN ('minute', 'mi', 'n') THEN t + make_interval(mins => k)
              WHEN u IN ('second', 'ss', 's') THEN t + make_interval(secs => k) END;
    IF r IS NULL THEN
        RAISE EXCEPTION 'DateAdd: unknown date part ''%''', unit;
    END IF;
    IF length(d) > 10 OR u IN ('hour', 'hh', 'minute', 'mi', 'n', 'second', 'ss', 's') THEN
        RETURN to_char(r, 'YYYY-MM-DD HH24:MI:SS');
    END IF;
    RETURN to_char(r, 'YYYY-MM-DD');
END $$;

-- 'yyyymmdd' compared with a date reads as that date; the stored form is 'YYYY-MM-DD'.
CREATE OR REPLACE FUNCTION hq_isodate(s text) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT CASE WHEN s ~ '^[0-9]{8}$' THEN substr(s, 1, 4) || '-' || substr(s, 5, 2) || '-' || substr(s, 7, 2)
               ELSE s END $$;

-- SQLite's functions that the report-side sources use.
CREATE OR REPLACE FUNCTION ifnull(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(a, b) $$;

CREATE OR REPLACE FUNCTION julianday(d text) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT (substr(d, 1, 10)::date - DATE '2000-01-01') + 2451544.5 $$;

CREATE OR REPLACE FUNCTION date(d text) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT to_char(substr(d, 1, 10)::date, 'YYYY-MM-DD') $$;

CREATE OR REPLACE FUNCTION date(d text, modifier text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    m text := lower(trim(modifier));
    base date := substr(d, 1, 10)::date;
    n integer;
BEGIN
    IF m = 'start of month' THEN
        RETURN to_char(date_trunc('month', base), 'YYYY-MM-DD');
    END IF;
    IF m = 'start of year' THEN
        RETURN to_char(date_trunc('year', base), 'YYYY-MM-DD');
    END IF;
    IF m ~ '^[+-]?[0-9]+ (month|months|year|years)$' THEN
        n := split_part(m, ' ', 1)::integer;
        IF m LIKE '%year%' THEN
            n := n * 12;
        END IF;
        -- As SQLite: a day the target month lacks runs on into the next month (Aug 31 + 1 month = Oct 1).
        RETURN to_char(date_trunc('month', base) + make_interval(months => n)
                       + (extract(day from base)::integer - 1) * interval '1 day', 'YYYY-MM-DD');
    END IF;
    RETURN to_char(base + m::interval, 'YYYY-MM-DD');
END $$;

CREATE OR REPLACE FUNCTION round(v double precision, places integer) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT round(v::numeric, places)::double precision $$;

-- The sub-department list the module asks for: the department first, then those below it level by level,
-- whole ids only within 500 characters.
CREATE OR REPLACE FUNCTION spGetAllSubDepartments(intDeptID bigint, intCompanyID bigint,
                                                  OUT strSubDepartments text)
LANGUAGE sql STABLE AS $$
WITH RECURSIVE tree(DepartmentID, Depth) AS (
    SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = intDeptID AND CompanyID = intCompanyID
    UNION ALL
    SELECT d.DepartmentID, t.Depth + 1 FROM aDepartmentMaster d JOIN tree t ON d.ParentDepartmentID = t.DepartmentID
    WHERE d.CompanyID = intCompanyID AND t.Depth < 64),
ids AS (SELECT DepartmentID::text AS id, row_number() OVER (ORDER BY Depth, DepartmentID) AS n FROM tree),
running AS (SELECT id, n, sum(length(id) + 1) OVER (ORDER BY n) - 1 AS used FROM ids)
SELECT nullif(string_agg(id, ',' ORDER BY n), '') FROM running WHERE used <= 500
$$;

CREATE OR REPLACE FUNCTION instr(s text, part text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS
$$ SELECT strpos(s, part) $$;

-- SQLite's max and min of two values (Null when either is Null).
CREATE OR REPLACE FUNCTION max(a double precision, b double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT greatest(a, b) $$;

CREATE OR REPLACE FUNCTION min(a double precision, b double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT least(a, b) $$;
