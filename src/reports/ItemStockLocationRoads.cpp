// The godown and shop roads of the item stock reports: parameters by the stock options, and a formula for
// the chosen location, its categories (or all of them), the brand and the stock asked for.
#include "reports/CriteriaAccess.h"
#include "reports/ItemStockReport.h"
#include "reports/ItemStockRun.h"

namespace hq::reports {
namespace {

// Builds the godown and shop roads of the item stock request. godownRoad and shopRoad take the
// chosen location's id and name and write the heading. For opening stock they write the company
// and user through openingParameters; otherwise they write the user, location, currency and rate
// parameters. With shipment ticked they stop after the heading. godownFormula and shopFormula then
// set run.formula in steps where a later option replaces the earlier form (negative over plain,
// having-stock over both, opening over all), while every option that fires appends its own title
// piece.
std::string companyId(const ItemStockRun& run) {
    return std::to_string(run.state().intCompanyID);
}

// The company parameter's name comes from the caller, because the godown road passes intCompanyID
// and the shop road intCompanyid; the dates parameter carries a single space as its value.
void openingParameters(ItemStockRun& run, const char* companyName) {
    run.param(0, std::string(companyName) + ";" + companyId(run) + ";true");
    run.param(1, "UserName;" + run.userName + ";true");
    run.param(4, "FromToDates;" + std::string(" ") + ";true");
}

// With id 5, categories 1,2, no brand and no option ticked, the result is
// "{vwgodownstockitemwithnegative.stock}<>0 and  {aItemCategory.ItemCategoryID} in [1,2] and
// {agodowndetail.GodownID} = 5 and {aitem.active}=1".
void godownFormula(ItemStockRun& run, const std::string& id, const std::string& name) {
    const std::string in = "{aItemCategory.ItemCategoryID} in [" + run.categoryIds + "]";
    // Opening stock is read from this godown's stock rows with costing id 0, and openingHead
    // limits them to shipment 1 and a non-zero opening stock.
    const std::string opening =
        " {MOiGodownStock.gsGodownID}=" + id + " and {LOaCostingDetail.cdCostingID}=0 ";
    const std::string openingHead =
        "{MOiGodownStock.gsOpeningStock}<>0 and " + std::string(" {MOiGodownStock.gsShipmentID}=1 and ");
    const std::string active = " and {aitem.active}=1";
    // Written to slot 11 only by the negative forms.
    const std::string department = "strDepartmentName;" + run.departmentName + ";true";
    if (run.categories) {
        const std::string plain = " {aItemCategory.ItemCategoryID} in [" + run.categoryIds + "]" +
                                  " and {agodowndetail.GodownID} = " + id + run.brandClause + active;
        if (!run.negative) {
            run.formula = "{vwgodownstockitemwithnegative.stock}<>0 and " + plain;
            run.appendTitle(" - " + name + " - " + run.categoryNames);
        } else {
            run.formula = in + " and {vwgodownstockitemwithnegative.gsGodownID} = " + id +
                          " and {vwgodownstockitemwithnegative.stock}<0" + run.brandClause + active;
            run.param(11, department);
            run.appendTitle(" - " + name + " - Negative Stock - " + run.categoryNames);
        }
        // Runs after the negative branch, so with both boxes ticked the having-stock form wins; it
        // narrows the plain "<>0" form to ">0".
        if (run.stockItems) {
            run.formula = "{vwgodownstockitemwithnegative.stock}>0 and " +
                          ("{vwgodownstockitemwithnegative.stock}<>0 and " + plain);
            run.appendTitle(" - " + name + " - " + run.categoryNames);
        }
        // Opening stock replaces any form built above, but the titles those forms appended stay.
        if (run.opening) {
            run.formula = in + " and " + openingHead + opening + run.brandClause + active;
            run.appendTitle(" - " + name + " - Opening Stock - " + run.categoryNames);
        }
        return;
    }
    // All categories: the brand counts only when the brand chooser agrees.
    const std::string brand = chosen(run.panel, "cboBrand") ? run.brandClause : std::string();
    const std::string byGodown = "{vwgodownstockitemwithnegative.gsgodownid}= " + id + brand + active;
    // As with categories, negative stock replaces the plain form and having-stock-only is a variant of it.
    if (!run.negative) {
        // Here having-stock-only just changes the comparison from "<>0" to ">0".
        run.formula = (run.stockItems ? "{vwgodownstockitemwithnegative.stock}>0 and "
                                      : "{vwgodownstockitemwithnegative.stock}<>0 and ") +
                      byGodown;
        run.appendTitle(" - " + name + " - All categories");
    } else {
        run.formula = " {vwgodownstockitemwithnegative.gsGodownID} = " + id +
                      " and {vwgodownstockitemwithnegative.stock}<0" + brand + active;
        run.param(11, department);
        run.appendTitle(" - " + name + " - Negative Stock - " + " - All categories");
    }
    // The opening form drops the godown view and keeps the godown through the opening clause's
    // gsGodownID; its title piece carries no godown name.
    if (run.opening) {
        run.formula = openingHead + opening + brand + active;
        run.appendTitle(" - Opening Stock ");
    }
}

// Follows godownFormula's order of overrides. The plain and having-stock forms read
// vwInquiryShopStock while the negative form reads vwshopstockitemwithnegative, and no department
// parameter is written.
void shopFormula(ItemStockRun& run, const std::string& id, const std::string& name) {
    const std::string in = "{aItemCategory.ItemCategoryID} in [" + run.categoryIds + "]";
    const std::string byShop = " and {aShopItemDetail.ShopID} = " + id;
    const std::string active = " and {aitem.active}=1";
    const std::string openingHead = "{MOsShopStock.ShipmentID}=1 and {mosshopstock.openingstock}<>0   and ";
    const std::string opening = " {mosshopstock.ShopID} = " + id + " and {LOaCostingDetail.cdCostingID}=0 ";
    if (run.categories) {
        const std::string plain = in + byShop + run.brandClause + active;
        if (!run.negative) {
            run.formula = "{vwInquiryShopStock.stock}<>0 and " + plain;
            run.appendTitle(" - " + name + " - " + run.categoryNames);
        } else {
            run.formula =
                in + byShop + " and {vwshopstockitemwithnegative.stock}<0" + run.brandClause + active;
            run.appendTitle(" - " + name + " -  Negative stock - " + run.categoryNames);
        }
        if (run.stockItems) {
            run.formula =
                "{vwInquiryShopStock.stock}>0 and " + ("{vwInquiryShopStock.stock}<>0 and " + plain);
            run.appendTitle(" - " + name + " - " + run.categoryNames);
        }
        if (run.opening) {
            run.formula = in + " and " + openingHead + opening + run.brandClause + active;
            run.appendTitle(" - " + name + " - Opening Stock - " + run.categoryNames);
        }
        return;
    }
    // The non-negative all-categories form adds neither a brand nor an active clause. Its
    // lower-case vwinquiryshopstock spelling is the one commonEnd's case-sensitive zero-stock swap
    // matches.
    if (!run.negative) {
        run.formula =
            (run.stockItems ? "{vwinquiryshopstock.stock}>0 and " : "{vwinquiryshopstock.stock}<>0 and ") +
            std::string(" {aShopItemDetail.ShopID} = ") + id;
        run.appendTitle(" - " + name + " - All Categories");
    } else {
        run.formula =
            " {aShopItemDetail.ShopID} = " + id + " and {vwshopstockitemwithnegative.stock}<0" + active;
        run.appendTitle(" - " + name + " - Negative Stock -  All Categories");
    }
    if (run.opening) {
        run.formula = openingHead + opening + active;
        run.appendTitle(" - Opening Stock  ");
    }
}

}  // namespace

void godownRoad(ItemStockRun& run) {
    const auto& w = run.panel;
    const std::string id = chosenId(w, "cboGodown"), name = chosenText(w, "cboGodown");
    run.param(3, stockHeading(w, "ReportName"));
    // Shipment leaves only the heading; opening writes company and user through openingParameters;
    // anything else writes user, godown id, display currency in slot 6 and exchange rate in slot
    // 7.
    if (!run.shipment && !run.opening) {
        run.param(1, "UserName;" + run.userName + ";true");
        run.param(2, "intGodownid;" + id + ";true");
        run.param(3, "UserName;" + run.userName + ";true");
        run.param(6, displayCurrencyText(run.state(), run.in.lookup));
        run.param(7, exchangeRateText(run.state(), run.in.lookup));
    } else if (!run.shipment) {
        openingParameters(run, "intCompanyID");
    }
    // With shipment ticked no formula is built here, so commonEnd starts from an empty one.
    if (!run.shipment) godownFormula(run, id, name);
}

void shopRoad(ItemStockRun& run) {
    const auto& w = run.panel;
    const std::string id = chosenId(w, "cboinvshop"), name = chosenText(w, "cboinvshop");
    run.param(3, stockHeading(w, "ReportName"));
    if (!run.shipment && !run.opening) {
        run.param(1, "UserName;" + run.userName + ";true");
        run.param(2, "intShopid;" + id + ";true");
        run.param(3, "ShowStockValue;1;true");
        // The shop road puts the display currency in slot 7 and the rate in slot 6, the reverse of
        // godownRoad.
        run.param(7, displayCurrencyText(run.state(), run.in.lookup));
        run.param(6, exchangeRateText(run.state(), run.in.lookup));
    } else if (!run.shipment) {
        openingParameters(run, "intCompanyid");
    }
    if (!run.shipment) shopFormula(run, id, name);
}

}  // namespace hq::reports
