#pragma once
// The suite's general routines used by the module: choosing combo entries by item data or by text, and the
// numeric key filter of amount boxes.
#include <string_view>

namespace hq::forms {
class ComboBox;
class TextBox;
}  // namespace hq::forms

namespace hq::components {

class clsCoreGen {
  public:
    // Chooses the entry whose item data equals id (given as text, as callers pass it); nothing when none.
    void selectcomboitembyvalue(forms::ComboBox& combo, std::string_view id);
    // Chooses the entry with exactly this text; nothing when none.
    void SelectComboItemByname(forms::ComboBox& combo, std::string_view text);
    // Key filter for a numeric box with at most `integerDigits` digits before the point and `decimals`
    // after it: what it leaves in keyAscii is what the box receives (0 swallows the key).
    void textvalidatenum(forms::TextBox& box, int& keyAscii, int integerDigits, int decimals);
};

}  // namespace hq::components
