#pragma once
// Lays the criteria panel out for one inventory report: shows, relabels, moves and fills the controls the
// report needs, starting from the neutral panel. Which layout a report takes is its row of the report
// catalogue (reports/ReportCatalogue.cpp); the layouts themselves live here, one function per panel shape.
#include <string>

namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

// A panel layout: gets the constant of the report it is applied for, as some layouts differ in a detail.
using PanelLayout = void (*)(frmInventrotyReports& window, const std::string& reportConst);

// The steps every inventory report takes, then the layout; no layout (a constant the catalogue does not
// know) leaves the panel neutral.
void ConfigureCriteria(frmInventrotyReports& window, const std::string& reportConst, PanelLayout layout);

// The layout of reports that use the neutral panel as the reset leaves it.
void keepNeutralPanel(frmInventrotyReports& w, const std::string& rc);

// Steps several layouts share.
// Department chooser: every department, and at a department login that one, fixed.
void showDepartmentChoice(frmInventrotyReports& w, const std::string& reportConst);
// The forecast category list: every category, not cut to the user group's categories.
void showForecastCategories(frmInventrotyReports& w);
// The start and end date rows (the caller places them, each picker on its label's row).
void showDatePair(frmInventrotyReports& w);
// The date pair as "&From:" and "&To:" rows at the top of the small date frame the bin-card block becomes.
void showFromToDates(frmInventrotyReports& w);
// Element 1 of chkLocWise: "Part Code", under element 0.
void loadPartCodeBox(frmInventrotyReports& w);
void unloadPartCodeBox(frmInventrotyReports& w);

// The layouts, by block (ConfigureLocationBlock.cpp, ConfigureBinCard.cpp, ConfigureForecast.cpp).
void configureItemPriceGodown(frmInventrotyReports& w, const std::string& rc);
void configureSerialStock(frmInventrotyReports& w, const std::string& rc);
void configureItemStockValue(frmInventrotyReports& w, const std::string& rc);
void configureStockValuation(frmInventrotyReports& w, const std::string& rc);
void configureLocationStock(frmInventrotyReports& w, const std::string& rc);
void configureLocationItemStock(frmInventrotyReports& w, const std::string& rc);
void configureItemExpiry(frmInventrotyReports& w, const std::string& rc);
void configureItemSaleCustomer(frmInventrotyReports& w, const std::string& rc);
void configureInventoryAge(frmInventrotyReports& w, const std::string& rc);
void configureStockBalance(frmInventrotyReports& w, const std::string& rc);
void configureTotalItemFlow(frmInventrotyReports& w, const std::string& rc);
void configureBinCardItem(frmInventrotyReports& w, const std::string& rc);
void configureDatesOnly(frmInventrotyReports& w, const std::string& rc);
void configureItemFlow(frmInventrotyReports& w, const std::string& rc);
void configureGodownLocation(frmInventrotyReports& w, const std::string& rc);
void configureShopExpiry(frmInventrotyReports& w, const std::string& rc);
void configureShopLocation(frmInventrotyReports& w, const std::string& rc);
void configureGodownExpiry(frmInventrotyReports& w, const std::string& rc);
void configureForecast(frmInventrotyReports& w, const std::string& rc);
void configureAdvancedForecast(frmInventrotyReports& w, const std::string& rc);
void configurePurchaseSales(frmInventrotyReports& w, const std::string& rc);

}  // namespace hq::criteria
