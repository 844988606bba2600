// A settings file that cannot be used is a fault named with the file, never a silent fall-back to the
// built-in values; the module refuses to show its window on such settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "entry/Settings.h"
#include "entry/clsHQReports.h"
#include "platform/desktop/RecordingDesktop.h"

namespace hq {
namespace {

namespace fs = std::filesystem;

// Each test works in its own directory and restores the environment and the reloaded settings
// afterwards, so the shared Settings instance does not carry one test's file into the next.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hq-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ::unsetenv("HQ_SETTINGS");
        ::unsetenv("HQ_QUERY_TIME_LIMIT");
        // Reloading after both variables are unset returns the singleton to the state the plain
        // environment gives.
        Settings::instance().reload();
        fs::remove_all(dir_);
    }
    // Points HQ_SETTINGS at a file holding text (or at path itself when text is null) and reloads.
    std::string use(const std::string& name, const char* text) {
        const auto path = (dir_ / name).string();
        if (text) std::ofstream(path) << text;
        ::setenv("HQ_SETTINGS", path.c_str(), 1);
        // Each test calls reload after changing HQ_SETTINGS before it checks anything.
        Settings::instance().reload();
        return path;
    }

    fs::path dir_;
};

TEST_F(SettingsFile, FaultsAreNamedWithTheFile) {
    // A directory with a settings-file name, for the "is a directory" case.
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
        // Only the prefix is compared, because the JSON case is followed by the parser's own
        // message after "is not valid JSON: ".
        EXPECT_EQ(Settings::instance().problem().substr(0, expected.size()), expected);
        // After every fault the built-in engine user remains, so a file that is partly valid
        // changes nothing.
        EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "Admin");  // nothing half-read
    }
    use("good.json", "{\"engine_user\": \"Reports\", \"query_time_limit\": \"30\"}");
    EXPECT_EQ(Settings::instance().problem(), "");
    EXPECT_EQ(Settings::instance().get(setting::kEngineUser), "Reports");
    EXPECT_EQ(Settings::instance().number(setting::kQueryTimeLimit), 30);
}

TEST_F(SettingsFile, NumberSettingsAreCheckedForTheirRange) {
    // The inputs are below the range, not a number, a number with trailing text, and a value too
    // large for any integer type.
    for (const char* bad : {"0", "abc", "10s", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        ::setenv("HQ_QUERY_TIME_LIMIT", bad, 1);
        Settings::instance().reload();
        EXPECT_EQ(Settings::instance().problem(),
                  std::string("The setting 'query_time_limit' must be a whole number from 1 to 86400, not '") +
                      bad + "'.");
        // After the value is refused, number still returns the default of 60.
        EXPECT_EQ(Settings::instance().number(setting::kQueryTimeLimit), 60);  // the default stays in force
    }
}

TEST_F(SettingsFile, ShowRefusesToOpenOnUnsoundSettings) {
    std::vector<nlohmann::json> events;
    desktop::ScopedDesktop screen(
        std::make_shared<desktop::RecordingDesktop>([&](const nlohmann::json& e) { events.push_back(e); }));
    const auto path = use("missing.json", nullptr);
    // Show runs with the missing file configured. The only event expected is a critical message
    // naming the file, so no window is shown.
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
