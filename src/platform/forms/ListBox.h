#pragma once
// A list box, plain or with a check box per entry. ListIndex is the current entry (-1 none).
//
// Plain list: one entry at most is selected and it is the current one; Selected(i) = true makes i current.
// Checked list: Selected(i) is entry i's tick, independent of ListIndex.
// Reactions: a ListIndex assignment that changes it raises Click; on a checked list a Selected assignment
// that changes the tick raises ItemCheck(i); on a plain list it acts as the ListIndex assignment. Entry edits
// raise nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ListEntry.h"

namespace hq::forms {

enum class ListStyle { Plain, CheckBox };

class ListBox : public ControlOf<ListBox> {
  public:
    ListBox(Form& form, std::string name, int index = -1);

    std::string_view kindName() const override;
    ListStyle style() const { return style_; }
    void setStyle(ListStyle style);

    int listCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<ListEntry>& entries() const { return entries_; }
    const std::string& list(int i) const;
    std::int32_t itemData(int i) const;
    void setItemData(int i, std::int32_t value);
    int addItem(std::string text, int at = -1);
    int newIndex() const { return newIndex_; }
    void removeItem(int i);
    void clear();
    int findText(std::string_view text) const;

    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    bool selected(int i) const;
    void setSelected(int i, bool value);
    int selCount() const;

  private:
    void checkIndex(int i) const;

    ListStyle style_ = ListStyle::Plain;
    std::vector<ListEntry> entries_;
    int listIndex_ = -1;
    int newIndex_ = -1;
};

}  // namespace hq::forms
