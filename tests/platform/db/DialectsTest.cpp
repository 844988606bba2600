// The server dialects: the suite's server texts as PostgreSQL and SQL Server receive them, what the engine
// asks of each dialect, and the rewrite of named parameters into ODBC markers.
#include <gtest/gtest.h>

#include "platform/db/Dialect.h"
#include "platform/db/OdbcText.h"
#include "platform/db/SqlDialect.h"

namespace hq::db {
namespace {

// One translation case: name becomes the test name, server is the text as sent, and postgres is
// what PostgreSQL must receive.
struct Case {
    const char* name;
    const char* server;
    const char* postgres;
};

// Each row: the server text as the module sends it, and the statement PostgreSQL must receive. SQL Server
// receives every one of them unchanged.
const Case kCases[] = {
    {"isnull becomes coalesce", "select isnull(a.part_code,'')part_code from aitem a",
     "select coalesce(a.part_code,'')part_code from aitem a"},
    {"text plus becomes the join operator", "select '01/'+cast(StartMonth as varchar) + '/' from f",
     "select '01/'||cast(StartMonth as varchar) || '/' from f"},
    {"numeric addition stays", "select qty + 1 from t", "select qty + 1 from t"},
    {"lengths kept on character types", "select cast(x as varchar(20)), convert(nvarchar(10), y)",
     "select cast(x as varchar(20)), cast( y as varchar(10))"},
    {"server types renamed", "select cast(a as datetime), cast(b as money), cast(c as float), cast(d as bit)",
     "select cast(a as timestamp), cast(b as numeric), cast(c as double precision), cast(d as smallint)"},
    {"top becomes limit", "select top 10 itemid from aitem order by itemid",
     "select itemid from aitem order by itemid limit 10"},
    {"bracketed and quoted names fold like unquoted ones", "select [Item Code], a.[ItemID] from [aItem] a",
     "select \"item code\", a.\"itemid\" from \"aitem\" a"},
    {"a result column's quoted name keeps its spelling", "select ItemCode as [Item Code] from aItem",
     "select ItemCode as \"Item Code\" from aItem"},
    {"literals never change", "select 'ABC' + [Name] from t where n = N'Caf\xC3\xA9'",
     "select 'ABC' || \"name\" from t where n = 'Caf\xC3\xA9'"},
    {"DateAdd through the schema's function", "select DateAdd(year, -1, PackageDate) from aPackageSettings",
     "select hq_dateadd('year', -1, PackageDate) from aPackageSettings"},
    {"compact dates in ranges", "select 1 from v where sdate >= '20260101' and sdate <= '20260131'",
     "select 1 from v where sdate >= hq_isodate('20260101') and sdate <= hq_isodate('20260131')"},
    {"case-insensitive replace, left and right", "select replace(left(n, 3), 'a', 'b'), right(n, 2)",
     "select hq_replace(hq_left(n, 3), 'a', 'b'), hq_right(n, 2)"},
    {"count with a blank", "select Count (*) from aUserGroupShopDetails where userGroupID=2",
     "select Count (*) from aUserGroupShopDetails where userGroupID=2"},
};

// Lets gtest show a failing case by its server text.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.server;
}

class ServerDialectTest : public ::testing::TestWithParam<Case> {};

TEST_P(ServerDialectTest, TranslatesForPostgreSqlAndPassesThroughToSqlServer) {
    EXPECT_EQ(postgreSqlDialect().translate(GetParam().server), GetParam().postgres);
    // SQL Server must receive each server text unchanged.
    EXPECT_EQ(sqlServerDialect().translate(GetParam().server), GetParam().server);
}

// Every character that is not a letter or digit becomes an underscore, since gtest parameter names
// allow only those. For example, "isnull becomes coalesce" becomes isnull_becomes_coalesce.
INSTANTIATE_TEST_SUITE_P(Cases, ServerDialectTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(Dialects, EngineClausesPerSystem) {
    const Dialect& lite = sqliteDialect();
    const Dialect& pg = postgreSqlDialect();
    const Dialect& ms = sqlServerDialect();

    // SQLite and PostgreSQL share LIMIT/OFFSET; SQL Server uses OFFSET ... FETCH NEXT with the
    // same placeholders.
    EXPECT_EQ(lite.pageClause(":_limit", ":_offset", true), " LIMIT :_limit OFFSET :_offset");
    EXPECT_EQ(pg.pageClause(":_limit", ":_offset", true), " LIMIT :_limit OFFSET :_offset");
    EXPECT_EQ(ms.pageClause(":_limit", ":_offset", true),
              " OFFSET :_offset ROWS FETCH NEXT :_limit ROWS ONLY");
    // OFFSET needs an ORDER BY on SQL Server.
    EXPECT_EQ(ms.pageClause(":_limit", ":_offset", false),
              " ORDER BY (SELECT NULL) OFFSET :_offset ROWS FETCH NEXT :_limit ROWS ONLY");

    // An empty result that still carries the columns: SQLite and PostgreSQL append LIMIT 0, SQL
    // Server uses TOP 0. PostgreSQL also aliases the source as hq_columns.
    EXPECT_EQ(lite.noRowsSelect("\"aItem\""), "SELECT * FROM \"aItem\" LIMIT 0");
    EXPECT_EQ(ms.noRowsSelect("\"aItem\""), "SELECT TOP 0 * FROM \"aItem\"");
    EXPECT_EQ(pg.noRowsSelect("(SELECT 1)"), "SELECT * FROM (SELECT 1) AS hq_columns LIMIT 0");

    // An embedded double quote is doubled. PostgreSQL folds the name to lower case, while SQL
    // Server keeps its spelling.
    EXPECT_EQ(lite.quoteIdentifier("a\"Item"), "\"a\"\"Item\"");
    EXPECT_EQ(pg.quoteIdentifier("aItem"), "\"aitem\"");
    EXPECT_EQ(ms.quoteIdentifier("aItem"), "\"aItem\"");

    // SQL Server gets the date as compact digits; PostgreSQL keeps the dashed form.
    EXPECT_EQ(ms.dateLiteral("2024-03-31"), "'20240331'");
    EXPECT_EQ(pg.dateLiteral("2024-03-31"), "'2024-03-31'");
    // citext is the PostgreSQL case-insensitive text type.
    EXPECT_EQ(pg.textColumn("x"), "CAST(x AS citext)");
}

TEST(OdbcText, NamedParametersBecomeMarkersOutsideLiteralsAndComments) {
    // Names inside quotes, brackets, line and block comments stay as they are, and the :: cast in
    // c::text is not taken as a name. Each replaced name and each plain ? becomes one marker in
    // order.
    const auto m = odbc::odbcMarkers(
        "select ':no', \":no\", [:no] -- :no\n from t where a = :a and b = ? and c::text = :a /* :no */ and "
        "d = :b_2");
    EXPECT_EQ(
        m.sql,
        "select ':no', \":no\", [:no] -- :no\n from t where a = ? and b = ? and c::text = ? /* :no */ and "
        "d = ?");
    // A plain ? gets an empty name, and :a appears twice because it is used twice.
    EXPECT_EQ(m.names, (std::vector<std::string>{":a", "", ":a", ":b_2"}));
}

TEST(OdbcText, PasswordKeysAreFoundWhereverTheyStand) {
    // The password key may be PWD or Password in any case, with spaces around =. Text inside a
    // braced value is ignored, and text with no key at all holds none.
    EXPECT_FALSE(odbc::holdsPassword("Driver=PostgreSQL Unicode;Server=127.0.0.1;Database=hq;Uid=hq"));
    EXPECT_FALSE(odbc::holdsPassword("hq"));
    EXPECT_FALSE(odbc::holdsPassword("Driver={Odd;PWD=x};Server=a"));  // inside a braced value
    EXPECT_TRUE(odbc::holdsPassword("Server=a;PWD=x"));
    EXPECT_TRUE(odbc::holdsPassword("Server=a; Password = {x;y}"));
    EXPECT_TRUE(odbc::holdsPassword("pwd=x;Server=a"));
}

TEST(OdbcText, Utf16RoundTrip) {
    // Text mixing plain characters with multi-byte UTF-8 sequences must come back byte for byte
    // after a trip through UTF-16.
    const std::string text = "Cr\xC3\xA8me \xE2\x82\xAC \xF0\x9F\x98\x80 O'Brien";
    EXPECT_EQ(odbc::toUtf8(odbc::toUtf16(text)), text);
    EXPECT_EQ(odbc::toUtf16("\xF0\x9F\x98\x80").size(), 2u);  // a surrogate pair
}

}  // namespace
}  // namespace hq::db
