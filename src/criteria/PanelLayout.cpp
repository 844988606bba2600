/*
 * Implements the name-based layout helpers. show, hide and enable apply one property to every
 * named control. stackRows lays rows out downward from a starting top and returns the top of the
 * next row, and below gives that same next top for a single control. For example, a row at top 100
 * with a label 195 high and a combo 315 high puts the label at 145 and the combo at 100. The row
 * is max(315, 240) = 315 high, so the next row starts at 100 + 315 + 90 = 505.
 */
#include "criteria/PanelLayout.h"

#include <algorithm>

#include "window/frmInventrotyReports.h"

namespace hq::criteria {

void show(frmInventrotyReports& w, Names names) {
    for (std::string_view n : names) w.control(n).setVisible(true);
}

void hide(frmInventrotyReports& w, Names names) {
    for (std::string_view n : names) w.control(n).setVisible(false);
}

void enable(frmInventrotyReports& w, Names names) {
    for (std::string_view n : names) w.control(n).setEnabled(true);
}

int stackRows(frmInventrotyReports& w, int top, std::initializer_list<Names> rows) {
    for (const Names& row : rows) {
        int height = 0;
        for (std::string_view n : row) {
            auto& c = w.control(n);
            const bool isLabel = c.kind() == forms::Kind::Label;
            c.setTop(isLabel ? top + kLabelDrop : top);
            // A hidden control of the row (its height may be left from another report) takes no room.
            if (c.visible()) height = std::max(height, c.height() + (isLabel ? kLabelDrop : 0));
        }
        top += height + kRowGap;
    }
    return top;
}

int below(frmInventrotyReports& w, std::string_view name) {
    const auto& c = w.control(name);
    return c.top() + c.height() + kRowGap;
}

}  // namespace hq::criteria
