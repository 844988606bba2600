/*
 * Moves the report window's state across the boundary that report generation uses. readCriteria
 * walks every control and files each one under its full name by its concrete kind, then adds the
 * user name and the report tree's selection. completeCriteria writes the file rules' defaults back
 * onto check boxes and pickers, and the focus helpers hand the keyboard focus over after a message
 * or a request.
 */
#include "criteria/CriteriaPanel.h"

#include "platform/desktop/Desktop.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

std::vector<EntryState> listEntries(const forms::ListBox& list) {
    std::vector<EntryState> out;
    out.reserve(static_cast<std::size_t>(list.listCount()));
    // Each entry keeps its text, item data and selection, in list order.
    for (int i = 0; i < list.listCount(); ++i)
        out.push_back({list.list(i), list.itemData(i), list.selected(i)});
    return out;
}

ComboState comboState(const forms::ComboBox& box) {
    ComboState state;
    state.listIndex = box.listIndex();
    // With index -1 the chosen entry stays default-constructed: empty text, item data 0, not
    // selected.
    if (state.listIndex >= 0)
        state.chosen = {box.list(state.listIndex), box.itemData(state.listIndex), false};
    // The text part is read in either case, so typed text that matches no entry is still kept.
    state.text = box.text();
    return state;
}

PickerState pickerState(const forms::DatePicker& picker) {
    return {picker.value(), picker.shownDate(), picker.displayText()};
}

void readControl(const forms::Control& control, CriteriaSnapshot& out) {
    std::string name = control.fullName();
    // The casts are tried in this order and the first match wins; a control of any other kind adds
    // nothing to the snapshot.
    if (const auto* box = dynamic_cast<const forms::ComboBox*>(&control))
        out.setCombo(std::move(name), comboState(*box));
    else if (const auto* list = dynamic_cast<const forms::ListBox*>(&control))
        out.setList(std::move(name), listEntries(*list));
    else if (const auto* check = dynamic_cast<const forms::CheckBox*>(&control))
        out.setCheck(std::move(name), check->value());
    else if (const auto* option = dynamic_cast<const forms::OptionButton*>(&control))
        out.setOption(std::move(name), option->value());
    else if (const auto* picker = dynamic_cast<const forms::DatePicker*>(&control))
        out.setPicker(std::move(name), pickerState(*picker));
    else if (const auto* text = dynamic_cast<const forms::TextBox*>(&control))
        out.setText(std::move(name), text->text());
}

SelectedReport selectedReport(const frmInventrotyReports& window) {
    SelectedReport report;
    const auto& tree = window.tree();
    const forms::TreeNode* node = tree.selectedNode();
    // With no node selected, the constant, caption and parent key all stay empty.
    if (node == nullptr) return report;
    report.constant = node->key;
    report.caption = node->text;
    // A root node has no parent, so parentKey stays empty.
    if (const forms::TreeNode* parent = tree.parentOf(node->key)) report.parentKey = parent->key;
    return report;
}

}  // namespace

CriteriaSnapshot readCriteria(const frmInventrotyReports& window) {
    CriteriaSnapshot out;
    for (const forms::Control* control : window.controls()) readControl(*control, out);
    out.userName = window.strUserName;
    out.report = selectedReport(window);
    return out;
}

void completeCriteria(frmInventrotyReports& window, const Completions& completions) {
    for (const std::string& name : completions.ticks) {
        auto& box = window.check(name);
        // Only a box not already at 1 is set, so a ticked box raises no reaction; any other value,
        // such as 0 or 2, becomes 1.
        if (box.value() != 1) box.setValue(1);
    }
    for (const auto& [name, date] : completions.dates) {
        auto& picker = window.picker(name);
        // Only a picker holding no date gets one; a date the user set stays.
        if (!picker.value()) picker.setValue(date);
    }
}

void focusCriteriaControl(frmInventrotyReports& window, std::string_view name) {
    if (name.empty()) return;
    // A name the window does not find, or a control that cannot take the focus, is skipped without
    // error.
    if (auto* control = window.find(name); control != nullptr && control->canTakeFocus())
        desktop::current().setFocus(*control);
}

void focusReportTree(frmInventrotyReports& window) {
    desktop::current().setFocus(window.tree());
}

std::string windowName(const frmInventrotyReports& window) {
    return window.name();
}

}  // namespace hq::criteria
