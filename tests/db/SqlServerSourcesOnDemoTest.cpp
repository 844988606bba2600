// The T-SQL of every report-side source (db/sqlserver/procedures) returns the rows of its SQLite source
// (db/procedures) on the demo database. No SQL Server runs here, so the function's query is read in SQLite
// through a small rewrite of the T-SQL words it uses: "+" next to a text literal joins texts, the date
// functions (DATEADD, DATEDIFF, DATEFROMPARTS, YEAR, MONTH, DAY, a date TRY_CAST) are given as SQLite
// functions with SQL Server's meaning, TRY_CAST is CAST. Every parameter reaches the function as text, as
// the function's nvarchar parameters receive it. What this checks is the functions' logic (tables, joins,
// conditions, figures, columns); that SQL Server accepts the text is for the live test (HQ_TEST_MSSQL).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "db/generator/DemoGenerator.h"

namespace {

namespace fs = std::filesystem;
using Params =
    std::map<std::string, std::string>;  // lower-case name without ":", value as the request gives it

// Reads the whole file in binary mode, so the bytes reach the rewrite and SQLite exactly as
// stored, line endings included.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each char is cast to unsigned char before tolower, because bytes above 127 (such as those in
// "L'Oréal") would otherwise be negative, and tolower is undefined for negative values other than
// EOF.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Days since 1970-01-01 of a civil date, and back.
long daysFromCivil(int y, int m, int d) {
    // January and February are counted as months 11 and 12 of the previous year, so a leap day
    // falls at the end of the counted year. Worked: 1970-01-01 gives y=1969, era=4, yoe=369,
    // doy=306, and 584388+134685+92-3+306-719468 = 0.
    y -= m <= 2;
    // Years are grouped into 400-year eras of 146097 days; subtracting 399 first makes the
    // division round down for negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Inverse of daysFromCivil, returned as yyyy-mm-dd. Day 0 gives "1970-01-01", and day 19783 gives
// "2024-03-01".
std::string civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    char out[32];
    // The year is raised by one for January and February, because the era and year of era are
    // counted from March.
    std::snprintf(out, sizeof out, "%04ld-%02ld-%02ld", yoe + era * 400 + (m <= 2), m, d);
    return out;
}

// A date as SQL Server reads a date parameter or column here: yyyymmdd or yyyy-mm-dd.
bool parseDate(sqlite3_value* v, int& y, int& m, int& d) {
    // A NULL value gives false, so every caller returns NULL, as TRY_CAST does on SQL Server.
    if (sqlite3_value_type(v) == SQLITE_NULL) return false;
    std::string s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // "20240301" becomes "2024-03-01", so both accepted forms reach the same sscanf.
    if (s.size() == 8 && std::all_of(s.begin(), s.end(), ::isdigit))
        s = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
    // Longer texts such as "2023-12-31 00:00:00" are read by their first ten characters. Only the
    // month and day ranges are checked, so "2023-02-30" passes, and the day count later carries it
    // over to 2023-03-02.
    return s.size() >= 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3 && m >= 1 && m <= 12 &&
           d >= 1 && d <= 31;
}

// SQLITE_TRANSIENT makes SQLite copy the text before the string is destroyed.
void resultText(sqlite3_context* ctx, const std::string& s) {
    sqlite3_result_text(ctx, s.c_str(), -1, SQLITE_TRANSIENT);
}

// Going through the day count both normalises the form and carries over days past the month's end:
// "20240131" gives "2024-01-31".
void tsqlDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int y, m, d;
    if (!parseDate(argv[0], y, m, d)) return sqlite3_result_null(ctx);
    resultText(ctx, civilFromDays(daysFromCivil(y, m, d)));
}

