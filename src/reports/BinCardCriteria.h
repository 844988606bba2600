#pragma once
// The bin-card criteria block that the bin card audits, the item movement report and the item flow analysis
// share: the period, the location and item chosen, the heading suffix, and the texts every one of them ends
// with (user, department, currency).
#include <string>

#include "platform/Date.h"
#include "reports/FamilyInput.h"

namespace hq::reports {

struct BinCardCriteria {
    Date from, to;
    std::string fromFormula, toFormula;  // "yyyy,mm,dd" for date(...)
    std::string fromShown, toShown;      // "dd/mm/yyyy" for headings
    std::string fromPicker, toPicker;    // as the pickers show them, for the window title
    std::string userName, departmentName, currencySymbol;
    std::string departmentId, companyId;
    bool departmentLogin = false;
    bool godown = false, shop = false, item = false;
    std::string godownId, godownName, shopId, shopName, itemId, itemName;
    std::string headingSuffix;   // " ", "Active Items - ", category, godown; trailing " - " dropped
    std::string categoryClause;  // " And {aItem.ItemCategoryID} = id", or empty
    std::string activeClause;    // " And {aItem.Active} = 1" when only active items are asked for, or empty

    // The period written "From dd/mm/yyyy To dd/mm/yyyy" after the lead text given (" " or "").
    std::string period(const std::string& lead) const {
        return lead + "From " + fromShown + " To " + toShown;
    }
};

// The block as the panel holds it; the user name is the one the window was shown for, the department and
// the company's currency symbol are asked through the lookup.
BinCardCriteria readBinCardCriteria(const FamilyInput& in);

// The heading suffix alone, for reading it without a request.
std::string binCardHeadingSuffix(const criteria::CriteriaSnapshot& panel);

}  // namespace hq::reports
