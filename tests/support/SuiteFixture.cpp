/*
 * Builds an in-memory SQLite suite database from the schema and fills it through helpers that each
 * write one row, or a few linked rows, and return the new id. Most helpers go through insert,
 * which hands SQL and bound values to the SqliteWriter. The lookups they need (first company, a
 * department's or location's company, the opening shipment) run through scalarInt on the raw
 * handle. Ids of 0 and empty strings become SQL NULL through idOrNull and textOrNull, so callers
 * pass 0 and "" for "none". Rows depend on each other: a company comes before its departments, a
 * department before its shops and godowns, and a shop or godown before any movement placed in it.
 */
#include "support/SuiteFixture.h"

#include <sqlite3.h>

#include <string_view>

#include "db/generator/Schema.h"
#include "platform/db/DbError.h"

namespace hq::test {
namespace {

using hq::db::Value;

// Positive ids are kept, while 0 and negatives bind NULL. For example, addDepartment with parentId
// 0 leaves ParentDepartmentID NULL.
Value idOrNull(int id) {
    return id > 0 ? Value(id) : Value();
}
// An empty string binds NULL rather than '', so an unset brand, document number or expiry date
// reads as missing.
Value textOrNull(const std::string& text) {
    return text.empty() ? Value() : Value(text);
}

// Runs a query with exactly one ? and returns the first column of the first row. No row, or a NULL
// there (min or max over no rows), gives 0, and callers read 0 as "not found".
int scalarInt(sqlite3* db, const std::string& sql, int arg) {
    sqlite3_stmt* stmt = nullptr;
    hq::demo::checkSqlite(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), "prepare");
    sqlite3_bind_int(stmt, 1, arg);
    int result = 0;
    // Only the first row is read; any further rows are dropped.
    if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int(stmt, 0);
    // The statement is finalized whether or not a row came back.
    sqlite3_finalize(stmt);
    return result;
}

}  // namespace

// Each fixture owns its own :memory: database, so tests never see each other's rows. The whole
// schema is created before any helper runs.
SuiteFixture::SuiteFixture() : db_(":memory:") {
    db_.exec(hq::db::kSchemaSql);
}

std::shared_ptr<hq::db::Connection> SuiteFixture::connection() {
    // The wrapper is made on the first call and cached, so every caller shares the same Connection
    // over the fixture's handle.
    if (!connection_) connection_ = hq::db::Connection::wrapSqlite(db_.handle());
    return connection_;
}

int SuiteFixture::insert(const std::string& sql, const std::vector<Value>& values) {
    // Returns the writer's new row id, narrowed to int. setCompanyCurrency also sends an UPDATE
    // through here and ignores the result.
    return static_cast<int>(db_.insert(sql, values));
}

int SuiteFixture::firstCompany() {
    // Takes the smallest CompanyID above 0. When no company exists yet, a default one is created,
    // so addItem always has a company to use.
    const int id =
        scalarInt(db_.handle(), "SELECT min(CompanyID) FROM aCompanyMaster WHERE CompanyID > ?", 0);
    return id > 0 ? id : addCompany();
}

int SuiteFixture::companyOfDepartment(int departmentId) {
    const int id = scalarInt(db_.handle(), "SELECT CompanyID FROM aDepartmentMaster WHERE DepartmentID = ?",
                             departmentId);
    // An unknown department throws here, so no shop or godown is written with company 0.
    if (id == 0) throw hq::db::DbError(hq::db::kErrProvider, "SuiteFixture", "unknown department");
    return id;
}

int SuiteFixture::companyOfLocation(int godownId, int shopId) {
    // godownId wins when both ids are set. With neither set, shop 0 matches nothing and the result
    // is 0, which addMovement turns into an error.
    return godownId > 0
               ? scalarInt(db_.handle(), "SELECT CompanyID FROM aGodown WHERE GodownID = ?", godownId)
               : scalarInt(db_.handle(), "SELECT CompanyID FROM aShops WHERE ShopID = ?", shopId);
}