// Arguments are (unit, count, date). Any unit other than "day" is treated as month, since the
// rewrite emits only those two. A NULL count or an unreadable date gives NULL.
void tsqlDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int y, m, d;
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || !parseDate(argv[2], y, m, d))
        return sqlite3_result_null(ctx);
    const long n = sqlite3_value_int64(argv[1]);
    const std::string unit = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (unit == "day") return resultText(ctx, civilFromDays(daysFromCivil(y, m, d) + n));
    // A month step keeps the day, cut to the length of the month reached.
    const long months = y * 12L + (m - 1) + n;
    const int ny = static_cast<int>(months / 12), nm = static_cast<int>(months % 12) + 1;
    // The month's length is the day number of the next month's first day minus that of this
    // month's first day; December wraps to January of the following year.
    const int length = static_cast<int>(daysFromCivil(nm == 12 ? ny + 1 : ny, nm == 12 ? 1 : nm + 1, 1) -
                                        daysFromCivil(ny, nm, 1));
    resultText(ctx, civilFromDays(daysFromCivil(ny, nm, std::min(d, length))));
}

// The unit in argv[0] is ignored, because the rewrite emits only day. The result is the second
// date minus the first, so 2024-02-01 to 2024-03-01 gives 29, and a negative value means the
// second date is earlier.
void tsqlDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int y1, m1, d1, y2, m2, d2;
    if (!parseDate(argv[1], y1, m1, d1) || !parseDate(argv[2], y2, m2, d2)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, daysFromCivil(y2, m2, d2) - daysFromCivil(y1, m1, d1));
}

// Only a NULL year gives NULL. The month and day are read as integers, and an out-of-range day is
// carried over by the day count, so (2023, 2, 30) gives 2023-03-02.
void tsqlDateFromParts(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, civilFromDays(daysFromCivil(sqlite3_value_int(argv[0]), sqlite3_value_int(argv[1]),
                                                sqlite3_value_int(argv[2]))));
}

// Part selects 0 for the year, 1 for the month and 2 for the day; these are registered as
// tsql_YEAR, tsql_MONTH and tsql_DAY.
template <int Part>
void tsqlDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int p[3];
    if (!parseDate(argv[0], p[0], p[1], p[2])) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, p[Part]);
}

