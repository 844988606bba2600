#pragma once
// An in-memory suite database built from the suite schema, filled through small named helpers so that a
// test shows only the rows that matter to it. Ids are returned so that tests can refer to the rows.
#include <memory>
#include <string>
#include <vector>

#include "db/generator/SqliteWriter.h"
#include "platform/db/Connection.h"

namespace hq::test {

struct ItemSpec {
    int categoryId = 0;
    std::string code;
    std::string description;  // the code when empty
    std::string brand;
    std::string modelNo;
    std::string partCode;
    bool active = true;
    double costPrice = 0;
    double sellingPrice = 0;
    double reorderLevel = 0;
    bool serialized = false;
    bool hasExpiry = false;
    int distributorId = 0;
    int vendorId = 0;
    int companyId = 0;  // the first company when 0
};

// One stock movement. Exactly one of godownId and shopId is set; shipmentId 0 takes the company's opening
// shipment. The item is added to the location's item list when it is not on it yet.
struct MovementSpec {
    std::string type = "RCV";  // OPN RCV TIN TOU ISS SAL RET ADJ
    std::string date = "2024-01-01";
    int godownId = 0;
    int shopId = 0;
    int itemId = 0;
    double qtyIn = 0;
    double qtyOut = 0;
    double unitCost = 0;
    double unitPrice = 0;
    int shipmentId = 0;
    int customerId = 0;
    int vendorId = 0;
    int locationId = 0;
    std::string docNo;
};

struct GroupRestrictions {
    std::vector<int> categories;
    std::vector<int> brands;
    std::vector<int> shops;
    std::vector<int> godowns;
};

class SuiteFixture {
  public:
    SuiteFixture();

    // A connection of the access layer over this database (the fixture keeps the database open).
    std::shared_ptr<hq::db::Connection> connection();
    sqlite3* handle() const { return db_.handle(); }
    // Runs SQLite statements directly, for the rare row no helper covers.
    void exec(const std::string& sql) { db_.exec(sql); }

    // Company with its own currency (rate 1) and package settings dated packageDate.
    int addCompany(const std::string& name = "Company", const std::string& symbol = "Rs",
                   const std::string& packageDate = "2024-03-31");
    int addCurrency(int companyId, const std::string& name, const std::string& symbol, double sellingRate);
    void setCompanyCurrency(int companyId, int currencyId);
    int addDepartment(int companyId, const std::string& name, int parentId = 0, int currencyId = 0);
    int addShop(int departmentId, const std::string& name);
    int addGodown(int departmentId, const std::string& name);
    int addShopLocation(int shopId, const std::string& name);
    int addGodownLocation(int godownId, const std::string& name);

    int addCategory(const std::string& name);
    int addBrand(const std::string& name);
    int addItem(const ItemSpec& spec);
    int addItem(int categoryId, const std::string& code, const std::string& brand = "");
    void addShopCategory(int shopId, int categoryId);
    void addGodownCategory(int godownId, int categoryId);
    void addShopItem(int shopId, int itemId, double sellingPrice = 0, double discountPercent = 0);
    void addGodownItem(int godownId, int itemId, double sellingPrice = 0);

    int addVendor(int companyId, const std::string& name, int currencyId = 0);
    int addCustomer(int companyId, const std::string& name, int currencyId = 0);
    int addAccount(int companyId, const std::string& name, int currencyId = 0);
    int addDistributor(const std::string& name);
    int addSalesPerson(const std::string& name, const std::vector<int>& shops,
                       const std::string& qualification = "Sales Person");

    int addShipment(int companyId, const std::string& date, int vendorId = 0);
    void addShipmentItem(int shipmentId, int itemId, double quantity, double unitCost,
                         const std::string& expiryDate = "");
    int addMovement(const MovementSpec& spec);
    int addSerial(int itemId, const std::string& serialNo, int shipmentId, int godownId, int shopId,
                  bool issued = false);

    int addUserGroup(const std::string& name, const GroupRestrictions& restrictions = {});
    int addUser(const std::string& name, int groupId, int departmentId = 0);
    // Report in module 1, group 1 ("inv"); the catalogue rows are created on first use.
    int addReport(const std::string& constant, const std::string& name, bool active = true);
    void grantReport(int userId, int companyId, int reportId);

    void setPackageSettings(int companyId, const std::string& packageDate, bool alias = false,
                            const std::string& reportServer = "", int inventoryAccountId = 0);
    void setAliases(const std::string& shopWord, const std::string& godownWord);
    void setDefaultFetch(const std::string& field);
    void setFinancialYear(int companyId, int startMonth, int startYear, bool current = true);

    int openingShipment(int companyId);

  private:
    int insert(const std::string& sql, const std::vector<hq::db::Value>& values);
    int companyOfDepartment(int departmentId);
    int firstCompany();
    int companyOfLocation(int godownId, int shopId);

    hq::demo::SqliteWriter db_;
    std::shared_ptr<hq::db::Connection> connection_;
};

}  // namespace hq::test