int SuiteFixture::addCompany(const std::string& name, const std::string& symbol,
                             const std::string& packageDate) {
    // The order is forced: the company goes in with CurrencyID 0 because its currency needs the
    // company id. The currency is then created and written back. For a first company this gives
    // currency 1, "Rs", at rate 1, and the settings row stores that currency id as CashGroupID.
    const int company = insert("INSERT INTO aCompanyMaster (CompanyName, CurrencyID) VALUES (?, 0)", {name});
    const int currency = addCurrency(company, symbol, symbol, 1.0);
    setCompanyCurrency(company, currency);
    insert("INSERT INTO aSettings (CompanyID, CashGroupID) VALUES (?, ?)", {company, currency});
    setPackageSettings(company, packageDate);
    return company;
}

int SuiteFixture::addCurrency(int companyId, const std::string& name, const std::string& symbol,
                              double rate) {
    // Currency ids are numbered per company as max + 1, starting at 1 (coalesce turns "no currency
    // yet" into 0). Two companies can therefore both have a currency 1.
    const int currency = scalarInt(db_.handle(),
                                   "SELECT coalesce(max(CurrencyID), 0) + 1 FROM aCurrencyMaster "
                                   "WHERE CompanyID = ?",
                                   companyId);
    insert("INSERT INTO aCurrencyMaster (CurrencyID, CompanyID, CurrencyName, Symbol) VALUES (?, ?, ?, ?)",
           {currency, companyId, name, symbol});
    // The one rate fills both the selling and the buying rate.
    insert(
        "INSERT INTO ExchangeRateDetail (CompanyID, CurrencyID, SellingRate, BuyingRate) VALUES (?, ?, ?, ?)",
        {companyId, currency, rate, rate});
    return currency;
}

void SuiteFixture::setCompanyCurrency(int companyId, int currencyId) {
    insert("UPDATE aCompanyMaster SET CurrencyID = ? WHERE CompanyID = ?", {currencyId, companyId});
}

int SuiteFixture::addDepartment(int companyId, const std::string& name, int parentId, int currencyId) {
    // parentId 0 makes a top-level department, and currencyId 0 leaves its currency NULL.
    return insert(
        "INSERT INTO aDepartmentMaster (DepartmentName, CompanyID, ParentDepartmentID, DepCurrencyID) "
        "VALUES (?, ?, ?, ?)",
        {name, companyId, idOrNull(parentId), idOrNull(currencyId)});
}

int SuiteFixture::addShop(int departmentId, const std::string& name) {
    // CompanyID is copied from the department and is not passed in by the caller.
    return insert("INSERT INTO aShops (ShopName, DepartmentID, CompanyID) VALUES (?, ?, ?)",
                  {name, departmentId, companyOfDepartment(departmentId)});
}

int SuiteFixture::addGodown(int departmentId, const std::string& name) {
    return insert("INSERT INTO aGodown (GodownName, DepartmentID, CompanyID) VALUES (?, ?, ?)",
                  {name, departmentId, companyOfDepartment(departmentId)});
}

int SuiteFixture::addShopLocation(int shopId, const std::string& name) {
    return insert("INSERT INTO losLocation (lLocationName, lShopID) VALUES (?, ?)", {name, shopId});
}

int SuiteFixture::addGodownLocation(int godownId, const std::string& name) {
    return insert("INSERT INTO loiLocation (lLocationName, lGodownID) VALUES (?, ?)", {name, godownId});
}

int SuiteFixture::addCategory(const std::string& name) {
    return insert("INSERT INTO aItemCategory (CategoryNameDescription) VALUES (?)", {name});
}

int SuiteFixture::addBrand(const std::string& name) {
    return insert("INSERT INTO aBrandMaster (BrandName) VALUES (?)", {name});
}

