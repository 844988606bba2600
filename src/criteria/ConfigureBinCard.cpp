// Layouts of the reports that take their criteria from the bin-card block (fraGDnBinCard).
#include <algorithm>

#include "criteria/CriteriaConfiguration.h"
#include "criteria/PanelLayout.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// The "active items" box stands alone at the top of the block; the rows start under it.
constexpr int kFirstRow = 450;

// Makes the bin-card frame visible; every layout here except configureItemFlow calls it before
// showing its own rows.
void showBinCard(frmInventrotyReports& w) {
    show(w, {"fraGDnBinCard"});
}

// Shows the start and end date rows and stacks them from top. It returns stackRows' result, the
// top for the next row, so callers can keep stacking.
int stackDatePair(frmInventrotyReports& w, int top) {
    showDatePair(w);
    return stackRows(w, top, {{"lblbinstartdate", "dtpBinCardFrom"}, {"lblbinenddate", "dtpBinCardTo"}});
}

// cleared empties cboItem. The callers that also show cboBinCategory pass true, so the item list
// starts empty until a category is picked and cboBinCategory_Click fills it.
void showItemChooser(frmInventrotyReports& w, bool cleared) {
    show(w, {"lblbinitem", "cboItem", "cmdFetch"});
    if (cleared) w.combo("cboItem").clear();
}

}  // namespace

// Stacks the customer row and then the dates, each below the one before; the date labels are
// renamed to Start and End Date.
void configureItemSaleCustomer(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"lblsalCusName", "cbocustomer"});
    w.control("lblsalCusName").setLeft(700);
    const int next = stackRows(w, kFirstRow, {{"lblsalCusName", "cbocustomer"}});
    stackDatePair(w, next);
    w.label("lblbinstartdate").setCaption("Start Date :");
    w.label("lblbinenddate").setCaption("End Date :");
}

// Stacks department, vendor, category, item and brand rows from the godown combo's top. The period
// box and the date rows then sit at fixed tops inside the block, which is grown to 5000 to hold
// them.
void configureInventoryAge(frmInventrotyReports& w, const std::string& rc) {
    showBinCard(w);
    auto& binCard = w.frame("fraGDnBinCard");
    show(w, {"cmdFetch"});
    showDepartmentChoice(w, rc);
    w.control("lblDepartment").setContainer(&binCard);
    w.control("cboDepartment").setContainer(&binCard);
    show(w, {"lblVendor", "cboVendor", "lblbincategory", "cboBinCategory", "lblBrand", "cboBrand"});
    showItemChooser(w, true);
    // Starting at cboBinGdn's top puts the first row where the godown row would be; the godown
    // itself is not shown in this layout.
    stackRows(w, w.control("cboBinGdn").top(),
              {{"lblDepartment", "cboDepartment"},
               {"lblVendor", "cboVendor"},
               {"lblbincategory", "cboBinCategory", "chkbincatall"},
               {"lblbinitem", "cboItem", "cmdFetch"},
               {"lblBrand", "cboBrand"}});

    auto& period = w.control("Picture1");
    period.setContainer(&binCard);
    period.setTop(3100);
    period.setLeft(1500);
    show(w, {"optAson", "optFortheperiod"});
    binCard.setHeight(5000);
    // The as-on date belongs to this block while "As on" is chosen; the window keeps it in the location
    // block, which this report hides.
    for (const char* name : {"lblInvValuation", "dtpInvValuation"}) w.control(name).setContainer(&binCard);
    // Placed but hidden, because the layout ends with For the period chosen.
    hide(w, {"lblInvValuation", "dtpInvValuation"});
    w.control("lblInvValuation").setTop(3500);
    w.control("lblInvValuation").setLeft(1000);
    w.control("dtpInvValuation").setTop(3500);
    w.control("dtpInvValuation").setLeft(1600);
    showDatePair(w);
    w.control("dtpBinCardFrom").setTop(3500);
    // Each label sits kLabelDrop lower than its picker, with pickers at 3500 and 3900.
    w.control("lblbinstartdate").setTop(3500 + kLabelDrop);
    w.control("dtpBinCardTo").setTop(3900);
    w.control("lblbinenddate").setTop(3900 + kLabelDrop);
    w.option("optFortheperiod").setValue(true);
}

// The location and shop rows each carry an All box, followed by the dates, Picture9 and the item
// row. Both All boxes start unticked, so the godown and shop choosers are the ones in effect.
void configureStockBalance(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"lblLocation", "cboBinGdn", "lblbinshop", "cbobinshop", "chkbinshopall", "chkbincatall",
             "optDetailed", "optSummary"});
    showItemChooser(w, false);
    showDatePair(w);
    // "All" beside the godown stands for every location and category: its reaction clears both choosers.
    stackRows(w, kFirstRow,
              {{"lblLocation", "cboBinGdn", "chkbincatall"},
               {"lblbinshop", "cbobinshop", "chkbinshopall"},
               {"lblbinstartdate", "dtpBinCardFrom"},
               {"lblbinenddate", "dtpBinCardTo"},
               {"Picture9"},
               {"lblbinitem", "cboItem", "cmdFetch"}});
    w.check("chkbinshopall").setValue(0);
    w.check("chkbincatall").setValue(0);
}

