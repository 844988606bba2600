/*
 * Keeps a combo box's entries, chosen index and shown text in step. Entry edits shift listIndex_
 * so that the same entry stays chosen, and report through entriesChanged(). Choice and text
 * changes report ListIndex and Text through changed(), then raise Click or Change. On a drop-down
 * list, setText and editText go through setListIndex, so the new text must match an entry.
 */
#include "platform/forms/ComboBox.h"

#include "platform/forms/Form.h"

namespace hq::forms {

ComboBox::ComboBox(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Combo, std::move(name), index) {}

void ComboBox::setStyle(ComboStyle style) {
    if (style_ == style) return;
    style_ = style;
    changed("Style");
}

void ComboBox::checkIndex(int i) const {
    if (i < 0 || i >= listCount())
        throw FormError("invalid entry index " + std::to_string(i) + " for " + fullName());
}

const std::string& ComboBox::list(int i) const {
    checkIndex(i);
    return entries_[static_cast<std::size_t>(i)].text;
}

std::int32_t ComboBox::itemData(int i) const {
    checkIndex(i);
    return entries_[static_cast<std::size_t>(i)].itemData;
}

void ComboBox::setItemData(int i, std::int32_t value) {
    checkIndex(i);
    auto& entry = entries_[static_cast<std::size_t>(i)];
    if (entry.itemData == value) return;
    entry.itemData = value;
    entriesChanged();
}

int ComboBox::addItem(std::string text, int at) {
    if (at < -1 || at > listCount())
        throw FormError("invalid entry index " + std::to_string(at) + " for " + fullName());
    // With three entries, at = -1 and at = 3 both append at position 3.
    int pos = at < 0 ? listCount() : at;
    entries_.insert(entries_.begin() + pos, ListEntry{std::move(text), 0, false});
    // With entry 2 chosen, inserting at 1 or 2 moves the choice to 3, and inserting at 3 leaves it
    // at 2; -1 never moves.
    if (listIndex_ >= pos) ++listIndex_;  // the chosen entry keeps being chosen
    newIndex_ = pos;
    entriesChanged();
    return pos;
}

void ComboBox::removeItem(int i) {
    checkIndex(i);
    entries_.erase(entries_.begin() + i);
    // Removing the chosen entry drops the choice without a Click; a drop-down list also loses its
    // text, while an editable box keeps what it showed.
    if (listIndex_ == i) {
        listIndex_ = -1;
        if (style_ == ComboStyle::DropdownList) text_.clear();
        entriesChanged();
        changed("ListIndex");
        return;
    }
    // Later entries move down one, so a choice at 4 becomes 3 when entry 1 goes.
    if (listIndex_ > i) --listIndex_;
    entriesChanged();
}

void ComboBox::clear() {
    // Read before the reset, so that ListIndex and Text are reported only if they held something.
    bool hadChoice = listIndex_ != -1;
    bool hadText = !text_.empty();
    entries_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    text_.clear();
    entriesChanged();
    if (hadChoice) changed("ListIndex");
    if (hadText) changed("Text");
}

int ComboBox::findText(std::string_view text) const {
    for (int i = 0; i < listCount(); ++i)
        if (entries_[static_cast<std::size_t>(i)].text == text) return i;
    return -1;
}

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= listCount())
        throw FormError("invalid ListIndex " + std::to_string(i) + " for " + fullName());
    std::string newText = i < 0 ? std::string() : entries_[static_cast<std::size_t>(i)].text;
    bool textChanged = newText != text_;
    // Choosing -1 on an editable box that holds typed text clears the text: Text is reported, but
    // there is no Click, since the index was already -1.
    if (i == listIndex_ && !textChanged) return;
    bool indexChanged = i != listIndex_;
    listIndex_ = i;
    text_ = std::move(newText);
    if (indexChanged) changed("ListIndex");
    if (textChanged) changed("Text");
    // Click comes after both notices and only when the index moved.
    if (indexChanged) raise(on.click);
}

void ComboBox::setText(std::string text) {
    // The first entry with exactly this text is chosen, and its Click takes the place of Change.
    if (style_ == ComboStyle::DropdownList) {
        int i = findText(text);
        if (i < 0) throw FormError("text \"" + text + "\" is not an entry of " + fullName());
        setListIndex(i);
        return;
    }
    if (text == text_) return;
    text_ = std::move(text);
    // Any text set here drops the choice, even text equal to an entry's.
    bool indexChanged = listIndex_ != -1;
    listIndex_ = -1;
    changed("Text");
    if (indexChanged) changed("ListIndex");
    raise(on.change);
}

void ComboBox::editText(const std::function<void(std::string&)>& edit) {
    if (style_ == ComboStyle::DropdownList) {
        // The edit works on a copy, so setText can reject a result that names no entry and leave
        // the box as it was.
        std::string text = text_;
        edit(text);
        return setText(std::move(text));
    }
    const std::size_t before = text_.size();
    edit(text_);
    // Only a change in length counts here: an edit that keeps the size reports nothing and raises
    // no Change.
    if (text_.size() == before) return;
    bool indexChanged = listIndex_ != -1;
    listIndex_ = -1;
    changed("Text");
    if (indexChanged) changed("ListIndex");
    raise(on.change);
}

std::int32_t ComboBox::chosenItemData() const {
    if (listIndex_ < 0) throw FormError("no entry of " + fullName() + " is chosen");
    return entries_[static_cast<std::size_t>(listIndex_)].itemData;
}

}  // namespace hq::forms
