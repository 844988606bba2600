#pragma once
// The demo database under construction: the ids each step hands to the next. One instance per run.
#include <string>
#include <vector>

#include "db/generator/DemoRandom.h"
#include "db/generator/SqliteWriter.h"

namespace hq::demo {

struct DemoLocation {
    int id = 0;
    int departmentId = 0;
    bool godown = false;
    std::vector<int> bins;        // bin location ids inside it
    std::vector<int> categories;  // item categories it carries
};

struct DemoItem {
    int id = 0;
    int categoryId = 0;
    double cost = 0;
    double price = 0;
    bool serialized = false;
    bool expiring = false;
};

class DemoBuilder {
  public:
    // years: the length of the movement history, which ends on the package date. The generators are seeded
    // by the scale alone, so the masters and items of a scale are the same for every length of history.
    DemoBuilder(SqliteWriter& db, int scale, int years = 2)
        : db(db), scale(scale), years(years), random(0x5EED0000u + scale), otherRandom(0x2E417000u + scale) {}

    void writeMasters();    // company, currencies, departments, locations, parties, accounts, settings
    void writeItems();      // categories, brands, items, location item lists
    void writeCatalogue();  // user groups, users, reports and rights
    void writeMovements();  // shipments, movements, serial numbers, costing, stock differences
    void writeOtherCompanyMasters();
    void writeOtherCompanyItems();

    SqliteWriter& db;
    int scale;
    int years;
    DemoRandom random;

    static constexpr int kCompany = 1;
    static constexpr int kOtherCompany = 2;
    static constexpr const char* kPackageDate = "2024-03-31";
    // The day after the package date: the history starts `years` years before it.
    static constexpr const char* kDayAfterPackageDate = "2024-04-01";
    std::string firstDay() const;

    std::vector<int> departments;
    std::vector<DemoLocation> shops;
    std::vector<DemoLocation> godowns;
    std::vector<int> vendors;
    std::vector<int> customers;
    std::vector<int> accounts;
    std::vector<int> categories;
    std::vector<int> brands;
    std::vector<std::string> brandNames;
    std::vector<int> distributors;
    std::vector<DemoItem> items;
    int openingShipment = 0;

    // The second company keeps its own department, shops, godown, parties, items and movements, so that a
    // report of one company can be seen to show nothing of the other. Its data comes from a generator of
    // its own and is written after the first company's, which therefore reads the same with or without it.
    DemoRandom otherRandom;
    int otherDepartment = 0;
    std::vector<DemoLocation> otherShops;
    std::vector<DemoLocation> otherGodowns;
    std::vector<int> otherVendors;
    std::vector<int> otherCustomers;
    std::vector<DemoItem> otherItems;
    int otherOpeningShipment = 0;
    static constexpr int kOtherCostingBase = 1000;  // its landed-cost runs are numbered from here
};

}  // namespace hq::demo
