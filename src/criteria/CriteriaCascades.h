#pragma once
// The reactions between the criteria controls: a chosen godown or shop narrows the category lists to what
// it stocks, a chosen category fills the item list, an "All" box clears the choices it stands for, and the
// stock options exclude each other. They are attached to the window's controls when the window is created.
#include <string>

namespace hq {
class frmInventrotyReports;
}

namespace hq::criteria {

void wireCascades(frmInventrotyReports& w);

// By block (BinCardCascades.cpp, LocationCascades.cpp, AllBoxes.cpp, StockOptions.cpp, EnterRule.cpp).
void wireBinCardCascades(frmInventrotyReports& w);
void wireLocationCascades(frmInventrotyReports& w);
void wireAllBoxes(frmInventrotyReports& w);
void wireStockOptions(frmInventrotyReports& w);
void wireEnterRule(frmInventrotyReports& w);
// Wraps the leaving reactions of the location choosers (TypedLocation.cpp): after the blocks above.
void wireTypedLocations(frmInventrotyReports& w);

// The departments that own shops ("S") or godowns (anything else), as a bracketed formula set "[1,2,2]"
// in row order, duplicates kept; empty when there are none.
std::string fnDepartmentIDs(const std::string& strtype);

}  // namespace hq::criteria
