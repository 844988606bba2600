#pragma once
// Event handlers of controls and windows. Every handler is a std::function member of an `on` block; an empty
// one means "no reaction". Arguments that the platform passes by reference (key codes, shift state, key
// ascii, unload cancel) are references here too: what the handler leaves is what the control goes on with.
#include <functional>
#include <string>

namespace hq::forms {

// Shift-state bits of key events.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Key codes the module tests.
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyF3 = 114;

struct ControlEvents {
    std::function<void()> click;
    std::function<void()> dblClick;
    std::function<void()> change;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    std::function<void(int& keyCode, int& shift)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    std::function<void(int& keyCode, int& shift)> keyUp;
    std::function<void(int row)> itemCheck;                 // list with check boxes
    std::function<void(const std::string& key)> nodeClick;  // tree view
    std::function<void(const std::string& key)> collapse;   // tree view
    std::function<void(const std::string& key)> expand;     // tree view
};

struct FormEvents {
    std::function<void()> load;
    std::function<void()> activate;
    std::function<void(int& cancel)> queryUnload;  // non-zero cancel keeps the window loaded
    std::function<void()> unload;
    std::function<void(int& keyCode, int& shift)> keyDown;  // seen before the control with key preview
    std::function<void(int& keyAscii)> keyPress;
    std::function<void(int& keyCode, int& shift)> keyUp;
};

}  // namespace hq::forms
