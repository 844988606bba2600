// A click on a tree node: the panel goes back to its neutral state, then, for a report of the inventory
// group, is laid out for that report.
#include "criteria/ResetCriteria.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/HqError.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq {
namespace {

// Replaces each occurrence of from, case-sensitively, and resumes the search just past the
// inserted text, so an alias that itself contains the searched word is not replaced again. For
// example, "Shop/Shop" with "Shop" to "Outlet" gives "Outlet/Shop" after the first pass, and the
// next search starts at 6 and finds the second word at 7. An empty from would match at every
// position, hence the early return.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void frmInventrotyReports::tvwReport_NodeClick(const std::string& key) {
    auto& screen = desktop::current();
    try {
        screen.setMousePointer(desktop::MousePointer::Hourglass);
        // The key is stored before the reset and layout steps, and it stays set even if a later
        // step throws.
        strCurrentReport = key;
        criteria::ResetCriteriaControls(*this);
        LoadControlProperties(false);
        criteria::LoadItemCategory(*this);
        restoreSharedControls();

        auto& tvw = tree();
        const forms::TreeNode* parent = tvw.parentOf(key);
        // Only nodes whose parent is the inv group get a header and a report layout. Group nodes
        // have the root as parent, so they only get the neutral panel.
        if (parent && parent->key == "inv") {
            auto& header = label("lblheader");
            header.setVisible(true);
            header.setCaption(tvw.node(key).text);
            // Without a configureReport callback the throw lands in the catch below, which logs
            // it, so the alias captions and tab order are not redone for this click.
            if (!configureReport)
                throw HqError(91, "rq7hx205", "The report catalogue is not wired to the window.");
            configureReport(strCurrentReport);
        }
        const auto& state = module();
        // This runs for any node with a parent, group nodes included. Only the words Shop and
        // Godown as written here change, because replaceAll is case-sensitive.
        if (parent && state.blnAliasEnabled) {
            for (const char* name : {"lblLocation", "lblbinshop", "lblshop", "lblGodown"}) {
                auto& lbl = label(name);
                std::string caption = lbl.caption();
                replaceAll(caption, "Shop", state.strShopAlias);
                replaceAll(caption, "Godown", state.strGodownAlias);
                lbl.setCaption(caption);
            }
        }
        // Tab order is computed last because it reads the positions and visibility that the steps
        // above set.
        SetTabOrder();
        screen.setMousePointer(desktop::MousePointer::Default);
    } catch (...) {
        logCurrentError(name(), "tvwReport_NodeClick ");
        screen.setMousePointer(desktop::MousePointer::Default);
    }
}

// The date and location controls that several reports move between the blocks go back to their standard
// places in the bin-card and forecast blocks.
void frmInventrotyReports::restoreSharedControls() {
    auto& binCard = frame("fraGDnBinCard");
    auto& forecast = frame("fraInvForcast");
    auto& from = picker("dtpBinCardFrom");
    auto& startLabel = label("lblbinstartdate");
    from.setContainer(&binCard);
    startLabel.setContainer(&binCard);
    from.setWidth(picker("dtpBinCardTo").width());
    for (const char* name : {"lblDepartment", "cboDepartment"}) {
        auto& c = control(name);
        c.setContainer(&forecast);
        c.setTop(3720);
    }
    // The as-on date lives in the location block, where the load put it; the age analysis borrows it.
    for (const char* name : {"lblInvValuation", "dtpInvValuation"})
        control(name).setContainer(&frame("fraHQ"));
    startLabel.setCaption("S&tart Date:");

    auto top = [this](const char* name, int value) { control(name).setTop(value); };
    top("cboBrand", 2160);
    top("lblBrand", 2220);
    top("lblbincategory", 1800);
    top("cboBinCategory", 1710);
    for (const char* name : {"cbopriceitem", "lblpriceitem", "cmditemprice"}) control(name).setVisible(false);

    // Where a control gets a top twice in this method, the later call decides: cboBrand ends at
    // 2220, lblBrand at 2250, lblbinshop at 1260 and cbobinshop at 1297.
    top("dtpBinCardFrom", 2655);
    top("dtpBinCardTo", 3015);
    top("lblbinstartdate", 2655);
    top("lblbinenddate", 3015);
    top("cboBinGdn", 855);
    top("lblLocation", 900);
    top("cbobinshop", 1260);
    top("lblbinshop", 1297);
    top("cboBrand", 2220);
    top("lblBrand", 2250);
    from.setCustomFormat("dd/mm/yyyy");
    top("cboBinGdn", 855);
    top("lblLocation", 900);
    top("lblbinshop", 1260);
    top("cbobinshop", 1297);

    auto& clearAll = check("chkclearall");
    clearAll.setVisible(false);
    clearAll.setCaption("All");
    binCard.setHeight(4335);
    binCard.setBorderStyle(0);
    auto& open = check("chkopen");
    open.setCaption("Opening Stock Only");
    open.setWidth(1875);
    open.setToolTipText("");
    // Last, the bin-card block itself moves directly onto the window, with its children already
    // placed inside it.
    binCard.setContainer(nullptr);
}

}  // namespace hq
