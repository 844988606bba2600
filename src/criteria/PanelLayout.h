#pragma once
// Small layout steps the per-report configuration is written in: showing, hiding and enabling controls by
// name, and stacking rows of controls one under another inside their block.
#include <initializer_list>
#include <string_view>

namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

using Names = std::initializer_list<std::string_view>;

void show(frmInventrotyReports& w, Names names);
void hide(frmInventrotyReports& w, Names names);
void enable(frmInventrotyReports& w, Names names);

// Places each row at `top` and the next one under it: every control of a row gets the row's top (labels a
// little lower, so their text lines up with the box beside them); a row is as tall as its tallest shown
// control. Returns the top for a row that follows.
int stackRows(frmInventrotyReports& w, int top, std::initializer_list<Names> rows);
// The top at which a row under the given control starts.
int below(frmInventrotyReports& w, std::string_view name);

// Space between two stacked rows, and how much lower a label stands than the box it captions.
inline constexpr int kRowGap = 90;
inline constexpr int kLabelDrop = 45;

}  // namespace hq::criteria
