#include "criteria/CriteriaCascades.h"
#include "window/WindowHooks.h"

namespace hq::criteria {

void wireCascades(frmInventrotyReports& w) {
    wireBinCardCascades(w);
    wireLocationCascades(w);
    wireAllBoxes(w);
    wireStockOptions(w);
    wireTypedLocations(w);
    // Last: controls with a key handler of their own keep it.
    wireEnterRule(w);
}

namespace {
const WindowWiringRegistrar cascades("criteria.cascades", &wireCascades);
}  // namespace

}  // namespace hq::criteria
