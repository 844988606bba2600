// The report-side sources on SQL Server: the engine selects from the installed function hqreports.<name>
// with the request's values bound by name, and each T-SQL file of db/sqlserver/procedures defines that
// function with the parameters the engine passes and the columns the SQLite source returns. With
// HQ_TEST_MSSQL naming a suite database on a SQL Server, the files are installed there and every source runs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "db/generator/Schema.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcText.h"
#include "platform/db/ServerLoading.h"
#include "platform/engine/DataSource.h"
#include "platform/engine/ReportDefinition.h"
#include "platform/engine/ReportQuery.h"
#include "support/ServerTarget.h"

namespace hq::engine {
namespace {

namespace fs = std::filesystem;

// Every path the tests read is rooted here: the SQLite sources under db/procedures, their T-SQL
// counterparts under db/sqlserver/procedures, the install script beside them, and the report files
// under Reports.
const fs::path kSource = HQ_SOURCE_DIR;
const fs::path kProcedures = kSource / "db" / "procedures";
const fs::path kServerProcedures = kSource / "db" / "sqlserver" / "procedures";

// Reads in binary mode so the text reaches the parsers byte for byte; a file that can't be opened
// gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Collects the stem of each .sql file, so spGodownBinCard.sql gives "spGodownBinCard". The names
// are sorted because directory_iterator promises no order, which keeps the failure traces of both
// loops over this list in a stable order.
std::vector<std::string> sourceNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kProcedures))
        if (entry.path().extension() == ".sql") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A connection that speaks SQL Server without a server: it keeps every statement it is asked to prepare and
// the values bound to it, and describes COLUMNS for the statement that learns a source's columns.
class RecordingConnection final : public db::Connection {
  public:
    // Shared between the connection's list and the statement that fills it, so the test can still
    // read the SQL and the binds after the engine has dropped the statement.
    struct Prepared {
        std::string sql;
        std::map<std::string, db::Value> bound;
    };

    // Set by the test before the engine prepares anything; each statement takes its own copy at
    // prepare time, so a later change only reaches statements prepared afterwards.
    std::vector<std::string> columns;
    std::vector<std::shared_ptr<Prepared>> prepared;

    bool isOpen() const override { return true; }
    const db::Dialect& dialect() const override { return db::sqlServerDialect(); }
    // The statement is recorded before it is handed out, so prepared.back() is always the
    // statement most recently prepared.
    std::unique_ptr<db::Statement> prepare(std::string_view sql) override {
        prepared.push_back(std::make_shared<Prepared>(Prepared{std::string(sql), {}}));
        return std::make_unique<RecordedStatement>(prepared.back(), columns);
    }

  private:
    class RecordedStatement final : public db::Statement {
      public:
        RecordedStatement(std::shared_ptr<Prepared> prepared, std::vector<std::string> columns)
            : prepared_(std::move(prepared)), columns_(std::move(columns)) {
            // The parameter names come from the ODBC markers in the SQL, with repeats dropped and
            // first-seen order kept, so a name used twice is reported once.
            for (const auto& n : db::odbc::odbcMarkers(prepared_->sql).names)
                if (std::find(names_.begin(), names_.end(), n) == names_.end()) names_.push_back(n);
        }
        const std::vector<std::string>& parameterNames() const override { return names_; }
        void bind(const std::string& name, const db::Value& value) override {
            prepared_->bound[name] = value;
        }
        // True on the first call only: it sets stepped_ and yields true, then every later call
        // yields false. A count query therefore reads one row, whose value is 0.
        bool step() override { return !stepped_ && (stepped_ = true); }
        int columnCount() const override { return static_cast<int>(columns_.size()); }
        std::string columnName(int i) const override { return columns_.at(static_cast<std::size_t>(i)); }
        // Every column has an empty declared type and every value is the integer 0; only names and
        // counts matter to these tests.
        std::string declaredType(int) const override { return ""; }
        db::Value value(int) const override { return db::Value(0LL); }

      private:
        std::shared_ptr<Prepared> prepared_;
        std::vector<std::string> columns_;
        std::vector<std::string> names_;
        bool stepped_ = false;
    };
};

