/*
 * Maps each report constant to its criteria panel layout, file rule and family builder. rows()
 * builds the table afresh, reportCatalogue() builds and checks it once into a function-local
 * static, and findReport searches that static vector. Every caller therefore shares one vector,
 * and the pointers findReport returns stay valid for the program's life. A malformed row surfaces
 * as std::logic_error on the first call to reportCatalogue or findReport.
 */
#include "reports/ReportCatalogue.h"

#include <set>
#include <stdexcept>

#include "reports/AgeingBalancingReports.h"
#include "reports/BinCardReports.h"
#include "reports/ExpiryStockReports.h"
#include "reports/ForecastReports.h"
#include "reports/ItemDetailsReports.h"
#include "reports/ItemMovementReports.h"
#include "reports/ItemStockReport.h"
#include "reports/LocationStockReports.h"
#include "reports/PriceListReports.h"
#include "reports/StockOutReports.h"
#include "reports/ValuationReports.h"

namespace hq::reports {
namespace {

using namespace criteria;

// Report files are named relative to the application path, with the letters and case each report has
// always used.
std::vector<ReportEntry> rows() {
    // Several rows share a layout, a file-rule maker or a family, and nothing here requires them
    // to differ; only the constant has to be unique across the table.
    return {
        // constant, panel layout, file rule, family
        {"invD", configureDatesOnly, fixedFile("\\Reports\\rptInventoryValuationDifference.rpt"),
         buildValuationReport},
        {"TotItmFlow", configureTotalItemFlow, fixedFile("\\Reports\\rptTotalItemFlow.rpt"),
         buildValuationReport},
        {"inv2", configureStockValuation, valuationSummaryFile(), buildValuationReport},

        {"ItmPriceGdn", configureItemPriceGodown, fixedFile("\\Reports\\rptGodownPriceList.rpt"),
         buildPriceListReport},
        {"inv1", configureItemStockValue, discountListFile(), buildPriceListReport},
        {"inv3", configureItemStockValue, priceListFile(), buildPriceListReport},

        {"inv4", configureLocationItemStock, itemDetailsFile(), buildItemDetailsReport},
        {"inv5", keepNeutralPanel, fixedFile("\\Reports\\rptitemstoberecovered.rpt"), buildItemDetailsReport},

        {"inv6", configureLocationItemStock, stockOutFile(), buildStockOutReport},
        {"itemSaleCust", configureItemSaleCustomer, fixedFile("\\Reports\\rptcustomeritemsoldhistory.rpt"),
         buildStockOutReport},
        {"serialitemstock", configureSerialStock, serialStockFile(), buildStockOutReport},
        {"serialitemissuestock", configureSerialStock, serialIssueFile(), buildStockOutReport},

        {"inv7", configureLocationItemStock, itemStockFile(), buildItemStockReport},

        {"inv8", configureBinCardItem, binCardAuditFile(), buildBinCardReport},
        {"inv11", configureBinCardItem, binCardCustomerFile(), buildBinCardReport},
        {"inv10", configureBinCardItem, itemMovementFile(), buildItemMovementReport},
        {"inv9", configureItemFlow, itemFlowFile(), buildItemFlowReport},

        {"InvForeCast", configureForecast, forecastFile(), buildForecastReport},
        {"InvForecast(advncd)", configureAdvancedForecast,
         fixedFile("\\Reports\\rptinventoryforecastAdvanced.rpt"), buildForecastReport},
        {"STOCKOUTFORECASTING", configureLocationItemStock, stockOutForecastFile(), buildForecastReport},

        {"shoplocwise", configureShopLocation, shopRequired("\\reports\\rptshoplocationwise.rpt"),
         buildBinLocationReport},
        {"Godownlocwise", configureGodownLocation, godownRequired("\\reports\\rptgodownlocationwise.rpt"),
         buildBinLocationReport},
        {"ShopExpWise", configureShopExpiry, shopRequired("\\reports\\rptshopexpirydate.rpt"),
         buildLocationExpiryReport},
        {"GodownExpWise", configureGodownExpiry, godownRequired("\\reports\\rptgodownexpiry.rpt"),
         buildLocationExpiryReport},
        {"ITEMEXPIRY", configureItemExpiry, itemExpiryFile(), buildItemExpiryReport},
        {"LocStock", configureLocationStock, fixedFile("\\Reports\\rptLocationWiseStock.rpt"),
         buildCompanyLocationReport},
        // The report-server page: no file; the item stock family opens the page in a browser window.
        {"LocStockSSRS", keepNeutralPanel, browserRoad(), buildItemStockReport},

        {"InvAge", configureInventoryAge, inventoryAgeFile(), buildInventoryAgeReport},
        {"StockBal", configureStockBalance, stockBalanceFile(), buildStockBalanceReport},
        {"PandSItemwise", configurePurchaseSales, purchaseSalesFile(), buildPurchaseSalesReport},
    };
}

}  // namespace

// Stops at the first bad row in table order, so a table with several faults names only the first.
// For example, two rows both named "inv1" pass on the first and fail on the second with "report
// catalogue: 'inv1' is listed twice". An empty constant throws before it is ever inserted into
// seen.
void checkCatalogue(const std::vector<ReportEntry>& rows) {
    std::set<std::string> seen;
    for (const ReportEntry& row : rows) {
        const std::string name = "report catalogue: '" + row.constant + "'";
        if (row.constant.empty()) throw std::logic_error("report catalogue: a row has no report constant");
        if (!seen.insert(row.constant).second) throw std::logic_error(name + " is listed twice");
        if (row.layout == nullptr) throw std::logic_error(name + " has no panel layout");
        // FileRule converts to true only when its chooser is set, so a rule that has completion
        // steps but no chooser still fails here.
        if (!row.fileRule) throw std::logic_error(name + " has no file rule");
        if (!row.family) throw std::logic_error(name + " has no family function");
    }
}

const std::vector<ReportEntry>& reportCatalogue() {
    // The lambda runs on the first call only, and the language makes that initialization
    // thread-safe. If checkCatalogue throws, the static stays uninitialized, so the next call
    // builds and checks the table again.
    static const std::vector<ReportEntry> catalogue = [] {
        auto table = rows();
        checkCatalogue(table);
        return table;
    }();
    return catalogue;
}

const ReportEntry* findReport(const std::string& reportConstant) {
    // A linear scan with an exact, case-sensitive match, so "invforecast" would not find
    // "InvForeCast". The check rejects repeated constants, so at most one row can match.
    for (const ReportEntry& row : reportCatalogue())
        if (row.constant == reportConstant) return &row;
    return nullptr;
}

}  // namespace hq::reports
