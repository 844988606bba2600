// Stock by expiry date as tables: snapshot and login values in, the request or the refusal out.
#include <functional>

#include "FamilyTable.h"
#include "reports/ExpiryStockReports.h"

namespace hq::test {
namespace {

// Every test starts from the same February snapshot and the head-office login values (company 1,
// user 7, business date 2024-03-31). The case's Given edits both in place before the family runs,
// so a case states only what differs from that start. The file and caption passed here come back
// unchanged as the request's file and title.
reports::RequestValue run(const reports::Family& family, const char* constant, const Given& given,
                          TableLookup& lookup) {
    criteria::CriteriaSnapshot panel = february();
    BasHQReports state = headOffice();
    given(panel, state);
    return runFamily(family, constant, panel, state, lookup, "\\reports\\x.rpt", "Expiry");
}

// One shop's or one godown's batches: parameters only. The shop's slot 8 is written twice and keeps the item.
TEST(ExpiryFamily, ShopOrGodownBatches) {
    TableLookup lookup;
    // The apostrophe in the user name shows that slot 2 writes the name exactly as the lookup
    // returns it, with no quoting or escaping.
    lookup.user = "Dee O'Connor";
    const auto shop = requestOf(run(
        reports::buildLocationExpiryReport, "ShopExpWise",
        [](auto& p, auto&) { p.choose("cbobinshop", "Main Shop", 3); }, lookup));
    // Slot 3 carries the business date from headOffice and slot 4 the chosen shop id 3. Slots 5
    // and 6 hold the February pickers as yyyymmdd, and slot 7 names Head Office because this login
    // sets no department.
    EXPECT_EQ(shop.parameterFields, (Fields{{0, "strReportName;Shop Expiry Wise Stock;true;"},
                                            {1, "strcondition;From 01/02/2024 To 29/02/2024;true;"},
                                            {2, "strUserName;Dee O'Connor;true;"},
                                            {3, "expcurrdate;Date(2024, 03, 31);true"},
                                            {4, "@intshopid;3;true"},
                                            {5, "@dtExpiryDate;20240201;True"},
                                            {6, "@dtExpiryDateTo;20240229;True"},
                                            {7, "strDepartmentName;Head Office;true"},
                                            {8, "@intItemId;0;True"},
                                            {9, "@OpeningStockYesNO;0;True"},
                                            {10, "@NegativeStockYesNo;0;True"}}));
    EXPECT_FALSE(shop.selectionFormula);
    // Title and file are the caption "Expiry" and the path passed by run, not values the family
    // builds itself.
    EXPECT_EQ(shop.title, "Expiry");
    EXPECT_EQ(shop.file, "\\reports\\x.rpt");

    // A department login names its department; a cleared start reads as the business date.
    const auto godown = requestOf(run(
        reports::buildLocationExpiryReport, "GodownExpWise",
        [](auto& p, auto& s) {
            p.choose("cboBinGdn", "Main Godown", 2);
            // The start is cleared and the end set to 2024-04-30. In the expected slots, slot 1
            // reads 31/03/2024 to 30/04/2024, and slots 4 and 5 hold 20240331 and 20240430.
            p.setDate("dtpBinCardFrom", std::nullopt, Date{2024, 2, 1});
            p.setDate("dtpBinCardTo", Date{2024, 4, 30});
            // TableLookup maps department 4 to Central, so slot 6 reads Central; an id missing
            // from that map would give an empty name.
            s.intDepartmentID = 4;
        },
        lookup));
    // The godown layout differs from the shop's. It has no business-date slot, so the godown id
    // moves up to slot 3, the names are cased differently, and slots 10 and 11 add brand and
    // category ids, left empty.
    EXPECT_EQ(godown.parameterFields, (Fields{{0, "StrReportname;Godown Expiry Wise Stock;true;"},
                                              {1, "strcondition;From 31/03/2024 to 30/04/2024;true;"},
                                              {2, "strUsername;Dee O'Connor;true"},
                                              {3, "@intGodownId;2;True"},
                                              {4, "@dtExpiryDate;20240331;True"},
                                              {5, "@dtExpiryDateTo;20240430;True"},
                                              {6, "strDepartmentName;Central;true"},
                                              {7, "@intItemId;0;True"},
                                              {8, "@OpeningStockYesNO;0;True"},
                                              {9, "@NegativeStockYesNo;0;True"},
                                              {10, "@strBrand;;True"},
                                              {11, "@strCategoryIds;;True"}}));
    EXPECT_FALSE(godown.selectionFormula);
}

TEST(ExpiryFamily, ItemsExpiringByLocation) {
    // Each row pairs an edit of the panel with the heading suffix and the text that must come
    // before the fixed expiry-date range in the formula.
    struct Case {
        const char* name;
        Given given;
        const char* heading;  // after "ITEMS EXPIRING BETWEEN 01/02/2024 AND 29/02/2024"
        const char* condition;
    };
    // With one All box ticked, the other kind of location is excluded through IsNull, and a
    // location chosen of that other kind is ignored. With both boxes ticked, no location condition
    // is written.
    const Case cases[] = {
        {"EveryShopAndGodown", [](auto& p, auto&) { p.tick("chkShopAll").tick("chkGodownAll"); }, "", ""},
        {"EveryShop", [](auto& p, auto&) { p.tick("chkShopAll").choose("cboGodown", "Main Godown", 2); }, "",
         "IsNull({vwExpiryItemDetails.godownid}) and "},
        {"EveryGodown", [](auto& p, auto&) { p.tick("chkGodownAll").choose("cboinvshop", "Main Shop", 3); },
         "", "IsNull({vwExpiryItemDetails.shopid}) and "},
        {"ShopOverGodown",
         [](auto& p, auto&) {
             // With a shop and a godown both chosen, only the shop enters the heading and the
             // condition.
             p.choose("cboinvshop", "O'Brien Shop", 3).choose("cboGodown", "Main Godown", 2);
         },
         " - O'Brien Shop", "{vwExpiryItemDetails.shopid} = 3 and "},
        {"Godown", [](auto& p, auto&) { p.choose("cboGodown", "Main Godown", 2); }, " - Main Godown",
         "{vwExpiryItemDetails.godownid} = 2 and "},
        // A department login keeps to its department; chosen categories join unless "All" is ticked.
        {"DepartmentAndCategories",
         [](auto& p, auto& s) {
             p.choose("cboGodown", "Main Godown", 2);
             // Entries are name, id and ticked. The department condition comes first, then the
             // godown, then the ticked ids 5 and 8; the unticked Food (6) is left out.
             p.setList("lstHcategory", {{"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}});
             s.intDepartmentID = 4;
         },
         " - Main Godown",
         "{vwExpiryItemDetails.departmentID} = 4 and {vwExpiryItemDetails.godownid} = 2 and "
         "{vwExpiryItemDetails.itemCategoryID} in [5,8] and "},
        {"AllCategoriesTicked",
         [](auto& p, auto&) {
             // Ticking chkHAll drops the category condition even though Apparel is ticked in the
             // list.
             p.tick("chkShopAll").tick("chkGodownAll").tick("chkHAll");
             p.setList("lstHcategory", {{"Apparel", 5, true}});
         },
         "", ""},
    };
    // One lookup serves every row; its default user anne fills slot 0 of each request.
    TableLookup lookup;
    for (const Case& c : cases) {
        const auto request = requestOf(run(reports::buildItemExpiryReport, "ITEMEXPIRY", c.given, lookup));
        // Every row expects the same three slots. Location, department and categories reach the
        // report only through the selection formula.
        EXPECT_EQ(request.parameterFields,
                  (Fields{{0, "username;anne;True"},
                          {1, std::string("strReportName;ITEMS EXPIRING BETWEEN 01/02/2024 AND 29/02/2024") +
                                  c.heading + ";True"},
                          {2, "intCompanyId;1;true"}}))
            << c.name;
        EXPECT_EQ(request.selectionFormula.value_or("<none>"),
                  std::string(c.condition) +
                      "{vwExpiryItemDetails.expiryDate} >= date(2024, 02, 01) and "
                      "{vwExpiryItemDetails.expiryDate} <= date(2024, 02, 29) ")
            << c.name;
        EXPECT_EQ(request.title, "Expiry") << c.name;
    }
}

// Nothing says where to look: a refusal and no request, for a department login and chosen categories too.
TEST(ExpiryFamily, ItemsExpiringRefusedWithoutALocation) {
    TableLookup lookup;
    // The second field is empty here, while the file rules' refusals name a control such as
    // cbobinshop.
    const reports::RequestValue refused = reports::Refusal{"Select at least one shop/godown.", ""};
    EXPECT_EQ(run(
                  reports::buildItemExpiryReport, "ITEMEXPIRY", [](auto&, auto&) {}, lookup),
              refused);
    EXPECT_EQ(run(
                  reports::buildItemExpiryReport, "ITEMEXPIRY",
                  [](auto& p, auto& s) {
                      // Clearing both All boxes explicitly, with a department login and a chosen
                      // category, still names no shop or godown, so the same refusal comes back.
                      p.setCheck("chkShopAll", 0).setCheck("chkGodownAll", 0);
                      p.setList("lstHcategory", {{"Apparel", 5, true}});
                      s.intDepartmentID = 4;
                  },
                  lookup),
              refused);
}

}  // namespace
}  // namespace hq::test
