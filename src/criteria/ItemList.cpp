/*
 * Implements the item-list criteria and the fetch buttons. QuickItemFetch configures the suite's
 * lookup component from module state, shows it, and reads the chosen row from the recordset that
 * lookupResult keeps for the module's lifetime. It adds that item to lstItems unless its id is
 * already there. Every handler catches all exceptions and logs them under the window's name and
 * the handler's name. wireItemList attaches the four click handlers, and the registrar at the end
 * makes it one of the named window wirings.
 */
#include "criteria/ItemList.h"

#include <strings.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "components/clsCoreDB.h"
#include "components/clsLookup.h"
#include "fetch/FrmFetch.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/WindowHooks.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {

namespace {

// The three arrays are parallel: index i of each describes the same pick-dialog column, and index
// 0 is the item id.
constexpr std::array<const char*, 6> kFieldNames{"ItemId", "ItemCode", "ItemDescription",
                                                 "Brand",  "modelno",  "part_code"};
constexpr std::array<const char*, 6> kFieldCaptions{"Item ID", "Item Code", "Item Description",
                                                    "Brand",   "Model No",  "Part Code"};
// A width of 0 keeps the id column out of sight while its value can still be read from the chosen
// row.
constexpr std::array<std::int16_t, 6> kFieldWidths{0, 2000, 4000, 2000, 2000, 2000};
constexpr std::int16_t kDescriptionField = 2;

// The pick dialog's result rows, kept for the life of the module and reused by every fetch.
std::shared_ptr<components::LookupRecordset>& lookupResult() {
    static std::shared_ptr<components::LookupRecordset> rs;
    return rs;
}

// Shows the hourglass pointer while in scope, and the destructor restores the default pointer on
// every exit, including an exception caught in QuickItemFetch.
struct Hourglass {
    Hourglass() { desktop::current().setMousePointer(desktop::MousePointer::Hourglass); }
    ~Hourglass() { desktop::current().setMousePointer(desktop::MousePointer::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// distinct is needed because the join to ashopitemdetail gives one row per shop that carries the
// item; the active flag limits the list to active items.
std::string quickFetchQuery(int departmentId) {
    std::string q =
        "select distinct a.itemid, a.itemcode, vwi.itemdescription, a.brand, a.modelno, "
        "isnull(a.part_code,'') part_code from aitem a inner join vwitemdescription vwi on "
        "a.ItemId=vwi.ItemId"
        " inner join ashopitemdetail m on a.ItemId=m.ItemId inner join aShops s on m.shopid=s.shopid"
        " Where a.active = 1 ";
    // A department id of 0 or less adds no department condition, so items from shops of every
    // department are listed.
    if (departmentId > 0) q += " And s.DepartmentId = " + std::to_string(departmentId);
    return q;
}

// The field named by the stored default, found without regard to case; the description field when the
// setting is missing, unknown, or names the hidden id field.
std::int16_t defaultFetchField() {
    // Pointing the shared core DB object at MiscSettings before fnreturnfield changes its table
    // for any later user of objCoreDB.
    auto& coreDB = *module().objCoreDB;
    coreDB.strTableName = "MiscSettings";
    const auto stored = coreDB.fnreturnfield("DefaultFetch");
    if (stored.isNull()) return kDescriptionField;
    const std::string name = stored.toString();
    // For example, a stored "ITEMCODE" matches index 1, and "itemid" matches index 0, which is
    // mapped back to the description field.
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        if (strcasecmp(name.c_str(), kFieldNames[i]) == 0)
            return i == 0 ? kDescriptionField : static_cast<std::int16_t>(i);
    return kDescriptionField;
}

void showMessage(const std::string& text) {
    desktop::current().messageBox(text, desktop::MessageIcon::Information, module().MsgBoxTitle);
}

}  // namespace

void QuickItemFetch(frmInventrotyReports& w) {
    try {
        Hourglass busy;
        auto& state = module();
        // Throwing here sends control to the catch below, which only logs, so the list is left
        // unchanged.
        if (!state.objLookup || !state.objCoreDB)
            throw std::runtime_error("The pick dialog is not available: the report window did not load.");
        auto& lookup = *state.objLookup;
        lookup.adocon = state.adocon;
        lookup.strMsgboxTitle = state.MsgBoxTitle;
        lookup.lngUserID = state.intuserid;
        lookup.strQuery = quickFetchQuery(state.intDepartmentID);
        // The dialog writes its result into this shared recordset, which is read back after Show
        // returns.
        lookup.setRecordset(lookupResult());
        lookup.setFieldNames({kFieldNames.begin(), kFieldNames.end()});
        lookup.setFieldCaptions({kFieldCaptions.begin(), kFieldCaptions.end()});
        lookup.setFieldWidths({kFieldWidths.begin(), kFieldWidths.end()});
        lookup.setDefaultFetchField(defaultFetchField());
        lookup.setInterfaceCaption("Item Fetch");
        lookup.Show();
        desktop::current().doEvents();

        const auto& rs = *lookupResult();
        // Cancelling the dialog or choosing nothing leaves lstItems as it was.
        if (lookup.getCancelledStatus() || rs.eof()) return;
        const auto itemId = static_cast<std::int32_t>(rs.field("ItemId").toInt());
        auto& items = w.list("lstItems");
        // Duplicates are detected by item id in itemData, not by the description text.
        for (int i = 0; i < items.listCount(); ++i)
            if (items.itemData(i) == itemId) {
                showMessage("Selected item is already in the list");
                return;
            }
        const int at = items.addItem(rs.field("ItemDescription").toString());
        items.setItemData(at, itemId);
        // Selects the last row of the list.
        items.setListIndex(items.listCount() - 1);
    } catch (...) {
        logCurrentError(w.name(), "QuickItemFetch");
    }
}

// Only the inv9 report adds items through the pick dialog; on other reports the Add button does
// nothing.
void cmdAdd_Click(frmInventrotyReports& w) {
    if (w.strCurrentReport == "inv9") QuickItemFetch(w);
}

void cmdRemove_Click(frmInventrotyReports& w) {
    try {
        auto& items = w.list("lstItems");
        const int at = items.listIndex();
        if (at < 0) return;
        items.removeItem(at);
        // Keeps the selection at the same position when rows remain after it, or moves it to the
        // first row. For example, removing row 2 of 3 leaves 2 rows, so index 2 is out of range
        // and row 0 is selected. An emptied list keeps no selection.
        if (at < items.listCount()) {
            items.setListIndex(at);
        } else if (items.listCount() > 0) {
            items.setListIndex(0);
        }
    } catch (...) {
        logCurrentError(w.name(), "cmdRemove_Click");
    }
}

void cmdFetch_Click(frmInventrotyReports& w) {
    try {
        // inv10 needs a bin godown or a bin shop before the fetch window opens. The message uses
        // the configured aliases when aliasing is on.
        if (w.strCurrentReport == "inv10" && w.combo("cboBinGdn").listIndex() < 0 &&
            w.combo("cbobinshop").listIndex() < 0) {
            const auto& state = module();
            showMessage(state.blnAliasEnabled ? "Select " + state.strGodownAlias + " or " + state.strShopAlias
                                              : std::string("Select Godown or Shop"));
            return;
        }
        fetchWindow()->showFor(w);
    } catch (...) {
        logCurrentError(w.name(), "cmdFetch_Click");
    }
}

void cmditemprice_Click(frmInventrotyReports& w) {
    try {
        fetchWindow()->showFor(w);
    } catch (...) {
        logCurrentError(w.name(), "cmditemprice_Click");
    }
}

void wireItemList(frmInventrotyReports& w) {
    w.button("cmdAdd").on.click = [&w] { cmdAdd_Click(w); };
    w.button("cmdRemove").on.click = [&w] { cmdRemove_Click(w); };
    w.button("cmdFetch").on.click = [&w] { cmdFetch_Click(w); };
    w.button("cmditemprice").on.click = [&w] { cmditemprice_Click(w); };
}

namespace {
// Registers wireItemList under the name "criteria.itemList" during static initialisation.
const WindowWiringRegistrar itemList("criteria.itemList", &wireItemList);
}  // namespace

}  // namespace hq::criteria
