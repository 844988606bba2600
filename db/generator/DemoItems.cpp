/*
 * Writes the twelve item categories, fifteen brands, each location's category list and the items
 * of both companies, and keeps their ids and prices in the builder for later steps. First-company
 * items draw from random and second-company items from otherRandom, one draw after another in a
 * fixed order, so the same scale gives the same rows; adding or reordering a draw shifts every
 * later value. Item ids are set explicitly: the first company's run from 1 to 150 × scale, the
 * second company's follow right after, and one awaited item closes the range. It needs the
 * vendors, distributors and location lists that writeMasters fills.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "db/generator/DemoBuilder.h"

namespace hq::demo {
namespace {

using hq::db::Value;

// Order matters: positions 0 and 1 may be serialized, 2, 6 and 7 may expire, and both kNouns rows
// and writeCatalogue's category limits go by this position.
const char* kCategories[] = {"Electronics",  "Home Appliances", "Café Supplies", "Stationery",
                             "Toys & Games", "Garden",          "Beverages",     "Personal Care",
                             "Hardware",     "Kitchenware",     "Sports",        "Textiles"};
// Fifteen entries, matching the between(0, 14) draw for an item's brand.
const char* kBrands[] = {"Sony",           "L'Oréal", "Nestlé",    "Bosch",         "Müller",
                         "Philips",        "Samsung", "Panasonic", "Faber-Castell", "Crème Royale",
                         "Hamilton Beach", "Titan",   "Lego",      "Prestige",      "Żywiec"};
const char* kAdjectives[] = {"Compact", "Deluxe", "Classic", "Premium", "Eco",
                             "Smart",   "Mini",   "Pro",     "Family",  "Travel"};
// One row of four nouns per category, aligned with kCategories; between(0, 3) picks the column.
const char* kNouns[][4] = {
    {"LED Television", "Bluetooth Speaker", "Power Bank", "Headphones"},
    {"Blender", "Microwave Oven", "Air Fryer", "Steam Iron"},
    {"Espresso Beans", "Paper Cups", "Crème Brûlée Mix", "Milk Frother"},
    {"Notebook A4", "Gel Pen Set", "Stapler", "Sticky Notes"},
    {"Building Blocks", "Puzzle 1000 pcs", "Remote Car", "Board Game"},
    {"Garden Hose", "Pruning Shears", "Plant Pot", "Seed Kit"},
    {"Mineral Water 1.5L", "Green Tea", "Orange Juice", "Café Latte Can"},
    {"Shampoo", "Face Cream", "Toothpaste", "Deodorant"},
    {"Drill Set", "Screwdriver Kit", "Measuring Tape", "Padlock"},
    {"Frying Pan", "Pressure Cooker", "Knife Set", "Casserole"},
    {"Football", "Yoga Mat", "Dumbbell 5kg", "Tennis Racket"},
    {"Bed Sheet", "Bath Towel", "Cushion Cover", "Curtain"},
};

// Zero-pads n to width digits after the prefix, e.g. numbered("IT", 42, 6) gives "IT000042"; a
// longer number keeps all its digits, and snprintf cuts anything past the 31 characters the buffer
// holds.
std::string numbered(const char* prefix, int n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%0*d", prefix, width, n);
    return buf;
}

// Rounds to two decimals, e.g. 3.14159 becomes 314.159, then 314, then 3.14.
double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

void DemoBuilder::writeItems() {
    // The insert in push_back's argument runs before the element is added, so the first category
    // gets code C01 and the twelfth C12.
    for (const char* name : kCategories)
        categories.push_back(static_cast<int>(
            db.insert("INSERT INTO aItemCategory (CategoryNameDescription, CategoryCode) VALUES (?, ?)",
                      {name, numbered("C", static_cast<int>(categories.size()) + 1, 2)})));
    for (const char* name : kBrands) {
        brands.push_back(
            static_cast<int>(db.insert("INSERT INTO aBrandMaster (BrandName) VALUES (?)", {name})));
        brandNames.push_back(name);
    }
    // The first company's location lists hold the numbers 1 to 12 from writeMasters, and these are
    // written as given.
    for (const auto& shop : shops)
        for (int c : shop.categories)
            db.insert("INSERT INTO aShopItemCategory (ShopID, ItemCategoryID) VALUES (?, ?)", {shop.id, c});
    for (const auto& godown : godowns)
        for (int c : godown.categories)
            db.insert("INSERT INTO aGodownItemCategory (GodownID, CategoryID) VALUES (?, ?)", {godown.id, c});

    // Prepared once and run for each item; CompanyID is fixed at 1 in the text.
    auto insertItem = db.prepare(
        "INSERT INTO aItem (ItemID, ItemCode, ItemDescription, Brand, ModelNo, Part_Code, ItemCategoryID, "
        "DID, "
        "VendorID, CompanyID, Unit, CostPrice, SellingPrice, ReorderLevel, Serialized, HasExpiry, Active) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)");
    // 150 items per unit of scale, e.g. 15,000 at scale 100.
    const int itemCount = 150 * scale;
    for (int n = 1; n <= itemCount; ++n) {
        const int categoryIndex = random.between(0, 11);
        DemoItem item;
        item.id = n;
        item.categoryId = categories[categoryIndex];
        item.cost = cents(random.money(2, 400));
        // The price comes from the rounded cost times a second money draw, and is rounded again.
        item.price = cents(item.cost * random.money(1.15, 1.8));
        // Electronics and appliances carry serial numbers; food, drink and care products expire.
        item.serialized = categoryIndex <= 1 && random.chance(30);
        item.expiring = (categoryIndex == 2 || categoryIndex == 6 || categoryIndex == 7) && random.chance(60);
        const std::string description = std::string(kAdjectives[random.between(0, 9)]) + " " +
                                        kNouns[categoryIndex][random.between(0, 3)];
        // Without a part code, an empty Value is bound in its place.
        const bool hasPartCode = random.chance(80);
        // The elements of a braced list are evaluated left to right, so the draws inside this call
        // always happen in the same order.
        insertItem.run({n, numbered("IT", n, 6), description, brandNames[random.between(0, 14)],
                        numbered("MD-", random.between(100, 9999), 4),
                        hasPartCode ? Value(numbered("PC-", random.between(10000, 99999), 5)) : Value(),
                        item.categoryId, distributors[random.between(0, 4)], vendors[random.between(0, 9)],
                        random.chance(70) ? "PCS" : "BOX", item.cost, item.price, random.between(5, 40),
                        item.serialized, item.expiring, random.chance(95) ? 1 : 0});
        // Items are pushed in id order, so items[k].id is k + 1.
        items.push_back(item);
    }
    writeOtherCompanyItems();
}

// The second company's items: codes "ZR..." and descriptions beginning "Zenith", so that any line of theirs
// is recognisable in the first company's reports.
void DemoBuilder::writeOtherCompanyItems() {
    // The second company's locations hold the numbers 1 to 12, turned into category ids through
    // categories[c - 1]; place.godown picks which table gets the row.
    for (const auto* places : {&otherShops, &otherGodowns})
        for (const auto& place : *places)
            for (int c : place.categories)
                db.insert(place.godown
                              ? "INSERT INTO aGodownItemCategory (GodownID, CategoryID) VALUES (?, ?)"
                              : "INSERT INTO aShopItemCategory (ShopID, ItemCategoryID) VALUES (?, ?)",
                          {place.id, categories[static_cast<std::size_t>(c - 1)]});
    // Company 2, unit 'PCS' and Serialized 0 are fixed in the SQL; these items have no model
    // number or part code.
    auto insertItem = db.prepare(
        "INSERT INTO aItem (ItemID, ItemCode, ItemDescription, Brand, ItemCategoryID, DID, VendorID, "
        "CompanyID, "
        "Unit, CostPrice, SellingPrice, ReorderLevel, Serialized, HasExpiry, Active) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 2, 'PCS', ?, ?, ?, 0, ?, ?)");
    // A separate generator, so the first company's rows do not depend on these draws.
    auto& r = otherRandom;
    // Ids continue after the first company's: at scale 100 those are 1 to 15,000, so these start
    // at 15,001.
    const int first = static_cast<int>(items.size()) + 1;
    // 30 items per unit of scale.
    for (int n = 0; n < 30 * scale; ++n) {
        const int categoryIndex = r.between(0, 11);
        DemoItem item;
        item.id = first + n;
        item.categoryId = categories[categoryIndex];
        item.cost = cents(r.money(50, 9000));  // rupees
        item.price = cents(item.cost * r.money(1.15, 1.6));
        item.expiring = (categoryIndex == 2 || categoryIndex == 6 || categoryIndex == 7) && r.chance(60);
        const std::string description = std::string("Zenith ") + kAdjectives[r.between(0, 9)] + " " +
                                        kNouns[categoryIndex][r.between(0, 3)];
        insertItem.run({item.id, numbered("ZR", n + 1, 6), description, brandNames[r.between(0, 14)],
                        item.categoryId, distributors[r.between(0, 4)], r.pick(otherVendors), item.cost,
                        item.price, r.between(5, 40), item.expiring, r.chance(90) ? 1 : 0});
        otherItems.push_back(item);
    }
    // Listed at its first shop before its first delivery: out of stock across the company.
    const int awaited = first + 30 * scale;
    // Its id and code follow the loop's: at scale 1, first is 151, the loop writes 151 to 180, and
    // this item is 181 with code ZR000031. It is not added to otherItems, its only listing is the
    // shop row below at otherShops[0], and it is written with HasExpiry 0 and Active 1.
    insertItem.run({awaited, numbered("ZR", 30 * scale + 1, 6), "Zenith Awaited Espresso Beans",
                    brandNames[2], categories[2], distributors[0], otherVendors[0], 1200.0, 1650.0, 10, 0,
                    1});
    // The selling price and reorder level repeat the 1650 and 10 of the item row.
    db.insert(
        "INSERT INTO aShopItemDetail (ShopID, ItemID, SellingPrice, DiscountPercent, ReorderLevel) "
        "VALUES (?, ?, 1650, 0, 10)",
        {otherShops[0].id, awaited});
}

}  // namespace hq::demo
