/*
 * Builds the SQL text of the fetch dialog from a FetchCriteria. buildFetchQuery hands the criteria
 * to reportQuery, which picks one builder per report family by the report constant. Each builder
 * joins select list, tables and where-part by string concatenation, then the user's category scope
 * clause is appended. The match column and search text go into the text directly: the text arrives
 * with its quotes doubled, and likePattern escapes its wildcard characters. Date bounds are quoted
 * yyyymmdd strings.
 */
#include "fetch/FetchQueries.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/db/QuotedText.h"

namespace hq::fetch {

namespace {

// The sizes are compared first, so std::equal never reads past the end of b. The cast to unsigned
// char keeps toupper defined for bytes above 127.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Lets "inv3", "Inv3" and "INV3" reach the same branch in reportQuery.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The six-column select list shared by most builders, with the given view aliased m. The caller
// adds any further tables and the where-part; sel("aGodownDetail") ends in "aitem a,aGodownDetail
// m".
std::string sel(std::string_view view) {
    return "select distinct(a.itemid),a.itemcode,vwi.itemdescription,a.brand,a.modelno,"
           "isnull(a.part_code,'')part_code from vwitemdescription vwi,aitem a," +
           std::string(view) + " m";
}

// The typed text is searched for as typed: "%" and "_" (and "[" on the server) are no wildcards for the
// user, so they are escaped. A text without them keeps the plain pattern the server has always received.
std::string likePattern(const std::string& text) {
    // "ab" gives "like '%ab%'". "50%" becomes "50!%", giving "like '%50!%%' escape '!'". '!' is
    // escaped too, because it is the escape character.
    if (text.find_first_of("%_[!") == std::string::npos) return "like '%" + text + "%'";
    std::string escaped;
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '[' || ch == '!') escaped += '!';
        escaped += ch;
    }
    return "like '%" + escaped + "%' escape '!'";
}

// The leading space lets the result follow a column name directly.
std::string like(const FetchCriteria& c) {
    return " " + likePattern(c.text);
}

// The open like pattern followed by the movement date range of the shop ("sdate") or godown ("gdate") views.
std::string datedLike(const FetchCriteria& c, std::string_view field) {
    // The result starts with the match column itself, so a caller ends its text with "and " before
    // it. Both date bounds are inclusive.
    const std::string f(field);
    return c.column + " " + likePattern(c.text) + " and " + f + " > = '" + c.fromDate + "' and " + f +
           " <='" + c.toDate + "'";
}

// Empty when no category is chosen. Otherwise it starts with " and ", so it must follow a complete
// condition.
std::string cat(const FetchCriteria& c) {
    return c.categoryId ? " and a.itemcategoryid =" + std::to_string(*c.categoryId) : std::string();
}

// Head and tail of a where-part in the two spellings chosen by the active-items box.
std::string whereHead(const FetchCriteria& c) {
    // Ends in "and ", so the next condition follows directly.
    return c.activeItems ? "a.itemid=vwi.itemid and a.active=1 and "
                         : "vwi.itemid=a.itemid and a.active=1 and ";
}
std::string whereTail(const FetchCriteria& c) {
    // Starts and ends with "and", so it sits between a condition and datedLike.
    return c.activeItems ? " and " : " and  a.active=1 and ";
}

// The view is aliased a, so an a.-prefixed match column from fetchColumn resolves against the
// view. The company is always required; the other criteria are added only when set. The brand goes
// in quoted with its quotes doubled.
std::string inventoryAge(const FetchCriteria& c) {
    std::string q =
        " select distinct(pbditemid),itemcode,itemdescription,brand,modelno,"
        "isnull(part_code,'')part_code from vwInventoryAge a where pbhCompanyID= " +
        std::to_string(c.companyId);
    if (c.categoryId) q += " And ItemCategoryID= " + std::to_string(*c.categoryId);
    if (c.brand) q += " And Brand= '" + doubleQuotes(*c.brand) + "'";
    if (c.vendorId) q += " And pbhVendorID= " + std::to_string(*c.vendorId);
    if (c.binGodownId)
        q += " And pbdItemID in (Select ItemID from AgodownDetails where GodownID=" +
             std::to_string(*c.binGodownId) + " )";
    return q + " and " + c.column + like(c);
}

