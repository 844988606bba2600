// "All" boxes: ticking one clears the specific choices it stands for; unticking leaves the lists as they
// are. Ticking an entry of a list (or choosing a category) unticks its "All" box in turn.
#include "criteria/CascadeSupport.h"
#include "criteria/CriteriaCascades.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// Unticks every entry of a checked list; the entries themselves stay.
void untickAll(forms::ListBox& list) {
    for (int i = 0; i < list.listCount(); ++i) list.setSelected(i, false);
}

bool isForecast(const frmInventrotyReports& w) {
    return reportIs(w, "InvForeCast") || reportIs(w, "InvForecast(advncd)");
}

void clearLocations(frmInventrotyReports& w) {
    // Index -1 leaves each of the three location combos with no entry chosen.
    for (const char* name : {"cboinvshop", "cboGodown", "cboHqDep"}) w.combo(name).setListIndex(-1);
}

bool onStockBalanceNode(const frmInventrotyReports& w) {
    // True only when the module reports stock balances as available and the selected tree node is
    // StockBal.
    return module().blnStockBalAvailable && selectedNodeIs(w, "StockBal");
}

// On the StockBal report this unticks the bin-shop "All" box, clears the bin category, and on the
// stock balance node also clears the bin godown and shop.
void chkbincatall_Click(frmInventrotyReports& w) {
    if (reportIs(w, "StockBal")) w.check("chkbinshopall").setValue(0);
    w.combo("cboBinCategory").setListIndex(-1);
    if (onStockBalanceNode(w)) {
        w.combo("cboBinGdn").setListIndex(-1);
        w.combo("cbobinshop").setListIndex(-1);
    }
}

// Besides clearing choices, this refills the bin category combo, limited by the module's
// group-category filter when one is set.
void chkbinshopall_Click(frmInventrotyReports& w) {
    if (reportIs(w, "StockBal")) w.check("chkbincatall").setValue(0);
    w.combo("cbobinshop").setListIndex(-1);
    if (onStockBalanceNode(w)) w.combo("cboBinGdn").setListIndex(-1);
    const auto& state = module();
    const std::string& filter = state.strGroupCategoryFilter;
    std::string table = "aitemcategory";
    if (!filter.empty())
        table = state.intDepartmentID >= 1 ? "aitemcategory a where  a.itemcategoryid " + filter
                                           : "aitemcategory where  itemcategoryid " + filter;
    fillFrom(w.combo("cboBinCategory"), table, "ItemCategoryID", "CategoryNameDescription");
}

// Wires a box whose reaction runs only when it becomes ticked.
void onTicked(frmInventrotyReports& w, const char* box, void (*reaction)(frmInventrotyReports&)) {
    auto& check = w.check(box);
    // The box name with "_Click " appended is the procedure name handed to trapped.
    const std::string procedure = std::string(box) + "_Click ";
    // The form and box are captured by reference, so both must outlive the wiring; unticking runs
    // nothing and leaves the lists as chosen.
    check.on.click = [&w, &check, procedure, reaction] {
        trapped(w, procedure, [&] {
            // Only value 1, ticked, runs the reaction.
            if (check.value() == 1) reaction(w);
        });
    };
}

// Wires a checked list whose ticked entries untick the box standing for all of them.
void untickBoxOnEntry(frmInventrotyReports& w, const char* listName, const char* box,
                      bool (*applies)(const frmInventrotyReports&)) {
    auto& list = w.list(listName);
    const std::string procedure = std::string(listName) + "_ItemCheck ";
    // Only an entry becoming ticked unticks the box; unticking an entry leaves the box alone.
    list.on.itemCheck = [&w, &list, box, applies, procedure](int row) {
        trapped(w, procedure, [&] {
            if (list.selected(row) && applies(w)) w.check(box).setValue(0);
        });
    };
}

}  // namespace

void wireAllBoxes(frmInventrotyReports& w) {
    // Ticking chkHAll clears both the category combo and every ticked entry of the category list.
    onTicked(w, "chkHAll", [](frmInventrotyReports& w) {
        w.combo("cboHCategory").setListIndex(-1);
        untickAll(w.list("lstHcategory"));
    });
    onTicked(w, "chkShopAll", clearLocations);
    onTicked(w, "chkGodownAll", [](frmInventrotyReports& w) {
        // On report inv7 the godown "All" box unticks chkActive instead of clearing the locations.
        if (reportIs(w, "inv7"))
            w.check("chkActive").setValue(0);
        else
            clearLocations(w);
    });
    onTicked(w, "chkclearall", [](frmInventrotyReports& w) { untickAll(w.list("lstcategory")); });
    onTicked(w, "chkAllItemCategory", [](frmInventrotyReports& w) {
        // chkAllItemCategory clears its list only on the two forecast reports.
        if (isForecast(w)) untickAll(w.list("lstItemCategory"));
    });
    onTicked(w, "chkbincatall", chkbincatall_Click);
    onTicked(w, "chkbinshopall", chkbinshopall_Click);

    // The first two lists untick their boxes on any report.
    untickBoxOnEntry(w, "lstHcategory", "chkHAll", [](const frmInventrotyReports&) { return true; });
    untickBoxOnEntry(w, "lstcategory", "chkclearall", [](const frmInventrotyReports&) { return true; });
    // The item category list unticks its box only on the forecast reports or PandSItemwise.
    untickBoxOnEntry(w, "lstItemCategory", "chkAllItemCategory", [](const frmInventrotyReports& w) {
        return isForecast(w) || reportIs(w, "PandSItemwise");
    });
    auto& category = w.combo("cboHCategory");
    category.on.click = [&w, &category] {
        trapped(w, "cboHCategory_Click ", [&] {
            // Choosing a category unticks chkHAll, the reverse of the box clearing the combo.
            if (isChosen(category)) w.check("chkHAll").setValue(0);
        });
    };
}

}  // namespace hq::criteria
