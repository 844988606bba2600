/*
 * Writes the master data both companies rest on: countries, the two companies with their
 * currencies and exchange rates, departments, shops and godowns with their bin locations, vendors,
 * customers, accounts, distributors, sales people, package settings and financial years. Each id
 * that db.insert returns is kept in a builder vector, and writeItems, writeCatalogue and
 * writeMovements index into those vectors, so this step runs first. writeMasters calls
 * writeOtherCompanyMasters partway through, after the first company's package settings and before
 * the financial years. The categories put on locations here are plain numbers 1 to 12, since the
 * categories themselves are written later by writeItems.
 */
#include <string>

#include "db/generator/DemoBuilder.h"
#include "platform/Date.h"

namespace hq::demo {
namespace {

using hq::db::Value;

// A department, with its parent given as a position in kDepartments.
struct NamedDepartment {
    const char* name;
    int parentIndex;  // -1 for a top department
    // One of the four currency ids written for company 1.
    int currency;
};

// Top departments and their sub-departments; currencies differ so conversion has something to do.
const NamedDepartment kDepartments[] = {
    {"Retail", -1, 1},    {"Retail North", 0, 1},     {"Retail South", 0, 3},   {"Retail South Malls", 2, 3},
    {"Wholesale", -1, 2}, {"Wholesale Export", 4, 2}, {"Café & Bakery", -1, 4},
};

// Eight names, one for each pass of the shop loop.
const char* kShopNames[] = {"Deira City Centre", "Karama Outlet", "Mall of the Emirates", "Al Wahda Mall",
                            "Sharjah Corniche",  "Souk Al Bahar", "Ibn Battuta",          "Marina Walk"};
// Five names, one for each godown.
const char* kGodownNames[] = {"Jebel Ali Warehouse", "Al Quoz Store", "Mussafah Depot",
                              "Port Rashid Cold Store", "Ras Al Khor Yard"};

}  // namespace

void DemoBuilder::writeMasters() {
    // Country ids 1 to 5 are the ones vendors and customers later pick with 1 + i % 5.
    db.exec(
        "INSERT INTO aCountryMaster (CountryID, CountryName) VALUES (1, 'United Arab Emirates'), (2, "
        "'India'), "
        "(3, 'Germany'), (4, 'Côte d''Ivoire'), (5, 'United States');");
    // Company 1 works in dirhams; the inventory account is kept in dollars; departments use rupees and euros.
    db.exec(
        "INSERT INTO aCompanyMaster (CompanyID, CompanyName, CompanyCode, CurrencyID) VALUES "
        "(1, 'Al Noor Trading L.L.C.', 'ANT', 1), (2, 'Zenith Retail Pvt. Ltd.', 'ZRL', 3);"
        "INSERT INTO aCurrencyMaster (CurrencyID, CompanyID, CurrencyName, CurrencyCode, Symbol) VALUES "
        "(1, 1, 'UAE Dirham', 'AED', 'AED'), (2, 1, 'US Dollar', 'USD', '$'), (3, 1, 'Indian Rupee', 'INR', "
        "'₹'),"
        "(4, 1, 'Euro', 'EUR', '€'), (3, 2, 'Indian Rupee', 'INR', '₹'), (2, 2, 'US Dollar', 'USD', '$');"
        "INSERT INTO ExchangeRateDetail (CompanyID, CurrencyID, SellingRate, BuyingRate, EffectiveDate) "
        "VALUES "
        "(1, 1, 1, 1, '2024-01-01'), (1, 2, 3.6725, 3.6700, '2024-01-01'), (1, 3, 0.0442, 0.0440, "
        "'2024-01-01'),"
        "(1, 4, 4.0125, 4.0000, '2024-01-01'), (2, 3, 1, 1, '2024-01-01'), (2, 2, 83.12, 83.00, "
        "'2024-01-01');"
        "INSERT INTO aSettings (CompanyID, CashGroupID) VALUES (1, 1), (2, 3);");

    // A parent has to come earlier in kDepartments, because departments[d.parentIndex] reads an id
    // already pushed; for example, Retail South Malls (position 3) takes departments[2], the id of
    // Retail South. Top departments bind an empty Value instead of a parent id.
    for (const auto& d : kDepartments) {
        const int parent = d.parentIndex < 0 ? 0 : departments[d.parentIndex];
        departments.push_back(static_cast<int>(db.insert(
            "INSERT INTO aDepartmentMaster (DepartmentName, CompanyID, ParentDepartmentID, DepCurrencyID) "
            "VALUES (?, 1, ?, ?)",
            {d.name, parent ? Value(parent) : Value(), d.currency})));
    }
    // Company 2's only department, written without a parent.
    otherDepartment =
        static_cast<int>(db.insert("INSERT INTO aDepartmentMaster (DepartmentName, CompanyID, DepCurrencyID) "
                                   "VALUES ('Zenith Stores', 2, 3)",
                                   {}));

    // Shops belong to the retail and café departments, godowns to wholesale and retail.
    const int shopDepartments[] = {departments[1], departments[1], departments[2], departments[3],
                                   departments[3], departments[6], departments[2], departments[1]};
    // Shop i goes to shopDepartments[i] and godown i to godownDepartments[i]; shops 0, 1 and 7
    // fall in departments[1], the set writeCatalogue gives the Retail North group.
    const int godownDepartments[] = {departments[4], departments[0], departments[5], departments[6],
                                     departments[4]};
    // Category numbers run from 1 to 12, matching the twelve categories writeItems writes.
    const int categoryCount = 12;
    // Eight shops, the length of kShopNames and shopDepartments.
    for (int i = 0; i < 8; ++i) {
        DemoLocation shop{
            static_cast<int>(db.insert(
                "INSERT INTO aShops (ShopName, ShopCode, DepartmentID, CompanyID) VALUES (?, ?, ?, 1)",
                {kShopNames[i], "SH" + std::to_string(i + 1), shopDepartments[i]})),
            shopDepartments[i], false};
        // Shop i leaves out each category c where (i + c) % 3 == 0: shop 0 drops 3, 6, 9 and 12
        // and carries eight, while shop 1 drops 2, 5, 8 and 11.
        for (int c = 1; c <= categoryCount; ++c)
            if ((i + c) % 3 != 0) shop.categories.push_back(c);
        // Three bins per shop, in losLocation, named Aisle 1 to Aisle 3.
        for (int b = 1; b <= 3; ++b)
            shop.bins.push_back(
                static_cast<int>(db.insert("INSERT INTO losLocation (lLocationName, lShopID) VALUES (?, ?)",
                                           {"Aisle " + std::to_string(b), shop.id})));
        shops.push_back(shop);
    }
    for (int i = 0; i < 5; ++i) {
        DemoLocation godown{static_cast<int>(db.insert(
                                "INSERT INTO aGodown (GodownName, GodownCode, DepartmentID, CompanyID) "
                                "VALUES (?, ?, ?, 1)",
                                {kGodownNames[i], "GD" + std::to_string(i + 1), godownDepartments[i]})),
                            godownDepartments[i], true};
        // Godown i leaves out c where (i * 7 + c) % 4 == 0: godown 0 drops 4, 8 and 12, and godown
        // 1 drops 1, 5 and 9.
        for (int c = 1; c <= categoryCount; ++c)
            if ((i * 7 + c) % 4 != 0) godown.categories.push_back(c);
        // Four bins per godown, in loiLocation, lettered A to D and suffixed with the godown's
        // position plus one; godown 2's third bin is Rack C-3.
        for (int b = 1; b <= 4; ++b)
            godown.bins.push_back(static_cast<int>(db.insert(
                "INSERT INTO loiLocation (lLocationName, lGodownID) VALUES (?, ?)",
                {"Rack " + std::string(1, char('A' + b - 1)) + "-" + std::to_string(i + 1), godown.id})));
        godowns.push_back(godown);
    }
    // The second company's first shop, written right after the first company's godowns; it becomes
    // otherShops[0], the shop where writeOtherCompanyItems lists its awaited item.
    otherShops.push_back({static_cast<int>(db.insert("INSERT INTO aShops (ShopName, ShopCode, DepartmentID, "
                                                     "CompanyID) VALUES ('Zenith Bandra', 'ZB1', ?, 2)",
                                                     {otherDepartment})),
                          otherDepartment, false});

    const char* vendorNames[] = {"Gulf Electronics FZE",      "Müller Haushalt GmbH",
                                 "Tata Consumer Products",    "O'Neill Supplies Ltd",
                                 "Société Générale d'Import", "Shenzhen Bright Co.",
                                 "Al Futtaim Distribution",   "Nordic Home AB",
                                 "Kerala Spices Co.",         "Pacific Rim Traders"};
    // Parallel to vendorNames; country ids cycle from 1 to 5 through 1 + i % 5.
    const int vendorCurrencies[] = {1, 4, 3, 2, 4, 2, 1, 4, 3, 2};
    // Ten vendors, the range that the items' between(0, 9) draw picks from.
    for (int i = 0; i < 10; ++i)
        vendors.push_back(static_cast<int>(db.insert(
            "INSERT INTO aVendorMaster (VendorName, CompanyID, CurrencyID, CountryID) VALUES (?, 1, ?, ?)",
            {vendorNames[i], vendorCurrencies[i], 1 + i % 5})));

    const char* first[] = {"Ahmed", "Fatima", "José", "Zoë",     "Rahul",
                           "Anaïs", "Liam",   "Mei",  "Siobhán", "Omar"};
    const char* last[] = {"Khan",   "Al Mansoori", "García", "D'Souza", "Nair",
                          "Müller", "O'Connor",    "Chen",   "Haddad",  "Rossi"};
    // 40 customers plus 10 per unit of scale, e.g. 1,040 at scale 100.
    const int customerCount = 40 + 10 * scale;
    for (int i = 0; i < customerCount; ++i) {
        // For i = 10a + b the name takes first[b] and last[(a + b) % 10], so the first hundred
        // pairs all differ; from i = 100 on the pairs repeat, and the suffix i / 100 tells them
        // apart, e.g. customer 250 ends in " 2".
        const std::string name = std::string(first[i % 10]) + " " + last[(i / 10 + i) % 10] +
                                 (i >= 100 ? " " + std::to_string(i / 100) : "");
        // Every seventh customer, starting with the first, uses currency 2; all the others use
        // currency 1.
        customers.push_back(
            static_cast<int>(db.insert("INSERT INTO aCustomerMaster (CustomerName, CompanyID, CurrencyID, "
                                       "CountryID) VALUES (?, 1, ?, ?)",
                                       {name, i % 7 == 0 ? 2 : 1, 1 + i % 5})));
    }
    // Company 2's walk-in customer, written without a country.
    otherCustomers.push_back(static_cast<int>(db.insert(
        "INSERT INTO aCustomerMaster (CustomerName, CompanyID, CurrencyID) VALUES ('Zenith Walk-in', 2, 3)",
        {})));

    // Position 0, the inventory account, is later stored as InventoryID in the package settings.
    const char* accountNames[] = {"Inventory",    "Cash in Hand",     "Freight Inward",
                                  "Customs Duty", "Clearing Charges", "Insurance on Imports"};
    // Parallel to accountNames; the inventory account is kept in currency 2.
    const int accountCurrencies[] = {2, 1, 1, 1, 3, 4};
    for (int i = 0; i < 6; ++i)
        accounts.push_back(static_cast<int>(
            db.insert("INSERT INTO aAccountMaster (AccountDesc, AccountCode, CompanyID, CurrencyID) VALUES "
                      "(?, ?, 1, ?)",
                      {accountNames[i], "AC" + std::to_string(1000 + i), accountCurrencies[i]})));
    // The loop starts at 1, so the inventory account is never tied to a department; any other
    // account is tied to department position d when i + d is even, e.g. account 1 to departments
    // 1, 3 and 5.
    for (std::size_t i = 1; i < accounts.size(); ++i)
        for (std::size_t d = 0; d < departments.size(); ++d)
            if ((i + d) % 2 == 0)
                db.insert("INSERT INTO aDeptAccounts (DAAccountID, DADepartmentID) VALUES (?, ?)",
                          {accounts[i], departments[d]});

    const char* distributorNames[] = {"Emirates Distribution", "Crescent Logistics", "Bayt Al Tawzee'",
                                      "Médina Wholesale", "Sunrise Agencies"};
    // Five distributors, the range of the items' between(0, 4) draws.
    for (const char* name : distributorNames)
        distributors.push_back(
            static_cast<int>(db.insert("INSERT INTO aDistributorMaster (DName) VALUES (?)", {name})));

    const char* people[] = {"Arjun Menon", "Layla Hassan",  "Carlos Peña",  "Grace O'Neil",
                            "Yusuf Karim", "Hélène Dubois", "Ravi Shankar", "Noura Saeed"};
    // Sales person i works at shops[i], and each even i also works at shops[(i + 3) % 8], e.g.
    // person 6 also at shop 1; positions 3 and 7 are supervisors.
    for (int i = 0; i < 8; ++i) {
        const int id = static_cast<int>(
            db.insert("INSERT INTO aSalesPersonMaster (SperName, SperQualification) VALUES (?, ?)",
                      {people[i], i % 4 == 3 ? "Supervisor" : "Sales Person"}));
        db.insert("INSERT INTO aShopSalesPersonDetails (SperID, SperShopID) VALUES (?, ?)",
                  {id, shops[i].id});
        if (i % 2 == 0)
            db.insert("INSERT INTO aShopSalesPersonDetails (SperID, SperShopID) VALUES (?, ?)",
                      {id, shops[(i + 3) % 8].id});
    }

    // Company 1's package date, with accounts[0] as its inventory account.
    db.insert(
        "INSERT INTO aPackageSettings (CompanyID, Alias, PackageDate, ReportServerName, InventoryID) "
        "VALUES (1, 0, ?, 'reports.alnoor.local', ?)",
        {kPackageDate, accounts[0]});
    // Runs before the financial years and aliases below, so the second company's shop, godown and
    // parties get their ids at this point.
    writeOtherCompanyMasters();
    // The first company's financial years, April to March, one for each year of its history; the last is the
    // current one.
    const int lastStart = hq::Date::fromIso(kPackageDate)->year - 1;
    // With the package date 2024-03-31, lastStart is 2023, so years = 2 gives April 2022 to March
    // 2023 and April 2023 to March 2024, and only the last is flagged as current.
    std::string financialYears;
    for (int start = lastStart - years + 1; start <= lastStart; ++start)
        financialYears += "(1, 4, " + std::to_string(start) + ", 3, " + std::to_string(start + 1) + ", " +
                          (start == lastStart ? "1" : "0") + "), ";
    // Each first-company row ends in ", ", so the second company's row closes the list; company 2
    // has only the 2023–24 year, whatever years is.
    db.exec(
        "INSERT INTO aAlias (AliasID, Alias) VALUES (1, 'Outlet'), (2, 'Warehouse');"
        "INSERT INTO MiscSettings (SettingID, DefaultFetch) VALUES (1, 'ItemCode');"
        "INSERT INTO aFinancialYear (CompanyID, StartMonth, StartYear, EndMonth, EndYear, CurFinancialYear) "
        "VALUES " +
        financialYears + "(2, 4, 2023, 3, 2024, 1);");
}

// The second company's own places and parties, in rupees: a second shop and a godown beside the shop it
// always had, two vendors, a few customers and its inventory account.
void DemoBuilder::writeOtherCompanyMasters() {
    // The second company's second shop, which becomes otherShops[1].
    otherShops.push_back({static_cast<int>(db.insert("INSERT INTO aShops (ShopName, ShopCode, DepartmentID, "
                                                     "CompanyID) VALUES ('Zenith Koramangala', 'ZB2', ?, 2)",
                                                     {otherDepartment})),
                          otherDepartment, false});
    // The second company's only godown.
    otherGodowns.push_back(
        {static_cast<int>(db.insert("INSERT INTO aGodown (GodownName, GodownCode, DepartmentID, "
                                    "CompanyID) VALUES ('Zenith Bhiwandi Warehouse', 'ZG1', ?, 2)",
                                    {otherDepartment})),
         otherDepartment, true});
    // Two bins for each of its shops and for its godown, numbered 1 and 2.
    for (auto& shop : otherShops)
        for (int b = 1; b <= 2; ++b)
            shop.bins.push_back(
                static_cast<int>(db.insert("INSERT INTO losLocation (lLocationName, lShopID) VALUES (?, ?)",
                                           {"Zenith Aisle " + std::to_string(b), shop.id})));
    for (auto& godown : otherGodowns)
        for (int b = 1; b <= 2; ++b)
            godown.bins.push_back(
                static_cast<int>(db.insert("INSERT INTO loiLocation (lLocationName, lGodownID) VALUES (?, ?)",
                                           {"Zenith Bay " + std::to_string(b), godown.id})));
    // Both kinds of location carry every category; the items decide what is in stock.
    for (auto* places : {&otherShops, &otherGodowns})
        for (auto& place : *places)
            for (int c = 1; c <= 12; ++c) place.categories.push_back(c);
    // Both vendors use currency 3 and country 2.
    for (const char* name : {"Zenith Bharat Wholesale", "Zenith Mumbai Traders"})
        otherVendors.push_back(static_cast<int>(db.insert(
            "INSERT INTO aVendorMaster (VendorName, CompanyID, CurrencyID, CountryID) VALUES (?, 2, 3, 2)",
            {name})));
    for (const char* name : {"Zenith Customer Anjali Rao", "Zenith Customer Vikram Iyer"})
        otherCustomers.push_back(
            static_cast<int>(db.insert("INSERT INTO aCustomerMaster (CustomerName, CompanyID, CurrencyID, "
                                       "CountryID) VALUES (?, 2, 3, 2)",
                                       {name})));
    // Company 2's inventory account, in currency 3, stored below as its InventoryID.
    const int inventory = static_cast<int>(
        db.insert("INSERT INTO aAccountMaster (AccountDesc, AccountCode, CompanyID, CurrencyID) VALUES "
                  "('Zenith Inventory', 'ZA1000', 2, 3)",
                  {}));
    // Unlike company 1's row, this one sets no ReportServerName.
    db.insert("INSERT INTO aPackageSettings (CompanyID, Alias, PackageDate, InventoryID) VALUES (2, 0, ?, ?)",
              {kPackageDate, inventory});
}

}  // namespace hq::demo
