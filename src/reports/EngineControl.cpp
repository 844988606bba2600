/*
 * Keeps a single report engine, built on the first crptReport call from the environment's engine
 * settings overlaid with the module's application path and logon values. resetReportEngine drops
 * it, so the next call builds it again from the settings as they then stand.
 */
#include "reports/EngineControl.h"

#include <memory>

#include "state/Settings.h"

namespace hq::reports {
namespace {

std::unique_ptr<engine::ReportEngine>& instance() {
    // Empty until crptReport first builds the engine.
    static std::unique_ptr<engine::ReportEngine> engine;
    return engine;
}

}  // namespace

std::string applicationPath() {
    return Settings::instance().get(setting::kAppPath);
}

engine::LogOnValues engineLogOnValues() {
    const auto& settings = Settings::instance();
    engine::LogOnValues values;
    values.driver = settings.get(setting::kEngineDll);
    values.dataSource = settings.get(setting::kEngineDsn);
    values.database = settings.get(setting::kEngineDatabase);
    values.user = settings.get(setting::kEngineUser);
    values.password = settings.get(setting::kEnginePassword);
    return values;
}

engine::ReportEngine& crptReport() {
    auto& engine = instance();
    if (!engine) {
        auto settings = engine::EngineSettings::fromEnvironment();
        const std::string path = applicationPath();
        // An empty application path keeps the environment's own path.
        if (!path.empty()) settings.applicationPath = path;
        settings.logOn = engineLogOnValues();
        engine = std::make_unique<engine::ReportEngine>(std::move(settings));
    }
    return *engine;
}

void resetReportEngine() {
    instance().reset();
}

}  // namespace hq::reports
