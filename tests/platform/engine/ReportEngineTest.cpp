/*
 * Drives ReportEngine through its public calls against the in-memory stock database. Covered are
 * finding report files, the texts for file, formula and parameter faults, locked files, record
 * counts against direct SQL counts, parameter fields, procedure sources, time limits, logon and
 * mapped data sources. The fixture builds one engine that is logged on and prepared. Each test
 * sets a report file and a formula, then runs through runError, which turns a db::DbError into its
 * description. A second namespace block tests a file's source filter and file contents refused
 * before any SQL runs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineFixture.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/ReportEngine.h"

namespace hq::engine {
namespace {

using testing::AppFolder;
using testing::StockDatabase;

class EngineTest : public ::testing::Test {
  protected:
    // The settings are filled before the engine is built from them, and the host connection is set
    // before LogOn. Prepare then opens a request.
    EngineTest() {
        settings.applicationPath = app.path();
        settings.procedurePath = app.path() / "procedures";
        engine = std::make_unique<ReportEngine>(settings);
        engine->setHostConnection(database.connection());
        const LogOnValues logOn;
        engine->LogOn(logOn.driver, logOn.dataSource, logOn.database, logOn.user, logOn.password);
        engine->Prepare();
    }

    // Runs and returns the description of the engine error, or "" when the run succeeds.
    std::string runError() {
        // Only db::DbError is turned into text; any other exception escapes and fails the test.
        try {
            engine->Run(1);
        } catch (const db::DbError& e) {
            return e.description();
        }
        return "";
    }

    StockDatabase database;
    AppFolder app;
    EngineSettings settings;
    std::unique_ptr<ReportEngine> engine;
};

// The file is written with mixed case, and each spelling below must find it: a relative path in
// any case, and an absolute path with backslashes and an upper-case folder.
TEST_F(EngineTest, FindsReportFilesWhateverTheirSpelling) {
    app.write("Reports/rptGodownStockItems.rpt", testing::godownStockReport());
    // Turns every '/' of the absolute application path into '\\', the form a Windows caller
    // passes.
    const std::string windowsStyle = [&] {
        std::string p = app.path().string() + "\\REPORTS\\rptgodownstockitems.rpt";
        for (auto& c : p)
            if (c == '/') c = '\\';
        return p;
    }();
    for (const std::string& file : {std::string("\\Reports\\rptgodownstockitems.rpt"),
                                    std::string("\\reports\\RPTGODOWNSTOCKITEMS.rpt"), windowsStyle}) {
        SCOPED_TRACE(file);
        engine->ReportFile(file);
        EXPECT_EQ(runError(), "");
        // ReportFile() returns the text exactly as it was set, not the resolved path.
        EXPECT_EQ(engine->ReportFile(), file) << "the file name reads back as it was set";
    }
}

TEST_F(EngineTest, FileFaultsRaiseTheEngineTexts) {
    app.write("Reports/rptbroken.rpt", "{\n  \"title\": \"x\",\n  \"columns\": [ \n}");
    app.write("Reports/rptnosubtotal.rpt", [] {
        std::string text = testing::godownStockReport();
        // 22 is the length of "\"subtotals\": [\"value\"]", so exactly that member is replaced
        // with one naming an absent column.
        const auto at = text.find("\"subtotals\": [\"value\"]");
        return text.replace(at, 22, "\"subtotals\": [\"price\"]");
    }());
    app.write("Reports/rptbadfield.rpt", [] {
        std::string text = testing::godownStockReport();
        // 17 is the length of "aitem.Description", and its first match is columns[1].field; the
        // source tables never mention it.
        const auto at = text.find("aitem.Description");
        return text.replace(at, 17, "aitem.Colour");
    }());
    const auto dir = app.path() / "Reports";
    const struct {
        const char* file;
        std::string expected;
    } cases[] = {
        {"\\Reports\\rptnothere.rpt", "Invalid file name."},
        {"\\Reports\\..\\Reports\\rptbroken.rpt",
         "Invalid file name."},               // report files stay under the application path
        {"\\Reports", "Invalid file name."},  // a folder is no report
        {"\\Reports\\rptbroken.rpt", "Report file '" + (dir / "rptbroken.rpt").string() +
                                         "': line 4, column 1: the file is not valid JSON"},
        {"\\Reports\\rptnosubtotal.rpt", "Report file '" + (dir / "rptnosubtotal.rpt").string() +
                                             "': groups[0].subtotals[0]: no column is named 'price'"},
        {"\\Reports\\rptbadfield.rpt",
         "Report file '" + (dir / "rptbadfield.rpt").string() +
             "': columns[1].field: This field name is not known. (at position 1: "
             "'{aitem.Colour}')"},
    };
    // Every failed run leaves the count at 0 and no lastReport.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        engine->ReportFile(c.file);
        EXPECT_EQ(runError(), c.expected);
        EXPECT_EQ(engine->RecordCount(), 0);
        EXPECT_EQ(engine->lastReport(), nullptr);
    }
}

TEST_F(EngineTest, AFileLockedByAnotherHolderIsInUse) {
    const auto path = app.write("Reports/rptgodownstockitems.rpt", testing::godownStockReport());
    engine->ReportFile("\\Reports\\rptgodownstockitems.rpt");
    // A second descriptor takes an exclusive, non-blocking flock on the report file. The run
    // reports the file as in use, and once the lock is released the same engine runs again.
    const int other = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(runError(), "The file is in use by another application.");
    ::flock(other, LOCK_UN);
    EXPECT_EQ(runError(), "") << "the file is free again once the lock is gone";
    ::close(other);
}

// Positions count characters from 1. "{vwgodownstockitemwithnegative.stock}" is 37 characters,
// "<>0 and " adds 8, so the unknown field starts at 46. agodowndetail exists in the database but
// is not a source table of the report.
TEST_F(EngineTest, BadFormulaNamesItsPosition) {
    app.write("Reports/rptgodownstockitems.rpt", testing::godownStockReport());
    engine->ReportFile("\\Reports\\rptgodownstockitems.rpt");
    engine->SelectionFormula("{vwgodownstockitemwithnegative.stock}<>0 and {agodowndetail.GodownID} = 1");
    try {
        engine->Run(1);
        FAIL() << "a formula on a table outside the report must not run";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.number(), kErrBadFormula);
        EXPECT_EQ(e.description(),
                  "Error in the record selection formula: This field name is not known. (at position 46: "
                  "'{agodowndetail.GodownID}')");
    }
    EXPECT_EQ(engine->RecordCount(), 0);
}

// Each direct count joins agodowndetail to aitem. The view renames GodownID to gsGodownID, and the
// category join is a left join that cannot change the count. An empty formula counts all 7 rows, a
// lower-case field name is accepted, and 'ACME' matches both Acme rows, giving 2 in godown 1.
TEST_F(EngineTest, RecordCountMatchesADirectCount) {
    app.write("Reports/rptgodownstockitems.rpt", testing::godownStockReport());
    engine->ReportFile("\\Reports\\rptgodownstockitems.rpt");
    const struct {
        const char* formula;
        const char* where;
    } cases[] = {
        {"", "1"},
        {"{vwgodownstockitemwithnegative.stock}<>0 and {vwgodownstockitemwithnegative.gsgodownid}= 1 and "
         "{aitem.active}=1",
         "g.stock <> 0 AND g.GodownID = 1 AND i.active = 1"},
        {" {vwgodownstockitemwithnegative.gsGodownID} = 1 and {vwgodownstockitemwithnegative.stock}<0 and "
         "{aitem.active}=1",
         "g.GodownID = 1 AND g.stock < 0 AND i.active = 1"},
        {"{vwgodownstockitemwithnegative.stock}>0 and  {aItemCategory.ItemCategoryID} in [10,20] and "
         "{agodowndetail.GodownID} = 2",
         nullptr},
        {"{aitem.brand}='ACME' and {vwgodownstockitemwithnegative.gsGodownID} = 1",
         "i.brand = 'Acme' COLLATE NOCASE AND g.GodownID = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        engine->SelectionFormula(c.formula);
        // A null where marks a formula that must fail, here one naming a table outside the report.
        if (c.where == nullptr) {
            EXPECT_NE(runError(), "");
            continue;
        }
        ASSERT_EQ(runError(), "");
        EXPECT_EQ(engine->RecordCount(),
                  database.scalar(
                      std::string("SELECT count(*) FROM agodowndetail g JOIN aitem i ON i.ItemID = g.ItemID "
                                  "WHERE ") +
                      c.where));
        // The rendered report's count must agree with the engine's.
        EXPECT_EQ(engine->lastReport()->recordCount(), engine->RecordCount());
    }
}

// Splits name;value;flag. A trailing ';' is dropped, a value may be empty or a single space, a ';'
// inside quotes stays in the value, and text keeps the original. Each rejected text below lacks a
// value, a flag or a name.
TEST_F(EngineTest, ParameterFieldsTakeBothFormsAndALaterTextReplaces) {
    const struct {
        const char* text;
        const char* name;
        const char* value;
        const char* flag;
    } forms[] = {
        {"UserName;admin;true", "UserName", "admin", "true"},
        {"StrReportName;Godown Location Wise Stock;true;", "StrReportName", "Godown Location Wise Stock",
         "true"},
        {"@strBrand;;True", "@strBrand", "", "True"},
        {"FromToDates; ;true", "FromToDates", " ", "true"},
        {"@strBrand; in ['a;b','c'];True", "@strBrand", " in ['a;b','c']", "True"},
        {"expcurrdate;Date(2024, 01, 31);true", "expcurrdate", "Date(2024, 01, 31)", "true"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.text);
        const auto field = parseParameterField(f.text);
        EXPECT_EQ(field.name, f.name);
        EXPECT_EQ(field.value, f.value);
        EXPECT_EQ(field.flag, f.flag);
        EXPECT_EQ(field.text, f.text);
    }
    for (const char* bad : {"UserName", "UserName;admin", ";x;true"}) {
        EXPECT_THROW(parseParameterField(bad), EngineError) << bad;
    }

    // Slots are keyed by index. Setting slot 3 again replaces its text, so two slots remain and
    // ReportName is gone.
    engine->ParameterField(3, "ReportName;Items in Stock  ;True");
    engine->ParameterField(1, "UserName;admin;true");
    engine->ParameterField(3, "UserName;admin;true");
    const auto& slots = engine->parameterFields().slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots.at(3).text, "UserName;admin;true");
    EXPECT_FALSE(engine->parameterFields().value("ReportName").has_value());

    // Prepare clears both the slots and the selection formula.
    engine->Prepare();
    EXPECT_TRUE(engine->parameterFields().slots().empty()) << "a new request starts without the old fields";
    EXPECT_EQ(engine->SelectionFormula(), "");
}

TEST_F(EngineTest, ProcedureSourceBindsTheAtParameters) {
    std::filesystem::create_directories(app.path() / "procedures");
    // The engine finds the procedure in procedurePath, and its :name placeholders take the @
    // parameter fields.
    app.write("procedures/spGodownStock.sql",
              "SELECT g.GodownID, i.ItemID, i.brand, g.stock FROM agodowndetail g JOIN aitem i ON i.ItemID = "
              "g.ItemID\n"
              "WHERE g.GodownID = :intGodownId AND (:strBrandName = '' OR i.brand = :strBrandName)\n"
              "  AND (:NegativeStockYesNo = 0 OR g.stock < 0) AND (:asOnDate IS NULL OR :asOnDate >= "
              "'2024-01-01');\n");
    // The procedure is named in lower case, and only @asOnDate and @strBrandName are declared with
    // types.
    app.write("Reports/rptgodownlocationwise.rpt", R"({
      "source": {"procedure": "spgodownstock", "parameters": {"@asOnDate": "date", "@strBrandName": "text"}},
      "columns": [{"field": "{spgodownstock;1.ItemID}", "format": "integer"}]})");
    engine->ReportFile("\\reports\\rptgodownlocationwise.rpt");
    const struct {
        std::vector<const char*> parameters;
        const char* formula;
        // Godown 1 has 5 rows and godown 2 has 2. Brand zenith in godown 1 matches items 3 and 5
        // through the NOCASE column. Negative stock leaves only item 3. An as-on date of 20231231
        // falls before '2024-01-01', so nothing is selected. Parameter names match
        // case-insensitively, as @INTGODOWNID shows.
        long expected;
    } cases[] = {
        {{"@strBrandName;;true", "@intGodownId;1;true", "@NegativeStockYesNo;0;true"}, "", 5},
        {{"@strBrandName;;true", "@intGodownId;2;true", "@NegativeStockYesNo;0;true"}, "", 2},
        {{"@strBrandName;zenith;true", "@INTGODOWNID;1;true", "@NegativeStockYesNO;0;true"}, "", 2},
        {{"@strBrandName;;true", "@intGodownId;1;true", "@NegativeStockYesNo;1;true"}, "", 1},
        {{"@strBrandName;;true", "@intGodownId;1;true", "@NegativeStockYesNo;0;true",
          "@asOnDate;20231231;true"},
         "",
         0},
        {{"@strBrandName;;true", "@intGodownId;1;true", "@NegativeStockYesNo;0;true"},
         "{spgodownstock;1.ItemID} in [1, 5]",
         2},
    };
    for (const auto& c : cases) {
        // Prepare runs for each case so slots carry nothing over; without it, case 5's @asOnDate
        // in slot 3 would still hold in case 6.
        engine->Prepare();
        for (std::size_t i = 0; i < c.parameters.size(); ++i)
            engine->ParameterField(static_cast<int>(i), c.parameters[i]);
        engine->SelectionFormula(c.formula);
        ASSERT_EQ(runError(), "");
        EXPECT_EQ(engine->RecordCount(), c.expected) << c.parameters[1] << " " << c.parameters[2];
    }
    engine->Prepare();
    engine->ParameterField(0, "@intGodownId;1;true");
    engine->ParameterField(1, "@asOnDate;31/12/2023;true");
    // The date form 31/12/2023 is rejected for the date-typed @asOnDate, while 20231231 was taken
    // above.
    EXPECT_EQ(runError(), "The value of parameter @asOnDate is not a valid date.");
}

// A source that never ends is stopped at the time limit: the run fails with the time-out, it never counts
// as a report without records.
TEST_F(EngineTest, ASourceWithoutEndIsStoppedAndNeverCountsAsEmpty) {
    // The recursive query below never ends, so only the limits stop it. The run must fail with
    // kErrTimeout, leave the count at 0 and produce no report.
    database.connection()->setQueryLimits({std::chrono::milliseconds(50), std::chrono::milliseconds(200)});
    app.write("Reports/rptendless.rpt", R"({
      "source": {"procedure": "spendless",
                 "sql": "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n"},
      "columns": [{"field": "{spendless;1.i}", "format": "integer"}]})");
    engine->ReportFile("\\Reports\\rptendless.rpt");
    try {
        engine->Run(1);
        FAIL() << "the run ended";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::kErrTimeout);
        EXPECT_EQ(e.notice(), "The query took longer than 1 second and was stopped.");
    }
    EXPECT_EQ(engine->RecordCount(), 0);
    EXPECT_EQ(engine->lastReport(), nullptr);
    database.connection()->setQueryLimits({});
}

TEST_F(EngineTest, LogOnKeepsThePasswordOutOfEveryText) {
    // This engine has no host connection, so LogOn fails. Its message must name the data source
    // but never the password, and the engine stays logged off.
    ReportEngine lonely(settings);
    try {
        lonely.LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", "s3cret-pw");
        FAIL() << "there is no database to log on to";
    } catch (const EngineError& e) {
        EXPECT_EQ(std::string(e.what()).find("s3cret-pw"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("welrmaali0"), std::string::npos);
    }
    EXPECT_FALSE(lonely.loggedOn());
    lonely.ReportFile("\\Reports\\x.rpt");
    // Run without a logon must throw rather than report zero records.
    EXPECT_THROW(lonely.Run(1), EngineError) << "a run without a logon fails, it does not count zero";
}

TEST_F(EngineTest, MappedDataSourceOpensItsOwnDatabase) {
    const auto file = app.path() / "other.db";
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (1), (2), (3);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    app.write("Reports/rptt.rpt",
              R"({"source": {"tables": [{"name": "t"}]}, "columns": [{"field": "t.id"}]})");
    // The key is lower case while LogOn passes "OtherDSN", and the run still reaches the file
    // database. Only the engine built after this change is expected to use the mapping.
    settings.dataSources["otherdsn"] = file.string();
    ReportEngine other(settings);
    other.LogOn("pdsodbc.dll", "OtherDSN", "x", "Admin", "pw");
    other.ReportFile("\\Reports\\rptt.rpt");
    other.SelectionFormula("{t.id} > 1");
    other.Run(1);
    // Of ids 1, 2 and 3, the formula keeps 2 and 3.
    EXPECT_EQ(other.RecordCount(), 2);
}

}  // namespace
}  // namespace hq::engine

namespace hq::engine {
namespace {

// A file's source filter holds whatever the formula says, and takes its values from the parameter fields.
TEST_F(EngineTest, SourceFilterNarrowsEveryRunWithItsParameter) {
    // The filter is added to the generated report. :intGodownId takes its value from a parameter
    // field named with or without '@'.
    auto file = nlohmann::json::parse(testing::godownStockReport());
    file["source"]["filter"] = "vwgodownstockitemwithnegative.gsGodownID = :intGodownId";
    app.write("Reports/rptfiltered.rpt", file.dump());
    const std::string direct =
        "SELECT count(*) FROM agodowndetail g JOIN aitem i ON i.ItemID = g.ItemID WHERE ";
    const struct {
        const char* parameter;  // slot 0, or none
        const char* formula;
        std::string where;
    } cases[] = {
        {"intGodownId;1;true", "", "g.GodownID = 1"},
        {"intGodownId;2;true", "{aitem.active}=1", "g.GodownID = 2 AND i.active = 1"},
        {"@intGodownId;1;true", "{aitem.active}=0", "g.GodownID = 1 AND i.active = 0"},
        {nullptr, "", "0"},  // an unset filter parameter selects nothing rather than everything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter ? c.parameter : "no parameter");
        // Each case starts a fresh request, so a slot set by an earlier case cannot carry into the
        // next one.
        engine->Prepare();
        engine->ReportFile("\\Reports\\rptfiltered.rpt");
        if (c.parameter) engine->ParameterField(0, c.parameter);
        engine->SelectionFormula(c.formula);
        ASSERT_EQ(runError(), "");
        EXPECT_EQ(engine->RecordCount(), database.scalar(direct + c.where));
    }
}

// SQL in a report file is set in parentheses inside the engine's statement: a piece that could end that
// statement or step out of its parentheses would widen the selection without a word, so the file is refused.
// Numbers out of range are refused too, rather than wrapped round into range.
TEST_F(EngineTest, ReportFileFaultsThatWouldWidenOrWrapAreRefused) {
    // Each case changes one member through a JSON pointer and rewrites the same file. The expected
    // text follows the "Report file '<path>': " prefix.
    const auto base = nlohmann::json::parse(testing::godownStockReport());
    const struct {
        nlohmann::json::json_pointer member;
        nlohmann::json value;
        std::string expected;  // after "Report file '<path>': "
    } cases[] = {
        {nlohmann::json::json_pointer("/source/filter"), "aitem.active = 1; select 1",
         "source.filter: one SQL condition is expected: ';' is not allowed"},
        {nlohmann::json::json_pointer("/source/filter"), "aitem.active = 1) --",
         "source.filter: a ')' closes nothing"},
        {nlohmann::json::json_pointer("/source/filter"), "aitem.active = 1 -- and the rest",
         "source.filter: a comment is not allowed here"},
        {nlohmann::json::json_pointer("/source/filter"), "aitem.active = 1) or (1 = 1",
         "source.filter: a ')' closes nothing"},
        {nlohmann::json::json_pointer("/source/tables/1/on"),
         "aitem.ItemID = vwgodownstockitemwithnegative.ItemID /*",
         "source.tables[1].on: a comment is not allowed here"},
        {nlohmann::json::json_pointer("/source/tables/2/on"),
         "(aItemCategory.ItemCategoryID = aitem.ItemCategoryID", "source.tables[2].on: a '(' is not closed"},
        {nlohmann::json::json_pointer("/columns/0/width"), 1099511627781LL,  // 2^40 + 5, not 5
         "columns[0].width: a whole number from 1 to 1000 is expected"},
        {nlohmann::json::json_pointer("/rowsPerPage"), 0,
         "rowsPerPage: a whole number from 1 to 10000 is expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member.to_string());
        auto file = base;
        // Assigning through the pointer replaces just that member of the copy, leaving base intact
        // for the next case.
        file[c.member] = c.value;
        const auto path = app.write("Reports/rptfaulty.rpt", file.dump());
        engine->Prepare();
        engine->ReportFile("\\Reports\\rptfaulty.rpt");
        EXPECT_EQ(runError(), "Report file '" + path.string() + "': " + c.expected);
        EXPECT_EQ(engine->lastReport(), nullptr);
    }
    // A quoted ";" or parenthesis is text, not SQL: the file runs.
    auto quoted = base;
    // The ';', ')' and '--' sit inside a string literal, so they must be read as text. No
    // description equals it, so rows remain.
    quoted["source"]["filter"] = "aitem.Description <> ';) --'";
    app.write("Reports/rptquoted.rpt", quoted.dump());
    engine->Prepare();
    engine->ReportFile("\\Reports\\rptquoted.rpt");
    EXPECT_EQ(runError(), "");
    EXPECT_GT(engine->RecordCount(), 0);
}

}  // namespace
}  // namespace hq::engine
