#pragma once
// Faults of the control model. A FormError is what the platform's controls raise for a bad property value,
// an unknown control or a duplicate tree key; an ActionRefused is a user action that a user could not have
// carried out (the control is hidden or disabled), and names the control so the caller can report it.
#include <stdexcept>
#include <string>

namespace hq::forms {

class FormError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ActionRefused : public FormError {
  public:
    ActionRefused(std::string control, std::string reason)
        : FormError(control + " " + reason), control_(std::move(control)) {}

    // The control's name as a script names it ("cboGodown", "chkLocWise(1)").
    const std::string& control() const { return control_; }

  private:
    std::string control_;
};

}  // namespace hq::forms
