/*
 * Builds the engine settings from the data-folder defaults and lets each environment variable that
 * is set and not empty replace one value.
 */
#include "platform/engine/EngineSettings.h"

#include <cctype>
#include <cstdlib>

#include "platform/engine/DataFolder.h"

namespace hq::engine {
namespace {

void override(std::string& value, const char* variable) {
    // An unset or empty variable leaves the value as it is.
    if (const char* v = std::getenv(variable); v != nullptr && *v != '\0') value = v;
}

}  // namespace

EngineSettings::EngineSettings()
    : applicationPath(defaultDataFolder()), procedurePath(defaultDataFolder() / "db" / "procedures") {}

EngineSettings EngineSettings::fromEnvironment() {
    EngineSettings s;
    // The paths go through strings so that the same string helper can override them.
    std::string app = s.applicationPath.string(), procedures = s.procedurePath.string();
    override(app, "HQ_APP_PATH");
    override(procedures, "HQ_PROCEDURE_PATH");
    s.applicationPath = app;
    s.procedurePath = procedures;
    override(s.logOn.driver, "HQ_ENGINE_DRIVER");
    override(s.logOn.dataSource, "HQ_ENGINE_DSN");
    override(s.logOn.database, "HQ_ENGINE_DATABASE");
    override(s.logOn.user, "HQ_ENGINE_USER");
    override(s.logOn.password, "HQ_ENGINE_PASSWORD");
    std::string file;
    override(file, "HQ_ENGINE_DSN_FILE");
    if (!file.empty()) {
        // Keyed by the lower-cased data source name as it stands after HQ_ENGINE_DSN, so the file
        // belongs to that name.
        std::string key = s.logOn.dataSource;
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        s.dataSources[key] = file;
    }
    return s;
}

}  // namespace hq::engine
