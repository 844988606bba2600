/*
 * Holds a text box's text and reports each change of it as changed("Text") followed by the Change
 * event. A label adds only its kind and flags.
 */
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

void TextBox::editText(const std::function<void(std::string&)>& edit) {
    const std::size_t before = text_.size();
    edit(text_);
    // Only the length is compared, so an edit that keeps the length raises nothing.
    if (text_.size() == before) return;
    changed("Text");
    raise(on.change);
}

Label::Label(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Label, std::move(name), index) {}

}  // namespace hq::forms
