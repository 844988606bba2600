#pragma once
// Settings the module needs beyond the login context: the engine logon values, the application path (whose
// Reports folder holds the report files), the error log's place. Each has a built-in default; the environment
// (HQ_<NAME>, upper-cased) or a JSON settings file named by HQ_SETTINGS overrides it. Secret settings are
// never printed: use isSecret() before showing one.
#include <map>
#include <string>

namespace hq {

class Settings {
  public:
    static Settings& instance();

    std::string get(const std::string& name) const;
    void set(const std::string& name, std::string value);
    static bool isSecret(const std::string& name);
    // Replaces every secret value that occurs in text by "****" (for logs and messages).
    std::string redact(std::string text) const;

    // Re-reads the environment and the settings file (tests call it after changing the environment).
    void reload();
    // What is wrong with the settings (a settings file that is missing, a directory or not a JSON object
    // of texts; a number setting that is not a number in its range), naming the file or the setting; empty
    // when they are sound. The built-in defaults are then in force, which the program must not run on.
    const std::string& problem() const { return problem_; }

    // A number setting, in whole units; the default when it is not set or unsound (problem() says so).
    long number(const std::string& name) const;

  private:
    Settings();
    void checkNumbers();
    std::map<std::string, std::string> values_;
    std::string problem_;
};

// Names used by the module.
namespace setting {
inline constexpr const char* kEngineDll = "engine_dll";
inline constexpr const char* kEngineDsn = "engine_dsn";
inline constexpr const char* kEngineDatabase = "engine_database";
inline constexpr const char* kEngineUser = "engine_user";
inline constexpr const char* kEnginePassword = "engine_password";
inline constexpr const char* kAppPath = "app_path";
inline constexpr const char* kErrorLog = "error_log";
// The password of the database server's login (HQ_DB_PASSWORD or the settings file; never on the command
// line).
inline constexpr const char* kDbPassword = "db_password";
// Seconds a query may run (on a server too, where it is then cancelled), and seconds a query waits for an
// SQLite database that a writer has locked.
inline constexpr const char* kQueryTimeLimit = "query_time_limit";
inline constexpr const char* kDbBusyWait = "db_busy_wait";
}  // namespace setting

}  // namespace hq
