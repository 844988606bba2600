/*
 * Implements the helpers that every criteria reaction shares. Each list fill goes through
 * fillFrom, which writes the table expression onto the module's data-access component and then has
 * that component populate the control. The table is therefore shared state that must be set
 * immediately before each fill. The two category-list fillers are built from several such fills in
 * a row. trapped wraps each handler body, so an exception ends in a log entry rather than escaping
 * the handler.
 */
#include "criteria/CascadeSupport.h"

#include "components/clsCoreDB.h"
#include "criteria/CategoryFilter.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {

void fillFrom(forms::Control& target, const std::string& table, std::string_view idField,
              std::string_view textField, const std::string& condition) {
    auto& data = module().objCoreDB;
    // A missing component is an error rather than an empty list; inside trapped it is logged.
    if (!data) throw std::runtime_error("the data-access component is not created");
    // Set right before the fill, because the component reads its table from this shared field.
    data->strTableName = table;
    data->populatecomboorlist(target, idField, textField, condition);
}

bool reportIs(const frmInventrotyReports& w, std::string_view reportConst) {
    return w.strCurrentReport == reportConst;
}

bool selectedNodeIs(const frmInventrotyReports& w, std::string_view key) {
    return w.tree().selectedKey() == key;
}

// catch (...) takes every exception type and rethrows nothing, so the caller's next step still
// runs, as EnterToTab does in the shop key handler.
void trapped(frmInventrotyReports& w, const std::string& procedure, const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        logCurrentError(w.name(), procedure);
        // Resets the pointer whatever the body had set before it failed.
        desktop::current().setMousePointer(desktop::MousePointer::Default);
    }
}

// Each list gets the categories linked to the godown in agodownitemcategory, still limited by the
// group filter. E.g. godown 4 with no filter gives cboBinCategory the condition
// gc.categoryid=ic.itemcategoryid and gc.godownid=4.
void fillGodownCategoryLists(frmInventrotyReports& w, const std::string& godownId) {
    fillFrom(w.list("lstcategory"), "aitemcategory a,agodownitemcategory g", "a.itemcategoryid ",
             "a.CategoryNameDescription",
             withCategoryFilter("g.Godownid=" + godownId + " and a.itemcategoryid=g.categoryID ",
                                "and a.ItemCategoryID "));
    fillFrom(w.combo("cboBinCategory"), "agodownitemcategory gc, aitemcategory ic", " itemcategoryid",
             "ic.categorynamedescription",
             withCategoryFilter(" gc.categoryid=ic.itemcategoryid and gc.godownid=" + godownId,
                                " and  ic.itemcategoryid  "));
    fillFrom(w.list("lstHcategory"), "agodownitemcategory gc, aitemcategory ic", "ic.itemcategoryid ",
             "ic.CategoryNameDescription",
             withCategoryFilter("gc.Godownid=" + godownId + " and ic.itemcategoryid=gc.categoryID ",
                                "and ic.ItemCategoryID "));
}

void fillShopCategoryLists(frmInventrotyReports& w, const std::string& shopId) {
    fillFrom(w.combo("cboBinCategory"), "ashopitemcategory sc, aitemcategory ic", " ic.itemcategoryid",
             "ic.categorynamedescription",
             withCategoryFilter(" sc.itemcategoryid=ic.itemcategoryid and sc.shopid=" + shopId,
                                " and  ic.itemcategoryid  "));
    // The shop id runs straight into "and": the server reads the number and the keyword apart.
    const std::string listCondition = withCategoryFilter(
        "s.shopid=" + shopId + "and a.itemcategoryid=s.ItemCategoryID", " and a.ItemCategoryID ");
    // Both lists share the one condition built above.
    for (const char* name : {"lstcategory", "lstHcategory"})
        fillFrom(w.list(name), "aitemcategory a,ashopitemcategory s", "a.itemcategoryid ",
                 "a.CategoryNameDescription", listCondition);
}

}  // namespace hq::criteria
