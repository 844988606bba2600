/*
 * Stores the panel as six name-keyed maps, one for each kind of control, and every reader except
 * shownDate answers an absent name with an empty value. The maps use std::less<>, so a
 * std::string_view name is found without building a std::string. The writers replace any earlier
 * value under the same name and return the snapshot, so a test can chain them; readCriteria fills
 * a snapshot through the same writers.
 */
#include "criteria/CriteriaSnapshot.h"

#include <stdexcept>

namespace hq::criteria {
namespace {

// Returns a pointer into the map, or null; it stays valid for the snapshot's life because std::map
// does not move its nodes, though a later write under the same name changes what it points at.
template <class Map>
const typename Map::mapped_type* lookup(const Map& map, std::string_view name) {
    const auto at = map.find(name);
    return at == map.end() ? nullptr : &at->second;
}

// A combo counts as chosen only when it exists and its index is 0 or more; the chosen entry of an
// index -1 combo is ignored.
const EntryState* chosenEntry(const ComboState* box) {
    return box != nullptr && box->listIndex >= 0 ? &box->chosen : nullptr;
}

}  // namespace

bool anySelected(const std::vector<EntryState>& entries) {
    for (const EntryState& entry : entries)
        if (entry.selected) return true;
    return false;
}

const ComboState* CriteriaSnapshot::combo(std::string_view name) const {
    return lookup(combos_, name);
}

bool CriteriaSnapshot::chosen(std::string_view name) const {
    return chosenEntry(combo(name)) != nullptr;
}

std::string CriteriaSnapshot::chosenText(std::string_view name) const {
    const EntryState* entry = chosenEntry(combo(name));
    return entry != nullptr ? entry->text : std::string();
}

std::string CriteriaSnapshot::chosenId(std::string_view name) const {
    const EntryState* entry = chosenEntry(combo(name));
    // The item data becomes decimal text: 17 gives "17", and -1 gives "-1"; an empty result means
    // nothing is chosen.
    return entry != nullptr ? std::to_string(entry->itemData) : std::string();
}

std::string CriteriaSnapshot::comboText(std::string_view name) const {
    // Unlike chosenText, this reads the text part even when nothing is chosen, so it returns typed
    // text.
    const ComboState* box = combo(name);
    return box != nullptr ? box->text : std::string();
}

bool CriteriaSnapshot::ticked(std::string_view name) const {
    // Only the value 1 counts; 2 or any other value is not ticked.
    return checkValue(name) == 1;
}

int CriteriaSnapshot::checkValue(std::string_view name) const {
    const int* value = lookup(checks_, name);
    // An absent check box reads as 0.
    return value != nullptr ? *value : 0;
}

bool CriteriaSnapshot::option(std::string_view name) const {
    const bool* value = lookup(options_, name);
    return value != nullptr && *value;
}

bool CriteriaSnapshot::anySelected(std::string_view name) const {
    return criteria::anySelected(entries(name));
}

const std::vector<EntryState>& CriteriaSnapshot::entries(std::string_view name) const {
    // The static empty vector lets an absent list be returned by reference; callers can tell it
    // from a list that exists but is empty only through hasList.
    static const std::vector<EntryState> none;
    const auto* list = lookup(lists_, name);
    return list != nullptr ? *list : none;
}

bool CriteriaSnapshot::hasList(std::string_view name) const {
    return lookup(lists_, name) != nullptr;
}

std::optional<Date> CriteriaSnapshot::date(std::string_view name) const {
    const PickerState* picker = lookup(pickers_, name);
    // A picker whose check box is clear reads as no date, just like an absent picker.
    return picker != nullptr ? picker->value : std::nullopt;
}

const Date& CriteriaSnapshot::shownDate(std::string_view name) const {
    const PickerState* picker = lookup(pickers_, name);
    // Unlike the other readers, an absent picker throws, because there is no Date to return a
    // reference to.
    if (picker == nullptr)
        throw std::out_of_range("criteria snapshot: no date picker '" + std::string(name) + "'");
    return picker->shown;
}

std::string CriteriaSnapshot::dateText(std::string_view name) const {
    const PickerState* picker = lookup(pickers_, name);
    return picker != nullptr ? picker->displayText : std::string();
}

std::string CriteriaSnapshot::text(std::string_view name) const {
    const std::string* value = lookup(texts_, name);
    return value != nullptr ? *value : std::string();
}

CriteriaSnapshot& CriteriaSnapshot::setCombo(std::string name, ComboState state) {
    combos_.insert_or_assign(std::move(name), std::move(state));
    return *this;
}

CriteriaSnapshot& CriteriaSnapshot::choose(std::string name, std::string text, std::int32_t id) {
    ComboState box;
    // Index 0 marks that a choice was made; the readers in this file only test whether it is 0 or
    // more.
    box.listIndex = 0;
    box.chosen = {text, id, false};
    box.text = std::move(text);
    return setCombo(std::move(name), std::move(box));
}

CriteriaSnapshot& CriteriaSnapshot::setCheck(std::string name, int value) {
    checks_.insert_or_assign(std::move(name), value);
    return *this;
}

CriteriaSnapshot& CriteriaSnapshot::setOption(std::string name, bool value) {
    options_.insert_or_assign(std::move(name), value);
    return *this;
}

CriteriaSnapshot& CriteriaSnapshot::setList(std::string name, std::vector<EntryState> list) {
    lists_.insert_or_assign(std::move(name), std::move(list));
    return *this;
}

CriteriaSnapshot& CriteriaSnapshot::setPicker(std::string name, PickerState state) {
    pickers_.insert_or_assign(std::move(name), std::move(state));
    return *this;
}

CriteriaSnapshot& CriteriaSnapshot::setDate(std::string name, std::optional<Date> date,
                                            std::optional<Date> shown) {
    PickerState picker;
    picker.value = date;
    // The shown date is the given one, else the date itself, else a default-constructed Date; for
    // example, setDate(name, std::nullopt, d) is a clear picker showing d.
    picker.shown = shown ? *shown : date.value_or(Date{});
    // The display text is built from the shown date, so a clear picker still has text.
    picker.displayText = picker.shown.format("dd/mm/yyyy");
    return setPicker(std::move(name), std::move(picker));
}

CriteriaSnapshot& CriteriaSnapshot::setText(std::string name, std::string text) {
    texts_.insert_or_assign(std::move(name), std::move(text));
    return *this;
}

}  // namespace hq::criteria
