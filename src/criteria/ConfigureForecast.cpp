// Layouts of the forecasting and purchase-versus-sales reports (the forecast block, fraInvForcast).
#include "components/clsCoreDB.h"
#include "criteria/CriteriaConfiguration.h"
#include "criteria/PanelLayout.h"
#include "scope/ScopeAccess.h"
#include "state/BasHQReports.h"
#include "state/HqError.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// Top at which stacking starts inside the forecast block.
constexpr int kFirstRow = 450;

}  // namespace

// Stacks the stock-out period, department, basis date and category rows in that order from 450. It
// then sets the basis date and the unit list.
void configureForecast(frmInventrotyReports& w, const std::string& rc) {
    auto& state = module();
    show(w, {"fraInvForcast", "lblStockOutIn", "txtDayMonth", "cboDayMonth"});
    showDepartmentChoice(w, rc);
    show(w, {"lblDate", "dtpdateInv"});
    showForecastCategories(w);
    stackRows(w, kFirstRow,
              {{"lblStockOutIn", "txtDayMonth", "cboDayMonth"},
               {"lblDepartment", "cboDepartment"},
               {"lblDate", "dtpdateInv"},
               {"lblItemCategory", "lstItemCategory", "chkAllItemCategory"}});
    auto& basedOn = w.label("lblDate");
    basedOn.setCaption("Forecast based on");
    basedOn.setLeft(150);
    basedOn.setWidth(1500);

    // A year of sales up to the package date; the business date only stands in until that is read.
    auto& from = w.picker("dtpdateInv");
    from.setValue(state.ProcessDate.addDays(-365));
    auto& data = scope::coreDB(state);
    data.strTableName = "aPAckageSettings";
    // Reads the date one year before the package date from aPAckageSettings. A null result throws
    // error 94, so the day/month units below are not filled.
    const auto packageYearAgo = data.fnreturnfield("DateAdd(year, -1, PAckageDate)").toDate();
    if (!packageYearAgo) throw HqError(94, "rq7hx205", "Invalid use of Null");
    from.setValue(*packageYearAgo);

    // Months is added first and selected, so index 0 and Months is the default unit.
    auto& unit = w.combo("cboDayMonth");
    unit.clear();
    unit.addItem("Months");
    unit.addItem("Days");
    unit.setListIndex(0);
}

void configureAdvancedForecast(frmInventrotyReports& w, const std::string& rc) {
    show(w, {"fraInvForcast"});
    showDepartmentChoice(w, rc);
    show(w, {"lblDate", "dtpdateInv"});
    showForecastCategories(w);
    stackRows(w, kFirstRow,
              {{"lblDepartment", "cboDepartment"},
               {"lblDate", "dtpdateInv"},
               {"lblItemCategory", "lstItemCategory", "chkAllItemCategory"}});
}

// All categories start ticked. The bin-card frame is reused as a captionless 4000 by 1200 box,
// placed 2500 below the category list's top, to hold the from/to dates.
void configurePurchaseSales(frmInventrotyReports& w, const std::string& rc) {
    show(w, {"fraInvForcast", "fraHQ", "fraGDnBinCard"});
    showDepartmentChoice(w, rc);
    const int next = stackRows(w, 900 - kLabelDrop, {{"lblDepartment", "cboDepartment"}});
    showForecastCategories(w);
    stackRows(w, next, {{"lblItemCategory", "lstItemCategory", "chkAllItemCategory"}});
    w.check("chkAllItemCategory").setValue(1);
    w.label("lblItemCategory").setCaption("Category:");

    auto& binCard = w.frame("fraGDnBinCard");
    const auto& panel = w.control("pctReports");
    binCard.setHeight(1200);
    binCard.setWidth(4000);
    // Width is set before this line, so the centring uses 4000. E.g. a panel at left 100 and width
    // 9000 gives 4500 + 100 - 2000 = 2600.
    binCard.setLeft(panel.width() / 2 + panel.left() - binCard.width() / 2);
    binCard.setCaption("");
    binCard.setTop(w.control("lstItemCategory").top() + 2500);
    showFromToDates(w);
}

}  // namespace hq::criteria
