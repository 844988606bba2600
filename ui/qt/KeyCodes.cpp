/*
 * Translates a Qt key event into a KeyStroke, the key code, shift bits and optional character that
 * the forms model tests. Named keys are looked up in a fixed table. Other keys that type one
 * printable ASCII character use that character in upper case as their code, and anything else has
 * no stroke.
 */
#include "qt/KeyCodes.h"

#include <QKeyEvent>

#include "platform/forms/Events.h"

namespace hq::ui {
namespace {

std::optional<int> codeOf(int key) {
    // Qt numbers A-Z and 0-9 consecutively, so an offset gives the character: Key_C is 'A' + 2,
    // which is 67.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    // F3 gives 112 + 2, which is 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return forms::kKeyBack;
        case Qt::Key_Tab:
        // Tab and Shift+Tab (Backtab) share one code; Shift shows up in the shift bits.
        case Qt::Key_Backtab:
            return forms::kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return forms::kKeyReturn;
        case Qt::Key_Escape:
            return forms::kKeyEscape;
        case Qt::Key_Space:
            return forms::kKeySpace;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return forms::kKeyUp;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return forms::kKeyDown;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<KeyStroke> keyStroke(const QKeyEvent& event) {
    auto code = codeOf(event.key());
    const QString text = event.text();
    // Punctuation and letters outside A-Z still type a character; the code then is the character's own.
    if (!code && text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 127)
        code = text.at(0).toUpper().unicode();
    if (!code) return std::nullopt;
    KeyStroke stroke;
    stroke.keyCode = *code;
    const auto mods = event.modifiers();
    if (mods & Qt::ShiftModifier) stroke.shift |= forms::kShiftMask;
    if (mods & Qt::ControlModifier) stroke.shift |= forms::kCtrlMask;
    if (mods & Qt::AltModifier) stroke.shift |= forms::kAltMask;
    // The character is only set for printable ASCII typed without Ctrl or Alt. 'a' gives code 65
    // and ascii 97, Shift+a gives ascii 65, and Ctrl+A gives no ascii. A key typing "é" yields no
    // stroke at all.
    if (text.size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const ushort c = text.at(0).unicode();
        if (c >= 32 && c < 127) stroke.ascii = c;
    }
    return stroke;
}

}  // namespace hq::ui
