// The bin-card block: godown and shop exclude each other and narrow the category lists; the category
// narrows the item list to what the chosen location holds.
#include "criteria/CascadeSupport.h"
#include "criteria/CategoryFilter.h"
#include "criteria/CriteriaCascades.h"
#include "window/EnterToTab.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// Reacts to a godown pick. Choosing a godown clears the shop chooser, so only one location stays
// chosen. The tail then refills the three category lists for the godown, or for the shop when no
// godown is chosen.
void cboBinGdn_Click(frmInventrotyReports& w) {
    auto& godown = w.combo("cboBinGdn");
    auto& shop = w.combo("cbobinshop");
    if (isChosen(godown)) {
        shop.setListIndex(-1);
        // On the StockBal node both All boxes are unticked as well, because a ticked All stands
        // for every location and category, which a single godown contradicts.
        if (selectedNodeIs(w, "StockBal")) {
            w.check("chkbincatall").setValue(0);
            shop.setListIndex(-1);
            w.check("chkbinshopall").setValue(0);
        }
        // Stored on the window only while a godown is chosen; a cleared godown leaves the last
        // value in place.
        w.intPrevGodownIndex = godown.listIndex();
    }
    // Refilled even when the same godown is chosen again: the shop's reaction may have narrowed them.
    if (isChosen(godown))
        fillGodownCategoryLists(w, chosenId(godown));
    else if (isChosen(shop))
        fillShopCategoryLists(w, chosenId(shop));
}

// Reacts to a shop pick. When the new-location row is shown, its list is rebuilt from the shop
// first. A chosen shop then clears the godown and the shop's All box, and on StockBal also the
// category All box.
void cbobinshop_Click(frmInventrotyReports& w) {
    auto& shop = w.combo("cbobinshop");
    auto& godown = w.combo("cboBinGdn");
    if (w.label("lblnewlocation").visible()) {
        auto& locations = w.combo("cbonewlocation");
        // Without a shop there are no shop locations to offer.
        if (isChosen(shop))
            fillFrom(locations, "loslocation", "lLocationID", "lLocationName", "lshopid=" + chosenId(shop));
        else
            locations.clear();
    }
    if (isChosen(shop)) {
        godown.setListIndex(-1);
        w.check("chkbinshopall").setValue(0);
        if (selectedNodeIs(w, "StockBal")) w.check("chkbincatall").setValue(0);
        // Here the lists are refilled only when the index differs from intPrevShopIndex; the tail
        // below refills them again whatever the index.
        if (shop.listIndex() != w.intPrevShopIndex) {
            fillShopCategoryLists(w, chosenId(shop));
            // If a category is still chosen after the refill, the item chosen under it is dropped.
            if (isChosen(w.combo("cboBinCategory"))) w.combo("cboItem").setListIndex(-1);
        }
    }
    // Same tail as the godown click: the godown takes precedence, otherwise the shop; with neither
    // chosen the lists are left as they are.
    if (isChosen(godown))
        fillGodownCategoryLists(w, chosenId(godown));
    else if (isChosen(shop))
        fillShopCategoryLists(w, chosenId(shop));
}

// Runs on a change to the godown box's text. With no godown chosen, lblnewlocation hidden and a
// non-empty godown list, cboBinCategory gets every category the group may see. With a godown
// chosen, it gets that godown's categories, and cbonewlocation gets the godown's locations.
void cboBinGdn_Change(frmInventrotyReports& w) {
    auto& godown = w.combo("cboBinGdn");
    auto& categories = w.combo("cboBinCategory");
    if (!isChosen(godown) && !w.label("lblnewlocation").visible() && godown.listCount() > 0) {
        // No condition is passed, so the group filter is folded into the table text with its own
        // where; with no filter the text is the bare table.
        fillFrom(categories, withCategoryFilter(" aitemcategory", " where itemcategoryid  "),
                 " itemcategoryid", "categorynamedescription");
    } else if (isChosen(godown)) {
        const std::string id = chosenId(godown);
        fillFrom(categories, " aitemcategory a, agodownitemcategory g ", " itemcategoryid",
                 "categorynamedescription",
                 withCategoryFilter(" a.itemcategoryid = g.categoryid and g.godownid = " + id,
                                    " and  a.itemcategoryid  "));
        fillFrom(w.combo("cbonewlocation"), "loilocation", "lLocationID", "lLocationName", "lGodownID=" + id);
    }
}