void configureTotalItemFlow(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"chkbinactive", "lblbincategory", "cboBinCategory"});
    showItemChooser(w, true);
    const int next = stackRows(w, kFirstRow,
                               {{"lblbincategory", "cboBinCategory"}, {"lblbinitem", "cboItem", "cmdFetch"}});
    stackDatePair(w, next);
}

// Row order depends on rc. The godown row appears only for inv8 and inv10, and the customer row
// only for inv11. The shop, category, item and date rows always follow. E.g. inv11 stacks shop,
// customer, category, item and dates from 450.
void configureBinCardItem(frmInventrotyReports& w, const std::string& rc) {
    showBinCard(w);
    show(w, {"chkbinactive", "lblbinshop", "cbobinshop", "lblbincategory", "cboBinCategory"});
    showItemChooser(w, true);
    int top = kFirstRow;
    if (rc == "inv8" || rc == "inv10") {
        show(w, {"lblLocation", "cboBinGdn"});
        top = stackRows(w, top, {{"lblLocation", "cboBinGdn"}});
    }
    top = stackRows(w, top, {{"lblbinshop", "cbobinshop"}});
    if (rc == "inv11") {
        show(w, {"lblsalCusName", "cbocustomer"});
        w.control("lblsalCusName").setLeft(700);
        top = stackRows(w, top, {{"lblsalCusName", "cbocustomer"}});
    }
    top = stackRows(
        w, top,
        {{"lblbincategory", "cboBinCategory", "chkbincatall"}, {"lblbinitem", "cboItem", "cmdFetch"}});
    stackDatePair(w, top);
    // Only inv8 turns the category All box into a Partcode box, widened to 1500 to fit the
    // caption.
    if (rc == "inv8") {
        auto& partCode = w.check("chkbincatall");
        partCode.setVisible(true);
        partCode.setWidth(1500);
        partCode.setCaption("Partcode");
    }
}

void configureDatesOnly(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    stackDatePair(w, kFirstRow);
}

// Stacks the location row at a fixed 100 and the shop row at 500, then the category list, dates,
// brand and chkCompanywise. The item frame follows, and the block is grown to 6000 to hold it.
void configureItemFlow(frmInventrotyReports& w, const std::string& rc) {
    auto& binCard = w.frame("fraGDnBinCard");
    showBinCard(w);
    auto& forecast = w.frame("fraInvForcast");
    forecast.setVisible(true);
    forecast.setTop(600);
    show(w, {"lblgdncategory", "lstcategory", "lblLocation", "cboBinGdn", "lblbinshop", "cbobinshop",
             "lblBrand", "cboBrand"});
    auto& clearAll = w.check("chkclearall");
    clearAll.setVisible(true);
    clearAll.setCaption("All");
    stackRows(w, 100, {{"lblLocation", "cboBinGdn"}});
    int top = stackRows(w, 500, {{"lblbinshop", "cbobinshop"}});
    top = stackRows(w, top, {{"lblgdncategory", "lstcategory"}});
    clearAll.setTop(1020);
    top = stackDatePair(w, top);
    top = stackRows(w, top, {{"lblBrand", "cboBrand"}});

    auto& companyWise = w.check("chkCompanywise");
    companyWise.setContainer(&binCard);
    companyWise.setLeft(w.control("lblBrand").left());
    companyWise.setVisible(true);
    top = stackRows(w, top, {{"chkCompanywise"}});
    companyWise.setValue(0);

    showDepartmentChoice(w, rc);
    w.control("lblDepartment").setLeft(300);
    w.control("cboDepartment").setLeft(1200);

    auto& items = w.frame("fraItems");
    items.setContainer(&binCard);
    items.setLeft(300);
    // std::max keeps the item frame at 4100 or lower, even when the rows above end earlier.
    items.setTop(std::max(top, 4100));
    show(w, {"fraItems", "lstItems", "cmdAdd", "cmdRemove"});
    binCard.setHeight(6000);
}

// The new-location list here is filled from the godown by cboBinGdn_Change whenever a godown is
// chosen.
void configureGodownLocation(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"lblnewlocation", "cbonewlocation", "lblLocation", "cboBinGdn"});
    showItemChooser(w, false);
    stackRows(w, kFirstRow,
              {{"lblnewlocation", "cbonewlocation"},
               {"lblLocation", "cboBinGdn"},
               {"lblbinitem", "cboItem", "cmdFetch"}});
}

// Shop row, then the dates directly under it.
void configureShopExpiry(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"lblbinshop", "cbobinshop"});
    stackDatePair(w, stackRows(w, kFirstRow, {{"lblbinshop", "cbobinshop"}}));
}

// Because lblnewlocation is shown, cbobinshop_Click rebuilds cbonewlocation from the chosen shop's
// locations.
void configureShopLocation(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"lblbinshop", "cbobinshop", "lblnewlocation", "cbonewlocation"});
    showItemChooser(w, false);
    stackRows(w, kFirstRow,
              {{"lblbinshop", "cbobinshop"},
               {"lblnewlocation", "cbonewlocation"},
               {"lblbinitem", "cboItem", "cmdFetch"}});
}

// Godown row, then the dates directly under it.
void configureGodownExpiry(frmInventrotyReports& w, const std::string&) {
    showBinCard(w);
    show(w, {"lblLocation", "cboBinGdn"});
    stackDatePair(w, stackRows(w, kFirstRow, {{"lblLocation", "cboBinGdn"}}));
}

}  // namespace hq::criteria