int SuiteFixture::addItem(const ItemSpec& s) {
    // Company 0 takes firstCompany, which creates a company if needed. An empty description falls
    // back to the code. categoryId is bound as given, even 0, while distributor and vendor become
    // NULL at 0.
    const int company = s.companyId > 0 ? s.companyId : firstCompany();
    return insert(
        "INSERT INTO aItem (ItemCode, ItemDescription, Brand, ModelNo, Part_Code, ItemCategoryID, DID, "
        "VendorID, "
        "CompanyID, CostPrice, SellingPrice, ReorderLevel, Serialized, HasExpiry, Active) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {s.code, s.description.empty() ? s.code : s.description, textOrNull(s.brand), textOrNull(s.modelNo),
         textOrNull(s.partCode), s.categoryId, idOrNull(s.distributorId), idOrNull(s.vendorId), company,
         s.costPrice, s.sellingPrice, s.reorderLevel, s.serialized, s.hasExpiry, s.active});
}

int SuiteFixture::addItem(int categoryId, const std::string& code, const std::string& brand) {
    // A shorthand for an active, unserialized item with zero prices in the first company.
    ItemSpec spec;
    spec.categoryId = categoryId;
    spec.code = code;
    spec.brand = brand;
    return addItem(spec);
}

void SuiteFixture::addShopCategory(int shopId, int categoryId) {
    // INSERT OR IGNORE skips, without an error, a row that breaks a table constraint.
    insert("INSERT OR IGNORE INTO aShopItemCategory (ShopID, ItemCategoryID) VALUES (?, ?)",
           {shopId, categoryId});
}

void SuiteFixture::addGodownCategory(int godownId, int categoryId) {
    insert("INSERT OR IGNORE INTO aGodownItemCategory (GodownID, CategoryID) VALUES (?, ?)",
           {godownId, categoryId});
}

void SuiteFixture::addShopItem(int shopId, int itemId, double sellingPrice, double discountPercent) {
    // addMovement calls this, or addGodownItem, for every movement, relying on OR IGNORE to skip a
    // row the constraints reject.
    insert(
        "INSERT OR IGNORE INTO aShopItemDetail (ShopID, ItemID, SellingPrice, DiscountPercent) "
        "VALUES (?, ?, ?, ?)",
        {shopId, itemId, sellingPrice, discountPercent});
}

void SuiteFixture::addGodownItem(int godownId, int itemId, double sellingPrice) {
    insert("INSERT OR IGNORE INTO aGodownDetail (GodownID, ItemID, SellingPrice) VALUES (?, ?, ?)",
           {godownId, itemId, sellingPrice});
}

int SuiteFixture::addVendor(int companyId, const std::string& name, int currencyId) {
    return insert("INSERT INTO aVendorMaster (VendorName, CompanyID, CurrencyID) VALUES (?, ?, ?)",
                  {name, companyId, idOrNull(currencyId)});
}

int SuiteFixture::addCustomer(int companyId, const std::string& name, int currencyId) {
    return insert("INSERT INTO aCustomerMaster (CustomerName, CompanyID, CurrencyID) VALUES (?, ?, ?)",
                  {name, companyId, idOrNull(currencyId)});
}

int SuiteFixture::addAccount(int companyId, const std::string& name, int currencyId) {
    return insert("INSERT INTO aAccountMaster (AccountDesc, CompanyID, CurrencyID) VALUES (?, ?, ?)",
                  {name, companyId, idOrNull(currencyId)});
}

int SuiteFixture::addDistributor(const std::string& name) {
    return insert("INSERT INTO aDistributorMaster (DName) VALUES (?)", {name});
}

int SuiteFixture::addSalesPerson(const std::string& name, const std::vector<int>& shops,
                                 const std::string& qualification) {
    // The person row goes in first so that its id can link each shop in shops. An empty list gives
    // a person with no shops.
    const int id = insert("INSERT INTO aSalesPersonMaster (SperName, SperQualification) VALUES (?, ?)",
                          {name, qualification});
    for (int shop : shops)
        insert("INSERT INTO aShopSalesPersonDetails (SperID, SperShopID) VALUES (?, ?)", {id, shop});
    return id;
}

