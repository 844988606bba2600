/*
 * Keeps a list box's entries, its current entry ListIndex and a selected flag per entry. On a
 * plain list the flags mirror ListIndex, so every path that changes ListIndex, or switches the
 * style to plain, rewrites them. On a checked list the flags are ticks, set one at a time. Entry
 * edits report only entriesChanged, while ListIndex changes also report changed("ListIndex").
 */
#include "platform/forms/ListBox.h"

#include <algorithm>

#include "platform/forms/Form.h"

namespace hq::forms {

ListBox::ListBox(Form& form, std::string name, int index)
    : ControlOf(form, Kind::List, std::move(name), index) {}

std::string_view ListBox::kindName() const {
    // The kind name written to the JSON dump depends on the style.
    return style_ == ListStyle::CheckBox ? "checkedList" : "list";
}

void ListBox::setStyle(ListStyle style) {
    if (style_ == style) return;
    style_ = style;
    // A plain list selects only its current entry.
    if (style_ == ListStyle::Plain)
        for (int i = 0; i < listCount(); ++i)
            entries_[static_cast<std::size_t>(i)].selected = i == listIndex_;
    changed("Style");
    entriesChanged();
}

void ListBox::checkIndex(int i) const {
    if (i < 0 || i >= listCount())
        throw FormError("invalid entry index " + std::to_string(i) + " for " + fullName());
}

const std::string& ListBox::list(int i) const {
    checkIndex(i);
    return entries_[static_cast<std::size_t>(i)].text;
}

std::int32_t ListBox::itemData(int i) const {
    checkIndex(i);
    return entries_[static_cast<std::size_t>(i)].itemData;
}

void ListBox::setItemData(int i, std::int32_t value) {
    checkIndex(i);
    auto& entry = entries_[static_cast<std::size_t>(i)];
    if (entry.itemData == value) return;
    entry.itemData = value;
    entriesChanged();
}

int ListBox::addItem(std::string text, int at) {
    if (at < -1 || at > listCount())
        throw FormError("invalid entry index " + std::to_string(at) + " for " + fullName());
    // Both at = -1 and at = listCount append.
    int pos = at < 0 ? listCount() : at;
    entries_.insert(entries_.begin() + pos, ListEntry{std::move(text), 0, false});
    // An insert at or before the current entry keeps ListIndex on the same entry: with ListIndex
    // 2, adding at 1 makes it 3. Nothing is raised, since the current entry did not change.
    if (listIndex_ >= pos) ++listIndex_;
    newIndex_ = pos;
    entriesChanged();
    return pos;
}

void ListBox::removeItem(int i) {
    checkIndex(i);
    entries_.erase(entries_.begin() + i);
    // Removing the current entry leaves none current. ListIndex is reported after the entries, and
    // no Click is raised.
    bool indexChanged = listIndex_ == i;
    if (listIndex_ == i)
        listIndex_ = -1;
    else if (listIndex_ > i)
        --listIndex_;
    entriesChanged();
    if (indexChanged) changed("ListIndex");
}

void ListBox::clear() {
    bool hadIndex = listIndex_ != -1;
    entries_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    entriesChanged();
    if (hadIndex) changed("ListIndex");
}

// Matching is exact and case-sensitive; among equal texts, the first one wins.
int ListBox::findText(std::string_view text) const {
    for (int i = 0; i < listCount(); ++i)
        if (entries_[static_cast<std::size_t>(i)].text == text) return i;
    return -1;
}

void ListBox::setListIndex(int i) {
    // -1 is accepted and means no current entry.
    if (i < -1 || i >= listCount())
        throw FormError("invalid ListIndex " + std::to_string(i) + " for " + fullName());
    if (i == listIndex_) return;
    listIndex_ = i;
    if (style_ == ListStyle::Plain) {
        for (int k = 0; k < listCount(); ++k) entries_[static_cast<std::size_t>(k)].selected = k == i;
        entriesChanged();
    }
    changed("ListIndex");
    // Click comes last, after the flags and notifications, so its handler sees the new state.
    raise(on.click);
}

bool ListBox::selected(int i) const {
    checkIndex(i);
    return entries_[static_cast<std::size_t>(i)].selected;
}

void ListBox::setSelected(int i, bool value) {
    checkIndex(i);
    if (style_ == ListStyle::Plain) {
        // Clearing a plain entry that is not the current one changes nothing.
        if (value)
            setListIndex(i);
        else if (listIndex_ == i)
            setListIndex(-1);
        return;
    }
    auto& entry = entries_[static_cast<std::size_t>(i)];
    if (entry.selected == value) return;
    entry.selected = value;
    entriesChanged();
    raise(on.itemCheck, i);
}

int ListBox::selCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.selected; }));
}

}  // namespace hq::forms
