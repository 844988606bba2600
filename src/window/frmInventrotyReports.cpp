/*
 * Builds the report window and gives hosts their way into it. Construction lays down the design,
 * turns on key preview and binds the window's own event handlers. It then runs every registered
 * wiring, so a wiring finds all the controls in place and can replace a handler bound here. Each
 * load starts from resetFields, which returns the window's fields to their defaults. stateJson
 * reports those fields, and reportWindow keeps one window in the module state and hands out that
 * same instance.
 */
#include "window/frmInventrotyReports.h"

#include <array>
#include <string_view>

#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/FormDesign.h"
#include "window/WindowHooks.h"

namespace hq {
namespace {

// Reports whose single item can be fetched with F3; compared exactly.
constexpr std::array<std::string_view, 8> kF3Reports = {"INV8",   "INV10", "SALE7",    "oth12",
                                                        "SALE12", "OTH14", "billdisc", "SERV10"};

}  // namespace

frmInventrotyReports::frmInventrotyReports() : forms::Form(std::string(window::kWindowName)) {
    window::buildDesign(*this);
    setKeyPreview(true);
    wireEvents();
    applyWindowWirings(*this);
}

void frmInventrotyReports::wireEvents() {
    // Each handler captures this, so it calls into this window object and must not outlive it.
    on.load = [this] { Form_Load(); };
    on.activate = [this] { Form_Activate(); };
    on.keyUp = [this](int& keyCode, int& shift) { Form_KeyUp(keyCode, shift); };
    button("cmdCancel").on.click = [this] { cmdCancel_Click(); };
    auto& tvw = tree();
    tvw.on.nodeClick = [this](const std::string& key) { tvwReport_NodeClick(key); };
    tvw.on.collapse = [this](const std::string& key) { tvwReport_Collapse(key); };
    tvw.on.expand = [this](const std::string& key) { tvwReport_Expand(key); };
    tvw.on.keyPress = [this](int& keyAscii) { tvwReport_KeyPress(keyAscii); };
}

void frmInventrotyReports::Show() {
    desktop::current().showModal(*this);
}

void frmInventrotyReports::openHeadless() {
    // Load runs before activate, in the order a shown window would see them; the load is what sets
    // blnFirstActivate to true.
    load();
    activate();
}

void frmInventrotyReports::resetFields() {
    strCurrentReport.clear();
    strDeptWhere.clear();
    strShopWhere.clear();
    strGodownWhere.clear();
    blnFirstActivate = false;
    strUserName.clear();
    strFinYearStart.clear();
    // The recorded tops are zeroed and ControlRecords emptied, so the load's
    // LoadControlProperties(true) records every control afresh rather than appending to an older
    // window's records.
    lngHCategoryTop = lngBinCardFromTop = lngBinCardToTop = 0;
    lngShopLabelTop = lngInvShopTop = lngGodownTop = lngHqDepTop = 0;
    ControlRecords.clear();
    // -1 means no earlier choice, so a first choice of entry 0 still counts as a change and
    // reloads the category lists.
    intPrevGodownIndex = intPrevShopIndex = -1;
}

void frmInventrotyReports::Form_KeyUp(int& keyCode, int& shift) {
    try {
        // Only F3 acts, and the report match is exact and case-sensitive: "oth12" runs the fetch,
        // but "OTH12" does not.
        if (keyCode != forms::kKeyF3) return;
        for (std::string_view report : kF3Reports)
            if (strCurrentReport == report) {
                runItemFetch();
                return;
            }
    } catch (...) {
        logCurrentError(name(), "Form_KeyUp");
    }
}

// The fetch button's own click reaction is the action; until the item fetch dialog wires it, the button and
// F3 do nothing.
void frmInventrotyReports::runItemFetch() {
    auto& fetch = button("cmdFetch");
    // Testing the function first means an unwired button does nothing; calling an empty
    // std::function would throw bad_function_call.
    if (fetch.on.click) fetch.on.click();
}

void frmInventrotyReports::cmdCancel_Click() {
    try {
        // A failing unload is logged and not passed to the caller.
        unload();
    } catch (...) {
        logCurrentError(name(), "cmdCancel_Click");
    }
}

nlohmann::json frmInventrotyReports::stateJson() const {
    nlohmann::json records = nlohmann::json::array();
    for (const ControlRecord& r : ControlRecords) {
        // Records of layout-fixed controls have no control and are left out, so the array can be
        // shorter than ControlRecords; positions appear as their recorded text, e.g. "9790" rather
        // than 9790.
        if (!r.control) continue;
        records.push_back({{"name", r.name},
                           {"container", r.containerName},
                           {"caption", r.caption},
                           {"top", r.top},
                           {"left", r.left},
                           {"width", r.width},
                           {"height", r.height}});
    }
    return {{"strCurrentReport", strCurrentReport},
            {"strDeptWhere", strDeptWhere},
            {"strShopWhere", strShopWhere},
            {"strGodownWhere", strGodownWhere},
            {"blnFirstActivate", blnFirstActivate},
            {"strUserName", strUserName},
            {"strFinYearStart", strFinYearStart},
            {"lngHCategoryTop", lngHCategoryTop},
            {"lngBinCardFromTop", lngBinCardFromTop},
            {"lngBinCardToTop", lngBinCardToTop},
            {"lngShopLabelTop", lngShopLabelTop},
            {"lngInvShopTop", lngInvShopTop},
            {"lngGodownTop", lngGodownTop},
            {"lngHqDepTop", lngHqDepTop},
            {"intPrevGodownIndex", intPrevGodownIndex},
            {"intPrevShopIndex", intPrevShopIndex},
            {"ControlRecords", records}};
}

std::shared_ptr<frmInventrotyReports> reportWindow() {
    auto& state = module();
    // Created on the first call and kept in the module state; each later call returns that same
    // pointer.
    if (!state.reportWindow) state.reportWindow = std::make_shared<frmInventrotyReports>();
    return state.reportWindow;
}

}  // namespace hq
