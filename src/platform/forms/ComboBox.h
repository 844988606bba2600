#pragma once
// A combo box: an editable text with a drop-down list, or a drop-down list only. ListIndex is the chosen
// entry (-1 none); Text is what the box shows.
//
// Reactions: a ListIndex assignment that changes the choice raises Click (and sets Text to the entry's text,
// or empty for -1) - nothing else. A Text assignment that changes the text raises Change; on an editable box
// the choice drops to -1 without a Click (as when the user types); on a drop-down list Text must name an
// entry and acts as choosing it. Entry edits (AddItem, RemoveItem, Clear) raise nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ListEntry.h"

namespace hq::forms {

enum class ComboStyle { Editable, DropdownList };

class ComboBox : public ControlOf<ComboBox> {
  public:
    ComboBox(Form& form, std::string name, int index = -1);

    ComboStyle style() const { return style_; }
    void setStyle(ComboStyle style);

    int listCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<ListEntry>& entries() const { return entries_; }
    const std::string& list(int i) const;
    std::int32_t itemData(int i) const;
    void setItemData(int i, std::int32_t value);
    // Inserts at `at` (-1 appends) and returns the new entry's index (the platform's NewIndex).
    int addItem(std::string text, int at = -1);
    int newIndex() const { return newIndex_; }
    void removeItem(int i);
    void clear();
    // First entry with exactly this text, or -1.
    int findText(std::string_view text) const;

    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // An editable combo box's text changed where it stands, as TextBox::editText.
    void editText(const std::function<void(std::string&)>& edit);
    // The chosen entry's ItemData; a FormError when nothing is chosen.
    std::int32_t chosenItemData() const;

  private:
    void checkIndex(int i) const;

    ComboStyle style_ = ComboStyle::Editable;
    std::vector<ListEntry> entries_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    std::string text_;
};

}  // namespace hq::forms
