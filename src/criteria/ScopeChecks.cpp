// A user group limited to particular shops or godowns must name one of them: a report over all locations
// would show what the group may not see.
#include <array>

#include "criteria/CascadeSupport.h"
#include "criteria/CriteriaValidation.h"
#include "state/BasHQReports.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

// Needs only decides the aliased message; which combos fails() inspects comes from shopCombo and
// godownCombo.
enum class Needs { Shop, Godown, Either };
enum class Restriction { ShopFilter, GodownFilter, None };

// One row per report that requires a location. A null combo name means that kind of location is
// not looked at.
struct ScopeCheck {
    const char* report;
    Restriction restriction;  // which group restriction makes the check apply
    Needs needs;
    const char* shopCombo;
    const char* godownCombo;
    const char* message;  // the plain text; the aliased text is built from the alias words
    const char* focus;
    // When true, focus goes to the control only if it is visible and enabled; otherwise the
    // refusal names no control.
    bool focusOnlyWhenUsable;
};

// Only the first row whose report matches and which fails is reported, so the order matters when
// reports share a name.
constexpr std::array<ScopeCheck, 10> kChecks{{
    {"inv1", Restriction::ShopFilter, Needs::Shop, "cboinvshop", nullptr, "Select Shop ", "cboinvshop",
     false},
    {"Godownlocwise", Restriction::GodownFilter, Needs::Godown, nullptr, "cboBinGdn", "Select Godown",
     "cboBinGdn", false},
    {"GodownExpWise", Restriction::GodownFilter, Needs::Godown, nullptr, "cboBinGdn", "Select Godown ",
     "cboBinGdn", false},
    {"inv9", Restriction::None, Needs::Either, "cbobinshop", "cboBinGdn", "Select Shop or Godown",
     "cboBinGdn", false},
    {"inv3", Restriction::ShopFilter, Needs::Shop, "cboinvshop", nullptr, "Select Shop ", "cboinvshop",
     false},
    {"inv4", Restriction::None, Needs::Either, "cboinvshop", "cboGodown", "Select Shop or Godown",
     "cboinvshop", false},
    {"inv6", Restriction::None, Needs::Either, "cboinvshop", "cboGodown", "Select Shop or Godown",
     "cboinvshop", false},
    {"inv7", Restriction::None, Needs::Either, "cboinvshop", "cboGodown", "Select Shop or Godown",
     "cboinvshop", false},
    {"ShopExpWise", Restriction::ShopFilter, Needs::Shop, "cbobinshop", nullptr, "Select Shop", "cbobinshop",
     true},
    {"shoplocwise", Restriction::ShopFilter, Needs::Shop, "cbobinshop", nullptr, "Select Shop", "cbobinshop",
     true},
}};

std::string aliasedMessage(Needs needs) {
    const auto& state = module();
    switch (needs) {
        case Needs::Shop:
            return "Select " + state.strShopAlias;
        case Needs::Godown:
            return "Select " + state.strGodownAlias;
        default:
            return "Select " + state.strShopAlias + " or " + state.strGodownAlias;
    }
}

// A check with Restriction::None applies whenever passesScopeChecks gets past its early return,
// that is, when either filter applies.
bool applies(Restriction restriction) {
    const auto& state = module();
    if (restriction == Restriction::ShopFilter) return state.blnShopFilterApplies;
    if (restriction == Restriction::GodownFilter) return state.blnGodownFilterApplies;
    return true;
}

bool fails(frmInventrotyReports& w, const ScopeCheck& check) {
    if (!applies(check.restriction)) return false;
    const bool shop = check.shopCombo && isChosen(w.combo(check.shopCombo));
    const bool godown = check.godownCombo && isChosen(w.combo(check.godownCombo));
    // Fails when neither listed combo has a choice. For inv4 with restricted shops, choosing a
    // godown alone still passes.
    return !shop && !godown;
}

}  // namespace

bool passesScopeChecks(frmInventrotyReports& w) {
    const auto& state = module();
    // A group with neither restriction skips every check, including the ones marked None.
    if (!state.blnShopFilterApplies && !state.blnGodownFilterApplies) return true;
    for (const ScopeCheck& check : kChecks) {
        if (!reportIs(w, check.report) || !fails(w, check)) continue;
        const std::string message = state.blnAliasEnabled ? aliasedMessage(check.needs) : check.message;
        const auto& focus = w.control(check.focus);
        const bool focusable = !check.focusOnlyWhenUsable || (focus.visible() && focus.enabled());
        // Shows the message and, when focusable, moves focus to the named control. The caller then
        // sees false and the report does not run.
        refuse(w, message, focusable ? check.focus : nullptr);
        return false;
    }
    return true;
}

}  // namespace hq::criteria