// The suite schema in memory, where the SQLite sources are prepared to learn their parameters and columns.
class SchemaDatabase {
  public:
    // A schema that fails to load is reported as a non-fatal failure, so each later shape() still
    // runs and reports its own prepare error.
    SchemaDatabase() {
        sqlite3_open(":memory:", &db_);
        char* error = nullptr;
        if (sqlite3_exec(db_, std::string(db::kSchemaSql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << "schema: " << (error ? error : "");
            sqlite3_free(error);
        }
    }
    ~SchemaDatabase() { sqlite3_close(db_); }

    struct Shape {
        std::vector<std::string> parameters;  // ":name", in the order SQLite numbers them
        std::vector<std::string> columns;
    };
    // Prepares without stepping, so a source only has to compile against the schema. SQLite gives
    // a repeated named parameter one index, so each name appears once, with its ':' prefix. A
    // source that fails to prepare is reported and gives an empty shape.
    Shape shape(const std::string& sql) const {
        Shape shape;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
            return shape;
        }
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i)
            shape.parameters.emplace_back(sqlite3_bind_parameter_name(stmt, i));
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            shape.columns.emplace_back(sqlite3_column_name(stmt, i));
        sqlite3_finalize(stmt);
        return shape;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Parses a report from the Reports folder, passing its path along with the text.
ReportDefinition reportFile(const std::string& name) {
    const fs::path path = kSource / "Reports" / name;
    return parseReportDefinition(readFile(path), path.string());
}

// Each text goes into the next slot, numbered from 0 in the order given.
ParameterFields fields(const std::vector<std::string>& texts) {
    ParameterFields f;
    int slot = 0;
    for (const auto& t : texts) f.set(slot++, t);
    return f;
}

TEST(SqlServerSources, ReportSelectsFromTheInstalledFunctionWithItsValuesBound) {
    auto db = std::make_shared<RecordingConnection>();
    // The recording connection describes the same columns the SQLite source would return, so the
    // engine sees the shape it would get from the real function.
    db->columns = SchemaDatabase().shape(readFile(kProcedures / "spStockBalancingShopWise.sql")).columns;
    ReportQuery query(db, reportFile("rptStockBalancingShopWise.rpt"),
                      fields({"@strFromDate;20240101;true", "@strToDate;20240131;true", "@intShopID;3;true",
                              "@strType;Q;true", "@intActive;1;true", "@intCompanyId;1;true"}),
                      "{spStockBalancingShopWise;1.ShopName} = 'Karama'", kProcedures);

    // The columns are learnt from the function called with no values.
    ASSERT_FALSE(db->prepared.empty());
    // Five NULLs because the function takes five parameters; the sixth report value,
    // @intCompanyId, is not a function argument but turns up in the item filter of the count
    // below.
    EXPECT_EQ(db->prepared[0]->sql,
              "SELECT TOP 0 * FROM \"hqreports\".\"spStockBalancingShopWise\"(NULL, NULL, NULL, NULL, NULL)");

    // The recorded statement yields one row whose value is 0, so the count is 0.
    EXPECT_EQ(query.count(), 0);
    const auto& count = *db->prepared.back();
    EXPECT_EQ(
        count.sql,
        "SELECT count(*) FROM \"hqreports\".\"spStockBalancingShopWise\"(:intActive, :intShopID, "
        ":strFromDate, "
        ":strToDate, :strType) AS \"spStockBalancingShopWise\" WHERE (spStockBalancingShopWise.ItemID IN "
        "(SELECT ItemID FROM aItem WHERE CompanyID = :intCompanyId)) AND "
        "((\"spStockBalancingShopWise\".\"ShopName\" = :_f1))");
    // The values the SQLite source gets: whole numbers (yyyymmdd dates too) as numbers, the rest as text.
    const std::map<std::string, db::Value> expected = {{":intActive", db::Value(1LL)},
                                                       {":intShopID", db::Value(3LL)},
                                                       {":strFromDate", db::Value(20240101LL)},
                                                       {":strToDate", db::Value(20240131LL)},
                                                       {":strType", db::Value("Q")},
                                                       {":intCompanyId", db::Value(1LL)},
                                                       {":_f1", db::Value("Karama")}};
    // Seven binds: the five function arguments, the company id used by the item filter, and :_f1,
    // the 'Karama' literal of the selection formula.
    ASSERT_EQ(count.bound.size(), expected.size());
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(count.bound.count(name));
        // Both the kind and the text must match: "20240101" for strFromDate must arrive as the
        // integer 20240101, while "Q" for strType stays text.
        EXPECT_EQ(count.bound.at(name).isInteger(), value.isInteger());
        EXPECT_EQ(count.bound.at(name).toString(), value.toString());
    }

    // A page of rows pages on the server's terms around the same FROM.
    query.rows(40, 20);
    // The rows query is the last statement prepared.
    const std::string& rows = db->prepared.back()->sql;
    EXPECT_NE(rows.find(" FROM \"hqreports\".\"spStockBalancingShopWise\"(:intActive, :intShopID, "),
              std::string::npos)
        << rows;
    EXPECT_NE(rows.find(" OFFSET :_offset ROWS FETCH NEXT :_limit ROWS ONLY"), std::string::npos) << rows;
    // Only the offset's value is checked: 40, from the first argument of rows().
    EXPECT_EQ(db->prepared.back()->bound.at(":_offset").toInt(), 40);
}

TEST(SqlServerSources, TableFromASourceJoinsTheFunctionUnderTheTableName) {
    auto db = std::make_shared<RecordingConnection>();
    db->columns = SchemaDatabase().shape(readFile(kProcedures / "spGodownBinCard.sql")).columns;
    ReportQuery query(db, reportFile("rptGodownBincardaudit.rpt"), fields({"@fromdate;20240101;true"}), "",
                      kProcedures);
    // One NULL, for the function's single parameter.
    EXPECT_EQ(db->prepared[0]->sql, "SELECT TOP 0 * FROM \"hqreports\".\"spGodownBinCard\"(NULL)");
    query.count();
    const auto& count = *db->prepared.back();
    // rfind at position 0 tests that the count starts with this text: the function is aliased by
    // the report's table name, vwGdnBincard, so the rest of the query can keep naming that table.
    EXPECT_EQ(count.sql.rfind(
                  "SELECT count(*) FROM \"hqreports\".\"spGodownBinCard\"(:fromdate) AS \"vwGdnBincard\"", 0),
              0u)
        << count.sql;
    // The report declares the from date a text: it reaches the function as the text it was given.
    ASSERT_TRUE(count.bound.count(":fromdate"));
    // Unlike strFromDate in the test above, which became the integer 20240101, this value stays
    // text.
    EXPECT_FALSE(count.bound.at(":fromdate").isInteger());
    EXPECT_EQ(count.bound.at(":fromdate").toString(), "20240101");
}

// What a T-SQL file defines, read from its text: the function's name, its parameters in order and the
// names of the columns its SELECT returns (the first SELECT after the common table expressions).
struct FunctionText {
    std::string name;
    // Held with a ':' prefix so they compare directly with the markers of the engine's SQL and
    // with SQLite's parameter names.
    std::vector<std::string> parameters;
    std::vector<std::string> columns;
};

// The text with comments removed and every string literal emptied, so that only the SQL's own words stay.
std::string bareSql(const std::string& sql) {
    std::string out;
    for (std::size_t i = 0; i < sql.size();) {
        // A "--" comment is dropped up to its newline; the newline itself is copied on the next
        // pass. A comment on the last line ends the text.
        if (sql.compare(i, 2, "--") == 0) {
            i = sql.find('\n', i);
            if (i == std::string::npos) break;
        } else if (sql[i] == '\'') {
            std::size_t j = i + 1;
            // Inside a literal a doubled quote is an escaped quote and is stepped over by 2; the
            // loop stops at a quote not followed by another. With 'it''s' the scan passes the ''
            // and stops at the final quote, and only '' is written.
            while (j < sql.size() && !(sql[j] == '\'' && (j + 1 >= sql.size() || sql[j + 1] != '\'')))
                j += sql[j] == '\'' ? 2 : 1;
            out += "''";
            // Resumes just past the closing quote; with no closing quote j reaches the end and the
            // loop finishes.
            i = j + 1;
        } else {
            out += sql[i++];
        }
    }
    return out;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Index just past the parenthesis that closes the one at OPEN.
std::size_t closing(const std::string& s, std::size_t open) {
    // Counts depth from the parenthesis at OPEN. Since bareSql has emptied the literals,
    // parentheses inside strings can't disturb it. For "f(a(b))" with OPEN 1 it returns 7;
    // unbalanced text gives npos.
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && --depth == 0) return i + 1;
    }
    return std::string::npos;
}

