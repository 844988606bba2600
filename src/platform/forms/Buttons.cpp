/*
 * Implements the value setters of the check box, option button and command button, each of which
 * returns early on no change, reports the property through changed() and then raises Click through
 * raise(on.click). Option buttons on one form are grouped by container, so setting one clears any
 * sibling already set before its own change is reported.
 */
#include "platform/forms/Buttons.h"

#include "platform/forms/Form.h"

namespace hq::forms {

CheckBox::CheckBox(Form& form, std::string name, int index)
    : ControlOf(form, Kind::CheckBox, std::move(name), index) {}

void CheckBox::setValue(int value) {
    // Only 0, 1 and 2 pass; 3 throws before any state changes.
    if (value < 0 || value > 2)
        throw FormError("invalid Value " + std::to_string(value) + " for " + fullName());
    if (value_ == value) return;
    value_ = value;
    changed("Value");
    // Every change raises Click, including 1 to 0 or 1 to 2.
    raise(on.click);
}

OptionButton::OptionButton(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Option, std::move(name), index) {}

void OptionButton::setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    if (value) {
        // Option buttons sharing a container form one group: only one of them is set.
        for (Control* c : form().controls()) {
            auto* other = dynamic_cast<OptionButton*>(c);
            // Only siblings already set are touched; each gets a Value notice but no Click.
            if (other && other != this && other->container() == container() && other->value_) {
                other->value_ = false;
                other->changed("Value");
            }
        }
    }
    changed("Value");
    if (value) raise(on.click);
}

CommandButton::CommandButton(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Button, std::move(name), index) {}

void CommandButton::setDefault(bool v) {
    if (default_ == v) return;
    default_ = v;
    changed("Default");
}

void CommandButton::setCancel(bool v) {
    if (cancel_ == v) return;
    cancel_ = v;
    changed("Cancel");
}

void CommandButton::press() {
    raise(on.click);
}

}  // namespace hq::forms
