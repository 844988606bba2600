#pragma once
// The engine's settings. The logon values default to the ones the suite's installation uses; the data
// source name maps to a database through dataSources, and an unmapped name means the database the host
// opened. The password is kept here and handed to LogOn only; nothing prints it.
#include <filesystem>
#include <map>
#include <string>

namespace hq::engine {

struct LogOnValues {
    std::string driver = "pdsodbc.dll";
    std::string dataSource = "welrmaali0";
    std::string database = "Vizizo2";
    std::string user = "Admin";
    std::string password = "xgmcdzvff944";
};

struct EngineSettings {
    std::filesystem::path applicationPath;  // report files are looked up under it ("\Reports\x.rpt")
    std::filesystem::path procedurePath;    // <name>.sql of the procedure sources
    LogOnValues logOn;
    std::map<std::string, std::string> dataSources;  // data source name (lower case) -> SQLite file

    // The program's data folder (DataFolder.h), and the defaults above.
    EngineSettings();
    // The defaults, overridden by HQ_APP_PATH, HQ_PROCEDURE_PATH, HQ_ENGINE_DRIVER, HQ_ENGINE_DSN,
    // HQ_ENGINE_DATABASE, HQ_ENGINE_USER, HQ_ENGINE_PASSWORD and HQ_ENGINE_DSN_FILE (a database file for the
    // data source named by HQ_ENGINE_DSN) where they are set.
    static EngineSettings fromEnvironment();
};

}  // namespace hq::engine