std::size_t skipSpace(const std::string& s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// A case-insensitive match of WORD at i that also needs a non-name character, or the text's edge,
// on both sides, so "FROMDATE" or "@from" is not taken for FROM.
bool wordAt(const std::string& s, std::size_t i, const std::string& word) {
    const auto isName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@';
    };
    return upper(s.substr(i, word.size())) == word && (i == 0 || !isName(s[i - 1])) &&
           (i + word.size() >= s.size() || !isName(s[i + word.size()]));
}

FunctionText readFunction(const std::string& file) {
    FunctionText f;
    const std::string sql = bareSql(file);
    std::smatch m;
    // The header must read exactly "CREATE OR ALTER FUNCTION hqreports.name(" with no space before
    // the parenthesis; anything else gives an empty FunctionText, whose empty name then fails the
    // check against the source name.
    if (!std::regex_search(sql, m, std::regex(R"(CREATE OR ALTER FUNCTION hqreports\.(\w+)\()"))) return f;
    f.name = m[1];
    // The index of the parenthesis that ends the match, the one opening the parameter list.
    const std::size_t open = static_cast<std::size_t>(m.position(0) + m.length(0)) - 1;
    const std::string signature = sql.substr(open, closing(sql, open) - open);
    // Only parameters declared exactly as nvarchar(4000) are collected, in the order they are
    // written.
    static const std::regex parameter(R"(@(\w+)\s+nvarchar\(4000\))");
    for (std::sregex_iterator it(signature.begin(), signature.end(), parameter), end; it != end; ++it)
        f.parameters.push_back(":" + (*it)[1].str());
    std::size_t i = sql.find("RETURNS TABLE", open);
    // Searching from 13 past "RETURNS TABLE", that phrase's length, lands on the body's RETURN
    // rather than on RETURNS itself.
    i = sql.find("RETURN", i + 13);
    if (i == std::string::npos) return f;
    i = skipSpace(sql, i + 6);
    if (wordAt(sql, i, "WITH")) {
        // name [(columns)] AS (query), ...
        i += 4;
        for (;;) {
            // Each common table expression is found by its " AS (" and stepped over by closing its
            // body; a comma after it means another follows, anything else leaves i at the main
            // query.
            i = sql.find(" AS (", i);
            if (i == std::string::npos) return f;
            i = skipSpace(sql, closing(sql, i + 4));
            if (sql[i] != ',') break;
            ++i;
        }
    }
    // If the main query does not start with SELECT, the columns stay empty and fail the
    // comparison.
    if (!wordAt(sql, i, "SELECT")) return f;
    i += 6;
    // The select list: items split by commas outside parentheses, up to the first FROM outside them.
    std::vector<std::string> items(1);
    for (int depth = 0; i < sql.size(); ++i) {
        // FROM is only recognised at depth 0, so the FROM of a subquery in the select list doesn't
        // end the list.
        if (depth == 0 && wordAt(sql, i, "FROM")) break;
        if (sql[i] == '(') ++depth;
        if (sql[i] == ')') --depth;
        // A comma at depth 0 starts the next item and is not copied into either item.
        if (depth == 0 && sql[i] == ',') {
            items.emplace_back();
            continue;
        }
        items.back() += sql[i];
    }
    // A column's name is the alias after a final AS, else the last word: "SUM(s.Qty) AS Qty" gives
    // Qty and "i.ItemName" gives ItemName. An item with neither, such as "count(*)", is kept as
    // "?" and its text, so the mismatch shows it.
    for (const auto& item : items) {
        std::smatch name;
        if (std::regex_search(item, name, std::regex(R"(\bAS\s+(\w+)\s*$)", std::regex::icase)) ||
            std::regex_search(item, name, std::regex(R"((\w+)\s*$)")))
            f.columns.push_back(name[1]);
        else
            f.columns.push_back("?" + item);
    }
    return f;
}