// charindex(needle, text): where needle starts in text, from 1; 0 when it is not there. Without case.
void tsqlCharIndex(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Both texts are lowered before the search, and the zero-based offset is turned into a
    // one-based position: charindex('b', 'ABC') gives 2.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto at = lower(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])))
                        .find(lower(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
    sqlite3_result_int64(ctx, at == std::string::npos ? 0 : static_cast<long long>(at) + 1);
}

// "+" joins texts where a text literal stands on either side of it; elsewhere it adds.
std::string joinTexts(const std::string& sql) {
    std::string out;
    bool literal = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') {
            // A doubled quote inside a literal is an escaped quote. Both characters are copied
            // together so that the literal flag does not flip twice.
            if (literal && i + 1 < sql.size() && sql[i + 1] == '\'') {
                out += "''";
                ++i;
                continue;
            }
            literal = !literal;
        }
        if (c == '+' && !literal) {
            const auto left = out.find_last_not_of(" \n");
            const auto right = sql.find_first_not_of(" \n", i + 1);
            if ((left != std::string::npos && out[left] == '\'') ||
                (right != std::string::npos && sql[right] == '\'')) {
                out += "||";
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The query of a T-SQL function file, as SQLite reads it.
std::string asSqlite(const std::string& file) {
    // Strips "--" comments outside literals. Setting i to just before the newline means the
    // newline itself is still copied, so the lines stay separate.
    std::string sql;
    bool literal = false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\'') literal = !literal;
        if (!literal && file.compare(i, 2, "--") == 0) {
            i = file.find('\n', i) - 1;
            continue;
        }
        sql += file[i];
    }
    // The function body is taken as the query that follows the first "RETURN\n" (7 characters) up
    // to the last ';', which is dropped.
    sql = sql.substr(sql.find("RETURN\n") + 7);
    sql = sql.substr(0, sql.rfind(';'));
    // Texts are joined before the rewrites, so the decision about each "+" is made on the
    // function's own quotes and operands.
    sql = joinTexts(sql);
    // The rewrites run in order. "@name" becomes ":name" first, because later patterns expect
    // ":\w+". The date TRY_CAST of a NULLIF parameter must come before the general
    // TRY_CAST-to-CAST rule, or it would become a plain CAST. CONVERT style 126 cut to 7
    // characters keeps yyyy-mm. The T-SQL LIKE escape "[[]" for a literal "[" becomes a bare "[",
    // which SQLite's LIKE treats as ordinary.
    const std::pair<const char*, const char*> rewrites[] = {
        {R"(@(\w+))", ":$1"},
        {R"(TRY_CAST\((NULLIF\(:\w+, ''\)) AS date\))", "tsql_date($1)"},
        {R"(CAST\('99991231' AS date\))", "tsql_date('99991231')"},
        {R"(TRY_CAST\()", "CAST("},
        {R"( AS int\))", " AS INTEGER)"},
        {R"( AS float\))", " AS REAL)"},
        {R"(DATEADD\((day|month),)", "tsql_dateadd('$1',"},
        {R"(DATEDIFF\(day,)", "tsql_datediff('day',"},
        {R"(\b(DATEFROMPARTS|YEAR|MONTH|DAY)\()", "tsql_$1("},
        {R"(CONVERT\(char\(7\), ([\w.]+), 126\))", "substr($1, 1, 7)"},
        {R"(\bisnull\()", "ifnull("},
        {R"(\bcharindex\()", "tsql_charindex("},
        {R"('in \[\[\]%')", "'in [%'"},
    };
    // Each pattern is compiled and applied to the whole text, so a later pattern also sees the
    // output of the earlier ones.
    for (const auto& [from, to] : rewrites) sql = std::regex_replace(sql, std::regex(from), to);
    return sql;
}

// Column names are kept so that the comparison also catches renamed or reordered columns.
struct Result {
    std::vector<std::string> columns;
    std::vector<std::string> rows;  // each row as one text, numbers rounded, sorted
};

// TEXTS: bind every value as text (the function's parameters); else as the engine binds an undeclared one.
Result run(sqlite3* db, const std::string& sql, const Params& params, bool texts) {
    // If preparing fails, a non-fatal failure with the SQL is recorded and an empty Result is
    // returned, so the caller's comparisons still run and report.
    Result result;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << sql;
        return result;
    }
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        // SQLite reports the name with its ":" prefix; dropping it and lowering the rest matches
        // the Params keys. A parameter with no entry stays unbound and reads as NULL.
        const auto it = params.find(lower(std::string(sqlite3_bind_parameter_name(stmt, i)).substr(1)));
        if (it == params.end()) continue;
        const std::string& v = it->second;
        // On the SQLite-source side, all-digit values shorter than 10 characters are bound as
        // integers: "1" binds as 1, and so does "20240301". Values such as "2023-12-31", "1,2,3"
        // and "" stay text.
        if (!texts && !v.empty() && v.size() < 10 && std::all_of(v.begin(), v.end(), ::isdigit))
            sqlite3_bind_int64(stmt, i, std::stoll(v));
        else
            sqlite3_bind_text(stmt, i, v.c_str(), -1, SQLITE_TRANSIENT);
    }
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        result.columns.emplace_back(sqlite3_column_name(stmt, c));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    // Every field is prefixed with "|". Integers and reals are both printed as
                    // %.6f, so 5 and 5.0 compare equal. Values below 5e-7 print as 0 so that
                    // -0.000000 cannot differ from 0.000000. Text gets a leading "'" so that the
                    // text "null" or "5" never matches a NULL or a number.
                    row += "|null";
                    break;
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: {
                    char number[64];
                    const double v = sqlite3_column_double(stmt, c);
                    std::snprintf(number, sizeof number, "|%.6f", std::abs(v) < 5e-7 ? 0.0 : v);
                    row += number;
                    break;
                }
                default:
                    row += "|'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        }
        result.rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    // Rows are sorted so that differences in row order between the two queries do not count.
    std::sort(result.rows.begin(), result.rows.end());
    return result;
}