// Shop bin-card movements of all shops, with the date range on sdate.
std::string totalItemFlow(const FetchCriteria& c) {
    return sel("vwshopbincardaudit") +
           ",aitemcategory i  where vwi.itemid=a.itemid and a.active=1 and a.itemid=m.itemid and "
           "a.itemcategoryid=i.itemcategoryid " +
           cat(c) + " and  a.active=1 and " + datedLike(c, "sdate");
}

// The report constants whose items come from the bin-card movement views (see stockMovement).
bool isMovementReport(std::string_view r) {
    return r == "inv8" || r == "inv10" || r == "inv11" || r == "InvForeCast" || r == "InvForecast(advncd)";
}

// Later rules replace earlier ones: the company view for inv8 without a location, then a godown, then a
// shop, and for the forecasts without a shop the shop movements of the whole company.
std::string stockMovement(const FetchCriteria& c) {
    // Trace: inv8 with shop 5 and godown 3 chosen. The inv8 rule is skipped because a location is
    // set, the godown rule sets q, and the shop rule then replaces it, so the shop query wins.
    std::string q = sel("vwGdnBincard") +
                    ",aitemcategory i  where a.itemid=vwi.itemid  and a.itemid=m.itemid and "
                    "a.itemcategoryid=i.itemcategoryid  and " +
                    datedLike(c, "gdate");
    if (c.report == "inv8" && !c.binShopId && !c.binGodownId)
        q = sel("vwCompanyBinCardAudit") + ",aitemcategory i  where " + whereHead(c) +
            "a.itemid=m.itemid and a.itemcategoryid=i.itemcategoryid " + cat(c) + whereTail(c) +
            datedLike(c, "sdate");
    if (c.binGodownId)
        q = sel("vwGdnBincard") + ",aitemcategory i  where " + whereHead(c) +
            "a.itemid=m.itemid and a.itemcategoryid=i.itemcategoryid and m.godownid=" +
            std::to_string(*c.binGodownId) + cat(c) + whereTail(c) + datedLike(c, "gdate");
    if (c.binShopId)
        q = sel("vwshopbincardaudit") + ",aitemcategory i,aShopItemDetail s  where " + whereHead(c) +
            "a.itemid=s.itemid and m.shopid=s.shopid and a.itemcategoryid=i.itemcategoryid and m.shopid=" +
            std::to_string(*c.binShopId) + cat(c) + whereTail(c) + datedLike(c, "sdate");
    if ((c.report == "InvForeCast" || c.report == "InvForecast(advncd)") && !c.binShopId)
        q = sel("vwshopbincardaudit") +
            ",aitemcategory i  where vwi.itemid=a.itemid and a.active=1 and a.itemid=m.itemid and "
            "a.itemcategoryid=i.itemcategoryid " +
            cat(c) + " and  a.active=1 and " + datedLike(c, "sdate");
    return q;
}

// The first match returns, so a chosen shop wins over a godown. With neither chosen, the result is
// all godown bin cards in the date range, with no active-item condition.
std::string stockBalance(const FetchCriteria& c) {
    if (c.binShopId)
        return sel("vwshopbincardaudit") +
               ",aitemcategory i  where a.itemid=vwi.itemid and a.itemid=m.itemid and "
               "a.itemcategoryid=i.itemcategoryid and m.shopid=" +
               std::to_string(*c.binShopId) + " and " + datedLike(c, "sdate");
    if (c.binGodownId)
        return sel("vwGdnBincard") +
               ",aitemcategory i  where a.itemid=vwi.itemid and a.active=1 and a.itemid=m.itemid and "
               "a.itemcategoryid=i.itemcategoryid and m.godownid=" +
               std::to_string(*c.binGodownId) + " and " + datedLike(c, "gdate");
    return sel("vwGdnBincard") +
           ",aitemcategory i  where a.itemid=vwi.itemid  and a.itemid=m.itemid and "
           "a.itemcategoryid=i.itemcategoryid  and " +
           datedLike(c, "gdate");
}

// Ends in "and ", so a condition can be appended directly.
constexpr std::string_view kActiveStocked =
    " where a.itemid=vwi.itemid and a.active=1 and a.itemid=m.itemid  and ";

