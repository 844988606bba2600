/*
 * Covers the currency rate cache and the lookups that fill it. The cache is text made of an id
 * list and a rate list, each entry ending in ":", with "-" between the two lists. rateText writes
 * rates so they read back exactly, and conversionFactor divides the cached rates. The Currencies
 * fixture builds a company whose parties each use a known currency. rateCacheAdd,
 * primeCurrencyCache, currencyIdByKind and currencySymbol are then checked per party kind against
 * that data.
 */
#include <string>
#include <vector>

#include "ScopeFixture.h"
#include "scope/CurrencyConversion.h"
#include "scope/RateCache.h"
#include "state/HqError.h"

namespace hq::test {
namespace {

TEST(RateCache, RatesReadBackToTheSameValue) {
    // Each rate must read back bit-for-bit through parse. This includes values that need seventeen
    // significant digits and 2.5e22, which must be written without an exponent or minus sign.
    for (double rate : {0.1, 1.0 / 3.0, 3.75, 1.0, 0.0, 1e-7, 2.5e22, 123456.789, 0.30000000000000004}) {
        const std::string text = scope::rateText(rate);
        EXPECT_EQ(text.find_first_of("eE-"), std::string::npos) << text;
        // "-" separates the two lists, so a minus or an exponent in the rate text would corrupt
        // the cache.
        const auto cache = scope::RateCache::parse("7:-" + text + ":");
        EXPECT_EQ(cache.rateOf(7), rate) << text;
    }
    // Short values stay in their shortest form.
    EXPECT_EQ(scope::rateText(0.1), "0.1");
    EXPECT_EQ(scope::rateText(3.75), "3.75");
}

TEST(RateCache, ParsesAndSerialisesTheTwoLists) {
    const auto cache = scope::RateCache::parse("1:3:-1:3.75:");
    EXPECT_EQ(cache.ids, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(cache.rates, (std::vector<std::string>{"1", "3.75"}));
    EXPECT_EQ(cache.serialise(), "1:3:-1:3.75:");
    EXPECT_EQ(cache.rateOf(3), 3.75);
    // An id that is not cached gives a rate of 0.0.
    EXPECT_EQ(cache.rateOf(2), 0.0);
    EXPECT_TRUE(scope::RateCache::parse("  ").ids.empty());
    // With two ids but only one rate, just the complete pair is kept.
    EXPECT_EQ(scope::RateCache::parse("1:2:-1:").ids.size(), 1u);  // damaged text: pairs only
}

// The factor is the rate of b divided by the rate of a: 1→2 gives 3.75/1 and 2→1 gives 1/3.75. The
// factor is 1 when the currencies are the same, when either is missing or has rate 0, and when the
// cache is empty.
TEST(ConversionFactor, DividesTheRatesOrIsOne) {
    BasHQReports state;
    state.strCurrencyCache = "1:2:3:-1:3.75:0:";
    struct Case {
        std::int16_t a, b;
        double factor;
    };
    const Case cases[] = {
        {1, 2, 3.75}, {2, 1, 1 / 3.75}, {2, 2, 1.0}, {1, 9, 1.0},  // not cached
        {9, 2, 1.0},                                               // not cached
        {3, 2, 1.0},                                               // cached with rate 0
        {2, 3, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(scope::conversionFactor(c.a, c.b, state), c.factor) << c.a << " -> " << c.b;
    state.strCurrencyCache.clear();
    EXPECT_EQ(scope::conversionFactor(1, 2, state), 1.0);
}

// Company "Main" with its own currency 1 (rate 1, also the cash group), a dollar (2, rate 3.75), a euro
// (3, rate 0.1) and a pound (4) without an exchange rate; one party of each kind.
class Currencies : public ScopeFixture {
  protected:
    Currencies() {
        company = suite.addCompany("Main", "Rs");
        dollar = suite.addCurrency(company, "Dollar", "$", 3.75);
        euro = suite.addCurrency(company, "Euro", "EUR", 0.1);
        pound = 4;
        // The pound is inserted directly with no exchange rate, so rate lookups for it find
        // nothing.
        suite.exec("INSERT INTO aCurrencyMaster (CurrencyID, CompanyID, CurrencyName, Symbol) VALUES (4, " +
                   std::to_string(company) + ", 'Pound', 'GBP')");
        department = suite.addDepartment(company, "North", 0, dollar);
        vendor = suite.addVendor(company, "Supplier", euro);
        customer = suite.addCustomer(company, "Buyer", dollar);
        account = suite.addAccount(company, "Sales", euro);
        inventory = suite.addAccount(company, "Stock", dollar);
        poundVendor = suite.addVendor(company, "Pound supplier", pound);
        suite.setPackageSettings(company, "2024-03-31", false, "", inventory);
        login(company, suite.addUserGroup("g"));
    }
    int company = 0, dollar = 0, euro = 0, pound = 0;
    int department = 0, vendor = 0, customer = 0, account = 0, inventory = 0, poundVendor = 0;
};

// Kind letters are matched in either case. Each case starts from an empty cache, and the call both
// returns and stores the text with the party's single currency.
TEST_F(Currencies, EveryKindAddsItsPartysCurrencyInAnyCase) {
    struct Case {
        const char* kind;
        int id;
        const char* cache;
    };
    const std::vector<Case> cases = {
        {"V", vendor, "3:-0.1:"},  {"c", customer, "2:-3.75:"}, {"d", department, "2:-3.75:"},
        {"A", account, "3:-0.1:"}, {"z", company, "1:-1:"},     {"b", 0, "1:-1:"},
        {"i", 0, "2:-3.75:"},
    };
    for (const auto& c : cases) {
        std::string cache;
        EXPECT_EQ(scope::rateCacheAdd(cache, c.kind, c.id, state), c.cache) << c.kind;
        EXPECT_EQ(cache, c.cache) << c.kind;
    }
}

TEST_F(Currencies, CachedOrRatelessCurrenciesLeaveTheTextAsItWas) {
    std::string cache = "2:-3.75:";
    EXPECT_EQ(scope::rateCacheAdd(cache, "C", customer, state), "2:-3.75:");     // already cached
    EXPECT_EQ(scope::rateCacheAdd(cache, "V", poundVendor, state), "2:-3.75:");  // no exchange rate
    EXPECT_EQ(scope::rateCacheAdd(cache, "V", 9999, state), "2:-3.75:");         // no such vendor
    // A currency not yet cached is appended to the end of both lists.
    EXPECT_EQ(scope::rateCacheAdd(cache, "v", vendor, state), "2:3:-3.75:0.1:");
    EXPECT_EQ(cache, "2:3:-3.75:0.1:");
    // An unknown kind letter throws rather than leaving the cache unchanged.
    EXPECT_THROW(scope::rateCacheAdd(cache, "X", 1, state), HqError);
}

TEST_F(Currencies, PrimingReadsCashGroupCompanyAndInventoryAfresh) {
    // The stale rate is replaced. Priming rebuilds the cache from currency 1 and the inventory
    // account's dollar.
    state.strCurrencyCache = "2:-99:";  // an earlier login's rate
    scope::primeCurrencyCache(state);
    EXPECT_EQ(state.strCurrencyCache, "1:2:-1:3.75:");
}

TEST_F(Currencies, SharedCurrencyGivesAOneCurrencyCache) {
    const int home = suite.addDepartment(company, "Home", 0, 1);  // the company's own currency
    state.intDepartmentID = static_cast<std::int16_t>(home);
    suite.exec("UPDATE aPackageSettings SET InventoryID = " +
               std::to_string(suite.addAccount(company, "S", 1)));
    scope::primeCurrencyCache(state);
    // The department shares currency 1 with the company and inventory, so adding it again leaves a
    // single entry.
    scope::rateCacheAdd(state.strCurrencyCache, "D", home, state);
    EXPECT_EQ(state.strCurrencyCache, "1:-1:");
}

TEST_F(Currencies, CurrencyIdsAndSymbolsByKind) {
    EXPECT_EQ(scope::currencyIdByKind("Z", 0, state), 1);
    EXPECT_EQ(scope::currencyIdByKind("D", department, state), dollar);
    EXPECT_EQ(scope::currencyIdByKind("v", vendor, state), euro);
    EXPECT_EQ(scope::currencyIdByKind("A", account, state), euro);
    EXPECT_EQ(scope::currencyIdByKind("I", 0, state), dollar);
    EXPECT_EQ(scope::currencyIdByKind("V", 9999, state), 0);
    // currencyIdByKind does not accept "C" and throws, even though rateCacheAdd accepts customers.
    EXPECT_THROW(scope::currencyIdByKind("C", customer, state), HqError);

    struct Case {
        std::int16_t kind;
        int id;
        const char* symbol;
    };
    // Symbols use numeric kinds 1 to 6. A vendor that does not exist gives an empty symbol, while
    // kind 7 throws.
    const std::vector<Case> cases = {
        {1, company, "Rs"}, {2, department, "$"}, {3, vendor, "EUR"}, {4, account, "EUR"},
        {5, customer, "$"}, {6, 0, "$"},          {3, 9999, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(scope::currencySymbol(c.kind, c.id, state), c.symbol) << c.kind;
    EXPECT_THROW(scope::currencySymbol(7, 0, state), HqError);
}

}  // namespace
}  // namespace hq::test
