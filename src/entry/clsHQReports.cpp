#include "entry/clsHQReports.h"

#include <chrono>

#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/Settings.h"
#include "window/ReportWindowHost.h"

namespace hq {
namespace {

// Every query of the module, the report engine's included, waits and runs only as long as the settings
// allow.
void applyQueryLimits(db::Connection& connection) {
    const db::QueryLimits limits = queryLimitsFromSettings();
    db::setDefaultQueryLimits(limits);
    if (connection.isOpen()) connection.setQueryLimits(limits);
}

}  // namespace

db::QueryLimits queryLimitsFromSettings() {
    const Settings& settings = Settings::instance();
    return {std::chrono::seconds(settings.number(setting::kDbBusyWait)),
            std::chrono::seconds(settings.number(setting::kQueryTimeLimit))};
}

std::shared_ptr<db::Connection>& clsHQReports::adocon() {
    if (!adocon_) adocon_ = std::make_shared<db::Connection>();
    return adocon_;
}

void clsHQReports::Show() {
    // Unsound settings would put the built-in logon values and paths in force without a word.
    if (const std::string& problem = Settings::instance().problem(); !problem.empty()) {
        desktop::current().messageBox(problem, desktop::MessageIcon::Critical, MsgBoxTitle);
        return;
    }
    BasHQReports& state = module();
    state.adocon = adocon();
    applyQueryLimits(*state.adocon);
    state.intCompanyID = intCompanyID;
    state.intuserid = intuserid;
    state.intDepartmentID = intDepartmentID;
    state.ProcessDate = ProcessDate;
    state.MsgBoxTitle = MsgBoxTitle;
    showReportWindowModal();
}

}  // namespace hq
