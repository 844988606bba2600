#pragma once
// Check box, option button and command button.
//
// Reactions: a check box Value assignment that changes it raises Click. An option button set to true (from
// false) clears the other option buttons of the same container silently and raises its own Click; set to
// false it raises nothing. A command button raises Click when pressed (press()).
#include <string>

#include "platform/forms/Control.h"

namespace hq::forms {

class CheckBox : public ControlOf<CheckBox> {
  public:
    CheckBox(Form& form, std::string name, int index = -1);
    bool hasCaption() const override { return true; }

    int value() const { return value_; }  // 0 unchecked, 1 checked, 2 grayed
    void setValue(int value);             // other values are a FormError

  private:
    int value_ = 0;
};

class OptionButton : public ControlOf<OptionButton> {
  public:
    OptionButton(Form& form, std::string name, int index = -1);
    bool hasCaption() const override { return true; }

    bool value() const { return value_; }
    void setValue(bool value);

  private:
    bool value_ = false;
};

class CommandButton : public ControlOf<CommandButton> {
  public:
    CommandButton(Form& form, std::string name, int index = -1);
    bool hasCaption() const override { return true; }

    bool isDefault() const { return default_; }  // Enter anywhere presses it
    void setDefault(bool v);
    bool isCancel() const { return cancel_; }  // Escape anywhere presses it
    void setCancel(bool v);
    // The button's action, as a click or a program's "Value = True".
    void press();

  private:
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace hq::forms
