#pragma once
// The criteria panel as one value: every combo, list, check box, option button, date picker and text box of
// the report window, read once on OK after the file rule has completed the criteria. Report generation reads
// this value and never the window, so a request can be built and tested without a window or a database.
//
// Controls are named as the window names them ("cboGodown", "chkLocWise(0)" for an element of a control
// array). A control the snapshot does not hold reads as empty: no entry chosen, nothing selected, a clear
// check box, no date, no text; that is also what an element of a control array that is not loaded means.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"

namespace hq::criteria {

struct EntryState {
    std::string text;
    std::int32_t itemData = 0;
    bool selected = false;  // lists only
};

struct ComboState {
    int listIndex = -1;  // -1: no entry chosen
    EntryState chosen;   // the chosen entry (a combo's other entries play no part in a request)
    std::string text;    // the text box part: the chosen entry's text, or what was typed
};

struct PickerState {
    std::optional<Date> value;  // nothing when its check box is clear
    Date shown;                 // the date on show, also while the check box is clear
    std::string displayText;    // the date as the picker writes it
};

// Whether any entry of a list is ticked.
bool anySelected(const std::vector<EntryState>& entries);

// The report tree's selected node and its parent, as OK sees them.
struct SelectedReport {
    std::string constant;  // the node's key
    std::string caption;   // the node's text
    std::string parentKey;
};

class CriteriaSnapshot {
  public:
    // Readers.
    bool chosen(std::string_view combo) const;
    std::string chosenText(std::string_view combo) const;  // "" when nothing is chosen
    std::string chosenId(std::string_view combo) const;    // the chosen entry's item data; "" when none
    std::string comboText(std::string_view combo) const;
    const ComboState* combo(std::string_view name) const;

    bool ticked(std::string_view checkBox) const;  // value 1
    int checkValue(std::string_view checkBox) const;
    bool option(std::string_view optionButton) const;

    bool anySelected(std::string_view list) const;
    // The entries of a list (empty when there is no such list), and whether the list exists at all.
    const std::vector<EntryState>& entries(std::string_view list) const;
    bool hasList(std::string_view list) const;

    std::optional<Date> date(std::string_view picker) const;
    // The date on show; a std::out_of_range naming the picker when the snapshot has none of that name.
    const Date& shownDate(std::string_view picker) const;
    std::string dateText(std::string_view picker) const;

    std::string text(std::string_view textBox) const;

    // The user name the window was shown for.
    std::string userName;
    SelectedReport report;

    // Writers: the panel reader, and tests that state a panel directly. Each returns the snapshot.
    CriteriaSnapshot& setCombo(std::string name, ComboState state);
    // A combo whose chosen entry is `text` with item data `id`.
    CriteriaSnapshot& choose(std::string name, std::string text, std::int32_t id);
    CriteriaSnapshot& setCheck(std::string name, int value);
    CriteriaSnapshot& tick(std::string name) { return setCheck(std::move(name), 1); }
    CriteriaSnapshot& setOption(std::string name, bool value);
    CriteriaSnapshot& setList(std::string name, std::vector<EntryState> entries);
    CriteriaSnapshot& setPicker(std::string name, PickerState state);
    // A picker holding `date` (or clear, when `date` is empty, showing `shown`), written dd/mm/yyyy.
    CriteriaSnapshot& setDate(std::string name, std::optional<Date> date, std::optional<Date> shown = {});
    CriteriaSnapshot& setText(std::string name, std::string text);

  private:
    std::map<std::string, ComboState, std::less<>> combos_;
    std::map<std::string, int, std::less<>> checks_;
    std::map<std::string, bool, std::less<>> options_;
    std::map<std::string, std::vector<EntryState>, std::less<>> lists_;
    std::map<std::string, PickerState, std::less<>> pickers_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace hq::criteria
