#pragma once
// The report window: the tree of inventory reports on the left, the criteria panel on the right, OK and
// Close below. It is a forms::Form, so every control is reached by name (control("cboGodown"),
// get<forms::ComboBox>("cboGodown")), and a user's actions go through forms::user.
//
// How a host drives it (clsHQReports::Show, `hqreports script`, tests):
//   - reportWindow() returns the module's single instance (module().reportWindow), creating it on first use.
//     Show() shows it modally through the desktop services; openHeadless() loads and activates it without a
//     modal loop, which is what a script or a test works on. Close (cmdCancel) unloads it; a later Show or
//     openHeadless loads it afresh for the login values then in the module state.
//   - tree() is the report tree; forms::user::clickNode(tree(), key) selects a report as a user would.
//   - stateJson() gives the window's own fields under their code names, for `print state`.
//   - Other code adds its reactions to the window's controls through registerWindowWiring (WindowHooks.h);
//     every registered wiring runs once when the window is created, before it is first loaded.
//   - configureReport lays the panel out for a selected report of the inventory group; the report
//     catalogue's wiring sets it (reports/ReportCatalogue.cpp), as the catalogue says which layout a report
//     takes.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"

namespace hq {

// What LoadControlProperties records of one control; sizes and positions are kept as text, as recorded.
struct ControlRecord {
    std::string name;
    std::string containerName;
    std::string caption;
    std::string top, left, width, height;
    forms::Control* control = nullptr;
    forms::Control* container = nullptr;  // null when the control sits on the window itself
};

class frmInventrotyReports : public forms::Form {
  public:
    frmInventrotyReports();

    // --- host interface ---
    void Show();
    void openHeadless();
    forms::TreeView& tree() const { return get<forms::TreeView>("tvwReport"); }
    nlohmann::json stateJson() const;

    // --- window fields ---
    std::string strCurrentReport;
    std::string strDeptWhere;
    std::string strShopWhere;
    std::string strGodownWhere;
    bool blnFirstActivate = false;
    std::string strUserName;
    std::string strFinYearStart;
    // Tops at first activation of cboHCategory, dtpBinCardFrom, dtpBinCardTo, lblshop, cboinvshop,
    // cboGodown and cboHqDep, in that order.
    int lngHCategoryTop = 0;
    int lngBinCardFromTop = 0;
    int lngBinCardToTop = 0;
    int lngShopLabelTop = 0;
    int lngInvShopTop = 0;
    int lngGodownTop = 0;
    int lngHqDepTop = 0;
    std::vector<ControlRecord> ControlRecords;
    // Last chosen entries of the godown choosers (cboBinGdn, cboGodown) and the shop choosers (cbobinshop,
    // cboinvshop): a choice of the same entry again does not reload the category lists.
    int intPrevGodownIndex = -1;
    int intPrevShopIndex = -1;

    // Lays the criteria panel out for the report constant (after the reset a click does). Set by a wiring;
    // a click on an inventory report of a window without it is an error, logged as the click's fault.
    std::function<void(const std::string& reportConst)> configureReport;

    // --- routines ---
    void SetControlProperties();
    void LoadControlProperties(bool blnAssignMode);
    void SetTabOrder();
    void SetRootNodes();
    // The item fetch button's action, which F3 runs for the reports that take a single item.
    void runItemFetch();

    // --- typed access to the controls ---
    forms::ComboBox& combo(std::string_view n) const { return get<forms::ComboBox>(n); }
    forms::ListBox& list(std::string_view n) const { return get<forms::ListBox>(n); }
    forms::CheckBox& check(std::string_view n) const { return get<forms::CheckBox>(n); }
    forms::OptionButton& option(std::string_view n) const { return get<forms::OptionButton>(n); }
    forms::DatePicker& picker(std::string_view n) const { return get<forms::DatePicker>(n); }
    forms::TextBox& textBox(std::string_view n) const { return get<forms::TextBox>(n); }
    forms::Label& label(std::string_view n) const { return get<forms::Label>(n); }
    forms::Frame& frame(std::string_view n) const { return get<forms::Frame>(n); }
    forms::CommandButton& button(std::string_view n) const { return get<forms::CommandButton>(n); }

  private:
    void wireEvents();
    void Form_Load();
    void runLoadSteps();
    void Form_Activate();
    void fillListsOnFirstActivation();
    void Form_KeyUp(int& keyCode, int& shift);
    void cmdCancel_Click();
    void tvwReport_NodeClick(const std::string& key);
    void restoreSharedControls();
    void tvwReport_Collapse(const std::string& key);
    void tvwReport_Expand(const std::string& key);
    void tvwReport_KeyPress(int& keyAscii);
    void resetFields();
};

// The module's single report window, created on first use.
std::shared_ptr<frmInventrotyReports> reportWindow();

}  // namespace hq
