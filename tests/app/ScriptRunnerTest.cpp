// The script driver end to end on a generated demo database: the events a user of `hqreports script` sees.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Login.h"
#include "ScriptRunner.h"
#include "db/generator/DemoGenerator.h"
#include "state/Settings.h"

namespace fs = std::filesystem;

namespace {

// Shared fixture. One demo database is generated per suite in a folder named by process id. The
// error log is pointed into that folder, so it is removed along with the folder at teardown.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("hq-script-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        hq::demo::writeDemoDatabase((dir_ / "demo.db").string(), 1, true);
        ::setenv("HQ_ERROR_LOG", (dir_ / "error.log").c_str(), 1);
        // Reloads Settings so that it reads the HQ_ERROR_LOG value just set.
        hq::Settings::instance().reload();
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs the script and returns its events, parsed, and the exit status.
    std::vector<nlohmann::json> run(const std::string& script, const std::string& db = "demo.db",
                                    int user = 1) {
        std::istringstream in(script);
        return run(in, db, user);
    }

    // Logs in as the given user of company 1, department 0, on a fixed date. It runs the whole
    // script through a ScriptRunner that writes into a string, then parses each output line as one
    // JSON event. The runner's return value is kept in status_. An output line that is not JSON
    // makes parse throw and fails the test.
    std::vector<nlohmann::json> run(std::istream& in, const std::string& db = "demo.db", int user = 1) {
        hq::app::Login login;
        login.dbPath = (dir_ / db).string();
        login.user = user;
        login.company = 1;
        login.department = 0;
        login.date = *hq::Date::fromIso("2026-12-13");
        std::ostringstream out;
        hq::app::ScriptRunner runner(out);
        status_ = runner.run(login, in);
        std::vector<nlohmann::json> events;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    // Filters events by their "event" field and keeps their order, so tests can count errors, logs
    // or states apart from the other output.
    static std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& events,
                                              const std::string& kind) {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e["event"] == kind) found.push_back(e);
        return found;
    }

    static inline fs::path dir_;
    // Stays -1 until a run finishes. These tests expect 0 after a clean run and 1 once any error
    // was reported.
    int status_ = -1;
};

// The administrator sees the root, then the inventory folder expanded, then exactly 30 report
// nodes under it. These are sorted case-insensitively by their display text.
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
    // Exactly one error is expected, and its text must name the refused control.
    const auto errors = ofKind(events, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("cboGodown"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AMissingTreeTableIsLoggedAndTheDriverKeepsGoing) {
    // Works on a copy so the shared demo database stays intact for the other tests. Dropping
    // aReportRights makes the tree fill fail.
    fs::copy_file(dir_ / "demo.db", dir_ / "broken.db", fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "broken.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE aReportRights", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const auto events = run("print tree\nprint state\n", "broken.db");
    const auto logs = ofKind(events, "log");
    ASSERT_FALSE(logs.empty());
    // The failure is logged under the tree-filling procedure with the user's name. A tree event
    // holding only the root and the later state event still come out, and the error log file is
    // written.
    EXPECT_EQ(logs[0]["procedure"], "SetRootNodes");
    EXPECT_EQ(logs[0]["user"], "Administrator");
    const auto trees = ofKind(events, "tree");
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]["nodes"].size(), 1u);  // only the root
    EXPECT_EQ(ofKind(events, "state").size(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "error.log"));
}

TEST_F(ScriptRunnerTest, CommandsAfterCloseAreRefused) {
    // After cancel closes the window, every later command gets the same fixed error text. Only one
    // command follows here, so exactly one error is expected.
    const auto events = run("cancel\nselect inv7\n");
    const auto errors = ofKind(events, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["text"], "the report window is closed");
}

// Hands a script out line by line and calls `before` ahead of each line, as a user acting between commands.
class LineByLine : public std::streambuf {
  public:
    // before is called with each line just before that line is handed to the reader, so a test can
    // change the database between commands.
    LineByLine(std::vector<std::string> lines, std::function<void(const std::string&)> before)
        : lines_(std::move(lines)), before_(std::move(before)) {}

  protected:
    // Serves one line at a time. While the current buffer has characters it returns the next one;
    // after the last line it reports EOF. Otherwise it runs before_ on the next line, copies that
    // line with a newline into current_, and points the get area at the copy. current_ must
    // outlive the get area, which is why it is a member.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (next_ == lines_.size()) return traits_type::eof();
        before_(lines_[next_]);
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> before_;
    std::size_t next_ = 0;
    std::string current_;
};

