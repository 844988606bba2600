/*
 * Replays recorded report requests for benchmarking. readRequests turns a file of JSON lines into
 * Request values, and runToFirstPage replays one of them through a new engine it returns. A
 * request carries the report file, its numbered parameters and a selection formula. runToFirstPage
 * calls the engine in a fixed order: log on, prepare, set the file, parameters and formula, then
 * run.
 */
#pragma once
// The report requests that bench/catalogue_bench.sh records (one JSON event a line), and running one of them
// to its first page as OK does: the engine counts the records and, when there are any, lays out page 1.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportEngine.h"

namespace hq::bench {

// A report file with its parameter slots and selection formula, plus the key it was recorded
// under.
struct Request {
    std::string key, file, formula;
    std::vector<std::pair<int, std::string>> parameters;
};

// Empty lines are skipped, and a line that is not valid JSON makes nlohmann::json::parse throw. A
// missing key or file becomes "", and a formula that is not a string, such as null, becomes "".
inline std::vector<Request> readRequests(const std::string& path) {
    std::ifstream in(path);
    std::vector<Request> requests;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const auto event = nlohmann::json::parse(line);
        Request r{event.value("key", ""),
                  event.value("file", ""),
                  event["formula"].is_string() ? event["formula"].get<std::string>() : "",
                  {}};
        // Parameter slots are object keys in text form, so "0" goes to slot 0 through stoi. Each
        // value must be a JSON string, or get<std::string> throws.
        for (const auto& [slot, text] : event["parameters"].items())
            r.parameters.emplace_back(std::stoi(slot), text.get<std::string>());
        requests.push_back(std::move(r));
    }
    return requests;
}

inline std::unique_ptr<engine::ReportEngine> runToFirstPage(const std::shared_ptr<db::Connection>& connection,
                                                            const Request& r) {
    engine::EngineSettings settings;
    settings.applicationPath = HQ_SOURCE_DIR;
    auto engine = std::make_unique<engine::ReportEngine>(settings);
    engine->setHostConnection(connection);
    engine->LogOn("pdsodbc.dll", "welrmaali0", "Vizizo2", "Admin", settings.logOn.password);
    engine->Prepare();
    engine->ReportFile(r.file);
    for (const auto& [slot, text] : r.parameters) engine->ParameterField(slot, text);
    engine->SelectionFormula(r.formula);
    engine->Run(1);
    // Page 1 is laid out only when records exist. The volatile store keeps the layout call from
    // being optimized away.
    if (engine->RecordCount() > 0) {
        volatile auto lines = engine->lastReport()->page(1).lines.size();
        (void)lines;
    }
    // The engine is returned so the caller can read its record count and report after the run.
    return engine;
}

}  // namespace hq::bench
