/*
 * Runs OK's checks in a fixed order and stops at the first refusal; each refusal goes through
 * refuse, which shows the message and moves the focus. validateCriteria runs the report's own
 * checks, the typed locations, the date order and the stock-balance location rule. It then ticks
 * the category All box, shows the hourglass, stores the location caption and runs the scope
 * checks, and ticks the All box once more at the end. The caption is kept in a per-window static
 * map, which locationCaption reads between presses.
 */
#include "criteria/CriteriaValidation.h"

#include <array>
#include <map>

#include "components/clsCoreDB.h"
#include "criteria/CascadeSupport.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// One caption per window, kept between OK presses only so the report title can read it.
std::string& captionSlot(const frmInventrotyReports& w) {
    // Keyed by the window's address; an entry is created empty on its first read and is never
    // erased here.
    static std::map<const frmInventrotyReports*, std::string> captions;
    return captions[&w];
}

void setPointer(desktop::MousePointer pointer) {
    desktop::current().setMousePointer(pointer);
}

// A hand-typed text that matches no entry leaves the choice empty while the box still shows the text.
bool typedButNotChosen(const forms::ComboBox& combo) {
    return !combo.text().empty() && !isChosen(combo);
}

bool inventoryValuationValid(frmInventrotyReports& w) {
    // Checked in this order: the first combo with unmatched typed text is refused and focused, and
    // the combos after it are not checked.
    static constexpr std::array<std::pair<const char*, const char*>, 4> kCombos{{
        {"cboinvshop", "Selected shop is invalid. Can not continue."},
        {"cboGodown", "Selected godown is invalid. Can not continue."},
        {"cboBranded", "Selected brand is invalid. Can not continue."},
        {"cbodistributor", "Selected distributor is invalid. Can not continue."},
    }};
    for (const auto& [name, message] : kCombos) {
        if (!typedButNotChosen(w.combo(name))) continue;
        refuse(w, message, name);
        return false;
    }
    return true;
}

bool stockOutForecastValid(frmInventrotyReports& w) {
    const auto& state = module();
    if (!isChosen(w.combo("cboinvshop"))) {
        // The message names the shop alias when aliases are enabled, else the plain word.
        refuse(w, state.blnAliasEnabled ? "Select a " + state.strShopAlias : "Select a Shop ", "cboinvshop");
        return false;
    }
    const auto asOn = w.picker("dtpBinCardFrom").value();
    // A clear picker passes; only a date earlier than ProcessDate is refused.
    if (asOn && *asOn < state.ProcessDate) {
        refuse(w, "Date should not be less than package date", "dtpBinCardFrom");
        return false;
    }
    return true;
}

bool datesInOrder(frmInventrotyReports& w) {
    // The stock-out forecast uses the From picker alone as an as-on date, so there is no pair to
    // order.
    if (reportIs(w, "STOCKOUTFORECASTING")) return true;
    auto& from = w.picker("dtpBinCardFrom");
    // Hidden pickers belong to a layout without dates and are not compared.
    if (!from.visible()) return true;
    const auto start = from.value();
    const auto end = w.picker("dtpBinCardTo").value();
    // A missing date passes, and so do equal dates; a From date one day after the To date is
    // refused, with no control focused.
    if (!start || !end || *start <= *end) return true;
    refuse(w, " From Date should be Less than To date", nullptr);
    setPointer(desktop::MousePointer::Default);
    return false;
}