// A writer locks the database after the report is chosen: each OK fails as busy, the user is told once, the
// log entries are written without asking the locked database again, and no "No data to Print" appears.
TEST_F(ScriptRunnerTest, ALockedDatabaseIsToldOnceAndNeverReadAsNoData) {
    fs::copy_file(dir_ / "demo.db", dir_ / "locked.db", fs::copy_options::overwrite_existing);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "locked.db").c_str(), &writer), SQLITE_OK);
    ::setenv("HQ_DB_BUSY_WAIT", "0", 1);
    // Reloading after setting HQ_DB_BUSY_WAIT to 0 makes the run use a zero busy wait. The same
    // unset-and-reload pair after the run restores the default for later tests.
    hq::Settings::instance().reload();
    // The comment line is skipped by the parser but still passes through LineByLine. So the writer
    // takes its exclusive lock after the report and godown are chosen and before the first ok.
    LineByLine lines({"select inv7", "choose cboGodown #0", "# the writer locks here", "ok", "ok"},
                     [&](const std::string& line) {
                         if (line.rfind("# the writer", 0) == 0)
                             sqlite3_exec(writer, "begin exclusive", nullptr, nullptr, nullptr);
                     });
    std::istream script(&lines);
    const auto events = run(script, "locked.db");
    // The lock is released only after the run has finished, so both ok commands meet it.
    sqlite3_exec(writer, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ::unsetenv("HQ_DB_BUSY_WAIT");
    hq::Settings::instance().reload();

    const auto messages = ofKind(events, "message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["text"],
              "The database is busy: another program is writing to it. Please try again in a moment.");
    EXPECT_EQ(messages[0]["icon"], "critical");
    const auto logs = ofKind(events, "log");
    ASSERT_GE(logs.size(), 2u);  // one for each OK at least
    for (const auto& log : logs) {
        EXPECT_EQ(log["number"], 17864);
        EXPECT_EQ(log["user"], "");  // not looked up in the locked database
    }
    // No request event means no report was sent out, so the busy failure was never taken for an
    // empty result.
    EXPECT_TRUE(ofKind(events, "request").empty());
}

// Each case must stop at login: one error event, status 1 and no tree. The cases cover a missing
// user, an inactive user, a file without the suite's tables, and a directory whose name looks like
// a database.
TEST_F(ScriptRunnerTest, LoginRefusesWhatIsNoSuiteUser) {
    fs::copy_file(dir_ / "demo.db", dir_ / "users.db", fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "users.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "update aUsers set Active = 0 where UserID = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Reads the inactive user's name from the copy so the expected message does not fix demo data
    // in the test. An empty name is used if the row is missing.
    const std::string name = [&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "select UserName from aUsers where UserID = 2", -1, &stmt, nullptr);
        std::string n = sqlite3_step(stmt) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                            : "";
        sqlite3_finalize(stmt);
        return n;
    }();
    sqlite3_close(db);
    // An empty file and a directory provide the last two cases.
    std::ofstream(dir_ / "empty.db").close();
    fs::create_directories(dir_ / "folder.db");

    const struct {
        const char* db;
        int user;
        std::string text;
    } cases[] = {
        {"users.db", 999, "cannot log in: There is no user 999."},
        {"users.db", 2, "cannot log in: User 2 (" + name + ") is not active."},
        {"empty.db", 1,
         "cannot log in: The file '" + (dir_ / "empty.db").string() +
             "' is not a suite database: table aItem is missing."},
        {"folder.db", 1,
         "cannot log in: The database path '" + (dir_ / "folder.db").string() +
             "' is a directory, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db);
        const auto events = run("print tree\n", c.db, c.user);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["event"], "error");
        EXPECT_EQ(events[0]["text"], c.text);
        EXPECT_EQ(status_, 1);
    }
}

TEST_F(ScriptRunnerTest, AHugeBadLineIsNotEchoedWhole) {
    // Feeds a line of 1 << 20 characters, then a second bad line with a stray non-ASCII byte. The
    // first error must stay under 400 characters and state the line's full size instead of echoing
    // it.
    const auto events = run(std::string(1 << 20, 'x') + "\nfrob\xC3(\n");
    const auto errors = ofKind(events, "error");
    ASSERT_EQ(errors.size(), 2u);
    const std::string text = errors[0]["text"];
    EXPECT_LT(text.size(), 400u);
    EXPECT_NE(text.find("(1048593 bytes in all)"), std::string::npos) << text;
}

// parseLogin fills in what it finds, and requireLoginOptions throws invalid_argument when user and
// date are absent. The message names both options.
TEST(LoginOptions, WhoWhereAndWhenMustBeGiven) {
    std::vector<std::string> rest;
    EXPECT_NO_THROW(hq::app::requireLoginOptions(
        hq::app::parseLogin({"--user", "2", "--company", "1", "--date", "2024-03-31"}, rest)));
    try {
        hq::app::requireLoginOptions(hq::app::parseLogin({"--db", "x.db", "--company", "1"}, rest));
        FAIL() << "no refusal";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "the login needs --user N, --date YYYY-MM-DD (nobody is logged in by default)");
    }
}

// Unrecognised arguments go to rest in order. An impossible date, a user number of 70000 and an
// option with no value each throw invalid_argument.
TEST(LoginOptions, ParseAndRefuseBadValues) {
    std::vector<std::string> rest;
    const auto login = hq::app::parseLogin(
        {"--db", "x.db", "--user", "3", "--department", "2", "--date", "2026-02-28", "file.txt"}, rest);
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
