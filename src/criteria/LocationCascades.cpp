// The location block: a godown or a shop narrows the category lists to what it stocks; leaving the chooser
// empty offers every permitted category again. The sales persons follow the chosen shop.
#include "criteria/CascadeSupport.h"
#include "criteria/CategoryFilter.h"
#include "criteria/CriteriaCascades.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// For inv7 the godown all-box reads "Inactive Items Only" and is no location choice.
void clearLocationAllBoxes(frmInventrotyReports& w) {
    // Choosing a specific location clears the "all shops" box and, except on inv7, the "all
    // godowns" box.
    w.check("chkShopAll").setValue(0);
    if (!reportIs(w, "inv7")) w.check("chkGodownAll").setValue(0);
}

// A click with nothing chosen does nothing.
void cboGodown_Click(frmInventrotyReports& w) {
    auto& godown = w.combo("cboGodown");
    if (!isChosen(godown)) return;
    clearLocationAllBoxes(w);
    // Shop and godown exclude each other, so the shop chooser is cleared as well.
    w.combo("cboinvshop").setListIndex(-1);
    // Choosing the same godown again skips the three queries. LoadItemCategory resets
    // intPrevGodownIndex to -1, so the first choice made after a reload always refills.
    if (godown.listIndex() == w.intPrevGodownIndex) return;
    const std::string id = chosenId(godown);
    // One condition serves both lstHcategory and lstcategory. The category group filter is
    // appended after the item-category column, so only the group's categories that the godown
    // stocks are offered.
    const std::string condition = withCategoryFilter(" gc.categoryid=ic.itemcategoryid and gc.godownid=" + id,
                                                     " and ic.itemcategoryid  ");
    fillFrom(w.list("lstHcategory"), "agodownitemcategory gc, aitemcategory ic", " itemcategoryid",
             "ic.categorynamedescription", condition);
    fillFrom(w.combo("cboBinCategory"), " aitemcategory ic, agodownitemcategory gc ", " itemcategoryid",
             "ic.categorynamedescription",
             withCategoryFilter(" gc.categoryid=ic.itemcategoryid and gc.godownid=" + id,
                                " and  ic.itemcategoryid  "));
    fillFrom(w.list("lstcategory"), "agodownitemcategory gc, aitemcategory ic", " itemcategoryid",
             "ic.categorynamedescription", condition);
    // Recorded only after the refill, so a failed query leaves the index unchanged and the next
    // click retries.
    w.intPrevGodownIndex = godown.listIndex();
}

// Unlike the godown handler, this one always refreshes the sales persons, even when no shop is
// chosen.
void cboinvshop_Click(frmInventrotyReports& w) {
    auto& shop = w.combo("cboinvshop");
    if (isChosen(shop)) {
        clearLocationAllBoxes(w);
        w.combo("cboGodown").setListIndex(-1);
        if (shop.listIndex() != w.intPrevShopIndex) {
            const std::string id = chosenId(shop);
            const std::string condition = withCategoryFilter(
                " gc.itemcategoryid=ic.itemcategoryid and gc.shopid=" + id, " and  ic.itemcategoryid ");
            fillFrom(w.list("lstHcategory"), "ashopitemcategory gc, aitemcategory ic", "ic.itemcategoryid",
                     "ic.categorynamedescription", condition);
            fillFrom(w.combo("cboBinCategory"), "ashopitemcategory sc, aitemcategory ic",
                     " ic.itemcategoryid", "ic.categorynamedescription",
                     withCategoryFilter(" sc.itemcategoryid=ic.itemcategoryid and sc.shopid=" + id,
                                        " and  ic.itemcategoryid  "));
            fillFrom(w.list("lstcategory"), "ashopitemcategory gc, aitemcategory ic", "ic.itemcategoryid",
                     "ic.categorynamedescription", condition);
            w.intPrevShopIndex = shop.listIndex();
        }
    }
    // For example, shop id 12 gives "sd.spershopid=12 and ". With no shop chosen the part is empty
    // and every sales person is listed.
    const std::string shopPart = isChosen(shop) ? "sd.spershopid=" + chosenId(shop) + " and " : "";
    fillFrom(w.combo("cbosalesperson"), "asalespersonmaster sm, ashopsalespersondetails sd",
             "distinct sm.sperid", "sm.spername",
             " sm.sperid = sd.SperID and " + shopPart + std::string(" Sperqualification='Sales Person'"));
}

// Restores the full category list when the user leaves the chooser without choosing. A chooser
// with no entries is skipped.
void locationChooser_LostFocus(frmInventrotyReports& w, const forms::ComboBox& chooser) {
    if (isChosen(chooser) || chooser.listCount() == 0) return;
    // Only lstHcategory is refilled here; lstcategory and cboBinCategory keep the last location's
    // categories.
    fillFrom(w.list("lstHcategory"), withCategoryFilter(" aitemcategory", " where itemcategoryid "),
             " itemcategoryid", "categorynamedescription");
}

}  // namespace

// Each handler runs inside trapped under a procedure name, so an error is caught and reported
// against that name.
void wireLocationCascades(frmInventrotyReports& w) {
    auto& godown = w.combo("cboGodown");
    godown.on.click = [&w] { trapped(w, "cboGodown_Click ", [&w] { cboGodown_Click(w); }); };
    // The lostFocus lambdas capture the combo by reference, so they rely on the control outliving
    // the window's handlers.
    godown.on.lostFocus = [&w, &godown] {
        trapped(w, "cboGodown_LostFocus ", [&] { locationChooser_LostFocus(w, godown); });
    };
    auto& shop = w.combo("cboinvshop");
    shop.on.click = [&w] { trapped(w, "cboinvshop_Click ", [&w] { cboinvshop_Click(w); }); };
    shop.on.lostFocus = [&w, &shop] {
        trapped(w, "cboinvshop_LostFocus ", [&] { locationChooser_LostFocus(w, shop); });
    };
}

}  // namespace hq::criteria
