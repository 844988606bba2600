#pragma once
// What the script driver needs of the module beyond the form model: the report window's own fields for
// "print state", the report requests as they are made, the last report for "export", and the item fetch
// dialog's commands.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptCommand.h"

namespace hq::forms {
class Form;
}

namespace hq::app {

nlohmann::json windowStateJson(forms::Form& form);
// Installs (or, with an empty function, removes) the receiver of "request" and "browser" events.
void watchReportRequests(std::function<void(const nlohmann::json&)> receiver);
// Writes the last report run to path (.html .csv .pdf .xlsx); throws with a message when it cannot.
void exportLastReport(const std::string& path);
void runFetchCommand(const ScriptCommand& command, forms::Form& form);

}  // namespace hq::app
