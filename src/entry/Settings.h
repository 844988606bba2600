#pragma once
// Settings the module needs beyond the login context: the engine logon values, the application path (whose Reports folder holds the report files), the error
// log's place. Each has a built-in default; the environment (HQ_<NAME>, upper-cased) or a JSON settings file
// named by HQ_SETTINGS overrides it. Secret settings are never printed: use isSecret() before showing one.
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

private:
    Settings();
    std::map<std::string, std::string> values_;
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
// The password of the database server's login (HQ_DB_PASSWORD or the settings file; never on the command line).
inline constexpr const char* kDbPassword = "db_password";
// Seconds a statement on a database server may run before it is cancelled.
inline constexpr const char* kDbQueryTimeout = "db_query_timeout";
}  // namespace setting

}  // namespace hq
