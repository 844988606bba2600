/*
 * Keeps a date together with an optional tick: when the check box is on and cleared, value() is
 * empty, but date_ still holds the last date and displayText() goes on formatting it. Every setter
 * returns early when nothing changes, so observers and Change handlers only hear real changes.
 */
#include "platform/forms/DatePicker.h"

#include "platform/forms/Form.h"

namespace hq::forms {

DatePicker::DatePicker(Form& form, std::string name, int index)
    : ControlOf(form, Kind::DatePicker, std::move(name), index), date_(Date::today()) {}

void DatePicker::setCheckBox(bool v) {
    if (checkBox_ == v) return;
    checkBox_ = v;
    if (!checkBox_ && !checked_) checked_ = true;  // without a box there is always a date
    changed("CheckBox");
}

std::optional<Date> DatePicker::value() const {
    if (checkBox_ && !checked_) return std::nullopt;
    return date_;
}

void DatePicker::setValue(const Date& date) {
    if (!date.isValid()) throw FormError("invalid date for " + fullName());
    // A no-op only when the date matches and the box is ticked; assigning the shown date to a
    // cleared picker still ticks it and raises Change.
    if (date_ == date && checked_) return;
    date_ = date;
    checked_ = true;
    changed("Value");
    raise(on.change);
}

void DatePicker::setEmpty() {
    if (!checkBox_) throw FormError(fullName() + " cannot be empty: it has no check box");
    if (!checked_) return;
    checked_ = false;
    changed("Value");
    raise(on.change);
}

void DatePicker::setValue(const std::optional<Date>& date) {
    if (date)
        setValue(*date);
    else
        setEmpty();
}

void DatePicker::setCustomFormat(std::string pattern) {
    if (customFormat_ == pattern) return;
    customFormat_ = std::move(pattern);
    changed("CustomFormat");
}

std::string DatePicker::displayText() const {
    return date_.format(customFormat_.empty() ? "dd/mm/yyyy" : customFormat_);
}

}  // namespace hq::forms
