/*
 * Returns the report window's criteria controls to a neutral state and refills the category
 * choosers. ResetCriteriaControls hides each control of a known kind, clears combo choices and
 * ticks check boxes. Because these assignments fire the controls' reactions immediately, it first
 * snapshots the control names. LoadItemCategory clears the four category controls, forgets the
 * last godown and shop indexes, and repopulates them through the shared core DB object restricted
 * by the group's category filter.
 */
#include "criteria/ResetCriteria.h"

#include <cctype>
#include <string>
#include <vector>

#include "components/clsCoreDB.h"
#include "scope/ScopeAccess.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void resetControl(forms::Control& c) {
    using K = forms::Kind;
    switch (c.kind()) {
        case K::TextBox:
        case K::Label:
        case K::Option:
        case K::Frame:
        case K::List:
        case K::DatePicker:
            c.setVisible(false);
            break;
        case K::Combo:
            c.setVisible(false);
            static_cast<forms::ComboBox&>(c).setListIndex(-1);
            break;
        case K::CheckBox:
            c.setVisible(false);
            // Every check box is ticked except chkWith, which is unticked. The name is compared in
            // upper case, so letter case in the name does not matter.
            static_cast<forms::CheckBox&>(c).setValue(upper(c.name()) == "CHKWITH" ? 0 : 1);
            break;
        case K::Button: {
            // The item fetch buttons belong to particular reports; OK, Close and the list buttons stay.
            const std::string name = upper(c.name());
            // Only these three fetch buttons are hidden; every other button keeps its visibility.
            if (name == "CMDFETCH" || name == "CMDDISCFETCH" || name == "CMDSERVFETCHITEM")
                c.setVisible(false);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ResetCriteriaControls(frmInventrotyReports& window) {
    try {
        // A reaction may load or unload array elements: walk the names as they stand now and skip a control
        // that went away meanwhile.
        std::vector<std::string> names;
        // fullName is stored rather than the pointer, so an element unloaded by an earlier
        // reaction is found missing by find and skipped.
        for (const forms::Control* c : window.controls()) names.push_back(c->fullName());
        for (const std::string& name : names)
            if (forms::Control* c = window.find(name)) resetControl(*c);
    } catch (...) {
        logCurrentError(window.name(), "ResetCriteriaControls");
    }
}

void LoadItemCategory(frmInventrotyReports& window) {
    try {
        window.combo("cboBinCategory").clear();
        window.combo("cboHCategory").clear();
        window.list("lstHcategory").clear();
        window.list("lstcategory").clear();
        // Setting both to -1 makes the next godown or shop click refill its category lists, even
        // for the index chosen before.
        window.intPrevGodownIndex = -1;
        window.intPrevShopIndex = -1;

        auto& state = module();
        auto& data = scope::coreDB(state);
        // The category table is set on the shared core DB object, so later users of that object
        // see this table until they set their own.
        data.strTableName = state.strGroupCategoryFilter.empty()
                                ? std::string("aitemcategory ic")
                                : "aitemcategory ic where ic.itemcategoryid  " + state.strGroupCategoryFilter;
        // All four controls are filled from the same table and filter, with the id as item data
        // and the description as text.
        for (const char* name : {"cboBinCategory", "lstHcategory", "lstcategory", "cboHCategory"})
            data.populatecomboorlist(window.control(name), "ic.ItemCategoryID", "ic.CategoryNameDescription");
    } catch (...) {
        logCurrentError(window.name(), "LoadItemCategory");
    }
}

}  // namespace hq::criteria