TEST(SqlServerSources, EveryFileDefinesTheFunctionTheEngineCalls) {
    const SchemaDatabase schema;
    const auto names = sourceNames();
    // The number of SQLite sources is fixed here, so adding or removing one must change this
    // count.
    ASSERT_EQ(names.size(), 22u);
    std::set<std::string> serverFiles;
    for (const auto& entry : fs::directory_iterator(kServerProcedures))
        serverFiles.insert(entry.path().filename().string());
    const std::string install = readFile(kSource / "db" / "sqlserver" / "install.sql");
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // erase returns how many were removed, so each source needs its T-SQL file; whatever is
        // left after the loop has no source.
        ASSERT_TRUE(serverFiles.erase(name + ".sql")) << "no db/sqlserver/procedures/" << name << ".sql";
        // install.sql must pull each file in with its own ":r procedures/<name>.sql" line.
        EXPECT_NE(install.find(":r procedures/" + name + ".sql\n"), std::string::npos)
            << "not in install.sql";

        const std::string text = readFile(kServerProcedures / (name + ".sql"));
        const FunctionText function = readFunction(text);
        EXPECT_EQ(function.name, name);
        // The last two characters before any trailing spaces and newlines must be GO:
        // find_last_not_of lands on the O, and one back is the G.
        EXPECT_EQ(text.substr(text.find_last_not_of(" \n") - 1, 2), "GO");

        // The engine's call passes exactly the SQLite source's parameters, in the function's order.
        const std::string source = readFile(kProcedures / (name + ".sql"));
        const auto shape = schema.shape(source);
        auto db = std::make_shared<RecordingConnection>();
        db->columns = shape.columns;
        // A definition naming only the procedure is enough for DataSource to build the call the
        // engine makes.
        ReportDefinition definition;
        definition.path = name + ".rpt";
        definition.source.procedure = name;
        const DataSource data(*db, definition, kProcedures);
        std::vector<std::string> passed;
        // The markers of the FROM give the arguments in the order the engine passes them.
        for (const auto& n : db::odbc::odbcMarkers(data.fromSql()).names) passed.push_back(n);
        EXPECT_EQ(function.parameters, passed) << data.fromSql();
        // Compared sorted: the function declares exactly the parameters SQLite numbers for the
        // source, whatever their order.
        std::vector<std::string> sorted = shape.parameters, declared = function.parameters;
        std::sort(sorted.begin(), sorted.end());
        std::sort(declared.begin(), declared.end());
        EXPECT_EQ(declared, sorted);

        // Same columns, same names, same order.
        EXPECT_EQ(function.columns, shape.columns);
    }
    // gtest only evaluates the message, and with it *begin(), when the set is not empty.
    EXPECT_TRUE(serverFiles.empty()) << "a T-SQL file without a source: " << *serverFiles.begin();
}

