// Stock options that exclude each other: ticking one unticks the others it cannot be combined with. Each
// acts only when its box becomes ticked, so the boxes it unticks do nothing in turn.
#include <initializer_list>

#include "criteria/CascadeSupport.h"
#include "criteria/CriteriaCascades.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

using Condition = bool (*)(const frmInventrotyReports&);

// The condition for exclusions that apply on every report.
bool always(const frmInventrotyReports&) {
    return true;
}

// Attaches a click reaction to box that unticks the others when box becomes ticked and applies(w)
// holds. The procedure name defaults to the box name.
void wireExclusion(frmInventrotyReports& w, const std::string& box, Condition applies,
                   std::initializer_list<const char*> unticks, const std::string& procedureName = {}) {
    auto& check = w.check(box);
    // The names are copied into a vector because the initializer_list's storage ends with this
    // call, while the lambda runs later.
    std::vector<std::string> others(unticks.begin(), unticks.end());
    // For example, box "chkLocWise(0)" with procedureName "chkLocWise" gives "chkLocWise_Click ".
    const std::string procedure = (procedureName.empty() ? box : procedureName) + "_Click ";
    check.on.click = [&w, &check, applies, others, procedure] {
        trapped(w, procedure, [&] {
            // Unticking or a false condition does nothing. Setting the others to 0 fires their
            // reactions, which return at once because their value is not 1.
            if (check.value() != 1 || !applies(w)) return;
            for (const std::string& other : others) w.check(other).setValue(0);
        });
    };
}

// Applies only on inv7, where chkGodownAll means inactive items only, and on inv4, where
// chkShowInactiveItems excludes chkActive.
void chkActive_Click(frmInventrotyReports& w) {
    if (reportIs(w, "inv7")) w.check("chkGodownAll").setValue(0);
    if (reportIs(w, "inv4")) w.check("chkShowInactiveItems").setValue(0);
}

// optAson shows the single valuation date, and optFortheperiod shows the from/to pair instead.
void showPeriod(frmInventrotyReports& w, bool forThePeriod) {
    for (const char* name : {"lblbinstartdate", "dtpBinCardFrom", "lblbinenddate", "dtpBinCardTo"})
        w.control(name).setVisible(forThePeriod);
    for (const char* name : {"lblInvValuation", "dtpInvValuation"}) w.control(name).setVisible(!forThePeriod);
}

}  // namespace

void wireStockOptions(frmInventrotyReports& w) {
    // Negative stock cannot be combined with shipment, opening, zero-stock or in-stock items.
    wireExclusion(w, "chknegstock", always, {"chkShipment", "chkopen", "chkZeroStock", "chkstockitems"});
    wireExclusion(
        w, "chkopen",
        [](const frmInventrotyReports& w) { return w.check("chkopen").caption() == "Opening Stock Only"; },
        {"chkShipment", "chknegstock"});
    wireExclusion(w, "chkShipment", always, {"chkopen", "chknegstock"});
    // Element 0 of the array: the location-wise box itself (element 1 is the part-code box).
    wireExclusion(
        w, "chkLocWise(0)",
        [](const frmInventrotyReports& w) { return w.label("lblheader").caption() == "Items in stock"; },
        {"chkShipment"}, "chkLocWise");
    // In-stock and zero-stock items exclude each other and negative stock, mirroring the
    // chknegstock row.
    wireExclusion(w, "chkstockitems", always, {"chknegstock", "chkZeroStock"});
    wireExclusion(w, "chkZeroStock", always, {"chknegstock", "chkstockitems"});
    wireExclusion(w, "chkShowInactiveItems",
                  [](const frmInventrotyReports& w) { return reportIs(w, "inv4"); }, {"chkActive"});
    // chkActive is wired by hand because it unticks different boxes depending on the report.
    auto& active = w.check("chkActive");
    active.on.click = [&w, &active] {
        trapped(w, "chkActive_Click ", [&] {
            if (active.value() == 1) chkActive_Click(w);
        });
    };

    auto& asOn = w.option("optAson");
    asOn.on.click = [&w] { trapped(w, "optAson_Click ", [&w] { showPeriod(w, false); }); };
    auto& period = w.option("optFortheperiod");
    period.on.click = [&w] { trapped(w, "optFortheperiod_Click ", [&w] { showPeriod(w, true); }); };
}

}  // namespace hq::criteria
