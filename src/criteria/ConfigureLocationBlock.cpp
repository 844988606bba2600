// Layouts of the reports that take their criteria from the location and category block (fraHQ).
#include <algorithm>

#include "criteria/CriteriaConfiguration.h"
#include "criteria/PanelLayout.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// The stock option boxes take the block's top rows; the choosers start below them.
constexpr int kFirstRow = 900;
// Height given to lstHcategory by the layouts that want it tall; the other layouts keep the height
// left by the report before.
constexpr int kTallCategoryList = 2000;

void showCategoryRow(frmInventrotyReports& w) {
    show(w, {"lblcategory", "lstHcategory", "chkHAll"});
}

}  // namespace

// The part-code box is unloaded, then the category, branded, godown and price-item rows are
// stacked from 900.
void configureItemPriceGodown(frmInventrotyReports& w, const std::string&) {
    show(w, {"fraHQ"});
    unloadPartCodeBox(w);
    showCategoryRow(w);
    enable(w, {"lblcategory", "lstHcategory", "chkHAll", "cboHCategory"});
    show(w, {"lblBranded", "cboBranded", "lblGodown", "cboGodown", "chkGodownAll"});
    enable(w, {"lblGodown", "cboGodown", "chkGodownAll"});
    show(w, {"lblpriceitem", "cbopriceitem", "cmditemprice"});
    w.control("lstHcategory").setHeight(kTallCategoryList);
    stackRows(w, kFirstRow,
              {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"},
               {"lblBranded", "cboBranded"},
               {"lblGodown", "cboGodown", "chkGodownAll"},
               {"lblpriceitem", "cbopriceitem", "cmditemprice"}});
}

// Stacks the category, shop and godown rows from 900, each with its All box in the row.
void configureSerialStock(frmInventrotyReports& w, const std::string&) {
    show(w, {"fraHQ", "lblcategory", "lstHcategory", "lblshop", "cboinvshop", "lblGodown", "cboGodown"});
    enable(w, {"chkHAll", "chkShopAll"});
    stackRows(w, kFirstRow,
              {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"},
               {"lblshop", "cboinvshop", "chkShopAll"},
               {"lblGodown", "cboGodown", "chkGodownAll"}});
}

// Only inv3 adds the price-item row, the part-code box and the chkopen box; every other rc returns
// after the shop row.
void configureItemStockValue(frmInventrotyReports& w, const std::string& rc) {
    show(w, {"fraHQ", "chkActive"});
    unloadPartCodeBox(w);
    showCategoryRow(w);
    enable(w, {"cboHCategory", "chkShopAll"});
    show(w, {"lblBranded", "cboBranded", "lblshop", "cboinvshop"});
    w.control("lstHcategory").setHeight(kTallCategoryList);
    const int next = stackRows(w, kFirstRow,
                               {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"},
                                {"lblBranded", "cboBranded"},
                                {"lblshop", "cboinvshop", "chkShopAll"}});
    if (rc != "inv3") return;
    show(w, {"lblpriceitem", "cbopriceitem", "cmditemprice"});
    stackRows(w, next, {{"lblpriceitem", "cbopriceitem", "cmditemprice"}});
    loadPartCodeBox(w);
    auto& open = w.check("chkopen");
    open.setVisible(true);
    open.setCaption("Only Items Having Stock");
    open.setWidth(4000);
    open.setToolTipText("To show only those items that are having stock");
}