// Splits a T-SQL file into its batches at lines holding only GO.
std::vector<std::string> batches(const std::string& text) {
    // Starts with one batch, which collects lines until the first GO.
    std::vector<std::string> out(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string trimmed = line;
        // All whitespace is removed before the test, so "  go\r" also counts as a GO line.
        trimmed.erase(
            std::remove_if(trimmed.begin(), trimmed.end(), [](unsigned char c) { return std::isspace(c); }),
            trimmed.end());
        // A GO line closes the current batch and is not kept in either batch.
        if (upper(trimmed) == "GO") {
            out.emplace_back();
        } else {
            out.back() += line + "\n";
        }
    }
    // Blank batches, such as the one after a final GO, are dropped so nothing empty is sent to the
    // server.
    out.erase(std::remove_if(
                  out.begin(), out.end(),
                  [](const std::string& b) { return b.find_first_not_of(" \r\n\t") == std::string::npos; }),
              out.end());
    return out;
}

// Values for the parameters of every source: a period of the demo's second year, company 1, no further
// restriction, quantities.
db::Value liveValue(const std::string& name) {
    // Keys are lower case; the lookup lowers the name first, so ":strFromDate" finds
    // ":strfromdate".
    static const std::map<std::string, std::string> kValues = {{":fromdate", "20230401"},
                                                               {":strfromdate", "20230401"},
                                                               {":strtodate", "20230430"},
                                                               {":strondate", "20230430"},
                                                               {":asondate", "20230430"},
                                                               {":date", "20230430"},
                                                               {":strforecastfrom", "20230430"},
                                                               {":dtexpirydate", "2023-01-01"},
                                                               {":dtexpirydateto", "2025-12-31"},
                                                               {":strtype", "Q"},
                                                               {":intduration", "2"},
                                                               {":bitdurationindays", "0"},
                                                               {":intcompanyid", "1"},
                                                               {":intcompid", "1"},
                                                               {":companyid", "1"},
                                                               {":intgodownid", "1"},
                                                               {":intshopid", "1"},
                                                               {":strstockdate", "20230430"}};
    std::string key = name;
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = kValues.find(key);
    // A parameter not in the table is bound as empty text.
    return it == kValues.end() ? db::Value("") : db::Value(it->second);
}

