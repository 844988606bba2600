#pragma once
// What a report family (or a file rule) hands back instead of acting on the window or the engine: a complete
// request for the engine, a refusal, or the report-server page. The runner (ReportRequest.cpp) applies it.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace hq::reports {

// One report for the engine: the file, the window title, the parameter fields by slot and the selection
// formula. Writing a slot again replaces its text, as on the engine.
struct EngineRequest {
    std::string file;   // relative to the application path ("\Reports\rptX.rpt"); empty for no file
    std::string title;  // the report's caption and the pieces the family appends, before the printing time
    std::map<int, std::string> parameterFields;
    std::optional<std::string> selectionFormula;  // nothing: the request sets none

    void param(int slot, const std::string& text) { parameterFields[slot] = text; }
    void appendTitle(const std::string& piece) { title += piece; }
    void formula(const std::string& text) { selectionFormula = text; }

    bool operator==(const EngineRequest&) const = default;
};

// No report: an information message, then the named control (when present and able) takes the focus.
struct Refusal {
    std::string message;
    std::string focus;

    bool operator==(const Refusal&) const = default;
};

// No report file: the page opens in the desktop's browser.
struct BrowserPage {
    std::string url;

    bool operator==(const BrowserPage&) const = default;
};

using RequestValue = std::variant<EngineRequest, Refusal, BrowserPage>;

}  // namespace hq::reports
