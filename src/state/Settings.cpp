/*
 * Holds the module's named settings as texts, built from the defaults, then an optional JSON file,
 * then environment variables, and records the first problem found in words. reload rebuilds
 * everything in that order. number and checkNumbers share one table of ranges, so a number setting
 * is judged the same way on load and on read. redact masks the secret values in any text.
 */
#include "state/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/DataFolder.h"

namespace hq {
namespace {

// The error log goes under XDG_STATE_HOME, else under HOME's .local/state, else into the working
// directory; a variable that is set but empty counts as unset.
std::string defaultErrorLog() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::string(state) + "/hqreports/error.log";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/state/hqreports/error.log";
    return "hqreports-error.log";
}

std::map<std::string, std::string> defaults() {
    return {
        {setting::kEngineDll, "pdsodbc.dll"},       {setting::kEngineDsn, "welrmaali0"},
        {setting::kEngineDatabase, "Vizizo2"},      {setting::kEngineUser, "Admin"},
        {setting::kEnginePassword, "xgmcdzvff944"}, {setting::kAppPath, engine::defaultDataFolder().string()},
        {setting::kErrorLog, defaultErrorLog()},    {setting::kDbPassword, ""},
        {setting::kQueryTimeLimit, "60"},           {setting::kDbBusyWait, "5"},
    };
}

struct NumberRange {
    const char* name;
    long low;
    long high;
};
constexpr NumberRange kNumbers[] = {
    {setting::kQueryTimeLimit, 1, 86400},
    {setting::kDbBusyWait, 0, 3600},
};

// Accepts only a whole text of digits with an optional leading "-", so "12 ", "+5" and "" are
// rejected.
std::optional<long> wholeNumber(const std::string& text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Reads the settings file into values; the fault in words when it cannot be used.
std::string readSettingsFile(const std::string& file, std::map<std::string, std::string>& values) {
    const std::string named = "The settings file '" + file + "' (HQ_SETTINGS) ";
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return named + "does not exist.";
    if (std::filesystem::is_directory(status)) return named + "is a directory.";
    std::ifstream in(file, std::ios::binary);
    if (!in) return named + "cannot be read.";
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // The parser's words end with the text it read last, which may be a password: the place is enough.
        std::string fault = e.what();
        if (const auto quoted = fault.find("; last read: "); quoted != std::string::npos) fault.erase(quoted);
        return named + "is not valid JSON: " + fault;
    }
    if (!json.is_object()) return named + "must hold one JSON object of setting names and texts.";
    // Values are gathered apart first, so a file that fails on a later key adds none of its
    // earlier ones; keys the module does not know are kept as well.
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return named + "gives '" + key + "' a value that is not a text.";
        read[key] = value.get<std::string>();
    }
    for (auto& [key, value] : read) values[key] = std::move(value);
    return {};
}

// query_time_limit is read from HQ_QUERY_TIME_LIMIT.
std::string envName(const std::string& name) {
    std::string out = "HQ_" + name;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() {
    reload();
}

void Settings::reload() {
    values_ = defaults();
    problem_.clear();
    // A file with any problem brings back the defaults, and checkNumbers is then skipped so that
    // the file's problem is the one reported.
    if (const char* file = std::getenv("HQ_SETTINGS"); file && *file) {
        problem_ = readSettingsFile(file, values_);
        if (!problem_.empty()) values_ = defaults();
    }
    // Environment overrides apply after the file, even when the file failed, and only to names
    // already present; a variable set to an empty text still overrides.
    for (auto& [name, value] : values_)
        if (const char* env = std::getenv(envName(name).c_str())) value = env;
    if (problem_.empty()) checkNumbers();
}

void Settings::checkNumbers() {
    for (const auto& range : kNumbers) {
        // Only the first setting out of range is reported.
        const auto value = wholeNumber(get(range.name));
        if (!value || *value < range.low || *value > range.high) {
            problem_ = "The setting '" + std::string(range.name) + "' must be a whole number from " +
                       std::to_string(range.low) + " to " + std::to_string(range.high) + ", not '" +
                       get(range.name) + "'.";
            return;
        }
    }
}

long Settings::number(const std::string& name) const {
    const auto value = wholeNumber(get(name));
    for (const auto& range : kNumbers)
        if (name == range.name && value && *value >= range.low && *value <= range.high) return *value;
    // A value outside its range, or a name not in the table, falls back to its default: "0" for
    // query_time_limit gives 60, and a name with no numeric default gives 0.
    return wholeNumber(defaults()[name]).value_or(0);
}

std::string Settings::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

void Settings::set(const std::string& name, std::string value) {
    values_[name] = std::move(value);
}

bool Settings::isSecret(const std::string& name) {
    return name == setting::kEnginePassword || name == setting::kDbPassword;
}

std::string Settings::redact(std::string text) const {
    for (const auto& [name, value] : values_) {
        // An empty secret is skipped, since searching for an empty text would match everywhere.
        if (!isSecret(name) || value.empty()) continue;
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 4))
            text.replace(at, value.size(), "****");
    }
    return text;
}

}  // namespace hq
