/*
 * Links script commands to the module's own windows. It reads the report window's fields, forwards
 * report request events and exports the last report. It also runs fetch commands against the item
 * fetch dialog held in the module state.
 */
#include "ScriptWindow.h"

#include <stdexcept>

#include "fetch/FrmFetch.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserActions.h"
#include "reports/RequestEvents.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace hq::app {

nlohmann::json windowStateJson(forms::Form& form) {
    const auto& window = module().reportWindow;
    // Only the report window has fields of its own; any other form, such as a dialog, gives an
    // empty object.
    if (window && static_cast<forms::Form*>(window.get()) == &form) return window->stateJson();
    return nlohmann::json::object();
}

void watchReportRequests(std::function<void(const nlohmann::json&)> receiver) {
    reports::setRequestListener(std::move(receiver));
}

void exportLastReport(const std::string& path) {
    const auto report = reports::lastReport();
    // Fails until a report has been run in this process.
    if (!report) throw std::runtime_error("no report has been run yet");
    report->exportTo(path);
}

void runFetchCommand(const ScriptCommand& command, forms::Form& form) {
    FrmFetch* dialog = module().fetchWindow.get();
    // Fetch commands act only while the current form is the loaded fetch dialog.
    if (!dialog || static_cast<forms::Form*>(dialog) != &form || !dialog->loaded())
        throw std::runtime_error("the item fetch dialog is not open");
    switch (command.verb) {
        case Verb::FetchOn:
            forms::user::choose(dialog->combo("cboFetch"), command.text);
            break;
        case Verb::FetchType: {
            auto& box = dialog->textBox("txtFetch");
            // The text is typed and then Return is pressed, as a user submits the fetch text.
            forms::user::type(box, command.text);
            forms::user::pressKey(box, forms::kKeyReturn);
            break;
        }
        case Verb::FetchSort:
            // The order option is clicked before the column is chosen.
            forms::user::click(dialog->option(command.text == "desc" ? "optDescend" : "optAscend"));
            forms::user::choose(dialog->combo("cboColNames"), command.control);
            break;
        case Verb::FetchSearch:
            forms::user::choose(dialog->combo("cboSearch"), command.control);
            forms::user::type(dialog->textBox("txtsearch"), command.text);
            break;
        case Verb::FetchRow:
            // The row number goes to the grid unchanged, so checking its range is left to the
            // grid.
            forms::user::selectRow(dialog->flexMaster(), *command.index);
            break;
        case Verb::FetchOk:
            forms::user::click(dialog->control("cmdOk"));
            break;
        case Verb::FetchClose:
            forms::user::click(dialog->control("CmdClose"));
            break;
        default:
            throw std::runtime_error("not an item fetch command");
    }
}

}  // namespace hq::app
