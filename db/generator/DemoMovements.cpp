// The years of stock movements up to the package date, simulated item by item so that no batch is issued
// beyond what arrived, except the few sales booked ahead of stock that the negative-stock reports exist for.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "db/generator/DemoBuilder.h"
#include "platform/Date.h"

namespace hq::demo {
namespace {

using hq::db::Value;

// One batch at one location: the shipment it came from, its unit cost and the quantity on hand,
// which goes negative when a sale is booked ahead of stock.
struct Lot {
    int shipment;
    double cost;
    double qty;
};

// One serial unit of a serialized item. An issued unit keeps the location it left from, issueDay
// indexes the day list, and a customer of 0 is written as null.
struct Serial {
    std::string number;
    int shipment;
    int location;  // index into the item's location list
    bool issued = false;
    int issueDay = 0;
    int customer = 0;
};

// Rounds to two decimals, e.g. 3.14159 becomes 314.159, rounds to 314 and returns 3.14.
double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

// What one company's items move between: its locations, parties, opening shipment and landed-cost runs,
// drawn with the company's own generator.
struct CompanyScope {
    int company;
    const std::vector<DemoLocation>& godowns;
    const std::vector<DemoLocation>& shops;
    const std::vector<int>& vendors;
    const std::vector<int>& customers;
    // Id of the company's opening aShipment row; every item's opening lots of this company share
    // it.
    int openingShipment;
    // Added to the month number to get a landed-cost run id (base + 1 + day / 31), so the two
    // companies' runs do not share ids.
    int costingBase;
    // One generator for all of the company's items, so the order in which items run decides every
    // value drawn.
    DemoRandom& random;
};

// Plays one item through the whole period. It keeps a FIFO list of lots per chosen location and
// the item's serials, and it writes each movement as it happens. Serial rows are written only at
// the end, in their final state.
class ItemSimulation {
  public:
    ItemSimulation(DemoBuilder& b, const CompanyScope& scope, const DemoItem& item)
        : b_(b), s_(scope), item_(item) {}

    // Prepared inserts, built once and reused for every item of both companies; the aggregate in
    // writeMovements must list them in this field order.
    struct Statements {
        Statement movement, shipment, shipmentItem, serial, costing, shopItem, godownItem;
    };

    // docCounter is shared by all items, so document numbers never repeat within a run.
    void run(Statements& st, const std::vector<std::string>& days, int& docCounter);

  private:
    // Picks a home godown that stocks the item's category, falling back to the first godown, which
    // must exist. It then draws 1 to 3 shops of that category; a repeated draw is skipped, so
    // fewer shops may result. It sizes stock_ to match and returns the location count.
    int chooseLocations();
    void move(Statements& st, const std::vector<std::string>& days, int day, const char* type, int loc,
              const Lot& lot, double qtyIn, double qtyOut, double price, int customer, int vendor,
              const std::string& doc);
    // Lots are appended in the order they first reach a location, so this gives the oldest batch
    // with positive stock, or null.
    Lot* firstLotWithStock(int loc) {
        for (auto& lot : stock_[loc])
            if (lot.qty > 0) return &lot;
        return nullptr;
    }
    // Returns the location's lot of that shipment. If there is none, it appends an empty lot at
    // the given cost; an existing lot keeps its own cost. Appending invalidates earlier references
    // into the same location's list.
    Lot& lotAt(int loc, int shipment, double cost) {
        for (auto& lot : stock_[loc])
            if (lot.shipment == shipment) return lot;
        stock_[loc].push_back({shipment, cost, 0});
        return stock_[loc].back();
    }
    // Numbers continue the item's running count: item 42 with 3 serials already gets SN42-4 next.
    void addSerials(int loc, int shipment, int count);
    // Takes up to count unissued serials of that shipment at from, in creation order. An issue
    // marks them issued with day and customer; otherwise they move to to. If fewer match, fewer
    // are touched.
    void moveSerials(int from, int to, int shipment, int count, bool issue, int day, int customer);

