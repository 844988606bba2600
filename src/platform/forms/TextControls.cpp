#include "platform/forms/TextControls.h"

#include "platform/forms/Form.h"

namespace hq::forms {

TextBox::TextBox(Form& form, std::string name, int index)
    : ControlOf(form, Kind::TextBox, std::move(name), index) {}

void TextBox::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed("Text");
    raise(on.change);
}

Label::Label(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Label, std::move(name), index) {}

}  // namespace hq::forms
