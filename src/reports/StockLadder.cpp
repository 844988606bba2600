/*
 * Picks the stock report file from the panel. A chosen godown is checked first, then a chosen
 * shop, and each selects from its own set of location files. With neither chosen, the company file
 * is used.
 */
#include "reports/CriteriaAccess.h"
#include "reports/ReportFileChoice.h"

namespace hq::reports {
namespace {

struct LocationFiles {
    const char* locationWise;
    const char* stock;
    const char* negative;
    const char* opening;
    const char* shipmentWise;
};

constexpr LocationFiles kGodownFiles{
    "\\reports\\rptGodownLocationOpeningStock.rpt", "\\Reports\\rptgodownstockitems.rpt",
    "\\Reports\\rptneggodownstockitems.rpt", "\\Reports\\rptgodownopeningstock.rpt",
    "\\Reports\\rptShipmentwiseGodownStock.rpt"};
constexpr LocationFiles kShopFiles{"\\reports\\rptShopLocationOpeningStock.rpt",
                                   "\\Reports\\rptshopstockitems.rpt", "\\Reports\\rptnegshopstockitems.rpt",
                                   "\\Reports\\rptshopopeningstock.rpt",
                                   "\\Reports\\rptShipmentWiseShopStock.rpt"};

// Later options outrank earlier ones: opening stock over negative stock, shipment-wise over both.
std::string locationFile(const criteria::CriteriaSnapshot& w, const LocationFiles& files) {
    // Location-wise beats negative and opening stock, and only shipment-wise overrides it. For
    // example, with negative and opening ticked but location-wise not, the result is the opening
    // file.
    const bool locationWise = ticked(w, "chkLocWise(0)");
    std::string path =
        locationWise ? files.locationWise : (ticked(w, "chknegstock") ? files.negative : files.stock);
    if (ticked(w, "chkopen")) path = locationWise ? files.locationWise : files.opening;
    if (ticked(w, "chkShipment")) path = files.shipmentWise;
    return path;
}

}  // namespace

std::string stockLadderFile(const criteria::CriteriaSnapshot& window, const BasHQReports& state) {
    if (chosen(window, "cboGodown")) return locationFile(window, kGodownFiles);
    if (chosen(window, "cboinvshop")) return locationFile(window, kShopFiles);
    std::string path;
    // A ticked shipment box leaves no company file, but a nonzero department id sets the
    // department file whatever the shipment box says.
    if (!ticked(window, "chkShipment")) path = "\\reports\\rptCompanyStockItems.rpt";
    if (state.intDepartmentID != 0) path = "\\reports\\rptCompanyStockItems_Dep.rpt";
    return path;
}

}  // namespace hq::reports
