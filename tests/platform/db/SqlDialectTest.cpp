/*
 * Feeds each server-dialect statement in the table through translateToSqlite and expects the exact
 * SQLite text, spacing included, so any change in the translator's whitespace breaks these rows.
 * The rows run as one parameterised suite. Each test is named from its row's name with
 * non-alphanumeric characters turned into underscores, and a failure prints the row's server text.
 */
#include <gtest/gtest.h>

#include "platform/db/SqlDialect.h"

namespace hq::db {
namespace {

// name only labels the generated test; server is the input and sqlite the exact output expected,
// compared character by character.
struct Case {
    const char* name;
    const char* server;
    const char* sqlite;
};

// Each row: the server text as the module sends it, and the statement SQLite must receive.
const Case kCases[] = {
    // isnull( is a postfix keyword in SQLite; the function form becomes ifnull, nested ones too.
    {"isnull", "select isnull(a.part_code,'')part_code from aitem a",
     "select ifnull(a.part_code,'')part_code from aitem a"},
    {"nested isnull", "select ISNULL(isnull(a, b), 'x')", "select ifnull(ifnull(a, b), 'x')"},
    {"postfix isnull untouched", "select a from t where a isnull", "select a from t where a isnull"},
    {"isnull inside a literal untouched", "select 'isnull(a,b)' from t", "select 'isnull(a,b)' from t"},
    // Concatenation: every "+" of a chain that holds a text operand.
    {"cast chain", "select '01/'+cast(StartMonth as varchar) + '/'+ cast(StartYear as varchar) from f",
     "select '01/'||cast(StartMonth as text) || '/'|| cast(StartYear as text) from f"},
    // Two character casts joined with nothing else: text, not a numeric sum.
    {"cast plus cast", "select cast(a as varchar)+cast(b as varchar) from t",
     "select cast(a as text)||cast(b as text) from t"},
    {"columns joined by a literal", "select a.first + ' ' + a.last from t a",
     "select a.first || ' ' || a.last from t a"},
    {"text operand at the end", "select a + b + 'x' from t", "select a || b || 'x' from t"},
    {"numeric addition stays", "select qty + 1, a.x+b.y from t", "select qty + 1, a.x+b.y from t"},
    {"plus inside a literal untouched", "select 'a+b' + c from t", "select 'a+b' || c from t"},
    {"quote doubled inside a literal", "select 'O''Brien' + name from t", "select 'O''Brien' || name from t"},
    {"text function operand", "select upper(a) + b from t", "select upper(a) || b from t"},
    {"isnull with a text fallback", "select isnull(a, '') + b from t", "select ifnull(a, '') || b from t"},
    {"grouped concatenation", "select ('a' + b) + c from t", "select ('a' || b) || c from t"},
    {"chain around a call with its own addition", "select 'x' + left(a, n + 1) + 'y' from t",
     "select 'x' || hq_left(a, n + 1) || 'y' from t"},
    {"sign is not addition", "select 'a' where x = + 1", "select 'a' where x = + 1"},
    // Dates.
    {"DateAdd year", "select DateAdd(year, -1, PAckageDate) from aPAckageSettings",
     "select hq_dateadd('year', -1, PAckageDate) from aPAckageSettings"},
    {"DateAdd short units", "select dateadd(mm, 2, d), DATEADD(dd, 1, d), dateadd(yy, 1, d)",
     "select hq_dateadd('mm', 2, d), hq_dateadd('dd', 1, d), hq_dateadd('yy', 1, d)"},
    {"compact date in a range", "select 1 from v where sdate > = '20260101' and sdate <='20260131'",
     "select 1 from v where sdate >= hq_isodate('20260101') and sdate <=hq_isodate('20260131')"},
    {"compact date between", "select 1 from v where d between '20260101' and '20260131'",
     "select 1 from v where d between hq_isodate('20260101') and hq_isodate('20260131')"},
    {"eight digits compared for equality stay text", "select 1 from aitem where itemcode = '20260101'",
     "select 1 from aitem where itemcode = '20260101'"},
    {"like pattern untouched", "select 1 from v where c like '%20260101%'",
     "select 1 from v where c like '%20260101%'"},
    // Types and names.
    {"cast with a length", "select cast(x as varchar(20)), cast(y as nvarchar(max)), cast(z as int)",
     "select cast(x as text), cast(y as text), cast(z as integer)"},
    {"convert without style", "select convert(varchar(10), qty) from t", "select cast( qty as text) from t"},
    {"bracketed names", "select [Item Code], [a]]b] from [aitem]",
     "select \"Item Code\", \"a]b\" from \"aitem\""},
    {"unicode literal prefix", "select N'Caf\xC3\xA9' from t", "select 'Caf\xC3\xA9' from t"},
    {"top", "select top 10 itemid from aitem order by itemid",
     "select itemid from aitem order by itemid limit 10"},
    {"top in a sub-select", "select a from t where a in (select distinct top (3) b from u)",
     "select a from t where a in (select distinct b from u limit 3)"},
    {"left and right functions", "select left(a, 2), right(a, 3) from t left join u on 1=1",
     "select hq_left(a, 2), hq_right(a, 3) from t left join u on 1=1"},
    {"replace is the server's case-insensitive one",
     "select replace(replace(n, 'shop','Outlet'),'godown','Store')",
     "select hq_replace(hq_replace(n, 'shop','Outlet'),'godown','Store')"},
    {"negated comparisons", "select 1 where a !< b and c !> d and e ! = f",
     "select 1 where a >= b and c <= d and e != f"},
    {"number run into a keyword", "select 1 from s where s.shopid=1and x=0x1F",
     "select 1 from s where s.shopid=1 and x=0x1F"},
    {"comments kept", "select a -- isnull(\n from t /* + 'x' */", "select a -- isnull(\n from t /* + 'x' */"},
    {"unterminated literal kept as it is", "select 'abc", "select 'abc"},
};

// gtest finds this overload by argument-dependent lookup in Case's namespace and uses it to print
// a failing parameter as its server text instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.server;
}

// Has no state of its own: each test reads its Case through GetParam.
class SqlDialectTest : public ::testing::TestWithParam<Case> {};

TEST_P(SqlDialectTest, TranslatesToSqlite) {
    // Plain string equality, so a row passes only when every space, quote and comment matches.
    EXPECT_EQ(translateToSqlite(GetParam().server), GetParam().sqlite);
}

// Maps "cast plus cast" to cast_plus_cast, since gtest accepts only letters, digits and
// underscores in test names. gtest also requires unique names, so two rows whose names differ only
// in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, SqlDialectTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // The cast to unsigned char keeps isalnum defined for bytes above 127, where a plain char may
    // be negative.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace hq::db
