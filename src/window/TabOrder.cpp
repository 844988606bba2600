// Tab order after each report selection: the panel's shown controls in reading order, so that Tab (and
// Enter, which sends a Tab) walks the criteria as they stand on screen.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "state/LogError.h"
#include "window/LayoutRules.h"
#include "window/frmInventrotyReports.h"

namespace hq {
namespace {

struct TabRow {
    forms::Control* control;
    int top;
    int left;
};

// A label with an access key goes directly before the control it captions: the shown, non-label control
// of the same container whose row it stands on (nearest top, then nearest to its right).
const forms::Control* captionedControl(const forms::Form& form, const forms::Control& lbl) {
    const forms::Control* best = nullptr;
    long bestScore = 0;
    for (const forms::Control* c : form.controls()) {
        if (c == &lbl || c->container() != lbl.container() || !c->visible()) continue;
        // Pickers are left out of the tab rows but are still what a date label captions.
        const bool fixed = isLayoutFixed(*c) && c->kind() != forms::Kind::DatePicker;
        if (c->kind() == forms::Kind::Label || c->isContainer() || fixed) continue;
        const long rowGap = std::abs(c->top() - lbl.top());
        if (rowGap > 200 || c->left() < lbl.left()) continue;
        const long score = rowGap * 100000L + (c->left() - lbl.left());
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

void frmInventrotyReports::SetTabOrder() {
    try {
        std::map<const forms::Control*, std::pair<int, int>> frameOffsets;  // window top, left
        std::vector<TabRow> rows;
        for (forms::Control* c : controls()) {
            if (c->kind() != forms::Kind::Frame || isLayoutFixed(*c)) continue;
            int top = c->top(), left = c->left();
            if (const forms::Control* h = c->container()) {
                top += h->top();
                left += h->left();
            }
            frameOffsets[c] = {top, left};
            rows.push_back({c, top, left});
        }
        for (forms::Control* c : controls()) {
            if (c->kind() == forms::Kind::Frame || !c->visible() || isLayoutFixed(*c)) continue;
            int offsetTop = 0, offsetLeft = 0;
            if (auto it = frameOffsets.find(c->container()); it != frameOffsets.end()) {
                offsetTop = it->second.first;
                offsetLeft = it->second.second;
            } else if (const forms::Control* h = c->container()) {
                offsetTop = h->top();
                offsetLeft = h->left();
            }
            int top = c->top();
            if (c->kind() == forms::Kind::Label && c->caption().find('&') != std::string::npos)
                if (const forms::Control* target = captionedControl(*this, *c)) top = target->top();
            rows.push_back({c, top + offsetTop, c->left() + offsetLeft});
        }
        // A label sorts before the control it captions: same top, and it stands further left.
        std::stable_sort(rows.begin(), rows.end(), [](const TabRow& a, const TabRow& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        tree().setTabIndex(0);
        int index = 1;
        for (const TabRow& row : rows) row.control->setTabIndex(index++);
        button("cmdOk").setTabIndex(index++);
        button("cmdCancel").setTabIndex(index);
    } catch (...) {
        logCurrentError(name(), "SetTabOrder");
    }
}

}  // namespace hq