// The items of one location's item list, or of all lists when no location is chosen.
std::string locationItems(const FetchCriteria& c, const std::string& select, std::string_view idColumn,
                          const std::optional<int>& locationId) {
    // With location 4 and column a.itemcode, the tail reads "m.shopid=4 and a.itemcode like
    // '%x%'". Without a location, every row of the list view qualifies.
    const std::string where(kActiveStocked);
    if (locationId)
        return select + where + std::string(idColumn) + "=" + std::to_string(*locationId) + " and " +
               c.column + like(c);
    return select + where + " a.active=1 and " + c.column + like(c);
}

// Without a chosen shop, the description comes from aitem (a.itemdescription) rather than from the
// view.
std::string priceListShop(const FetchCriteria& c) {
    if (c.invShopId) return locationItems(c, sel("ashopitemdetail"), "m.shopid", c.invShopId);
    return locationItems(
        c,
        "select distinct(a.itemid),a.itemcode,a.itemdescription,a.brand,a.modelno,"
        "isnull(a.part_code,'')part_code from vwitemdescription vwi,aitem a,ashopitemdetail m",
        "m.shopid", std::nullopt);
}

std::string shopLocationWise(const FetchCriteria& c) {
    const std::string select =
        "select distinct(a.itemid),a.itemcode,vwi.itemdescription,a.brand,a.modelno,"
        "isnull(a.part_code,'')part_code  from vwitemdescription vwi,aitem a,ashopitemdetail m";
    return locationItems(c, select, "m.shopid", c.binShopId);
}

std::string anyActiveItem(const FetchCriteria& c) {
    return "select distinct(a.itemid),a.itemcode,vwi.itemdescription,a.brand,a.modelno,"
           "isnull(a.part_code,'')part_code from vwitemdescription vwi,aitem a"
           " where a.itemid=vwi.itemid and a.active=1 and " +
           c.column + like(c);
}

// The order of the tests decides the builder. Most constants are compared case-sensitively; only
// INV3 and ITMPRICEGDN are compared upper-cased. ITMPRICEGDN reads cboGodown, while Godownlocwise
// reads cboBinGdn. Any other constant falls through to anyActiveItem.
std::string reportQuery(const FetchCriteria& c) {
    const std::string& r = c.report;
    if (r == "InvAge") return inventoryAge(c);
    if (r == "TotItmFlow") return totalItemFlow(c);
    if (isMovementReport(r)) return stockMovement(c);
    if (r == "StockBal") return stockBalance(c);
    if (upper(r) == "INV3") return priceListShop(c);
    if (upper(r) == "ITMPRICEGDN") return locationItems(c, sel("aGodownDetail"), "m.Godownid", c.godownId);
    if (r == "shoplocwise") return shopLocationWise(c);
    if (r == "Godownlocwise") return locationItems(c, sel("aGodownDetail"), "m.Godownid", c.binGodownId);
    return anyActiveItem(c);
}

}  // namespace

// "part_code" matches the "part_code" entry regardless of case and gives "a.Part_code". A name
// outside the table is returned unchanged and goes into the query as typed.
std::string fetchColumn(std::string_view fetchOn) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kColumns{{
        {"ItemDescription", "a.itemdescription"},
        {"ItemCode", "a.itemcode"},
        {"Brand", "a.brand"},
        {"ModelNo", "a.modelno"},
        {"part_code", "a.Part_code"},
    }};
    for (const auto& [name, column] : kColumns)
        if (equalsNoCase(name, fetchOn)) return std::string(column);
    return std::string(fetchOn);
}

std::string doubleQuotes(std::string_view text) {
    // Delegates to the platform's quoting helper, so the fetch code and other callers double
    // quotes the same way.
    return db::doubledQuotes(text);
}

std::string buildFetchQuery(const FetchCriteria& criteria) {
    std::string q = reportQuery(criteria);
    // The clause is added only when it is non-empty and the department id is at least 1. It is
    // appended after the query's last condition: with "in (1,2)" and department 2, the query ends
    // in " and a.ItemCategoryId  in (1,2)".
    if (!criteria.categoryCondition.empty() && criteria.departmentId >= 1)
        q += " and a.ItemCategoryId  " + criteria.categoryCondition;
    return q;
}

}  // namespace hq::fetch