// The demo database is written once per suite to a temporary file. Its name includes the process
// id, so test processes running at the same time do not share a file.
class SqlServerSourcesOnDemo : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        path_ = (fs::temp_directory_path() / ("hq_tsql_demo_" + std::to_string(::getpid()) + ".db")).string();
        hq::demo::writeDemoDatabase(path_, 1, true);
    }
    static void TearDownTestSuite() { fs::remove(path_); }

    // Each test opens its own read-only connection and registers the tsql_ functions on it,
    // because SQLite functions belong to a connection. The names and argument counts match what
    // asSqlite emits.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(db_, "tsql_date", 1, flags, nullptr, tsqlDate, nullptr, nullptr);
        sqlite3_create_function(db_, "tsql_dateadd", 3, flags, nullptr, tsqlDateAdd, nullptr, nullptr);
        sqlite3_create_function(db_, "tsql_datediff", 3, flags, nullptr, tsqlDateDiff, nullptr, nullptr);
        sqlite3_create_function(db_, "tsql_DATEFROMPARTS", 3, flags, nullptr, tsqlDateFromParts, nullptr,
                                nullptr);
        sqlite3_create_function(db_, "tsql_YEAR", 1, flags, nullptr, tsqlDatePart<0>, nullptr, nullptr);
        sqlite3_create_function(db_, "tsql_MONTH", 1, flags, nullptr, tsqlDatePart<1>, nullptr, nullptr);
        sqlite3_create_function(db_, "tsql_DAY", 1, flags, nullptr, tsqlDatePart<2>, nullptr, nullptr);
        sqlite3_create_function(db_, "tsql_charindex", 2, flags, nullptr, tsqlCharIndex, nullptr, nullptr);
    }
    // Closes the connection that SetUp opened; the database file itself is removed only in
    // TearDownTestSuite.
    void TearDown() override { sqlite3_close(db_); }

    static std::string path_;
    sqlite3* db_ = nullptr;
};

// Static member defined once; SetUpTestSuite fills it before any test opens the file.
std::string SqlServerSourcesOnDemo::path_;

// The demo: company 1 with departments 1 (2 and 3 below it, 4 below 3), 5 (6 below it) and 7; shops 1-8,
// godowns 1-5; movements from 2022-04-01 to 2024-03-31; brands 1 "Sony" and 2 "L'Oréal".
struct Case {
    // Name of a file, without ".sql", found in both db/procedures and db/sqlserver/procedures.
    const char* source;
    Params params;
};

