#pragma once
// The design of the report window as data: every control with its kind, container, design caption (or
// default text), position and size in twips, in the window's load order. The load order matters: the reset
// of the criteria panel walks the controls in it, and the check boxes are listed in the order whose
// reactions the reset relies on (chknegstock last).
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace hq::forms {
class Form;
}

namespace hq::window {

inline constexpr std::string_view kWindowName = "frmInventrotyReports";
inline constexpr std::string_view kWindowCaption = "Inventory Reports";

enum DesignFlags : unsigned {
    kNone = 0,
    kHidden = 1u << 0,        // not visible at design time
    kCheckedList = 1u << 1,   // a list with a check box per entry
    kPickerCheck = 1u << 2,   // a date picker that can hold no date
    kArrayElement = 1u << 3,  // element 0 of a control array
};

struct ControlDesign {
    std::string_view name;
    forms::Kind kind;
    std::string_view container;  // empty: directly on the window
    std::string_view caption;    // caption, or the default text of a text box
    int left, top, width, height;
    unsigned flags = kNone;
};

// All controls in load order.
const std::vector<ControlDesign>& formDesign();

// Creates the window's controls from the design, then gives them their design tab order: the tree first,
// then the panel's controls in reading order (top to bottom, left to right in window coordinates), OK and
// Close last.
void buildDesign(forms::Form& form);

}  // namespace hq::window
