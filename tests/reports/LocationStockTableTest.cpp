// The location stock family as a table: snapshot and login values in, the request out.
#include "FamilyTable.h"
#include "reports/LocationStockReports.h"

namespace hq::test {
namespace {

// A shop run: each id passed to choose lands in its own field, so shop 3, location 11 and item 21
// appear in fields 2, 3 and 9. Category and brand were not chosen, so their values stay empty, and
// both stock flags read 0.
TEST(LocationStockFamily, BinLocationsOfAShopOrAGodown) {
    TableLookup lookup;
    BasHQReports state = headOffice();
    criteria::CriteriaSnapshot shop;
    shop.choose("cbobinshop", "Main Shop", 3)
        .choose("cbonewlocation", "Front", 11)
        .choose("cboItem", "Shirt", 21);
    // The file and title passed to runFamily come back unchanged in the request, as the next two
    // checks confirm.
    const auto request = requestOf(
        runFamily(reports::buildBinLocationReport, "shoplocwise", shop, state, lookup, "\\f.rpt", "Bins"));
    EXPECT_EQ(request.parameterFields, (Fields{{0, "StrReportName;Shop Location Wise Stock;true;"},
                                               {1, "strusername;anne;true"},
                                               {2, "@intShopId;3;True"},
                                               {3, "@intLocationId;11;True"},
                                               {4, "@strItemCategoryIds;;True"},
                                               {5, "@strBrandName;;True"},
                                               {6, "@OpeningStockYesNO;0;True"},
                                               {7, "@NegativeStockYesNo;0;True"},
                                               {8, "strDepartmentName;Head Office;true"},
                                               {9, "@intItemId;21;True"}}));
    EXPECT_EQ(request.file, "\\f.rpt");
    EXPECT_EQ(request.title, "Bins");
    // Shop, location and item reach the report only as parameters, so a formula here would filter
    // twice.
    EXPECT_FALSE(request.selectionFormula) << "the procedure filters by its parameters alone";

    // A godown without a location or item: every location and item; a department login names its department.
    state.intDepartmentID = 4;
    criteria::CriteriaSnapshot godown;
    godown.choose("cboBinGdn", "Main Godown", 2);
    // The godown constant puts the godown id in field 2. With no location and no item chosen,
    // fields 3 and 9 carry 0, not an empty value.
    const auto fields =
        requestOf(runFamily(reports::buildBinLocationReport, "Godownlocwise", godown, state, lookup))
            .parameterFields;
    EXPECT_EQ(fields.at(0), "StrReportName;Godown Location Wise Stock;true;");
    EXPECT_EQ(fields.at(2), "@intGodownId;2;True");
    EXPECT_EQ(fields.at(3), "@intLocationId;0;True");
    EXPECT_EQ(fields.at(8), "strDepartmentName;Central;true");
    EXPECT_EQ(fields.at(9), "@intItemId;0;True");
}

// Every case builds the company-wide request from an empty panel plus its own changes, and
// compares only the selection formula and the first two fields.
TEST(LocationStockFamily, CompanyLocationFormula) {
    TableLookup lookup;
    struct Case {
        const char* name;
        std::function<void(criteria::CriteriaSnapshot&, BasHQReports&)> given;
        const char* formula;
    };
    // Each expected formula starts with the same company clause, and each case adds at most one
    // clause after "And".
    const Case cases[] = {
        {"Everything", [](auto&, auto&) {}, "{vwCompanyTotalStock.companyId} = 1 "},
        {"BrandQuotesDoubled", [](auto& p, auto&) { p.choose("cboBranded", "O'Neil", 1); },
         "{vwCompanyTotalStock.companyId} = 1 And {vwCompanyTotalStock.Brand}='O''Neil' "},
        {"Categories",
         [](auto& p, auto&) {
             // Only checked entries feed the list, so Apparel (5) and Toys (8) give "in [5,8]" and
             // the unchecked Food (6) is skipped.
             p.setList("lstHcategory", {{"Apparel", 5, true}, {"Food", 6, false}, {"Toys", 8, true}});
         },
         "{vwCompanyTotalStock.companyId} = 1 And {vwCompanyTotalStock.ItemCategoryID} in [5,8]"},
        {"DepartmentSeesItsOwnPlaces",
         [](auto&, auto& s) {
             // A nonzero department limits the report to its own places: shop ids go under
             // LocationType 'S', godown ids under 'G', and the two are joined by "or".
             s.intDepartmentID = 4;
             s.strShopIDs = "3";
             s.strGodownIDs = "2,9";
         },
         "{vwCompanyTotalStock.companyId} = 1 And (({vwCompanyTotalStock.LocationType}='S' and "
         "{vwCompanyTotalStock.LocationID} in [3]) or ({vwCompanyTotalStock.LocationType}='G' and "
         "{vwCompanyTotalStock.LocationID} in [2,9]))"},
    };
    // A fresh panel and state are built for each case, so a department set by one case cannot leak
    // into the next.
    for (const Case& c : cases) {
        criteria::CriteriaSnapshot panel;
        BasHQReports state = headOffice();
        c.given(panel, state);
        const auto request =
            requestOf(runFamily(reports::buildCompanyLocationReport, "LocStock", panel, state, lookup));
        EXPECT_EQ(request.selectionFormula.value_or("<none>"), c.formula) << c.name;
        // This title ends with a blank before ";true;" and spells StrReportname differently from
        // the bin reports; the test expects it exactly as built.
        EXPECT_EQ(request.parameterFields.at(0), "StrReportname;Location Wise Stock ;true;") << c.name;
        EXPECT_EQ(request.parameterFields.at(1), "strUsername;anne;true") << c.name;
    }
}

}  // namespace
}  // namespace hq::test
