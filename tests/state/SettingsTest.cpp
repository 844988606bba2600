// A settings file that cannot be used is a fault named with the file, never a silent fall-back to the
// built-in values; the module refuses to show its window on such settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "entry/clsHQReports.h"
#include "platform/desktop/RecordingDesktop.h"
#include "state/Settings.h"

namespace hq {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hq-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ::unsetenv("HQ_SETTINGS");
        ::unsetenv("HQ_QUERY_TIME_LIMIT");
        ::unsetenv("HQ_ENGINE_USER");
        if (serverPassword_) ::setenv("HQ_DB_PASSWORD", serverPassword_->c_str(), 1);
        Settings::instance().reload();
        fs::remove_all(dir_);
    }
    // Points HQ_SETTINGS at a file holding text (or at path itself when text is null) and reloads.
    std::string use(const std::string& name, const char* text) {
        const auto path = (dir_ / name).string();
        if (text) std::ofstream(path) << text;
        ::setenv("HQ_SETTINGS", path.c_str(), 1);
        Settings::instance().reload();
        return path;
    }

    fs::path dir_;
    // The test server's password, which the environment may hold while these tests run.
    std::optional<std::string> serverPassword_ =
        std::getenv("HQ_DB_PASSWORD") ? std::optional<std::string>(std::getenv("HQ_DB_PASSWORD"))
                                      : std::nullopt;
};

TEST_F(SettingsFile, FaultsAreNamedWithTheFile) {
    fs::create_directories(dir_ / "folder.json");
    const struct {
        const char* name;
        const char* text;  // null: no file is written
        std::string fault;
    } cases[] = {
        {"missing.json", nullptr, "does not exist."},
        {"folder.json", nullptr, "is a directory."},
        {"broken.json", "{\"engine_password\": ", "is not valid JSON: "},
        {"list.json", "[\"engine_password\"]", "must hold one JSON object of setting names and texts."},
        {"number.json", "{\"engine_user\": 7}", "gives 'engine_user' a value that is not a text."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = use(c.name, c.text);
        const std::string expected = "The settings file '" + path + "' (HQ_SETTINGS) " + c.fault;
        EXPECT_EQ(Settings::instance().problem().substr(0, expected.size()), expected);
        EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "Admin");  // nothing half-read
    }
    use("good.json", "{\"engine_user\": \"Reports\", \"query_time_limit\": \"30\"}");
    EXPECT_EQ(Settings::instance().problem(), "");
    EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "Reports");
    EXPECT_EQ(Settings::instance().number(setting::kQueryTimeLimit), 30);
}

TEST_F(SettingsFile, NumberSettingsAreCheckedForTheirRange) {
    for (const char* bad : {"0", "abc", "10s", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        ::setenv("HQ_QUERY_TIME_LIMIT", bad, 1);
        Settings::instance().reload();
        EXPECT_EQ(
            Settings::instance().problem(),
            std::string("The setting 'query_time_limit' must be a whole number from 1 to 86400, not '") +
                bad + "'.");
        EXPECT_EQ(Settings::instance().number(setting::kQueryTimeLimit), 60);  // the default stays in force
    }
}

// What the file sets replaces the built-in value, what the environment sets replaces both, and a number the
// file gets wrong is named like one from the environment, the default staying in force.
TEST_F(SettingsFile, FileOverridesDefaultsAndTheEnvironmentOverridesTheFile) {
    use("settings.json", "{\"engine_user\": \"FromFile\", \"app_path\": \"/srv/reports\"}");
    EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "FromFile");
    EXPECT_EQ(Settings::instance().get(setting::kAppPath), "/srv/reports");
    EXPECT_EQ(Settings::instance().get(setting::kEngineDsn), "welrmaali0");  // not in the file

    ::setenv("HQ_ENGINE_USER", "FromEnvironment", 1);
    Settings::instance().reload();
    EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "FromEnvironment");
    EXPECT_EQ(Settings::instance().get(setting::kAppPath), "/srv/reports");

    use("wait.json", "{\"db_busy_wait\": \"-1\"}");
    EXPECT_EQ(Settings::instance().problem(),
              "The setting 'db_busy_wait' must be a whole number from 0 to 3600, not '-1'.");
    EXPECT_EQ(Settings::instance().number(setting::kDbBusyWait), 5);
    // The environment mends what the file got wrong.
    ::setenv("HQ_QUERY_TIME_LIMIT", "30", 1);
    use("limit.json", "{\"query_time_limit\": \"half a minute\"}");
    EXPECT_EQ(Settings::instance().problem(), "");
    EXPECT_EQ(Settings::instance().number(setting::kQueryTimeLimit), 30);
}

TEST_F(SettingsFile, AnUnreadableFileIsNamed) {
    const auto path = use("locked.json", "{\"engine_user\": \"Reports\"}");
    fs::permissions(path, fs::perms::none);
    if (std::ifstream(path).good()) GTEST_SKIP() << "this user reads any file (root)";
    Settings::instance().reload();
    EXPECT_EQ(Settings::instance().problem(),
              "The settings file '" + path + "' (HQ_SETTINGS) cannot be read.");
    EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "Admin");
}

// The server password from the file is masked wherever a text is logged, and a file broken inside it never
// shows it in the fault, which the window's message repeats.
TEST_F(SettingsFile, ThePasswordIsNeverEchoed) {
    const std::string secret = "Pw-7hq!secret";
    ::unsetenv("HQ_DB_PASSWORD");
    use("password.json", ("{\"db_password\": \"" + secret + "\"}").c_str());
    ASSERT_TRUE(Settings::instance().get(setting::kDbPassword) == secret)
        << "the file's password is not in force";
    EXPECT_EQ(Settings::instance().redact("login with " + secret + " refused"), "login with **** refused");
    for (const std::string& broken : {
             "{\"db_password\": \"" + secret,              // the string never closes
             "{\"db_password\": \"" + secret + "\x01\"}",  // a raw control character
             "{\"engine_user\": \"Reports\", \"db_password\": \"" + secret + "\n\"}",  // a raw line break
         }) {
        SCOPED_TRACE(broken);
        const auto path = use("broken.json", broken.c_str());
        const std::string& problem = Settings::instance().problem();
        const std::string named = "The settings file '" + path + "' (HQ_SETTINGS) is not valid JSON: ";
        EXPECT_EQ(problem.substr(0, named.size()), named);
        EXPECT_EQ(problem.find("Pw-7hq"), std::string::npos) << problem;
    }
}

TEST_F(SettingsFile, ShowRefusesToOpenOnUnsoundSettings) {
    std::vector<nlohmann::json> events;
    desktop::ScopedDesktop screen(
        std::make_shared<desktop::RecordingDesktop>([&](const nlohmann::json& e) { events.push_back(e); }));
    const auto path = use("missing.json", nullptr);
    clsHQReports host;
    host.MsgBoxTitle = "Reports";
    host.Show();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "message");
    EXPECT_EQ(events[0]["text"], "The settings file '" + path + "' (HQ_SETTINGS) does not exist.");
    EXPECT_EQ(events[0]["icon"], "critical");
}

}  // namespace
}  // namespace hq