    DemoBuilder& b_;
    const CompanyScope& s_;
    const DemoItem& item_;
    std::vector<const DemoLocation*> locations_;  // [0] is the home godown, then the shops
    // Indexed like locations_; each list holds lots in order of first arrival.
    std::vector<std::vector<Lot>> stock_;
    std::vector<Serial> serials_;
};

int ItemSimulation::chooseLocations() {
    auto carries = [&](const DemoLocation& l) {
        return std::find(l.categories.begin(), l.categories.end(), item_.categoryId) != l.categories.end();
    };
    std::vector<const DemoLocation*> homes;
    for (const auto& g : s_.godowns)
        if (carries(g)) homes.push_back(&g);
    // pick returns a reference into homes, whose elements are pointers into s_.godowns, so the
    // stored address stays valid.
    locations_.push_back(homes.empty() ? &s_.godowns[0] : s_.random.pick(homes));
    std::vector<const DemoLocation*> shops;
    for (const auto& s : s_.shops)
        if (carries(s)) shops.push_back(&s);
    // Drawing the same shop twice leaves the item with fewer shops than wanted.
    const int wanted = s_.random.between(1, 3);
    for (int i = 0; i < wanted && !shops.empty(); ++i) {
        const auto* s = s_.random.pick(shops);
        if (std::find(locations_.begin(), locations_.end(), s) == locations_.end()) locations_.push_back(s);
    }
    stock_.assign(locations_.size(), {});
    return static_cast<int>(locations_.size());
}

// Writes one aStockMovement row. The location id goes into GodownID or ShopID by its kind, with
// the other left null, and the bin goes into LocationID. A vendor or customer of 0 becomes null.
void ItemSimulation::move(Statements& st, const std::vector<std::string>& days, int day, const char* type,
                          int loc, const Lot& lot, double qtyIn, double qtyOut, double price, int customer,
                          int vendor, const std::string& doc) {
    const DemoLocation& l = *locations_[loc];
    // The bin is fixed per item: item 17 at a location with 3 bins always uses bins[2]. The
    // location's bin list must not be empty.
    const int bin = l.bins[static_cast<std::size_t>(item_.id) % l.bins.size()];
    st.movement.run({s_.company, days[day], type, l.godown ? Value(l.id) : Value(),
                     l.godown ? Value() : Value(l.id), bin, item_.id, lot.shipment, qtyIn, qtyOut, lot.cost,
                     price, vendor ? Value(vendor) : Value(), customer ? Value(customer) : Value(), doc});
}

void ItemSimulation::addSerials(int loc, int shipment, int count) {
    for (int i = 0; i < count; ++i)
        serials_.push_back(
            {"SN" + std::to_string(item_.id) + "-" + std::to_string(serials_.size() + 1), shipment, loc});
}

void ItemSimulation::moveSerials(int from, int to, int shipment, int count, bool issue, int day,
                                 int customer) {
    for (auto& s : serials_) {
        if (count == 0) break;
        if (s.issued || s.location != from || s.shipment != shipment) continue;
        if (issue) {
            s.issued = true, s.issueDay = day, s.customer = customer;
        } else {
            s.location = to;
        }
        --count;
    }
}

void ItemSimulation::run(Statements& st, const std::vector<std::string>& days, int& docCounter) {
    auto& r = s_.random;
    const int locationCount = chooseLocations();
    // Home godown detail: the item's price and a reorder level of 5 to 30.
    st.godownItem.run({locations_[0]->id, item_.id, item_.price, r.between(5, 30)});
    for (int loc = 1; loc < locationCount; ++loc)
        st.shopItem.run({locations_[loc]->id, item_.id, item_.price, r.chance(40) ? r.between(1, 4) * 5 : 0,
                         r.between(2, 10)});
    // The counter is raised before use, so the first document of a run is prefix + 1.
    auto doc = [&](const char* prefix) { return std::string(prefix) + std::to_string(++docCounter); };
    auto expiryFrom = [&](int day) {
        // Expiry is counted from the first day: a receipt on day 10 expires 100 to 610 days after
        // it. Non-expiring items draw nothing here.
        return item_.expiring ? Value(hq::Date::fromIso(days[0])->addDays(day + r.between(90, 600)).toIso())
                              : Value();
    };

    // Opening stock: shipment 1 of the company, at the home godown and in the shops.
    double openingQty = 0;
    for (int loc = 0; loc < locationCount; ++loc) {
        // The home godown always gets opening stock (at least 3 serials or 20 units). A shop may
        // draw 0 and then gets no opening lot.
        const int qty =
            item_.serialized ? r.between(loc == 0 ? 3 : 0, 12) : r.between(loc == 0 ? 20 : 0, 200);
        if (qty == 0) continue;
        Lot& lot = lotAt(loc, s_.openingShipment, item_.cost);
        lot.qty += qty;
        openingQty += qty;
        move(st, days, 0, "OPN", loc, lot, qty, 0, 0, 0, 0, "OPENING");
        if (item_.serialized) addSerials(loc, lot.shipment, qty);
    }
    // One shipment line and one costing line carry the total over all locations, filed under
    // costing id 0 with old and new cost equal.
    st.shipmentItem.run({s_.openingShipment, item_.id, openingQty, item_.cost, expiryFrom(0)});
    st.costing.run({0, item_.id, s_.openingShipment, openingQty, item_.cost, item_.cost});

    const int dayCount = static_cast<int>(days.size());
    // Days advance by 1 to 8. The roll picks the event: 1-8 receipt, 9-30 transfer, 31-85 sale,
    // 86-88 return, 89-93 adjustment, 94-100 issue. A roll whose branch does not apply falls to
    // later branches. For a non-serialized item with only a godown, a roll of 20 becomes an
    // adjustment; for a serialized one it does nothing.
    for (int day = r.between(1, 8); day < dayCount; day += r.between(1, 8)) {
        const int event = r.between(1, 100);
        if (event <= 8) {  // receipt from a vendor: a new shipment and batch at the home godown
            const int vendor = r.pick(s_.vendors);
            const double invoiceCost = cents(item_.cost * r.money(0.92, 1.05));
            // Invoice cost is 92% to 105% of the item cost, and landed cost is 0% to 6% above
            // invoice, each rounded to cents.
            const double landedCost = cents(invoiceCost * r.money(1.0, 1.06));
            const int qty = item_.serialized ? r.between(2, 10) : r.between(20, 150);
            st.shipment.run({s_.company, locations_[0]->departmentId, days[day], vendor, doc("GRN/")});
            // Read right after the shipment insert, before any other statement changes the last
            // id.
            const int shipment = static_cast<int>(b_.db.lastInsertId());
            st.shipmentItem.run({shipment, item_.id, qty, landedCost, expiryFrom(day)});
            // Day 45 gives run 2, which is dated day 61: each receipt is costed in the first
            // monthly run on or after its day.
            st.costing.run({s_.costingBase + 1 + day / 31, item_.id, shipment, qty, invoiceCost, landedCost});
            Lot& lot = lotAt(0, shipment, landedCost);
            lot.qty += qty;
            // doc() on the shipment already raised the counter, so this row repeats the GRN number
            // on the bill.
            move(st, days, day, "RCV", 0, lot, qty, 0, 0, 0, vendor, "GRN/" + std::to_string(docCounter));
            if (item_.serialized) addSerials(0, shipment, qty);
        } else if (event <= 30 && locationCount > 1) {  // transfer from the godown to a shop
            // Transfers draw from the oldest godown lot with stock. The shop lot keeps that
            // shipment and cost, and the amount moved is capped at the lot's stock.
            Lot* from = firstLotWithStock(0);
            if (!from) continue;
            const int shop = r.between(1, locationCount - 1);
            const double qty =
                std::min<double>(from->qty, item_.serialized ? r.between(1, 3) : r.between(1, 20));
            from->qty -= qty;
            // from points into the godown's list and this appends only to the shop's list, so from
            // stays valid.
            Lot& to = lotAt(shop, from->shipment, from->cost);
            to.qty += qty;
            // Both legs share one document number.
            const std::string d = doc("TRF/");
            move(st, days, day, "TOU", 0, *from, 0, qty, 0, 0, 0, d);
            move(st, days, day, "TIN", shop, to, qty, 0, 0, 0, 0, d);
            if (item_.serialized) moveSerials(0, shop, from->shipment, static_cast<int>(qty), false, day, 0);
        } else if (event <= 85 && locationCount > 1) {  // sale in a shop
            const int shop = r.between(1, locationCount - 1);
            const int customer = r.pick(s_.customers);
            Lot* lot = firstLotWithStock(shop);
            // With stock, the sale is capped at the oldest lot's quantity. With none, a
            // non-serialized item with some lot at the shop has a 40% chance to sell from its
            // newest lot anyway; otherwise the day passes.
            double qty = item_.serialized ? 1 : r.between(1, 4);
            if (lot) {
                qty = std::min(qty, lot->qty);
            } else if (!item_.serialized && !stock_[shop].empty() && r.chance(40)) {
                lot = &stock_[shop].back();  // booked ahead of the stock: the batch goes negative
            } else {
                continue;
            }
            // A negative lot is skipped by firstLotWithStock, so it stays negative until a
            // transfer of the same shipment tops it up.
            lot->qty -= qty;
            move(st, days, day, "SAL", shop, *lot, 0, qty, item_.price, customer, 0, doc("INV/"));
            // The serial stays at the shop and is marked issued; to is not used when issuing.
            if (item_.serialized) moveSerials(shop, shop, lot->shipment, 1, true, day, customer);
        } else if (event <= 88 && locationCount > 1 && !item_.serialized) {  // customer return
            const int shop = r.between(1, locationCount - 1);
            if (stock_[shop].empty()) continue;
            // A return adds one unit to the shop's oldest lot, whatever it holds.
            Lot& lot = stock_[shop].front();
            lot.qty += 1;
            move(st, days, day, "RET", shop, lot, 1, 0, item_.price, r.pick(s_.customers), 0, doc("CRN/"));
        } else if (event <= 93 && !item_.serialized) {  // stock-taking adjustment
            const int loc = r.between(0, locationCount - 1);
            if (stock_[loc].empty()) continue;
            Lot& lot = stock_[loc].front();
            const int qty = r.between(1, 3);
            const bool gain = r.chance(40);
            // A loss larger than the oldest lot's quantity is skipped, so adjustments alone never
            // drive a lot below zero.
            if (!gain && lot.qty < qty) continue;
            lot.qty += gain ? qty : -qty;
            move(st, days, day, "ADJ", loc, lot, gain ? qty : 0, gain ? 0 : qty, 0, 0, 0, doc("ADJ/"));
        } else if (event > 93) {  // issue from the godown for internal use
            Lot* lot = firstLotWithStock(0);
            if (!lot) continue;
            const double qty = std::min<double>(lot->qty, item_.serialized ? 1 : r.between(1, 5));
            lot->qty -= qty;
            move(st, days, day, "ISS", 0, *lot, 0, qty, 0, 0, 0, doc("ISS/"));
            if (item_.serialized) moveSerials(0, 0, lot->shipment, static_cast<int>(qty), true, day, 0);
        }
    }

    // A few shops end the period having sold more than they received (stock awaiting a transfer).
    if (!item_.serialized && locationCount > 1 && r.chance(6)) {
        const int shop = r.between(1, locationCount - 1);
        if (!stock_[shop].empty()) {
            double held = 0;
            for (const auto& lot : stock_[shop]) held += lot.qty;
            Lot& lot = stock_[shop].back();
            // Sells everything the shop holds plus 1 to 3 more on the last day: 5 held and a draw
            // of 2 sells 7 from the newest lot, leaving the shop at -2.
            const double qty = std::max(0.0, held) + r.between(1, 3);
            lot.qty -= qty;
            move(st, days, dayCount - 1, "SAL", shop, lot, 0, qty, item_.price, r.pick(s_.customers), 0,
                 doc("INV/"));
        }
    }

    for (const auto& s : serials_) {
        const DemoLocation& l = *locations_[s.location];
        st.serial.run({item_.id, s.number, s.shipment, l.godown ? Value(l.id) : Value(),
                       l.godown ? Value() : Value(l.id), s.issued ? "I" : "S",
                       s.issued ? Value(days[s.issueDay]) : Value(),
                       s.customer ? Value(s.customer) : Value()});
    }
}

}  // namespace

// The period ends on the package date, so it starts the given number of years before the day after
// it.
std::string DemoBuilder::firstDay() const {
    return hq::Date::fromIso(kDayAfterPackageDate)->addYears(-years).toIso();
}

void DemoBuilder::writeMovements() {
    // Two years (the default): 2022-04-01 .. 2024-03-31, 731 days.
    std::vector<std::string> days;
    const hq::Date first = *hq::Date::fromIso(firstDay());
    // The day after the package date is excluded, so days ends on the package date.
    const int kDays = static_cast<int>(hq::Date::fromIso(kDayAfterPackageDate)->serial() - first.serial());
    for (int d = 0; d < kDays; ++d) days.push_back(first.addDays(d).toIso());

    openingShipment = static_cast<int>(db.insert(
        "INSERT INTO aShipment (CompanyID, ShipmentDate, BillNo) VALUES (1, ?, 'OPENING')", {days[0]}));
    // Costing run 0 belongs to the opening shipment; each item's opening costing line refers to
    // it.
    db.insert(
        "INSERT INTO LOaCostingHeader (chCostingID, chCompanyID, chCostingDate, chShipmentID) "
        "VALUES (0, 1, ?, ?)",
        {days[0], openingShipment});
    // kDays / 31 + 1 runs cover every day: with 100 days there are 4 runs, and day 99 maps to run
    // 99 / 31 + 1 = 4, dated min(99, 123) = 99.
    for (int month = 1; month <= kDays / 31 + 1; ++month) {
        const std::string date = days[std::min(kDays - 1, month * 31 - 1)];
        db.insert("INSERT INTO LOaCostingHeader (chCostingID, chCompanyID, chCostingDate) VALUES (?, 1, ?)",
                  {month, date});
        // Each monthly run gets four account amounts, 100 to 5000 scaled by the demo scale, using
        // accounts[2] to accounts[5].
        for (int a = 2; a <= 5; ++a)
            db.insert(
                "INSERT INTO LOaCostingAccountDetails (cadCostingID, cadCompanyID, cadAccountID, cadAmount) "
                "VALUES (?, 1, ?, ?)",
                {month, accounts[a], cents(random.money(100, 5000) * scale)});
    }

    ItemSimulation::Statements st{
        db.prepare("INSERT INTO aStockMovement (CompanyID, MovementDate, MovementType, GodownID, ShopID, "
                   "LocationID, "
                   "ItemID, ShipmentID, QtyIn, QtyOut, UnitCost, UnitPrice, VendorID, CustomerID, DocNo) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        db.prepare("INSERT INTO aShipment (CompanyID, DepartmentID, ShipmentDate, VendorID, BillNo) "
                   "VALUES (?, ?, ?, ?, ?)"),
        db.prepare("INSERT INTO aShipmentItem (ShipmentID, ItemID, Quantity, UnitCost, ExpiryDate) "
                   "VALUES (?, ?, ?, ?, ?)"),
        db.prepare(
            "INSERT INTO aItemSerialNo (ItemID, SerialNo, ShipmentID, GodownID, ShopID, Status, IssueDate, "
            "CustomerID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        db.prepare(
            "INSERT INTO LOaCostingDetail (cdCostingID, cdItemID, cdShipmentID, cdQuantity, cdOldCost, "
            "cdNewCost) VALUES (?, ?, ?, ?, ?, ?)"),
        db.prepare(
            "INSERT INTO aShopItemDetail (ShopID, ItemID, SellingPrice, DiscountPercent, ReorderLevel) "
            "VALUES (?, ?, ?, ?, ?)"),
        db.prepare(
            "INSERT INTO aGodownDetail (GodownID, ItemID, SellingPrice, ReorderLevel) VALUES (?, ?, ?, ?)"),
    };
    // Shared by both companies, so document numbers stay unique over the whole demo.
    int docCounter = 0;
    const CompanyScope own{kCompany, godowns, shops, vendors, customers, openingShipment, 0, random};
    // Items run one after another on one generator, so reordering items changes every later value.
    for (const auto& item : items) ItemSimulation(*this, own, item).run(st, days, docCounter);

    // Differences found at the last stock taking, still to be booked.
    auto difference = db.prepare(
        "INSERT INTO MEDifferenceInStock (dsDate, dsItemID, dsShopID, dsGodownID, dsToAdd, "
        "dsToDeduct) VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto& item : items) {
        // About 4% of items get a pending difference dated ten days before the end, at a random
        // shop or godown, adding or deducting 1 to 5.
        if (!random.chance(4)) continue;
        const bool atShop = random.chance(50);
        const bool add = random.chance(50);
        difference.run({days[kDays - 10], item.id, atShop ? Value(random.pick(shops).id) : Value(),
                        atShop ? Value() : Value(random.pick(godowns).id), add ? random.between(1, 5) : 0,
                        add ? 0 : random.between(1, 5)});
    }

    // The second company: its own opening shipment and monthly landed-cost runs, then its items' years.
    otherOpeningShipment = static_cast<int>(db.insert(
        "INSERT INTO aShipment (CompanyID, ShipmentDate, BillNo) VALUES (2, ?, 'OPENING')", {days[0]}));
    // The second company gets monthly runs offset by kOtherCostingBase, with no run 0 and no
    // account amounts.
    for (int month = 1; month <= kDays / 31 + 1; ++month)
        db.insert("INSERT INTO LOaCostingHeader (chCostingID, chCompanyID, chCostingDate) VALUES (?, 2, ?)",
                  {kOtherCostingBase + month, days[std::min(kDays - 1, month * 31 - 1)]});
    // Its own lists and generator keep its draws from shifting the first company's data.
    const CompanyScope second{kOtherCompany,  otherGodowns,         otherShops,        otherVendors,
                              otherCustomers, otherOpeningShipment, kOtherCostingBase, otherRandom};
    for (const auto& item : otherItems) ItemSimulation(*this, second, item).run(st, days, docCounter);
}

}  // namespace hq::demo
