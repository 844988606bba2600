/*
 * Holds the module's name/value settings in a single process-wide instance. reload fills them in
 * three layers, each overriding the one before: built-in defaults, string members of the JSON
 * object in the file named by HQ_SETTINGS, then an environment variable HQ_<NAME upper-cased> for
 * each name known after the file. get returns an empty string for an unknown name. redact masks
 * the values of the two password settings inside a text.
 */
#include "entry/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DataFolder.h"

namespace hq {
namespace {

std::string defaultErrorLog() {
    // Prefers $XDG_STATE_HOME, then $HOME/.local/state. With neither set, the log file name is
    // relative to the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::string(state) + "/hqreports/error.log";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/hqreports/error.log";
    return "hqreports-error.log";
}

std::map<std::string, std::string> defaults() {
    return {
        {setting::kEngineDll, "pdsodbc.dll"},
        {setting::kEngineDsn, "welrmaali0"},
        {setting::kEngineDatabase, "Vizizo2"},
        {setting::kEngineUser, "Admin"},
        {setting::kEnginePassword, "xgmcdzvff944"},
        {setting::kAppPath, engine::defaultDataFolder().string()},
        {setting::kErrorLog, defaultErrorLog()},
        {setting::kDbPassword, ""},
        {setting::kDbQueryTimeout, "60"},
    };
}

std::string envName(const std::string& name) {
    std::string out = "HQ_" + name;
    // For example, "appPath" becomes "HQ_APPPATH".
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() { reload(); }

void Settings::reload() {
    values_ = defaults();
    if (const char* file = std::getenv("HQ_SETTINGS"); file && *file) {
        std::ifstream in(file);
        // Parsing with exceptions off returns a discarded value for a missing file or malformed
        // JSON, which is not an object, so the defaults stay. Members that are not strings are
        // ignored.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object())
            for (const auto& [key, value] : json.items())
                if (value.is_string()) values_[key] = value.get<std::string>();
    }
    // Only names already present can be overridden, so an environment variable cannot add a new
    // setting.
    for (auto& [name, value] : values_)
        if (const char* env = std::getenv(envName(name).c_str())) value = env;
}

std::string Settings::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

void Settings::set(const std::string& name, std::string value) { values_[name] = std::move(value); }

bool Settings::isSecret(const std::string& name) {
    return name == setting::kEnginePassword || name == setting::kDbPassword;
}

std::string Settings::redact(std::string text) const {
    for (const auto& [name, value] : values_) {
        // Empty secrets are skipped, because searching for an empty value would match at every
        // position.
        if (!isSecret(name) || value.empty()) continue;
        // The next search starts 4 characters after the match, just past the inserted "****", so
        // the mask itself is never searched again.
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 4))
            text.replace(at, value.size(), "****");
    }
    return text;
}

}  // namespace hq
