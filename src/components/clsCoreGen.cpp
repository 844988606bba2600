/*
 * Provides the general combo helpers and a keystroke filter. Entries are chosen either by numeric
 * item data or by exact text. The filter limits a numeric text box to a set count of digits before
 * and after one decimal point.
 */
#include "components/clsCoreGen.h"

#include <charconv>
#include <string>

#include "platform/forms/ComboBox.h"
#include "platform/forms/TextControls.h"

namespace hq::components {

void clsCoreGen::selectcomboitembyvalue(forms::ComboBox& combo, std::string_view id) {
    long long value = 0;
    // The whole text must parse as an integer, so "12a", " 12" or empty text return with the
    // selection unchanged.
    const auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || ptr != id.data() + id.size()) return;
    for (int i = 0; i < combo.listCount(); ++i) {
        // The first entry whose item data matches wins.
        if (combo.itemData(i) == value) {
            combo.setListIndex(i);
            return;
        }
    }
}

void clsCoreGen::SelectComboItemByname(forms::ComboBox& combo, std::string_view text) {
    // A negative position means no entry has the text, and the selection stays.
    const int at = combo.findText(text);
    if (at >= 0) combo.setListIndex(at);
}

void clsCoreGen::textvalidatenum(forms::TextBox& box, int& keyAscii, int integerDigits, int decimals) {
    constexpr int kBackspace = 8;
    // Codes below 32, backspace among them, pass unchanged.
    if (keyAscii < 32 || keyAscii == kBackspace) return;  // editing keys pass
    const std::string& text = box.text();
    const size_t point = text.find('.');
    if (keyAscii == '.') {
        // A second point, or any point when decimals is 0, is swallowed.
        if (point != std::string::npos || decimals == 0) keyAscii = 0;
        return;
    }
    if (keyAscii < '0' || keyAscii > '9') {
        keyAscii = 0;
        return;
    }
    // The caret sits at the end of the box in this model, so the new digit extends the last part.
    if (point == std::string::npos) {
        // With integerDigits 5 and text "12345", a sixth digit is dropped.
        if (int(text.size()) >= integerDigits) keyAscii = 0;
    } else if (int(text.size() - point - 1) >= decimals) {
        keyAscii = 0;
    }
}

}  // namespace hq::components