int SuiteFixture::openingShipment(int companyId) {
    // The opening shipment is the company's lowest-numbered shipment without a vendor. An earlier
    // addShipment with vendorId 0 therefore counts as the opening shipment.
    const int id = scalarInt(db_.handle(),
                             "SELECT min(ShipmentID) FROM aShipment WHERE CompanyID = ? "
                             "AND VendorID IS NULL",
                             companyId);
    if (id > 0) return id;
    // Made on first need with the fixed date 1900-01-01 and bill OPENING; later calls find it and
    // reuse it.
    return insert(
        "INSERT INTO aShipment (CompanyID, ShipmentDate, BillNo) VALUES (?, '1900-01-01', 'OPENING')",
        {companyId});
}

int SuiteFixture::addShipment(int companyId, const std::string& date, int vendorId) {
    return insert("INSERT INTO aShipment (CompanyID, ShipmentDate, VendorID) VALUES (?, ?, ?)",
                  {companyId, date, idOrNull(vendorId)});
}

void SuiteFixture::addShipmentItem(int shipmentId, int itemId, double quantity, double unitCost,
                                   const std::string& expiryDate) {
    insert(
        "INSERT INTO aShipmentItem (ShipmentID, ItemID, Quantity, UnitCost, ExpiryDate) VALUES (?, ?, ?, ?, "
        "?)",
        {shipmentId, itemId, quantity, unitCost, textOrNull(expiryDate)});
}

int SuiteFixture::addMovement(const MovementSpec& m) {
    // Work proceeds in order: the company comes from the godown or shop, and an error is thrown
    // before anything is written. Next the shipment defaults to the opening one, then the item is
    // put on the location's item list, and only then is the movement written. For example, shopId
    // 4, itemId 9 and shipmentId 0 use shop 4's company and its opening shipment, and add (4, 9,
    // 0, 0) to aShopItemDetail.
    const int company = companyOfLocation(m.godownId, m.shopId);
    if (company == 0)
        throw hq::db::DbError(hq::db::kErrProvider, "SuiteFixture", "movement without a location");
    const int shipment = m.shipmentId > 0 ? m.shipmentId : openingShipment(company);
    if (m.godownId > 0) addGodownItem(m.godownId, m.itemId);
    if (m.shopId > 0) addShopItem(m.shopId, m.itemId);
    return insert(
        "INSERT INTO aStockMovement (CompanyID, MovementDate, MovementType, GodownID, ShopID, LocationID, "
        "ItemID, "
        "ShipmentID, QtyIn, QtyOut, UnitCost, UnitPrice, VendorID, CustomerID, DocNo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {company, m.date, m.type, idOrNull(m.godownId), idOrNull(m.shopId), idOrNull(m.locationId), m.itemId,
         shipment, m.qtyIn, m.qtyOut, m.unitCost, m.unitPrice, idOrNull(m.vendorId), idOrNull(m.customerId),
         textOrNull(m.docNo)});
}

