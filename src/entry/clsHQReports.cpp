#include "entry/clsHQReports.h"

#include "entry/BasHQReports.h"
#include "entry/ReportWindowHost.h"

namespace hq {

std::shared_ptr<db::Connection>& clsHQReports::adocon() {
    if (!adocon_) adocon_ = std::make_shared<db::Connection>();
    return adocon_;
}

void clsHQReports::Show() {
    BasHQReports& state = module();
    state.adocon = adocon();
    state.intCompanyID = intCompanyID;
    state.intuserid = intuserid;
    state.intDepartmentID = intDepartmentID;
    state.ProcessDate = ProcessDate;
    state.MsgBoxTitle = MsgBoxTitle;
    showReportWindowModal();
}

}  // namespace hq
