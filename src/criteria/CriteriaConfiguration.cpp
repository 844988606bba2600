/*
 * Applies a report's panel layout after the steps common to every inventory report, and holds the
 * building blocks several layouts share. ConfigureCriteria hides the item-price controls and
 * resets the category caption before it calls the layout, so a layout may show or relabel them
 * again. The shared steps show controls, fill choosers from the database through the scope's data
 * component, place the date rows, and load or unload the second element of the chkLocWise array.
 */
#include "criteria/CriteriaConfiguration.h"

#include "components/clsCoreDB.h"
#include "components/clsCoreGen.h"
#include "criteria/PanelLayout.h"
#include "scope/ScopeAccess.h"
#include "state/BasHQReports.h"
#include "state/HqError.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {

void ConfigureCriteria(frmInventrotyReports& window, const std::string& reportConst, PanelLayout layout) {
    hide(window, {"cbopriceitem", "lblpriceitem", "cmditemprice"});
    window.label("lblcategory").setCaption("Ca&tegory:");
    if (layout != nullptr) layout(window, reportConst);
}

void keepNeutralPanel(frmInventrotyReports&, const std::string&) {}

void showDepartmentChoice(frmInventrotyReports& w, const std::string& reportConst) {
    auto& state = module();
    show(w, {"lblDepartment", "cboDepartment"});
    auto& department = w.combo("cboDepartment");
    department.setEnabled(true);
    auto& data = scope::coreDB(state);
    // The order clause rides on the table name, so the chooser is filled in DepartmentName order.
    data.strTableName = "aDepartmentMaster order by DepartmentName";
    data.populatecomboorlist(department, "DepartmentID", "DepartmentName");
    // A positive intDepartmentID selects that department and disables the chooser, so the user
    // cannot pick another; at that point a missing objCoreGen throws an HqError rather than
    // selecting nothing.
    if (state.intDepartmentID > 0) {
        if (!state.objCoreGen)
            throw HqError(91, "rq7hx205", "The general routines component is not created.");
        state.objCoreGen->selectcomboitembyvalue(department, std::to_string(state.intDepartmentID));
        department.setEnabled(false);
    }
    // Only these two reports relabel the chooser; the others keep the caption the panel already
    // had.
    if (reportConst == "inv9" || reportConst == "PandSItemwise")
        w.label("lblDepartment").setCaption("Department:");
}

void showForecastCategories(frmInventrotyReports& w) {
    show(w, {"lblItemCategory", "lstItemCategory", "chkAllItemCategory"});
    auto& categories = w.list("lstItemCategory");
    categories.clear();
    auto& data = scope::coreDB(module());
    data.strTableName = "aitemcategory order by CategoryNameDescription";
    data.populatecomboorlist(categories, "ItemCategoryID", "CategoryNameDescription");
}

void showDatePair(frmInventrotyReports& w) {
    show(w, {"lblbinstartdate", "dtpBinCardFrom", "lblbinenddate", "dtpBinCardTo"});
}

void showFromToDates(frmInventrotyReports& w) {
    showDatePair(w);
    w.label("lblbinstartdate").setCaption("&From:");
    w.label("lblbinenddate").setCaption("&To:");
    // Both labels get the same left edge and width so the From and To rows line up.
    for (const char* name : {"lblbinstartdate", "lblbinenddate"}) {
        w.control(name).setLeft(360);
        w.control(name).setWidth(1100);
    }
    stackRows(w, 360 - kLabelDrop,
              {{"lblbinstartdate", "dtpBinCardFrom"}, {"lblbinenddate", "dtpBinCardTo"}});
}

void loadPartCodeBox(frmInventrotyReports& w) {
    // Loads element 1 only when the array has fewer than two elements, so a second call does not
    // load it again.
    if (w.elements("chkLocWise").size() < 2) w.loadElement("chkLocWise", 1);
    auto& first = w.control("chkLocWise(0)");
    auto& partCode = w.get<forms::CheckBox>("chkLocWise(1)");
    // Element 1 goes in element 0's container at the same left, 45 below element 0's bottom edge;
    // for example, element 0 at top 600 with height 255 puts it at 900.
    partCode.setContainer(first.container());
    partCode.setLeft(first.left());
    partCode.setTop(first.top() + first.height() + 45);
    partCode.setCaption("Part Code");
    // Starts clear each time the layout is applied.
    partCode.setValue(0);
    partCode.setVisible(true);
}

void unloadPartCodeBox(frmInventrotyReports& w) {
    // Unloads only when element 1 is loaded, so calling this on a panel that never loaded it does
    // nothing.
    if (w.elements("chkLocWise").size() >= 2) w.unloadElement("chkLocWise", 1);
}

}  // namespace hq::criteria
