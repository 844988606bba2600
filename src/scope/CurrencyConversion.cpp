/*
 * Reads party currencies and exchange rates from the company's tables and keeps selling rates in a
 * serialised cache in the module state. Each public routine maps a one-letter kind, or a number
 * for symbols, to an SQL text. An empty text from that mapping means an unknown kind and raises an
 * HqError. primeCurrencyCache clears the cache and adds three rates, and conversionFactor reads
 * only the cache, so it finds rates only after priming or rateCacheAdd has run.
 */
#include "scope/CurrencyConversion.h"

#include <cctype>

#include "platform/db/Connection.h"
#include "scope/IdList.h"
#include "scope/RateCache.h"
#include "scope/ScopeAccess.h"
#include "state/HqError.h"

namespace hq::scope {
namespace {

// The error number carried by every unknown-kind HqError raised here.
constexpr long kErrInvalidCall = 5;

// Only a one-character kind is recognised, in either case. Example: "v" gives 'V', while "VV" or
// an empty kind gives '\0', which each switch below turns into an empty query.
char kindCode(std::string_view kind) {
    return kind.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0]))) : '\0';
}

// The message names the public routine, so the error shows which entry point received the kind.
[[noreturn]] void unknownKind(std::string_view routine, std::string_view kind) {
    throw HqError(kErrInvalidCall, "hq.scope",
                  std::string(routine) + ": unknown currency kind \"" + std::string(kind) + "\".");
}

// Ties the party's company to the rate row's company; each case then ties the party's currency to
// the rate's currency.
const std::string kRateJoin = "Where a.CompanyID = b.CompanyID And ";

// Each case joins a party table to ExchangeRateDetail and selects the currency as CurID along with
// its SellingRate. For 'Z' the id is the company itself, while 'B' and 'I' ignore the id and use
// the login company.
std::string rateQuery(char kind, const std::string& id, const std::string& company, BasHQReports& state) {
    switch (kind) {
        case 'V':
            return "select a.currencyid CurID,SellingRate from avendormaster a, ExchangeRateDetail b " +
                   kRateJoin + "a.currencyid = b.CurrencyID " + "and a.vendorID=" + id +
                   " and a.companyid=" + company;
        case 'C':
            return "select a.currencyid CurID,SellingRate from acustomermaster a, ExchangeRateDetail b " +
                   kRateJoin + "a.currencyid = b.CurrencyID " + "and a.customerID=" + id +
                   " and a.companyid=" + company;
        case 'D':
            return "select depcurrencyid CurID,SellingRate from aDepartmentMaster a, ExchangeRateDetail b " +
                   kRateJoin + "a.depcurrencyid = b.CurrencyID " + "and a.DepartmentID=" + id +
                   " and a.companyid=" + company;
        case 'A':
            return "select a.currencyid CurID,SellingRate from aaccountmaster a, ExchangeRateDetail b " +
                   kRateJoin + "a.currencyid = b.CurrencyID " + "and a.accountID=" + id +
                   " and a.companyid=" + company;
        case 'Z':
            return "select a.CurrencyID CurID,SellingRate from acompanymaster a, ExchangeRateDetail b " +
                   std::string(" Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID ") +
                   " and a.Companyid=" + id;
        case 'B':
            return "select a.CashGroupID CurID,SellingRate from aSettings a, ExchangeRateDetail b " +
                   std::string(" Where a.CompanyID = b.CompanyID And a.CashGroupID = b.CurrencyID ") +
                   " and a.companyid=" + company;
        // The inventory account's currency id is fetched by a separate query before this rate
        // query is built.
        case 'I':
            return "select b.CurrencyID CurID,SellingRate from ExchangeRateDetail b " +
                   std::string(" Where b.companyid=") + company +
                   " and b.CurrencyID=" + std::to_string(currencyIdByKind("I", 0, state));
        default:
            return {};
    }
}

// This switch has no cases for customers or cash groups, so currencyIdByKind rejects "C" and "B",
// which rateCacheAdd accepts.
std::string currencyIdQuery(char kind, const std::string& id, const std::string& company) {
    switch (kind) {
        case 'Z':
            return "select CurrencyID curID from acompanyMaster where companyID=" + company;
        case 'D':
            return "select depcurrencyid curID from adepartmentMaster where DepartmentID=" + id +
                   " and CompanyID=" + company;
        case 'V':
            return "select CurrencyID curID from avendorMaster where companyid=" + company +
                   " and vendorID=" + id;
        case 'A':
            return "select currencyid CurID from aaccountmaster b " + std::string(" Where accountid=") + id +
                   " and  b.CompanyId =" + company;
        case 'I':
            return "select b.currencyid CurID from apackagesettings a, aaccountmaster b " +
                   std::string(" Where b.accountid=a.inventoryid and a.companyid = b.companyid and ") +
                   " b.CompanyId =" + company;
        default:
            return {};
    }
}