// The category All box starts ticked. The valuation date is moved into fraHQ and stacked as the
// last row.
void configureStockValuation(frmInventrotyReports& w, const std::string&) {
    show(w, {"fraHQ"});
    showCategoryRow(w);
    w.check("chkHAll").setValue(1);
    show(w, {"lblBranded", "cboBranded", "lblshop", "cboinvshop", "lblGodown", "cboGodown", "lblDistributor",
             "cbodistributor"});
    auto& hq = w.frame("fraHQ");
    w.control("lblInvValuation").setContainer(&hq);
    w.control("dtpInvValuation").setContainer(&hq);
    show(w, {"lblInvValuation", "dtpInvValuation"});
    w.control("lstHcategory").setHeight(kTallCategoryList);
    stackRows(w, kFirstRow,
              {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"},
               {"lblBranded", "cboBranded"},
               {"lblshop", "cboinvshop", "chkShopAll"},
               {"lblGodown", "cboGodown", "chkGodownAll"},
               {"lblDistributor", "cbodistributor"},
               {"lblInvValuation", "dtpInvValuation"}});
}

void configureLocationStock(frmInventrotyReports& w, const std::string&) {
    show(w, {"fraHQ", "lblBranded", "cboBranded", "lblcategory", "lstHcategory"});
    enable(w, {"chkHAll"});
    w.control("lstHcategory").setHeight(kTallCategoryList);
    stackRows(w, kFirstRow,
              {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"}, {"lblBranded", "cboBranded"}});
}

namespace {

// Layout for inv7. The stock filters go in fixed spots, and only the stock-items box starts
// ticked. chkGodownAll is reused as the Inactive Items Only box beside chkActive. The category
// list is stacked under the valuation date.
void configureItemsInStock(frmInventrotyReports& w) {
    loadPartCodeBox(w);
    auto& zero = w.check("chkZeroStock");
    zero.setVisible(true);
    zero.setValue(0);
    auto& withStock = w.check("chkstockitems");
    withStock.setVisible(true);
    withStock.setValue(1);
    auto& negative = w.check("chknegstock");
    negative.setVisible(true);
    negative.setTop(430);
    negative.setValue(0);
    auto& open = w.check("chkopen");
    open.setVisible(true);
    open.move(2500, 430, open.width(), open.height());
    open.setValue(0);
    auto& locationWise = w.check("chkLocWise(0)");
    locationWise.setVisible(true);
    locationWise.setValue(0);
    w.check("chkShipment").setValue(0);
    // The label goes where its picker is: the restored layout puts it back in the bin-card block.
    auto& valuation = w.control("dtpInvValuation");
    w.control("lblInvValuation").setContainer(valuation.container());
    valuation.setTop(3510);
    show(w, {"dtpInvValuation", "lblInvValuation"});
    w.control("lblInvValuation").setTop(3510 + kLabelDrop);
    auto& active = w.check("chkActive");
    active.setVisible(true);
    active.setCaption("Active Items Only");
    active.move(600, 200, 1800, active.height());
    auto& inactive = w.check("chkGodownAll");
    inactive.setVisible(true);
    inactive.setCaption("Inactive Items Only");
    // Sits 100 to the right of the active box at the same top: 600 + 1800 + 100 = 2500.
    inactive.move(active.left() + active.width() + 100, active.top(), 1565, 415);
    inactive.setValue(0);
    w.control("cboBranded").setTop(2810);
    w.control("lblBranded").setTop(2855);
    // The tall category list goes under the valuation date, the lowest of the fixed rows.
    stackRows(w, below(w, "dtpInvValuation"), {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"}});
}

// Reuses the bin-card start-date picker as an as-on date, moved into fraHQ onto the godown row's
// position after that row is hidden.
void configureStockOutForecast(frmInventrotyReports& w) {
    hide(w, {"chkShopAll", "chkActive", "chkGodownAll", "lblGodown", "cboGodown"});
    auto& hq = w.frame("fraHQ");
    auto& asOnLabel = w.label("lblbinstartdate");
    auto& asOn = w.picker("dtpBinCardFrom");
    asOnLabel.setContainer(&hq);
    asOn.setContainer(&hq);
    const auto& godown = w.control("cboGodown");
    const auto& godownLabel = w.control("lblGodown");
    // Copies the godown row's position, so the caller must stack that row at 1330 before this
    // runs.
    asOn.move(godown.left(), godown.top(), godown.width(), asOn.height());
    asOnLabel.setLeft(godownLabel.left());
    asOnLabel.setTop(godownLabel.top());
    asOnLabel.setCaption("As on Da&te:");
    asOnLabel.setVisible(true);
    asOn.setVisible(true);
}

}  // namespace

// Stacks the shop row at 900 and the godown row at a fixed 1330, then the category list below
// them, with the brand row fixed at 3810. rc then adds extras: inv4 a combination row and an
// inactive box, inv7 the in-stock layout, and STOCKOUTFORECASTING the as-on date. chkActive is
// shown for every rc but inv7, whose own layout shows it.
void configureLocationItemStock(frmInventrotyReports& w, const std::string& rc) {
    show(w, {"fraHQ"});
    unloadPartCodeBox(w);
    w.control("lstHcategory").setHeight(kTallCategoryList);
    show(w, {"lblBranded", "cboBranded"});
    showCategoryRow(w);
    show(w, {"lblshop", "cboinvshop", "lblGodown", "cboGodown"});
    enable(w, {"chkShopAll"});
    stackRows(w, kFirstRow, {{"lblshop", "cboinvshop", "chkShopAll"}});
    const int next = stackRows(w, 1330, {{"lblGodown", "cboGodown", "chkGodownAll"}});
    stackRows(w, next, {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"}});
    w.control("lblBranded").setTop(3855);
    w.control("cboBranded").setTop(3810);
    if (rc == "inv4") {
        show(w, {"lblcomb", "cbocombination"});
        auto& combination = w.combo("cbocombination");
        combination.clear();
        combination.addItem("Code,Description");
        // Stacked under the brand row, so it follows the fixed 3810.
        stackRows(w, below(w, "cboBranded"), {{"lblcomb", "cbocombination"}});
    }
    if (rc != "inv7") show(w, {"chkActive"});
    if (rc == "inv4") {
        auto& inactive = w.check("chkShowInactiveItems");
        const auto& active = w.control("chkActive");
        inactive.setContainer(&w.frame("fraHQ"));
        inactive.setLeft(active.left() + active.width() + 120);
        inactive.setTop(active.top());
        inactive.setVisible(true);
        inactive.setValue(0);
    }
    if (rc == "inv7") configureItemsInStock(w);
    if (rc == "STOCKOUTFORECASTING") configureStockOutForecast(w);
}

// The bin-card frame is moved into fraHQ as a bordered Expiry Date box, 4000 wide and 1200 high
// and aligned with the godown combo, to hold the from/to dates.
void configureItemExpiry(frmInventrotyReports& w, const std::string&) {
    show(w, {"fraHQ"});
    auto& binCard = w.frame("fraGDnBinCard");
    binCard.setContainer(&w.frame("fraHQ"));
    binCard.setVisible(true);
    showCategoryRow(w);
    show(w, {"lblshop", "cboinvshop", "chkShopAll", "lblGodown", "cboGodown", "chkGodownAll"});
    enable(w, {"lblcategory", "lstHcategory", "chkHAll", "lblshop", "cboinvshop", "chkShopAll"});
    w.label("lblcategory").setCaption("Cat&egory:");
    stackRows(w, kFirstRow,
              {{"lblcategory", "lstHcategory", "cboHCategory", "chkHAll"},
               {"lblshop", "cboinvshop", "chkShopAll"},
               {"lblGodown", "cboGodown", "chkGodownAll"}});

    // E.g. if below(w, "cboGodown") is 3900, the box starts at 3900; if it is 3000, the box stays
    // at 3600.
    binCard.setHeight(1200);
    // Below the godown row when a longer category list (its height is kept from the report before) has
    // pushed that row down: the expiry dates must not lie under it.
    binCard.setTop(std::max(3600, below(w, "cboGodown")));
    binCard.setWidth(4000);
    binCard.setLeft(w.control("cboGodown").left());
    binCard.setCaption("Expiry Date");
    binCard.setBorderStyle(1);
    showFromToDates(w);
}

}  // namespace hq::criteria
