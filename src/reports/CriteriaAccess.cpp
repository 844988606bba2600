/*
 * Reads combos, check boxes and lists on the live inventory reports window by the same rules as
 * the snapshot. It also ticks a box and reports a refused request to the user.
 */
#include "reports/CriteriaAccess.h"

#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace hq::reports {

bool chosen(const frmInventrotyReports& window, std::string_view combo) {
    // A list index of -1 means no entry, so only an index of 0 or more counts as chosen.
    return window.combo(combo).listIndex() >= 0;
}

bool ticked(const frmInventrotyReports& window, std::string_view checkBox) {
    // Elements of a control array exist only while the report that uses them is configured.
    const auto* box = dynamic_cast<const forms::CheckBox*>(window.find(checkBox));
    // A missing element or a control that is not a check box both read as unticked.
    return box != nullptr && box->value() == 1;
}

std::string chosenText(const frmInventrotyReports& window, std::string_view combo) {
    const auto& box = window.combo(combo);
    return box.listIndex() >= 0 ? box.list(box.listIndex()) : std::string();
}

std::string chosenId(const frmInventrotyReports& window, std::string_view combo) {
    const auto& box = window.combo(combo);
    // The id is the item data of the selected entry, written in decimal.
    return box.listIndex() >= 0 ? std::to_string(box.itemData(box.listIndex())) : std::string();
}

bool anySelected(const frmInventrotyReports& window, std::string_view list) {
    return window.list(list).selCount() > 0;
}

void tick(frmInventrotyReports& window, std::string_view checkBox) {
    auto& box = window.check(checkBox);
    // A box already at 1 is left untouched.
    if (box.value() != 1) box.setValue(1);
}

void refuse(frmInventrotyReports& window, const std::string& text, std::string_view focusControl) {
    auto& screen = desktop::current();
    screen.messageBox(text, desktop::MessageIcon::Information, module().MsgBoxTitle);
    // An empty control name only shows the message.
    if (focusControl.empty()) return;
    // Focus moves only to a control that exists and can take focus.
    if (auto* control = window.find(focusControl); control != nullptr && control->canTakeFocus())
        screen.setFocus(*control);
}

}  // namespace hq::reports
