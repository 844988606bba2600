/*
 * Describes the report window as one table of control designs and builds it onto a form.
 * makeDesign lists each control with its kind, container, caption, position, size and flags.
 * buildDesign walks that table through addControl, places each control and applies its flags, then
 * sets a few fixed values and the tab order. The table's order is the creation order, so every
 * container must come before the controls it holds. applyDesignTabOrder numbers the tab stops from
 * the window positions of the finished controls.
 */
#include "window/FormDesign.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/forms/Controls.h"

namespace hq::window {
namespace {

using K = forms::Kind;

// Columns shared by every block of the panel, so that a row moved from one block into another lines up:
// labels on the left, the choosers in the middle, the "All" boxes on the right.
constexpr int kLabelLeft = 240;
// The label column starts at 240 and is 1300 wide, so labels end at 1540, just left of the field
// column at 1600; fields 3600 wide end at 5200, before the "All" boxes at 5400.
constexpr int kLabelWidth = 1300;
constexpr int kFieldLeft = 1600;
constexpr int kFieldWidth = 3600;
// The "All" boxes line up at 5400 in the fraHQ, bin-card and forecast blocks.
constexpr int kAllLeft = 5400;
// Combos, pickers and text boxes take the row height.
constexpr int kRowHeight = 315;
// Labels and check boxes are 255 high, 60 less than a row.
constexpr int kLabelHeight = 255;
constexpr int kPickerWidth = 2000;

// Each helper fills a ControlDesign at the shared columns, so only the name, container, caption
// and top vary.
ControlDesign label(std::string_view name, std::string_view container, std::string_view caption, int top,
                    unsigned flags = kNone) {
    return {name, K::Label, container, caption, kLabelLeft, top, kLabelWidth, kLabelHeight, flags};
}
ControlDesign combo(std::string_view name, std::string_view container, int top, int left = kFieldLeft,
                    int width = kFieldWidth) {
    // A combo's caption stays empty and it takes no flags; it may move or narrow, as cboDayMonth
    // does.
    return {name, K::Combo, container, "", left, top, width, kRowHeight};
}
// A picker sits in the field column at 2000 wide and may get a check box through its flags.
ControlDesign picker(std::string_view name, std::string_view container, int top, unsigned flags = kNone) {
    return {name, K::DatePicker, container, "", kFieldLeft, top, kPickerWidth, kRowHeight, flags};
}
// The caller places a check box at any left and width, as with the boxes along the bottom of the
// panel.
ControlDesign check(std::string_view name, std::string_view container, std::string_view caption, int left,
                    int top, int width, unsigned flags = kNone) {
    return {name, K::CheckBox, container, caption, left, top, width, kLabelHeight, flags};
}
// A text box's caption field carries its starting text, which addControl writes into it, such as
// "6" for txtDayMonth.
ControlDesign text(std::string_view name, std::string_view container, std::string_view value, int top,
                   int left = kFieldLeft, int width = kFieldWidth) {
    return {name, K::TextBox, container, value, left, top, width, kRowHeight};
}

std::vector<ControlDesign> makeDesign() {
    // An empty container puts the control straight on the window.
    constexpr std::string_view W = "";
    // P, HQ, BC, FC, IT and SP name the panel and the blocks that the controls below are put into.
    constexpr std::string_view P = "pctReports";
    constexpr std::string_view HQ = "fraHQ";
    constexpr std::string_view BC = "fraGDnBinCard";
    constexpr std::string_view FC = "fraInvForcast";
    constexpr std::string_view IT = "fraItems";
    constexpr std::string_view SP = "frahqsp";
    // Containers come before their contents here: pctReports before fraHQ and fraItems, and
    // fraGDnBinCard before Picture9, which holds optDetailed and optSummary. Several bin-card rows
    // share one place (cboItem, cbocustomer, cboVendor and cbonewlocation are all at top 405) and
    // lie on top of each other.
    return {
        // The window's frame: tree, criteria panel, the blocks and the buttons.
        {"tvwReport", K::Tree, W, "", 60, 30, 5000, 9070},
        {"pctReports", K::PictureBox, W, "", 5090, 30, 9790, 9070},
        {"lblheader", K::Label, P, "", 1895, 120, 6000, 375},
        {"fraHQ", K::Frame, P, "", 1395, 600, 7000, 7800},
        {"fraItems", K::Frame, P, "Items", 300, 4100, 6400, 1800},
        {"fraGDnBinCard", K::Frame, W, "", 6485, 630, 7000, 4335},
        {"fraInvForcast", K::Frame, W, "", 6485, 630, 7000, 4500},
        {"frahqsp", K::Frame, W, "", 6485, 5200, 7000, 3800, kHidden},
        {"Picture9", K::PictureBox, BC, "", kFieldLeft, 3420, kFieldWidth, 375},
        {"Picture1", K::PictureBox, FC, "", kFieldLeft, 2900, kFieldWidth, 375},
        {"cmdOk", K::Button, W, "&OK", 12460, 9170, 1170, 510},
        {"cmdCancel", K::Button, W, "&Close", 13690, 9170, 1170, 510},

        // Location and category block of the stock-position reports.
        label("lblshop", HQ, "&Shop:", 945),
        combo("cboinvshop", HQ, 900),
        label("lblGodown", HQ, "&Godown:", 1375),
        combo("cboGodown", HQ, 1330),
        label("lblcategory", HQ, "Ca&tegory:", 1780),
        {"lstHcategory", K::List, HQ, "", kFieldLeft, 1735, kFieldWidth, 1500, kCheckedList},
        combo("cboHCategory", HQ, 1735),
        label("lblBranded", HQ, "&Brand :", 3855),
        combo("cboBranded", HQ, 3810),
        label("lblcomb", HQ, "&Combination:", 4260),
        combo("cbocombination", HQ, 4215),
        label("lblDistributor", HQ, "&Distributor :", 4665),
        combo("cbodistributor", HQ, 4620),
        label("lblpriceitem", HQ, "It&em:", 5070),
        combo("cbopriceitem", HQ, 5025),
        {"cmditemprice", K::Button, HQ, "...", 5300, 5025, 375, kRowHeight},

        // Bin-card block.
        label("lblbinitem", BC, "&Item:", 450),
        combo("cboItem", BC, 405),
        {"cmdFetch", K::Button, BC, "...", 5300, 405, 375, kRowHeight},
        label("lblsalCusName", BC, "Customer:", 450),
        combo("cbocustomer", BC, 405),
        label("lblVendor", BC, "Vendor:", 450),
        combo("cboVendor", BC, 405),
        label("lblnewlocation", BC, "Location :", 450),
        combo("cbonewlocation", BC, 405),
        label("lblLocation", BC, "&Godown:", 900),
        combo("cboBinGdn", BC, 855),
        label("lblbinshop", BC, "&Shop:", 1260),
        combo("cbobinshop", BC, 1297),
        label("lblgdncategory", BC, "Category:", 1020),
        {"lstcategory", K::List, BC, "", kFieldLeft, 1020, kFieldWidth, 1200, kCheckedList},
        label("lblbincategory", BC, "Categor&y:", 1800),
        combo("cboBinCategory", BC, 1710),
        label("lblBrand", BC, "&Brand:", 2250),
        combo("cboBrand", BC, 2220),
        label("lblbinstartdate", BC, "S&tart Date:", 2655),
        picker("dtpBinCardFrom", BC, 2655),
        label("lblbinenddate", BC, "E&nd Date:", 3015),
        picker("dtpBinCardTo", BC, 3015),
        label("lblInvValuation", BC, "As o&n", 3420),
        picker("dtpInvValuation", BC, 3375, kPickerCheck),
        {"optDetailed", K::Option, "Picture9", "Quantity", 0, 60, 1500, kLabelHeight},
        {"optSummary", K::Option, "Picture9", "Value", 1700, 60, 1500, kLabelHeight},

        // Forecast block.
        label("lblStockOutIn", FC, "Stock Out In", 450),
        text("txtDayMonth", FC, "6", 405, kFieldLeft, 800),
        combo("cboDayMonth", FC, 405, 2500, 1400),
        label("lblDate", FC, "Date", 900),
        picker("dtpdateInv", FC, 855),
        label("lblItemCategory", FC, "Item Category", 1305),
        {"lstItemCategory", K::List, FC, "", kFieldLeft, 1260, kFieldWidth, 1500, kCheckedList},
        label("lblDepartment", FC, "Department", 3765),
        combo("cboDepartment", FC, 3720),
        {"optAson", K::Option, "Picture1", "As on", 0, 60, 1500, kLabelHeight},
        {"optFortheperiod", K::Option, "Picture1", "For the period", 1700, 60, 1800, kLabelHeight},

        // Item list of the item flow report.
        {"lstItems", K::List, IT, "", 240, 300, 4600, 1350},
        {"cmdAdd", K::Button, IT, "Add", 5000, 300, 1200, 375},
        {"cmdRemove", K::Button, IT, "Remove", 5000, 780, 1200, 375},

        // Criteria of the suite's other report modules: kept on the window, never shown here.
        label("lblSaleCusName", SP, "Customer:", 120),
        combo("cboSaleCusName", SP, 120),
        label("lblSaleCusBrand", SP, "Brand:", 480),
        combo("cboSaleCusBrand", SP, 480),
        label("lbllocation", SP, "Location:", 840),
        combo("cbolocation", SP, 840),
        label("lblAccounts", SP, "Account:", 1200),
        combo("cboAccounts", SP, 1200),
        label("lblmcountry", SP, "Country:", 1560),
        combo("cbomcountry", SP, 1560),
        label("lblHqDep", SP, "Department:", 1920),
        combo("cboHqDep", SP, 1920),
        label("lblsalesperson", SP, "Sales Person:", 2280),
        combo("cbosalesperson", SP, 2280),
        label("lblGodownFastSlow", SP, "Godown:", 2640),
        combo("cboGodownFastSlow", SP, 2640),
        label("lblyear", SP, "Year:", 3000),
        picker("dtpyear", SP, 3000),
        label("lblHsdate", SP, "Start Date:", 3360),
        picker("dtpHsdate", SP, 3360),
        label("lblHedate", SP, "End Date:", 3720),
        picker("dtpHedate", SP, 3720),
        {"lblComparativeCategory", K::Label, SP, "Category:", 5300, 120, 1500, kLabelHeight},
        {"lstComparativeCategory", K::List, SP, "", 5300, 400, 1600, 800, kCheckedList},
        {"lblBrandList", K::Label, SP, "Brand:", 5300, 1250, 1500, kLabelHeight},
        {"lstBrand", K::List, SP, "", 5300, 1530, 1600, 800, kCheckedList},
        {"lblMarginBrand", K::Label, SP, "Brand:", 5300, 2380, 1500, kLabelHeight},
        {"lstMarginBrand", K::List, SP, "", 5300, 2660, 1600, 800, kCheckedList},
        {"lblPricefrom", K::Label, SP, "Price From:", 240, 4080, 1300, kLabelHeight},
        text("txtPricefrom", SP, "", 4080, kFieldLeft, 1200),
        {"lblpriceto", K::Label, SP, "Price To:", 2900, 4080, 800, kLabelHeight},
        text("txtpriceto", SP, "", 4080, 3700, 1200),
        label("lblnoofitems", SP, "No. of Items:", 4440),
        text("txtnoofitems", SP, "", 4440, kFieldLeft, 1200),
        label("lblQtyLimit", SP, "Quantity Limit:", 4800),
        text("txtQtyLimit", SP, "", 4800, kFieldLeft, 1200),
        label("lblBarcode", SP, "Barcode:", 5160),
        text("TxtBarcode", SP, "", 5160),
        {"Optshopwise", K::Option, SP, "Shop-wise", 240, 5520, 1500, kLabelHeight},
        {"optitemwise", K::Option, SP, "Item-wise", 1900, 5520, 1500, kLabelHeight},
        {"flexList", K::Grid, SP, "", 240, 5880, 6500, 1500},

        // Check boxes, in the order the reset visits them.
        check("chkstockitems", P, "having stock only", 1400, 8500, 2000),
        check("chkZeroStock", P, "zero stock items", 3600, 8500, 2000),
        check("chkCompanywise", P, "Company-wise", 5800, 8500, 1800),
        check("chkAllItemCategory", FC, "All", kAllLeft, 1260, 1000),
        check("chkclearall", BC, "All", kAllLeft, 1020, 1000),
        check("chkBinYear", SP, "Year-wise", 3600, 5520, 1500),
        check("chkbinactive", BC, "Active   Items", kLabelLeft, 100, 1800),
        check("chkItemBin", SP, "Item Bin", 5300, 5520, 1500),
        check("chkbincatall", BC, "All", kAllLeft, 1710, 1000),
        check("chkbinshopall", BC, "All", kAllLeft, 1297, 1000),
        check("chkShowInactiveItems", P, "Inactive Items", 1400, 8800, 2000),
        check("chkGodownAll", HQ, "All", kAllLeft, 1330, 1200),
        check("chkShopAll", HQ, "A&ll", kAllLeft, 900, 1200),
        check("chkHAll", HQ, "&All", kAllLeft, 1735, 1200),
        check("chkActive", HQ, "Active   Items", kLabelLeft, 200, 1800),
        check("chkopen", HQ, "Opening Stock Only", 2200, 200, 1875),
        check("chkShipment", HQ, "Shipmentwise", 4200, 480, 1400),
        check("chkLocWise", HQ, "Location Wise", 4400, 200, 1800, kArrayElement),
        check("chknegstock", HQ, "Negative Stock only", kLabelLeft, 480, 2200),
    };
}

// Creates the control of the design's kind inside its container, found by name on the form, or on
// the window itself when the container is empty.
forms::Control& addControl(forms::Form& form, const ControlDesign& d) {
    forms::Control* holder = d.container.empty() ? nullptr : &form.control(d.container);
    // The index is 0 for a kArrayElement design and -1 for every other; only chkLocWise carries
    // that flag.
    const int index = (d.flags & kArrayElement) ? 0 : -1;
    std::string name(d.name);
    switch (d.kind) {
        case K::Combo:
            return form.add<forms::ComboBox>(name, holder, index);
        case K::List: {
            auto& list = form.add<forms::ListBox>(name, holder, index);
            // Only the designs marked kCheckedList get check boxes in their rows: the category,
            // comparative category and brand lists, but not lstItems.
            if (d.flags & kCheckedList) list.setStyle(forms::ListStyle::CheckBox);
            return list;
        }
        case K::CheckBox:
            return form.add<forms::CheckBox>(name, holder, index);
        case K::Option:
            return form.add<forms::OptionButton>(name, holder, index);
        case K::DatePicker: {
            auto& picker = form.add<forms::DatePicker>(name, holder, index);
            // kPickerCheck gives the picker its own check box; only dtpInvValuation has it.
            if (d.flags & kPickerCheck) picker.setCheckBox(true);
            return picker;
        }
        case K::TextBox: {
            auto& box = form.add<forms::TextBox>(name, holder, index);
            box.setText(std::string(d.caption));
            return box;
        }
        case K::Label:
            return form.add<forms::Label>(name, holder, index);
        case K::Frame:
            return form.add<forms::Frame>(name, holder, index);
        case K::PictureBox:
            return form.add<forms::PictureBox>(name, holder, index);
        case K::Button:
            return form.add<forms::CommandButton>(name, holder, index);
        case K::Tree:
            return form.add<forms::TreeView>(name, holder, index);
        case K::Grid:
            return form.add<forms::Grid>(name, holder, index);
    }
    // Reached only for a kind value outside the cases above.
    throw forms::FormError("unknown control kind for " + name);
}

// Window coordinates of a control: its own position plus the offsets of the containers holding it.
std::pair<int, int> windowPosition(const forms::Control& c) {
    // For cboinvshop at left 1600 and top 900, inside fraHQ (1395, 600), inside pctReports (5090,
    // 30), this gives top 1530 and left 8085.
    int top = c.top(), left = c.left();
    // The walk stops at a control with no container, which is one placed on the window.
    for (const forms::Control* h = c.container(); h; h = h->container()) {
        top += h->top();
        left += h->left();
    }
    return {top, left};
}

// The tree takes tab index 0, then every other control follows in window order, top first and left
// on a tie, and OK and Close come last.
void applyDesignTabOrder(forms::Form& form) {
    std::vector<forms::Control*> panel;
    // Labels, frames and the controls of the hidden frahqsp are numbered too.
    for (forms::Control* c : form.controls())
        if (c->name() != "tvwReport" && c->name() != "cmdOk" && c->name() != "cmdCancel") panel.push_back(c);
    // stable_sort keeps the design order for controls at the same place, such as the four bin-card
    // combos at one spot.
    std::stable_sort(panel.begin(), panel.end(), [](const forms::Control* a, const forms::Control* b) {
        return windowPosition(*a) < windowPosition(*b);
    });
    int position = 0;
    form.control("tvwReport").setTabIndex(position++);
    for (forms::Control* c : panel) c->setTabIndex(position++);
    form.control("cmdOk").setTabIndex(position++);
    form.control("cmdCancel").setTabIndex(position);
}

}  // namespace

// Built once on first call and then shared by each later caller.
const std::vector<ControlDesign>& formDesign() {
    static const std::vector<ControlDesign> design = makeDesign();
    return design;
}

// Builds the whole window from the design: controls are added, captioned, moved and hidden in
// table order, so a container exists before anything inside it is added.
void buildDesign(forms::Form& form) {
    form.setCaption(std::string(kWindowCaption));
    for (const ControlDesign& d : formDesign()) {
        forms::Control& c = addControl(form, d);
        // Controls without a caption ignore the design's caption here.
        if (c.hasCaption()) c.setCaption(std::string(d.caption));
        // The design's left, top, width and height are applied in one call.
        c.move(d.left, d.top, d.width, d.height);
        // Only frahqsp is marked kHidden; the controls it holds are created and placed like the
        // rest.
        if (d.flags & kHidden) c.setVisible(false);
    }
    // cboDayMonth gets "Months" at index 0 and "Days" at index 1.
    auto& days = form.get<forms::ComboBox>("cboDayMonth");
    days.addItem("Months");
    days.addItem("Days");
    // Only the bin-card start date shows in this custom format.
    form.get<forms::DatePicker>("dtpBinCardFrom").setCustomFormat("dd/mm/yyyy");
    // The three blocks get border style 0, while fraItems and frahqsp keep theirs.
    form.get<forms::Frame>("fraGDnBinCard").setBorderStyle(0);
    form.get<forms::Frame>("fraInvForcast").setBorderStyle(0);
    form.get<forms::Frame>("fraHQ").setBorderStyle(0);
    // The tab order is set last, once every control exists and has its final position.
    applyDesignTabOrder(form);
}

}  // namespace hq::window
