// Enter moves on to the next criteria control, as Tab does. The Enter itself is left to the control.
#include "criteria/CriteriaCascades.h"
#include "platform/forms/Controls.h"
#include "window/EnterToTab.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

bool takesEnterRule(const forms::Control& c) {
    switch (c.kind()) {
        case forms::Kind::Combo:
        case forms::Kind::List:
        case forms::Kind::CheckBox:
        case forms::Kind::Option:
        case forms::Kind::TextBox:
        case forms::Kind::DatePicker:
            return true;
        default:
            return false;
    }
}

}  // namespace

void wireEnterRule(frmInventrotyReports& w) {
    // These three see Enter on key-down; a key-press rule as well would move two controls on.
    for (const char* name : {"cbolocation", "cbonewlocation", "chknegstock"})
        w.control(name).on.keyDown = [](int& keyCode, int&) { EnterToTab(keyCode); };
    for (forms::Control* c : w.controls()) {
        if (!takesEnterRule(*c) || c->on.keyPress || c->on.keyDown) continue;
        c->on.keyPress = [](int& keyAscii) { EnterToTab(keyAscii); };
    }
}

}  // namespace hq::criteria