TEST(SqlServerSources, InstallsAndRunsEverySourceOnALiveServer) {
    HQ_REQUIRE_SERVER("HQ_TEST_MSSQL");
    const std::string target = test::serverTarget("HQ_TEST_MSSQL");
    {
        // install.sql as sqlcmd runs it: its own batches, then each ":r" file's.
        auto writer = db::openForLoading(target, test::serverOptions());
        ASSERT_EQ(writer->dialect().kind(), db::DialectKind::SqlServer);
        const fs::path folder = kSource / "db" / "sqlserver";
        std::string script;
        std::istringstream install(readFile(folder / "install.sql"));
        for (std::string line; std::getline(install, line);)
            script += line.rfind(":r ", 0) == 0 ? readFile(folder / line.substr(3)) + "\n" : line + "\n";
        for (const auto& batch : batches(script)) {
            SCOPED_TRACE(batch.substr(0, 200));
            // A failing batch is recorded and the next batch still runs.
            EXPECT_NO_THROW(writer->executeNative(batch));
        }
    }
    auto server = test::openServer(target);
    const SchemaDatabase schema;
    for (const auto& name : sourceNames()) {
        SCOPED_TRACE(name);
        const auto shape = schema.shape(readFile(kProcedures / (name + ".sql")));
        auto db = std::make_shared<RecordingConnection>();
        db->columns = shape.columns;
        ReportDefinition definition;
        definition.path = name + ".rpt";
        definition.source.procedure = name;
        // DataSource is built on the recording connection only to produce the FROM; the query
        // itself runs on the server.
        const DataSource data(*db, definition, kProcedures);
        try {
            // TOP 50 keeps each run short while still calling the function with real values.
            auto stmt = server->prepare("SELECT TOP 50 * FROM " + data.fromSql());
            stmt->bindAll(liveValue);
            std::vector<std::string> columns;
            for (int i = 0; i < stmt->columnCount(); ++i) columns.push_back(stmt->columnName(i));
            // The server's columns must carry the SQLite source's names in its order.
            EXPECT_EQ(columns, shape.columns);
            // Every row is stepped through so that the whole function body runs.
            while (stmt->step()) {
            }
        } catch (const db::DbError& e) {
            // A server error fails this source only; the loop goes on to the next one.
            ADD_FAILURE() << e.description();
        }
    }
}

}  // namespace
}  // namespace hq::engine
