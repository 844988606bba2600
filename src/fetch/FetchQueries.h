#pragma once
// The item queries of the fetch dialog. Each report restricts the items it offers the way the report itself
// restricts its data: by the location, category, brand, vendor and date range already chosen in the report
// window. Every query returns item id, item code, item description, brand, model number and part code, in
// that order, which is the column order of the dialog's grid.
#include <optional>
#include <string>
#include <string_view>

namespace hq {
class frmInventrotyReports;
}

namespace hq::fetch {

// What a query is built from, read from the report window at the moment of the fetch.
struct FetchCriteria {
    std::string report;                // the report constant
    std::string column;                // the match column, e.g. "a.itemdescription"
    std::string text;                  // the trimmed search text with its quotes already doubled
    std::optional<int> categoryId;     // cboBinCategory
    std::optional<std::string> brand;  // cboBrand's text
    std::optional<int> vendorId;       // cboVendor
    std::optional<int> binGodownId;    // cboBinGdn
    std::optional<int> binShopId;      // cbobinshop
    std::optional<int> invShopId;      // cboinvshop
    std::optional<int> godownId;       // cboGodown
    std::string fromDate;              // dtpBinCardFrom as yyyymmdd
    std::string toDate;                // dtpBinCardTo as yyyymmdd
    bool activeItems = true;           // chkActive
    int companyId = 0;
    int departmentId = 0;
    std::string categoryCondition;  // the user's category scope clause
};

// The query column for a fetch-on field name. Names are matched without regard to case, so that the
// dialog's "Part_code" entry reaches the item table's column rather than an ambiguous bare name.
std::string fetchColumn(std::string_view fetchOn);

// Doubles every single quote, for a text that goes between quotes in SQL.
std::string doubleQuotes(std::string_view text);

// The longest text the dialog searches for (in bytes); the database refuses patterns far longer, and no item
// field holds anything near it.
inline constexpr std::size_t kMostSearchText = 4000;

// The query of the criteria's report constant. A report without a query of its own gets the active items
// matching the text, so that the dialog still finds items for it.
std::string buildFetchQuery(const FetchCriteria& criteria);

// Reads the criteria from the report window and the module state; column and text are the caller's.
FetchCriteria readFetchCriteria(const frmInventrotyReports& window, std::string column, std::string text);

}  // namespace hq::fetch