// Typing in the shop box narrows cboBinCategory to the chosen shop's categories, except on the
// kegreturn, purstock and ShopExpWise nodes, where the list is left alone.
void cbobinshop_KeyPress(frmInventrotyReports& w) {
    auto& shop = w.combo("cbobinshop");
    const bool skipped =
        selectedNodeIs(w, "kegreturn") || selectedNodeIs(w, "purstock") || selectedNodeIs(w, "ShopExpWise");
    if (!skipped && isChosen(shop)) {
        fillFrom(w.combo("cboBinCategory"), "aitemcategory a, ashopitemcategory c", "a.itemcategoryid",
                 "a.categorynamedescription",
                 withCategoryFilter(" a.itemcategoryid = c.itemcategoryid" + std::string(" and c.shopid = ") +
                                        chosenId(shop),
                                    " and  c.itemcategoryid  "));
        // Cleared, as the shop's click does. Ticking "All" here would run its reaction, which drops the shop
        // just used and puts every category back: the narrowing above would be undone at once.
        w.check("chkbinshopall").setValue(0);
    }
}

// Fills cboItem with the active items of the chosen category. The source depends on the location:
// the godown bin-card view when a godown is chosen (it wins over a shop), the shop bin-card audit
// view for a shop, or all items otherwise. E.g. category 12 with godown 3 gives a condition ending
// in i.itemcategoryid=12 and va.godownid=3.
void cboBinCategory_Click(frmInventrotyReports& w) {
    auto& category = w.combo("cboBinCategory");
    if (!isChosen(category)) return;
    const std::string categoryId = chosenId(category);
    auto& godown = w.combo("cboBinGdn");
    auto& shop = w.combo("cbobinshop");
    std::string table;
    std::string condition;
    if (isChosen(godown)) {
        table = "vwgdnbincard va, aitem i, vwitemdescription vw";
        condition =
            " vw.itemid=i.itemid and va.itemid=i.itemid and i.active=1 and i.itemcategoryid=" + categoryId +
            " and va.godownid=" + chosenId(godown);
    } else if (isChosen(shop)) {
        table = "vwshopbincardaudit va, aitem i, vwitemdescription vw";
        condition =
            " vw.itemid=i.itemid and va.itemid=i.itemid and i.active=1 and i.itemcategoryid=" + categoryId +
            " and va.shopid=" + chosenId(shop);
    } else {
        table = "aitem i, vwitemdescription vw";
        condition = " vw.itemid=i.itemid and i.active=1 and i.itemcategoryid=" + categoryId;
    }
    if (w.check("chkbinactive").value() == 1) condition += " and i.active=1";
    // distinct keeps one entry per item even if the joined view returns an item more than once; a
    // null description shows as an empty entry.
    fillFrom(w.combo("cboItem"), table, " distinct vw.itemid", " isnull(vw.Itemdescription,'')", condition);
    w.check("chkbincatall").setValue(0);
}

// Picking an item unticks chkItemBin and clears cboSaleCusBrand; with no item chosen nothing
// changes.
void cboItem_Click(frmInventrotyReports& w) {
    if (!isChosen(w.combo("cboItem"))) return;
    w.check("chkItemBin").setValue(0);
    w.combo("cboSaleCusBrand").setListIndex(-1);
}

}  // namespace

// Each handler runs inside trapped under its own procedure name. The lambdas capture the window by
// reference, so the window must outlive its combos' handlers.
void wireBinCardCascades(frmInventrotyReports& w) {
    auto& godown = w.combo("cboBinGdn");
    godown.on.click = [&w] { trapped(w, "cboBinGdn_Click ", [&w] { cboBinGdn_Click(w); }); };
    godown.on.change = [&w] { trapped(w, "cboBinGdn_Change ", [&w] { cboBinGdn_Change(w); }); };
    auto& shop = w.combo("cbobinshop");
    shop.on.click = [&w] { trapped(w, "cbobinshop_Click ", [&w] { cbobinshop_Click(w); }); };
    shop.on.keyPress = [&w](int& keyAscii) {
        trapped(w, "cbobinshop_KeyPress ", [&w] { cbobinshop_KeyPress(w); });
        // Enter moves on also when the narrowing failed.
        EnterToTab(keyAscii);
    };
    w.combo("cboBinCategory").on.click = [&w] {
        trapped(w, "cboBinCategory_Click ", [&w] { cboBinCategory_Click(w); });
    };
    w.combo("cboItem").on.click = [&w] { trapped(w, "cboItem_Click ", [&w] { cboItem_Click(w); }); };
}

}  // namespace hq::criteria
