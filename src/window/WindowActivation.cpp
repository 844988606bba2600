// Activation: the first one fills the criteria lists (after the load, so the window is on screen while
// they fill); later ones only put the focus back in the item chooser.
#include "components/clsCoreDB.h"
#include "platform/desktop/Desktop.h"
#include "scope/ScopeAccess.h"
#include "state/BasHQReports.h"
#include "state/LogError.h"
#include "window/frmInventrotyReports.h"

namespace hq {
namespace {

// Builds the table text for populatecomboorlist, where strBrandSqlFilter follows BrandID and so
// must begin with a comparison. Without a category condition, or with a department id below 1, it
// is the brand table alone. Otherwise brands are joined to items and kept only where some item
// falls in the allowed categories, grouped so each brand appears once.
std::string brandTable(const BasHQReports& state) {
    if (state.strCategoryCondition.empty() || state.intDepartmentID < 1)
        return "abrandmaster where BrandID " + state.strBrandSqlFilter;
    return std::string("abrandmaster b, aitem a where ") + " a.brand = b.brandname and a.itemcategoryid " +
           state.strCategoryCondition + " and " + " b.BrandID " + state.strBrandSqlFilter +
           " group by brandid, brandname";
}

// Accounts that take part in landed costing; at a department only the department's own accounts.
std::string costingAccountsCondition() {
    // The result is appended as a where condition. The subquery pairs costing details with their
    // header in the same company.
    return std::string("a.accountid in") + "(select distinct cadaccountid from loacostingaccountdetails d," +
           "loacostingheader h where h.chcostingid=d.cadcostingid " + "and d.cadcompanyid=h.chcompanyid)";
}

}  // namespace

void frmInventrotyReports::Form_Activate() {
    auto& screen = desktop::current();
    try {
        // The first activation only fills the lists and returns, so the focus step below runs from
        // the second activation on.
        if (blnFirstActivate) {
            fillListsOnFirstActivation();
            return;
        }
        auto& item = combo("cboItem");
        // Focus goes to the item chooser only when it has entries, is shown and can take focus.
        if (item.listCount() > 0 && item.visible() && item.canTakeFocus()) screen.setFocus(item);
    } catch (...) {
        logCurrentError(name(), "Form_Activate");
        screen.setMousePointer(desktop::MousePointer::Default);
    }
}

// The flag is cleared only at the end. If any query throws, the error reaches Form_Activate's
// handler and the next activation runs the whole fill again.
void frmInventrotyReports::fillListsOnFirstActivation() {
    auto& screen = desktop::current();
    auto& state = module();
    auto& data = scope::coreDB(state);
    screen.doEvents();
    screen.setMousePointer(desktop::MousePointer::Hourglass);

    // strTableName is shared state on the data object. Each populate call reads its current value,
    // so every group of calls must set it first.
    data.strTableName = "acountrymaster";
    data.populatecomboorlist(combo("cbomcountry"), "CountryID", "CountryName");

    data.strTableName = brandTable(state);
    data.populatecomboorlist(combo("cboBranded"), "brandid", "brandname");
    data.populatecomboorlist(list("lstBrand"), "brandid", "brandname");
    data.populatecomboorlist(combo("cboBrand"), "brandid", "brandname");
    data.populatecomboorlist(combo("cboSaleCusBrand"), "brandid", "brandname");

    data.strTableName = "acustomermaster";
    data.populatecomboorlist(combo("cbocustomer"), "customerid", "customername");
    data.populatecomboorlist(combo("cboSaleCusName"), "customerid", "customername");

    data.strTableName = state.strCategoryCondition.empty()
                            ? std::string("aitemcategory ic")
                            : "aitemcategory ic where ic.itemcategoryid  " + state.strCategoryCondition;
    data.populatecomboorlist(combo("cboHCategory"), "ic.ItemCategoryID", "ic.CategoryNameDescription");
    data.populatecomboorlist(list("lstHcategory"), "ic.ItemCategoryID", "ic.CategoryNameDescription");

    data.strTableName = "ashops " + strShopWhere;
    data.populatecomboorlist(combo("cboinvshop"), "ShopID", "ShopName");
    data.populatecomboorlist(combo("cbobinshop"), "shopid", "shopname");

    data.strTableName = "aGodown" + strGodownWhere;
    data.populatecomboorlist(combo("cboGodownFastSlow"), "GodownId", "GodownName");
    data.populatecomboorlist(combo("cboGodown"), "GodownID", "GodownName");
    data.populatecomboorlist(combo("cboBinGdn"), "GodownID", "GodownName");

    data.strTableName = "avendormaster";
    data.populatecomboorlist(combo("cboVendor"), "vendorid", "vendorname");

    data.strTableName = "ausers where userid=" + std::to_string(state.intuserid);
    strUserName = data.fnreturnfield("username").toString();

    // At a department, strDeptWhere narrows the departments; it is appended directly after the
    // table name.
    data.strTableName = state.intDepartmentID != 0 ? "adepartmentmaster" + strDeptWhere : "adepartmentmaster";
    data.populatecomboorlist(combo("cboHqDep"), "departmentid", "DepartmentName");

    if (state.intDepartmentID != 0) {
        data.strTableName = "aaccountmaster a, adeptaccounts d";
        data.populatecomboorlist(combo("cboAccounts"), "a.accountid", "a.accountdesc",
                                 costingAccountsCondition() + " and a.accountid = d.daaccountid   " +
                                     " and d.dadepartmentid = " + std::to_string(state.intDepartmentID));
    } else {
        data.strTableName = "aaccountmaster a";
        data.populatecomboorlist(combo("cboAccounts"), "a.accountid", "a.accountdesc",
                                 costingAccountsCondition());
    }

    // These tops are recorded once, at first activation, from the controls' positions at that
    // moment.
    lngHCategoryTop = control("cboHCategory").top();
    lngBinCardFromTop = control("dtpBinCardFrom").top();
    lngBinCardToTop = control("dtpBinCardTo").top();
    lngShopLabelTop = control("lblshop").top();
    lngInvShopTop = control("cboinvshop").top();
    lngGodownTop = control("cboGodown").top();
    lngHqDepTop = control("cboHqDep").top();

    data.strTableName = "afinancialyear";
    // The start of the current financial year is built in SQL as day/month/year text with day 01.
    // StartMonth 4 gives text beginning 01/4/, with the month not zero-padded.
    strFinYearStart =
        data.fnreturnfield("'01/'+cast(StartMonth as varchar) + '/'+ cast(StartYear as varchar)",
                           "CurFinancialYear=1")
            .toString();
    // All four date pickers start at the process date.
    for (const char* name : {"dtpBinCardFrom", "dtpBinCardTo", "dtpHedate", "dtpHsdate"})
        picker(name).setValue(state.ProcessDate);

    data.strTableName = "adistributormaster";
    data.populatecomboorlist(combo("cbodistributor"), " did", "dname");
    data.strTableName = "asalespersonmaster sm, ashopsalespersondetails sd";
    // distinct is part of the field text. Only people whose qualification is Sales Person and who
    // have a shop entry are listed.
    data.populatecomboorlist(
        combo("cbosalesperson"), "distinct sm.sperid", "sm.spername",
        std::string(" sm.sperid = sd.SperID and ") + " Sperqualification='Sales Person'");

    screen.setMousePointer(desktop::MousePointer::Default);
    blnFirstActivate = false;
}

}  // namespace hq
