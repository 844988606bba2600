#pragma once
// The report window's criteria panel as report generation meets it: read whole into a snapshot, completed
// by the file rules (a box ticked, an empty date filled: each raises the reactions a click would), and the
// focus handed to a control after a message. Report generation holds the window only as this handle.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "criteria/CriteriaSnapshot.h"

namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

// What "nothing chosen" stands for, written back on the panel before a report file is chosen.
struct Completions {
    std::vector<std::string> ticks;                   // check boxes to tick (those already ticked stay)
    std::vector<std::pair<std::string, Date>> dates;  // date pickers to fill (those holding a date stay)
    bool empty() const { return ticks.empty() && dates.empty(); }
};

CriteriaSnapshot readCriteria(const frmInventrotyReports& window);
void completeCriteria(frmInventrotyReports& window, const Completions& completions);

// The named control takes the focus when it is present and can take it; an empty name does nothing.
void focusCriteriaControl(frmInventrotyReports& window, std::string_view name);
// The report tree takes the focus (after a request, as the user goes on choosing reports).
void focusReportTree(frmInventrotyReports& window);

// The window's name, for the error log.
std::string windowName(const frmInventrotyReports& window);

}  // namespace hq::criteria