// Kind 1 uses the id as the company for both tables. Kind 6 reads the inventory account named in
// the package settings and ignores the id.
std::string symbolQuery(std::int16_t kind, const std::string& id, const std::string& company) {
    switch (kind) {
        case 1:
            return "SELECT cm.Symbol CurrencySymbol  FROM aCompanyMaster c, aCurrencyMaster cm "
                   " WHERE c.CurrencyId = cm.CurrencyId AND c.CompanyId = " +
                   id + " AND cm.CompanyId = " + id;
        case 2:
            return "SELECT cm.Symbol CurrencySymbol  FROM aDepartmentMaster d, aCurrencyMaster cm "
                   " WHERE d.DepCurrencyId = cm.CurrencyId AND d.CompanyId = cm.CompanyId AND DepartmentId "
                   "= " +
                   id + " AND d.CompanyId = " + company;
        case 3:
            return "SELECT cm.Symbol CurrencySymbol FROM aVendorMaster v, aCurrencyMaster cm"
                   " WHERE v.CurrencyId = cm.CurrencyId AND v.CompanyId = cm.CompanyId AND v.CompanyId = " +
                   company + " AND v.VendorId = " + id;
        case 4:
            return "SELECT cm.Symbol CurrencySymbol FROM aAccountMaster a, aCurrencyMaster cm "
                   " WHERE a.CurrencyId = cm.CurrencyId AND a.CompanyId = cm.CompanyId AND a.CompanyId = " +
                   company + " AND a.accountId = " + id;
        case 5:
            return "SELECT cm.Symbol CurrencySymbol FROM aCustomerMaster c, aCurrencyMaster cm "
                   " WHERE c.CurrencyId = cm.CurrencyId AND c.CompanyId = cm.CompanyId AND c.CompanyId = " +
                   company + " AND c.CustomerId = " + id;
        case 6:
            return "SELECT cm.Symbol CurrencySymbol FROM aAccountMaster a, aPackageSettings b,  "
                   "aCurrencyMaster cm "
                   " WHERE AccountId = InventoryId  AND a.CompanyId = b.CompanyId "
                   " AND a.CurrencyId = cm.CurrencyId AND a.CompanyId = cm.CompanyId AND a.CompanyId = " +
                   company;
        default:
            return {};
    }
}

// The first row's field, Null when the query returns no row.
db::Value firstField(BasHQReports& state, const std::string& query, std::string_view field) {
    auto rs = connection(state).execute(query);
    if (rs->eof()) return {};
    return rs->field(field);
}

}  // namespace

// Only the first row is used. Example: a cache holding currencies 1 and 3 comes back unchanged for
// a vendor in currency 3, while a vendor in currency 5 with rate 2.5 adds id 5 with its rate text.
std::string rateCacheAdd(std::string& cache, std::string_view kind, std::int32_t id, BasHQReports& state) {
    const std::string query =
        rateQuery(kindCode(kind), std::to_string(id), std::to_string(state.intCompanyID), state);
    if (query.empty()) unknownKind("rateCacheAdd", kind);
    RateCache rates = RateCache::parse(cache);

    auto rs = connection(state).execute(query);
    // A party without a rate row returns the cache text as it stands, without an error.
    if (rs->eof()) return cache;
    const std::string currency = idText(rs->field("CurID"));
    // A Null CurID gives an empty id text. Both that and an id already cached leave the cache
    // untouched, so each currency is held only once.
    if (currency.empty() || rates.contains(currency)) return cache;
    rates.ids.push_back(currency);
    rates.rates.push_back(rateText(rs->field("SellingRate").toDouble()));
    // The reserialised text replaces the caller's cache before it is returned, so the two hold the
    // same value.
    cache = rates.serialise();
    return cache;
}

void primeCurrencyCache(BasHQReports& state) {
    // Rates are per company and change from day to day: each load reads them afresh instead of keeping
    // what an earlier login cached.
    state.strCurrencyCache.clear();
    // The company id is passed as the id for all three kinds. Only 'Z' reads it; 'B' and 'I' take
    // the company from the state.
    for (const char* kind : {"B", "Z", "I"})
        rateCacheAdd(state.strCurrencyCache, kind, state.intCompanyID, state);
}

std::int16_t currencyIdByKind(std::string_view kind, std::int32_t id, BasHQReports& state) {
    const std::string query =
        currencyIdQuery(kindCode(kind), std::to_string(id), std::to_string(state.intCompanyID));
    if (query.empty()) unknownKind("currencyIdByKind", kind);
    // The first row's curID is converted with toInt and narrowed to 16 bits.
    return static_cast<std::int16_t>(firstField(state, query, "curID").toInt());
}

std::string currencySymbol(std::int16_t kind, std::int32_t id, BasHQReports& state) {
    const std::string query = symbolQuery(kind, std::to_string(id), std::to_string(state.intCompanyID));
    // The kind number is turned into text so the error message can show it.
    if (query.empty()) unknownKind("currencySymbol", std::to_string(kind));
    return firstField(state, query, "CurrencySymbol").toString();
}

// Example: rate A 2.0 and rate B 5.0 give a factor of 2.5.
double conversionFactor(std::int16_t currencyA, std::int16_t currencyB, const BasHQReports& state) {
    const RateCache rates = RateCache::parse(state.strCurrencyCache);
    const double rateA = rates.rateOf(currencyA);
    const double rateB = rates.rateOf(currencyB);
    // A zero rate would divide by zero or give a zero factor; returning 1 leaves amounts as they
    // are instead.
    if (rateA == 0 || rateB == 0) return 1.0;
    return rateB / rateA;
}

}  // namespace hq::scope
