// The script driver end to end on a generated demo database: the events a user of `hqreports script` sees.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Login.h"
#include "ScriptRunner.h"
#include "db/generator/DemoGenerator.h"
#include "entry/Settings.h"

namespace fs = std::filesystem;

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("hq-script-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        hq::demo::writeDemoDatabase((dir_ / "demo.db").string(), 1, true);
        ::setenv("HQ_ERROR_LOG", (dir_ / "error.log").c_str(), 1);
        hq::Settings::instance().reload();
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs the script and returns its events, parsed, and the exit status.
    std::vector<nlohmann::json> run(const std::string& script, const std::string& db = "demo.db",
                                    int user = 1) {
        hq::app::Login login;
        login.dbPath = (dir_ / db).string();
        login.user = user;
        login.company = 1;
        login.department = 0;
        login.date = *hq::Date::fromIso("2026-12-13");
        std::ostringstream out;
        std::istringstream in(script);
        hq::app::ScriptRunner runner(out);
        status_ = runner.run(login, in);
        std::vector<nlohmann::json> events;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    static std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& events, const std::string& kind) {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e["event"] == kind) found.push_back(e);
        return found;
    }

    static inline fs::path dir_;
    int status_ = -1;
};

TEST_F(ScriptRunnerTest, TreeListsEveryReportOfTheAdministratorInNameOrder) {
    const auto events = run("print tree\n");
    ASSERT_EQ(events.size(), 1u);
    const auto& nodes = events[0]["nodes"];
    ASSERT_GE(nodes.size(), 32u);
    EXPECT_EQ(nodes[0]["key"], "REPORT");
    EXPECT_EQ(nodes[0]["text"], "Reports");
    EXPECT_EQ(nodes[1]["key"], "inv");
    EXPECT_EQ(nodes[1]["expanded"], true);
    std::vector<std::string> names;
    for (std::size_t i = 2; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]["parent"], "inv");
        names.push_back(nodes[i]["text"]);
    }
    EXPECT_EQ(names.size(), 30u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_EQ(status_, 0);
}

TEST_F(ScriptRunnerTest, SelectingAReportIsRecordedInTheState) {
    const auto events = run("select inv7\nprint state\n");
    const auto states = ofKind(events, "state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["strCurrentReport"], "inv7");
    EXPECT_EQ(states[0]["intCompanyID"], 1);
    EXPECT_EQ(states[0]["ProcessDate"], "2026-12-13");
}

TEST_F(ScriptRunnerTest, BadLinesAreReportedAndTheRunGoesOn) {
    const auto events = run("select inv7\nchoose cboNothing x\nfrobnicate\nprint state\n");
    const auto errors = ofKind(events, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["line"], 2);
    EXPECT_EQ(errors[1]["line"], 3);
    EXPECT_EQ(ofKind(events, "state").size(), 1u);
    EXPECT_EQ(status_, 1);
}

TEST_F(ScriptRunnerTest, HiddenControlsRefuseUserActions) {
    // inv5 shows no criteria: its godown chooser is hidden.
    const auto events = run("select inv5\nchoose cboGodown #0\n");
    const auto errors = ofKind(events, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("cboGodown"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AMissingTreeTableIsLoggedAndTheDriverKeepsGoing) {
    fs::copy_file(dir_ / "demo.db", dir_ / "broken.db", fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "broken.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE aReportRights", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const auto events = run("print tree\nprint state\n", "broken.db");
    const auto logs = ofKind(events, "log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0]["procedure"], "SetRootNodes");
    EXPECT_EQ(logs[0]["user"], "Administrator");
    const auto trees = ofKind(events, "tree");
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]["nodes"].size(), 1u);  // only the root
    EXPECT_EQ(ofKind(events, "state").size(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "error.log"));
}

TEST_F(ScriptRunnerTest, CommandsAfterCloseAreRefused) {
    const auto events = run("cancel\nselect inv7\n");
    const auto errors = ofKind(events, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["text"], "the report window is closed");
}

TEST(LoginOptions, ParseAndRefuseBadValues) {
    std::vector<std::string> rest;
    const auto login = hq::app::parseLogin({"--db", "x.db", "--user", "3", "--department", "2", "--date",
                                            "2026-02-28", "file.txt"},
                                           rest);
    EXPECT_EQ(login.dbPath, "x.db");
    EXPECT_EQ(login.user, 3);
    EXPECT_EQ(login.department, 2);
    EXPECT_EQ(login.date, (hq::Date{2026, 2, 28}));
    EXPECT_EQ(rest, std::vector<std::string>{"file.txt"});
    EXPECT_THROW(hq::app::parseLogin({"--date", "2026-02-30"}, rest), std::invalid_argument);
    EXPECT_THROW(hq::app::parseLogin({"--user", "70000"}, rest), std::invalid_argument);
    EXPECT_THROW(hq::app::parseLogin({"--company"}, rest), std::invalid_argument);
}

}  // namespace
