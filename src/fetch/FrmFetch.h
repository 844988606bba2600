#pragma once
// The item fetch dialog: the user types part of an item's code, description, brand, model number or part
// code, presses Enter, and picks the item from the grid of matches; OK writes it into the report window's
// item chooser. The grid can be sorted and searched as the user types. One instance serves the module
// (fetchWindow()); each showing loads it afresh for the report window that opened it.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"

namespace hq::components {
class clsCoreDB;
class clsCoreGen;
}  // namespace hq::components

namespace hq {

class frmInventrotyReports;

// Grid headings; the blanks set the column widths.
inline constexpr const char* kFetchHeadingsAtLoad =
    "|<Item Code                                       |< Item Description                               "
    "                                                               |<Brand                              "
    "                    |< Model No  |< Part_Code";
inline constexpr const char* kFetchHeadingsWithRows =
    "|Item Code                                       | Item Description                                 "
    "                                                                |Brand                              "
    "                    | Model No   | Part_Code";
inline constexpr const char* kFetchHeadingsEmpty =
    "|Item Code                                       | Item Description                                 "
    "                             |Brand                                                  | Model No     "
    " |Part_code";

class FrmFetch : public forms::Form {
  public:
    FrmFetch();

    // Shows the dialog modally for the report window whose item criterion it fills.
    void showFor(frmInventrotyReports& window);
    frmInventrotyReports* reportWindow() const { return owner_; }

    // --- dialog fields ---
    std::string strFetchOn;  // the fetch-on field name chosen in cboFetch
    std::string strQuery;    // the query of the last fetch
    std::shared_ptr<components::clsCoreDB> objCoreDB;
    std::shared_ptr<components::clsCoreGen> objCoreGen;

    // Fills the grid from a query.
    void GridPopulate(const std::string& query);

    forms::Grid& flexMaster() const { return get<forms::Grid>("flexMaster"); }
    forms::ComboBox& combo(std::string_view n) const { return get<forms::ComboBox>(n); }
    forms::TextBox& textBox(std::string_view n) const { return get<forms::TextBox>(n); }
    forms::OptionButton& option(std::string_view n) const { return get<forms::OptionButton>(n); }

  private:
    void createControls();
    void wireEvents();
    void wireKeys();
    void Form_Load();
    void Form_Activate();
    void Form_KeyPress(int& keyAscii);
    void cboFetch_Click();
    void txtFetch_KeyPress(int& keyAscii);
    void txtFetch_Change();
    void txtFetch_KeyDown(int& keyCode, int& shift);
    void fetchItems();
    void cboColNames_Click();
    void sortOrder_Click(const char* procedure);
    void txtsearch_KeyUp(int& keyCode, int& shift);
    void flexMaster_KeyPress(int& keyAscii);
    void cmdOk_Click(const char* procedure);
    void CmdClose_Click();
    void writeChosenItem();
    void selectRows(int fromRow, int toRow);

    frmInventrotyReports* owner_ = nullptr;
    // The column the grid is known to be sorted on ascending (-1: none), so that a search keystroke does
    // not sort rows that are in order already.
    int sortedColumn_ = -1;
    // The texts of the last fetch, kept so that the next fetch reuses their storage.
    std::vector<std::vector<std::string>> rowsBuffer_;
};

// The module's single fetch dialog, created on first use.
std::shared_ptr<FrmFetch> fetchWindow();

}  // namespace hq