bool stockBalanceHasLocation(frmInventrotyReports& w) {
    if (!reportIs(w, "StockBal")) return true;
    // Either location chosen passes at once.
    if (isChosen(w.combo("cbobinshop")) || isChosen(w.combo("cboBinGdn"))) return true;
    auto& item = w.combo("cboItem");
    const bool anyAll = w.check("chkbinshopall").value() == 1 || w.check("chkbincatall").value() == 1;
    // Without a location, the check passes only when no item is chosen and the shop or category
    // All box is ticked.
    if (!isChosen(item) && anyAll) return true;
    const auto& state = module();
    refuse(w,
           state.blnAliasEnabled ? "Select " + state.strShopAlias + " or " + state.strGodownAlias
                                 : "Select Shop or Godown",
           nullptr);
    // The item choice is cleared before the focus moves to the shop chooser, so the refused item
    // does not stay on show.
    item.setListIndex(-1);
    if (auto& shop = w.combo("cbobinshop"); shop.canTakeFocus()) desktop::current().setFocus(shop);
    return false;
}

// No category ticked means all of them: the box says so, for the report and its title.
void tickAllCategoriesWhenNoneChosen(frmInventrotyReports& w) {
    auto& all = w.check("chkclearall");
    // Acts only when the caption is exactly "All", no category is selected, and the box is still
    // clear.
    if (all.caption() == "All" && w.list("lstcategory").selCount() == 0 && all.value() == 0) all.setValue(1);
}

std::string readLocationCaption(frmInventrotyReports& w) {
    const auto& state = module();
    auto& data = *state.objCoreDB;
    std::string caption;
    // An intDepartmentID below 1 takes the caption from the bin-card block's godown and then its
    // shop; the query condition is built from the chosen entry's item data, for example "GodownId
    // = 4".
    if (state.intDepartmentID < 1) {
        if (auto& godown = w.combo("cboBinGdn"); isChosen(godown)) {
            data.strTableName = "agodown";
            caption = data.fnreturnfield("GodownName", "GodownId = " + chosenId(godown)).toString();
        }
        // The shop is read after the godown, so when both are chosen the shop's name wins.
        if (auto& shop = w.combo("cbobinshop"); isChosen(shop)) {
            data.strTableName = "ashops";
            caption = data.fnreturnfield("ShopName", "ShopId = " + chosenId(shop)).toString();
        }
    } else {
        data.strTableName = "aDepartmentMaster";
        caption =
            data.fnreturnfield("DepartmentName", "DepartmentId = " + std::to_string(state.intDepartmentID))
                .toString();
    }
    // Stays empty when there is no department and neither combo is chosen.
    return caption;
}

}  // namespace

void refuse(frmInventrotyReports& w, const std::string& message, const char* focus) {
    auto& screen = desktop::current();
    screen.messageBox(message, desktop::MessageIcon::Information, module().MsgBoxTitle);
    // A null focus name shows the message only.
    if (!focus) return;
    // The message has told the user what to correct; a control that cannot take the focus is left alone.
    if (auto& control = w.control(focus); control.canTakeFocus()) screen.setFocus(control);
}

bool fnIsValid(frmInventrotyReports& w) {
    // Only inv2 and the stock-out forecast have their own checks; every other report passes here.
    if (reportIs(w, "inv2")) return inventoryValuationValid(w);
    if (reportIs(w, "STOCKOUTFORECASTING")) return stockOutForecastValid(w);
    return true;
}

const std::string& locationCaption(const frmInventrotyReports& w) {
    return captionSlot(w);
}

bool validateCriteria(frmInventrotyReports& w) {
    // The checks short-circuit, so a later one runs only when all earlier ones passed, and only
    // the first failing check shows its message.
    if (!fnIsValid(w) || !typedLocationsValid(w) || !datesInOrder(w) || !stockBalanceHasLocation(w))
        return false;
    tickAllCategoriesWhenNoneChosen(w);
    setPointer(desktop::MousePointer::Hourglass);
    // The caption is stored before the scope checks, so it is updated even when they refuse.
    captionSlot(w) = readLocationCaption(w);
    if (!passesScopeChecks(w)) {
        // A scope refusal puts the pointer back, undoing the hourglass set above.
        setPointer(desktop::MousePointer::Default);
        return false;
    }
    // Again: ticking the box above may have been undone by the reactions that ran since.
    tickAllCategoriesWhenNoneChosen(w);
    return true;
}

}  // namespace hq::criteria
