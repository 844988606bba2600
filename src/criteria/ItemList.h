#pragma once
// The item criteria that the user names one by one: the item list of the item flow report, filled through
// the suite's pick dialog, and the "..." buttons that open the item fetch dialog for the reports that take
// a single item. The buttons are wired to the report window from ItemList.cpp.
namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

// Opens the pick dialog of active, stocked items and adds the chosen item to lstItems.
void QuickItemFetch(frmInventrotyReports& w);
void cmdAdd_Click(frmInventrotyReports& w);
void cmdRemove_Click(frmInventrotyReports& w);
void cmdFetch_Click(frmInventrotyReports& w);
void cmditemprice_Click(frmInventrotyReports& w);

void wireItemList(frmInventrotyReports& w);

}  // namespace hq::criteria