int SuiteFixture::addSerial(int itemId, const std::string& serialNo, int shipmentId, int godownId, int shopId,
                            bool issued) {
    // Status is "I" when issued and "S" otherwise. shipmentId is bound as given, so 0 stays 0
    // rather than NULL.
    return insert(
        "INSERT INTO aItemSerialNo (ItemID, SerialNo, ShipmentID, GodownID, ShopID, Status) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {itemId, serialNo, shipmentId, idOrNull(godownId), idOrNull(shopId), issued ? "I" : "S"});
}

int SuiteFixture::addUserGroup(const std::string& name, const GroupRestrictions& r) {
    // The group row goes in first, then one detail row per id in each list. Default restrictions
    // give a group with no detail rows.
    const int group = insert("INSERT INTO aUserGroup (UserGroupName) VALUES (?)", {name});
    for (int id : r.categories)
        insert("INSERT INTO aUserGroupItemCategoryDetails (UserGroupID, ItemCategoryID) VALUES (?, ?)",
               {group, id});
    for (int id : r.brands)
        insert("INSERT INTO aUserGroupBrandDetails (UserGroupID, BrandID) VALUES (?, ?)", {group, id});
    for (int id : r.shops)
        insert("INSERT INTO aUserGroupShopDetails (UserGroupID, ShopID) VALUES (?, ?)", {group, id});
    for (int id : r.godowns)
        insert("INSERT INTO aUserGroupGodownDetails (UserGroupID, GodownID) VALUES (?, ?)", {group, id});
    return group;
}

int SuiteFixture::addUser(const std::string& name, int groupId, int departmentId) {
    // The name fills both UserName and LoginName. groupId 0 becomes NULL, but departmentId is
    // bound as given.
    return insert("INSERT INTO aUsers (UserName, LoginName, UserGroupID, DepartmentID) VALUES (?, ?, ?, ?)",
                  {name, name, idOrNull(groupId), departmentId});
}

int SuiteFixture::addReport(const std::string& constant, const std::string& name, bool active) {
    // The category header and detail rows with id 1 are written with OR IGNORE on every call. The
    // first call creates them and later calls leave them alone, and every report is filed under
    // them.
    db_.exec(
        "INSERT OR IGNORE INTO ReportCategoryHeader (RepCatID, RepCatName) VALUES (1, 'Inventory');"
        "INSERT OR IGNORE INTO ReportCategoryDetail (RepCatID, RepDetailID, RepDetailName, RepConstant) "
        "VALUES (1, 1, 'Inventory Reports', 'inv');");
    return insert(
        "INSERT INTO aReports (ReportName, Reportconst, ReportCatID, ReportDetailID, ReportActive) "
        "VALUES (?, ?, 1, 1, ?)",
        {name, constant, active});
}

void SuiteFixture::grantReport(int userId, int companyId, int reportId) {
    insert("INSERT OR IGNORE INTO aReportRights (ReportID, UserID, CompanyID) VALUES (?, ?, ?)",
           {reportId, userId, companyId});
}

void SuiteFixture::setPackageSettings(int companyId, const std::string& packageDate, bool alias,
                                      const std::string& reportServer, int inventoryAccountId) {
    // INSERT OR REPLACE deletes any row that clashes with a uniqueness constraint before writing,
    // so this can overwrite the settings a company already has.
    insert(
        "INSERT OR REPLACE INTO aPackageSettings (CompanyID, Alias, PackageDate, ReportServerName, "
        "InventoryID) "
        "VALUES (?, ?, ?, ?, ?)",
        {companyId, alias, packageDate, textOrNull(reportServer), idOrNull(inventoryAccountId)});
}

void SuiteFixture::setAliases(const std::string& shopWord, const std::string& godownWord) {
    // Alias 1 holds the shop word and alias 2 the godown word; OR REPLACE lets a test call this
    // again to change them.
    insert("INSERT OR REPLACE INTO aAlias (AliasID, Alias) VALUES (1, ?)", {shopWord});
    insert("INSERT OR REPLACE INTO aAlias (AliasID, Alias) VALUES (2, ?)", {godownWord});
}

void SuiteFixture::setDefaultFetch(const std::string& field) {
    // An empty field stores NULL.
    insert("INSERT OR REPLACE INTO MiscSettings (SettingID, DefaultFetch) VALUES (1, ?)",
           {textOrNull(field)});
}

void SuiteFixture::setFinancialYear(int companyId, int startMonth, int startYear, bool current) {
    // The year ends in the month before it starts, one year on. A start of 4/2024 ends in 3/2025,
    // while a start of 1/2024 ends in 12/2024.
    const int endMonth = startMonth == 1 ? 12 : startMonth - 1;
    const int endYear = startMonth == 1 ? startYear : startYear + 1;
    // A current year first clears the flag on the company's other years, so only the new year is
    // marked current.
    if (current) insert("UPDATE aFinancialYear SET CurFinancialYear = 0 WHERE CompanyID = ?", {companyId});
    insert(
        "INSERT INTO aFinancialYear (CompanyID, StartMonth, StartYear, EndMonth, EndYear, CurFinancialYear) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {companyId, startMonth, startYear, endMonth, endYear, current});
}

}  // namespace hq::test
