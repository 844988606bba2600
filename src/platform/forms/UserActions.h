#pragma once
// What a user does to a window, for the front end and the script driver. Each action takes the same path as
// the program's assignment, so the same reactions run; in addition, like a real click or key press, it first
// puts the focus in the control it acts on when that control can take it (raising LostFocus on the control
// that had it, then GotFocus).
//
// An action on a control that is not shown or not enabled (itself or a container), or on a window that is
// not loaded, throws ActionRefused naming the control, as a user could not have done it. A choice that does
// not exist (no such entry text, index out of range, unknown node) is a FormError.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Date.h"

namespace hq::forms {

class CheckBox;
class ComboBox;
class Control;
class DatePicker;
class Form;
class Grid;
class ListBox;
class TreeView;

namespace user {

// Combo box or list box: choose the first entry with exactly this text, or the entry at this index.
void choose(Control& comboOrList, std::string_view text);
void chooseIndex(Control& comboOrList, int index);
// Types into an editable combo box or a text box, replacing its text: each character goes through KeyDown,
// KeyPress (whose handler may change or swallow it) and KeyUp, and each one the control receives raises
// Change. An empty text deletes the content (one Change when there was any).
void type(Control& comboOrText, std::string_view text);
// Clicks a check box into the state `value` (0 or 1); nothing happens when it is in that state already.
void check(CheckBox& box, int value);
// Ticks or unticks an entry of a checked list, by text or index.
void tick(ListBox& list, std::string_view text, bool ticked);
void tickIndex(ListBox& list, int index, bool ticked);
// Clicks an option button (selects it), a command button (presses it) or a check box (toggles it).
void click(Control& control);
void doubleClick(Control& control);
// Sets a date picker, or clears its check box (nullopt).
void setDate(DatePicker& picker, const std::optional<Date>& date);
// Presses a key in a control: KeyDown, KeyPress (when the key produces a character), KeyUp; with key preview
// the window sees each before the control, and a handler that zeroes the code or character stops it there.
// `ascii` overrides the character derived from the key code (letters, digits, blank, Enter, Backspace,
// Escape). A character the control receives edits a text box or editable combo box.
void pressKey(Control& control, int keyCode, int shift = 0, std::optional<int> ascii = std::nullopt);
// Presses a key in the window: in its focused control, or to the window itself when none is focused.
void pressKey(Form& form, int keyCode, int shift = 0, std::optional<int> ascii = std::nullopt);
// Moves the focus away from the control (to the next one in tab order), raising its LostFocus.
void leave(Control& control);
// Tree: click a node (select and NodeClick), expand or collapse it.
void clickNode(TreeView& tree, const std::string& key);
void setExpanded(TreeView& tree, const std::string& key, bool expanded);
// Grid: make a row current, selecting it across all columns.
void selectRow(Grid& grid, int row);

}  // namespace user

// Throws ActionRefused unless a user could act on the control now.
void requireUsable(const Control& control);

}  // namespace hq::forms
