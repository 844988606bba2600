#pragma once
// Qt key events in the key codes and shift bits that window code tests (the codes of the Windows virtual
// keys: letters are their capitals, F1 is 112, Enter 13).
#include <optional>

class QKeyEvent;

namespace hq::ui {

struct KeyStroke {
    int keyCode = 0;
    int shift = 0;
    std::optional<int> ascii;  // the character the key types, when it types one the model understands
};

// Nothing for keys without a code (modifiers on their own, media keys).
std::optional<KeyStroke> keyStroke(const QKeyEvent& event);

}  // namespace hq::ui
