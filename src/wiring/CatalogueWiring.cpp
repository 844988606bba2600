// Every report window lays its panel out by the report catalogue; creating the first window is where an
// incomplete catalogue stops the module.
#include "criteria/CriteriaConfiguration.h"
#include "reports/ReportCatalogue.h"
#include "window/WindowHooks.h"
#include "window/frmInventrotyReports.h"

namespace hq::wiring {
namespace {

void wireCatalogue(frmInventrotyReports& w) {
    reports::reportCatalogue();
    w.configureReport = [&w](const std::string& reportConst) {
        const reports::ReportEntry* row = reports::findReport(reportConst);
        criteria::ConfigureCriteria(w, reportConst, row != nullptr ? row->layout : nullptr);
    };
}

const WindowWiringRegistrar catalogueWiring("reports.catalogue", &wireCatalogue);

}  // namespace
}  // namespace hq::wiring