// One source can appear several times to reach different branches, for example 0 or empty meaning
// "all" versus a given id or list. A parameter a case leaves out is unbound on both sides. Every
// file in db/procedures needs at least one case whose source returns rows.
const Case kCases[] = {
    {"spCompanyBinCard", {}},
    {"spGodownBinCard", {}},
    {"spGodownBinCard", {{"fromdate", "20240301"}}},
    {"spShopBinCard", {{"fromdate", "20230101"}}},
    {"spGodownExpiryWiseStock",
     {{"intgodownid", "1"},
      {"dtexpirydate", "2022-01-01"},
      {"dtexpirydateto", "2026-01-01"},
      {"intitemid", "0"},
      {"openingstockyesno", "0"},
      {"negativestockyesno", "0"},
      {"strbrand", ""},
      {"strcategoryids", ""}}},
    {"spShopExpiryWiseStock",
     {{"intshopid", "1"},
      {"dtexpirydate", "2022-01-01"},
      {"dtexpirydateto", "2026-01-01"},
      {"intitemid", "0"},
      {"openingstockyesno", "1"},
      {"negativestockyesno", "0"}}},
    {"spGodownLocationStock",
     {{"intgodownid", "1"},
      {"intlocationid", "0"},
      {"intitemid", "0"},
      {"strbrandname", ""},
      {"stritemcategoryids", ""},
      {"openingstockyesno", "0"},
      {"negativestockyesno", "0"}}},
    {"spShopLocationStock",
     {{"intshopid", "2"},
      {"intlocationid", "0"},
      {"intitemid", "0"},
      {"strbrandname", ""},
      {"stritemcategoryids", "1,2,3"},
      {"openingstockyesno", "0"},
      {"negativestockyesno", "0"}}},
    {"spGodownPriceList", {{"intgodownid", "0"}, {"strcategoryid", ""}, {"itemid", "0"}, {"strbrand", ""}}},
    {"spGodownPriceList",
     {{"intgodownid", "1"}, {"strcategoryid", "1, 2"}, {"itemid", "0"}, {"strbrand", "Sony"}}},
    {"spInventoryAgeAnalysis", {{"intcompanyid", "1"}, {"intdepid", "0"}}},
    {"spInventoryAgeAnalysis", {{"intcompanyid", "1"}, {"intdepid", "1"}, {"stragedate", "2023-12-31"}}},
    {"spInventoryForecast",
     {{"intduration", "24"},
      {"bitdurationindays", "0"},
      {"strdepartmentid", ""},
      {"strcategoryid", ""},
      {"strforecastfrom", "20240131"}}},
    {"spInventoryForecast",
     {{"intduration", "900"},
      {"bitdurationindays", "1"},
      {"strdepartmentid", "2"},
      {"strcategoryid", ""},
      {"strforecastfrom", "20240315"}}},
    {"spInventoryForecastAdvanced",
     {{"companyid", "1"},
      {"departmentid", "0"},
      {"strcategoryid", ""},
      {"stritemid", "0"},
      {"date", "20240301"}}},
    {"spInventoryForecastAdvanced",
     {{"companyid", "1"},
      {"departmentid", "2"},
      {"strcategoryid", "1,2,3,4"},
      {"stritemid", "0"},
      {"date", "20231115"}}},
    {"spInventoryValuation",
     {{"intcompanyid", "1"},
      {"intdepartmentid", "0"},
      {"intshopid", "0"},
      {"intgodownid", "0"},
      {"strondate", "20230630"}}},
    {"spInventoryValuation",
     {{"intcompanyid", "1"}, {"intdepartmentid", "1"}, {"intshopid", "0"}, {"intgodownid", "0"}}},
    {"spInventoryValueAsOnDate",
     {{"intcompanyid", "1"},
      {"intdepartmentid", "1"},
      {"intshopid", "0"},
      {"intgodownid", "0"},
      {"strondate", "20230630"}}},
    {"spInventoryValueAsOnDate",
     {{"intcompanyid", "1"},
      {"intdepartmentid", "0"},
      {"intshopid", "3"},
      {"intgodownid", "0"},
      {"strondate", "20240331"}}},
    {"spItemPriceList",
     {{"intcompid", "1"},
      {"intdeptid", "0"},
      {"intshopid", "0"},
      {"stritemcate", ""},
      {"intitemid", "0"},
      {"intactive", "1"},
      {"strbrand", ""},
      {"intstock", "0"}}},
    {"spItemPriceList",
     {{"intcompid", "1"},
      {"intdeptid", "3"},
      {"intshopid", "0"},
      {"stritemcate", ""},
      {"intitemid", "0"},
      {"intactive", "0"},
      {"strbrand", " in ['Sony','L''Oréal']"},
      {"intstock", "1"}}},
    {"spItemPriceList",
     {{"intcompid", "1"},
      {"intdeptid", "0"},
      {"intshopid", "2"},
      {"stritemcate", "1,2,3,4,5,6"},
      {"intitemid", "0"},
      {"intactive", "0"},
      {"strbrand", ""},
      {"intstock", "0"}}},
    {"spPurchaseandSalesItemwise",
     {{"strfromdate", "20230101"}, {"strtodate", "20230331"}, {"departmentid", ""}}},
    {"spPurchaseandSalesItemwise",
     {{"strfromdate", "20230101"}, {"strtodate", "20231231"}, {"departmentid", "1"}}},
    {"spReorderLevelForecasting", {{"asondate", "20231015"}}},
    {"spStockBalancingCompanyWise",
     {{"strfromdate", "20230301"}, {"strtodate", "20230331"}, {"intactive", "0"}, {"strtype", "V"}}},
    {"spStockBalancingGodownWise",
     {{"strfromdate", "20230301"},
      {"strtodate", "20230331"},
      {"intactive", "1"},
      {"strtype", "Q"},
      {"intgodownid", "0"}}},
    {"spStockBalancingShopWise",
     {{"strfromdate", "20230301"},
      {"strtodate", "20230331"},
      {"intactive", "0"},
      {"strtype", "Q"},
      {"intshopid", "2"}}},
    {"spTotalItemFlow",
     {{"strcategoryid", ""},
      {"strbrandid", ""},
      {"intitemid", "0"},
      {"strfromdate", "2023-03-01"},
      {"strtodate", "2023-03-31"},
      {"strshopid", ""},
      {"strgodownid", ""}}},
    {"spTotalItemFlow",
     {{"strcategoryid", "1,2,3"},
      {"strbrandid", "1, 2"},
      {"intitemid", "0"},
      {"strfromdate", "2023-03-01"},
      {"strtodate", "2023-06-30"},
      {"strshopid", "1,2"},
      {"strgodownid", "1"}}},
    // Periods that start inside a month: balances from the month-end before it and the month's first days, or
    // (from the 16th on) from the month's own end less its last days.
    {"spShopBinCard", {{"fromdate", "20230317"}}},
    {"spStockBalancingGodownWise",
     {{"strfromdate", "20230325"},
      {"strtodate", "20230420"},
      {"intactive", "0"},
      {"strtype", "V"},
      {"intgodownid", "2"}}},
    {"spTotalItemFlow",
     {{"strcategoryid", ""},
      {"strbrandid", ""},
      {"intitemid", "0"},
      {"strfromdate", "2023-03-15"},
      {"strtodate", "2023-04-10"},
      {"strshopid", ""},
      {"strgodownid", ""}}},
    {"spcompstockout", {{"strcategory", ""}, {"intdeptid", "0"}}},
    {"spcompstockout", {{"strcategory", ""}, {"intdeptid", "1"}}},
    {"sptotalinventory",
     {{"intcompanyid", "1"}, {"intdepartmentid", "0"}, {"intshopid", "0"}, {"intgodownid", "0"}}},
    {"sptotalinventory",
     {{"intcompanyid", "1"}, {"intdepartmentid", "1"}, {"intshopid", "0"}, {"intgodownid", "0"}}},
    {"sptotalinventory",
     {{"intcompanyid", "1"}, {"intdepartmentid", "0"}, {"intshopid", "0"}, {"intgodownid", "2"}}},
};

