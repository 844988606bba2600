#pragma once
// Text box and label. A text box Text assignment that changes the text raises Change.
#include <functional>
#include <string>

#include "platform/forms/Control.h"

namespace hq::forms {

class TextBox : public ControlOf<TextBox> {
  public:
    TextBox(Form& form, std::string name, int index = -1);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Changes the text where it stands (one typed character, a backspace), with the same events as setText
    // when its length changes; no copy of the whole text is made.
    void editText(const std::function<void(std::string&)>& edit);

  private:
    std::string text_;
};

class Label : public ControlOf<Label> {
  public:
    Label(Form& form, std::string name, int index = -1);
    bool hasCaption() const override { return true; }
    bool canTakeFocusKind() const override { return false; }
};

}  // namespace hq::forms
