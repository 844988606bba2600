#pragma once
// Controls whose place does not change with the chosen report: the tree, the two buttons, picture boxes and
// date pickers. They are left out of the recorded layout and out of the computed tab order.
namespace hq::forms {
class Control;
}

namespace hq {

bool isLayoutFixed(const forms::Control& control);

}  // namespace hq