TEST_F(SqlServerSourcesOnDemo, EveryFunctionReturnsTheRowsOfItsSource) {
    const fs::path db = HQ_SOURCE_DIR "/db";
    std::map<std::string, int> covered;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.source);
        // The SQLite source is run with integer-looking values bound as integers, and the
        // rewritten T-SQL with every value as text, as the function's nvarchar parameters receive
        // them.
        const Result expected =
            run(db_, readFile(db / "procedures" / (std::string(c.source) + ".sql")), c.params, false);
        const Result actual =
            run(db_, asSqlite(readFile(db / "sqlserver" / "procedures" / (std::string(c.source) + ".sql"))),
                c.params, true);
        EXPECT_EQ(actual.columns, expected.columns);
        EXPECT_EQ(actual.rows.size(), expected.rows.size());
        EXPECT_TRUE(actual.rows == expected.rows);
        // The first differing row on each side is printed, so a failure shows which row differs
        // rather than two whole result sets.
        if (actual.rows != expected.rows) {
            const auto diff = std::mismatch(actual.rows.begin(), actual.rows.end(), expected.rows.begin(),
                                            expected.rows.end());
            if (diff.first != actual.rows.end()) ADD_FAILURE() << "function: " << *diff.first;
            if (diff.second != expected.rows.end()) ADD_FAILURE() << "source:   " << *diff.second;
        }
        // Only cases where the source returned rows count, so two empty results cannot pass as
        // coverage. A source with no case at all is given 0 by operator[] in the loop below.
        covered[c.source] += expected.rows.empty() ? 0 : 1;
    }
    // Every source is compared over rows, not over two empty results.
    for (const auto& entry : fs::directory_iterator(db / "procedures"))
        EXPECT_GT(covered[entry.path().stem().string()], 0) << entry.path().stem();
}

}  // namespace
