#pragma once
// The design's places and sizes were drawn for another desktop's font. This pass makes them work in the
// font in use, after the binders have placed every widget where the model says:
//
// - A control with a caption (label, check box, option button, command button) whose caption does not fit
//   is widened, as far as the next control to its right and its container's edge allow; where that is not
//   far enough the caption's font shrinks half a point at a time rather than the caption being cut. A label
//   drawn wider than its caption needs gives way to a control that starts inside it.
// - A container without a border is only there to hold others: it takes the mouse only where the controls
//   it holds are, so it never covers the controls of another container that it lies over.
class QRect;
class QWidget;

namespace hq::ui {

class FormWindow;

void fitToScreen(FormWindow& window);

// The width a captioned widget needs to show its caption whole in its current font (0 for other widgets).
int captionNeed(QWidget& widget);

}  // namespace hq::ui
