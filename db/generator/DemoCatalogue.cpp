/*
 * Writes the report categories, the report catalogue, four user groups with their shop, godown,
 * category and brand limits, six users, and the users' report rights per company. It reads ids
 * that writeMasters and writeItems leave in the builder, so it has to run after both, and fixed
 * positions such as departments[4], godowns[4] and brands[9] rely on those vectors being filled.
 * Row ids come back from db.insert in kReports order, so reports[i] is the row of kReports[i], and
 * the grants at the end pick reports by that position.
 */
#include "db/generator/DemoCatalogue.h"

#include <string>

#include "db/generator/DemoBuilder.h"

namespace hq::demo {
namespace {

// Names that mention shops or godowns write them in lower case, so that the alias words replace them.
const DemoReport kReports[] = {
    {"invD", "Inventory Valuation Difference"},
    {"TotItmFlow", "Total Item Flow"},
    {"ItmPriceGdn", "Item Price List by godown"},
    {"itemSaleCust", "Items Sold Customer Wise"},
    {"serialitemstock", "Serial Numbered Items in shop and godown Stock"},
    {"serialitemissuestock", "Serial Numbered Items Issued from shop and godown"},
    {"inv1", "Discount List"},
    {"inv2", "Inventory Valuation Summary"},
    {"inv3", "Item Price List"},
    {"inv4", "Item Details"},
    {"inv5", "Items To Be Recovered"},
    {"inv6", "Stock Out Items"},
    {"inv7", "Items in stock"},
    {"inv8", "Bin Card Audit"},
    {"inv9", "Item Flow Analysis"},
    {"inv10", "Item Wise Movement"},
    {"inv11", "Bin Card Audit Customer Wise"},
    {"InvForeCast", "Inventory Forecast"},
    {"InvForecast(advncd)", "Inventory Forecast (Advanced)"},
    {"shoplocwise", "Stock by shop bin location"},
    {"Godownlocwise", "Stock by godown bin location"},
    {"ShopExpWise", "Expiry-wise shop stock"},
    {"GodownExpWise", "Expiry-wise godown stock"},
    {"InvAge", "Inventory Age Analysis"},
    {"StockBal", "Stock Balancing"},
    {"LocStock", "Location Wise Stock"},
    {"ITEMEXPIRY", "Items Expiring by shop and godown"},
    {"STOCKOUTFORECASTING", "Stock Out Forecasting by shop"},
    {"PandSItemwise", "Purchase vs Sales Itemwise"},
    {"LocStockSSRS", "Location Wise Stock (Report Server)"},
};

}  // namespace

// The span covers all thirty entries of kReports, in the order writeCatalogue inserts them.
std::span<const DemoReport> demoReports() {
    return kReports;
}

void DemoBuilder::writeCatalogue() {
    db.exec(
        "INSERT INTO ReportCategoryHeader (RepCatID, RepCatName) VALUES (1, 'Inventory'), (2, 'Sales');"
        "INSERT INTO ReportCategoryDetail (RepCatID, RepDetailID, RepDetailName, RepConstant) VALUES "
        "(1, 1, 'Inventory Reports', 'inv'), (1, 2, 'Inventory Registers', 'invreg'), "
        "(2, 1, 'Sales Reports', 'sale');");

    // Every catalogue report is filed under category 1, detail 1, and is active.
    std::vector<int> reports;
    for (const auto& r : kReports)
        reports.push_back(static_cast<int>(db.insert(
            "INSERT INTO aReports (ReportName, Reportconst, ReportCatID, ReportDetailID, ReportActive) "
            "VALUES (?, ?, 1, 1, 1)",
            {r.name, r.constant})));
    // An inactive report, granted only to the administrator below.
    const int retired = static_cast<int>(
        db.insert("INSERT INTO aReports (ReportName, Reportconst, ReportCatID, ReportDetailID, ReportActive) "
                  "VALUES ('Old Stock Register', 'invOldReg', 1, 1, 0)",
                  {}));
    // The one report in the Sales category, also granted only to the administrator.
    const int salesReport = static_cast<int>(
        db.insert("INSERT INTO aReports (ReportName, Reportconst, ReportCatID, ReportDetailID, ReportActive) "
                  "VALUES ('Daily Sales Summary', 'sale1', 2, 1, 1)",
                  {}));

    auto group = [&](const std::string& name) {
        return static_cast<int>(db.insert("INSERT INTO aUserGroup (UserGroupName) VALUES (?)", {name}));
    };
    // Table and column names are spliced into the SQL text, so only the literal names below are
    // passed; the two ids are bound.
    auto restrict = [&](const char* table, const char* column, int groupId, int id) {
        db.insert(std::string("INSERT INTO ") + table + " (UserGroupID, " + column + ") VALUES (?, ?)",
                  {groupId, id});
    };
    // The administrators' group gets no limit rows at all.
    const int admins = group("Head Office Administrators");
    const int north = group("Retail North Staff");
    const int buyers = group("Electronics & Appliances Buyers");
    const int warehouse = group("Warehouse Team");
    // Retail North: its own shops, one godown, four categories, six brands.
    for (const auto& shop : shops)
        if (shop.departmentId == departments[1]) restrict("aUserGroupShopDetails", "ShopID", north, shop.id);
    // The shop loop above matches shops in departments[1], which writeMasters makes shops 0, 1 and
    // 7; the group's one godown is godowns[1].
    restrict("aUserGroupGodownDetails", "GodownID", north, godowns[1].id);
    // Positions follow kCategories in DemoItems.cpp, so 0, 1, 3 and 4 are Electronics, Home
    // Appliances, Stationery and Toys & Games.
    for (int i : {0, 1, 3, 4})
        restrict("aUserGroupItemCategoryDetails", "ItemCategoryID", north, categories[i]);
    // Brand positions follow the order of kBrands.
    for (int i : {0, 1, 3, 5, 6, 9}) restrict("aUserGroupBrandDetails", "BrandID", north, brands[i]);
    // Buyers: two categories and their brands, every location.
    for (int i : {0, 1}) restrict("aUserGroupItemCategoryDetails", "ItemCategoryID", buyers, categories[i]);
    for (int i : {0, 3, 5, 6, 7}) restrict("aUserGroupBrandDetails", "BrandID", buyers, brands[i]);
    // Warehouse: godowns only, no shop.
    for (int i : {0, 2, 4}) restrict("aUserGroupGodownDetails", "GodownID", warehouse, godowns[i].id);

    auto user = [&](const char* name, const char* login, int groupId, int departmentId, int active) {
        return static_cast<int>(
            db.insert("INSERT INTO aUsers (UserName, LoginName, UserGroupID, DepartmentID, Active) VALUES "
                      "(?, ?, ?, ?, ?)",
                      {name, login, groupId, departmentId, active}));
    };
    // Department 0 is written for users not tied to any department.
    const int admin = user("Administrator", "admin", admins, 0, 1);
    const int priya = user("Priya Raman", "priya", north, departments[1], 1);
    const int jose = user("José Álvarez", "jose", buyers, 0, 1);
    const int clerk = user("Warehouse Clerk", "clerk", warehouse, departments[4], 1);
    user("Seán O'Brien", "sean", admins, 0, 1);  // a member of the administrators without any report right
    // An inactive user in the Retail North group, given no report rights.
    user("Former Employee", "former", north, departments[1], 0);

    // The lambda takes user, company and report, but binds them in the column order report, user,
    // company.
    auto grant = [&](int userId, int companyId, int reportId) {
        db.insert("INSERT INTO aReportRights (ReportID, UserID, CompanyID) VALUES (?, ?, ?)",
                  {reportId, userId, companyId});
    };
    for (int r : reports) grant(admin, kCompany, r);
    grant(admin, kCompany, retired);
    grant(admin, kCompany, salesReport);
    // For the second company the administrator holds just four reports: positions 0, 6, 12 and 25,
    // that is invD, inv1, inv7 and LocStock.
    for (int i : {0, 6, 12, 25}) grant(admin, kOtherCompany, reports[i]);
    // Position 12 (inv7) is granted to every user with rights; position 29 (LocStockSSRS) only to
    // the administrator.
    for (int i : {1, 3, 6, 8, 9, 11, 12, 13, 15, 16, 19, 21, 25, 26, 27}) grant(priya, kCompany, reports[i]);
    for (int i : {2, 4, 5, 7, 8, 9, 12, 17, 18, 23, 28}) grant(jose, kCompany, reports[i]);
    for (int i : {2, 12, 13, 14, 20, 22, 24}) grant(clerk, kCompany, reports[i]);
}

}  // namespace hq::demo
