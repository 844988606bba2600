/*
 * Builds the catalogue queries by concatenation: numeric ids as decimal text, the group detail id
 * exactly as passed, and the alias words quoted through sqlLiteralText.
 */
#include "window/ReportTreeSql.h"

namespace hq::window {

// Groups come only from category header 1 and detail id 1, and only where the user has rights in
// the company to an active report. distinct folds the one row per report into one row per group.
std::string reportGroupsSql(long userId, long companyId) {
    return std::string("Select distinct rd.RepDetailName ,rd.RepConstant,rd.RepDetailId from") +
           " reportcategoryheader rh, reportcategorydetail rd,areports ar,areportrights r where" +
           " rh.repCatId=rd.RepCatId and rd.repCatId=ar.ReportCatId and" +
           " rd.RepDetailId=ar.ReportDetailId and r.reportid=ar.ReportID and" +
           " rh.repCatId=1 and userid=" + std::to_string(userId) +
           " and Companyid=" + std::to_string(companyId) +
           " and rd.RepDetailId in (1) and ar.reportactive=1 ";
}

// groupDetailId is inserted without quotes, so it must be numeric text.
std::string groupReportsSql(long userId, long companyId, std::string_view groupDetailId, bool aliasEnabled,
                            std::string_view shopAlias, std::string_view godownAlias) {
    const std::string middle = std::string(" reportcategoryheader rh, reportcategorydetail rd,areports ar,") +
                               " areportrights r where rh.repCatId=rd.RepCatId and " +
                               " rd.repCatId=ar.ReportCatId and rd.RepDetailId=ar.ReportDetailId  " +
                               " and r.reportid=ar.ReportID   " +
                               " and rh.repCatId=1 and userid= " + std::to_string(userId) +
                               " and Companyid= " + std::to_string(companyId) +
                               " And rd.RepDetailId = " + std::string(groupDetailId);
    // With aliases on, the words shop and godown in each report name are replaced inside the
    // query, and the list is sorted by the replaced name.
    if (aliasEnabled)
        return " select distinct  ar.ReportID ,replace(replace(ar.ReportName, 'shop','" +
               sqlLiteralText(shopAlias) + "'),'godown','" + sqlLiteralText(godownAlias) +
               "') ReportName ,ar.Reportconst from" + middle + " and ar.reportactive=1 order by ReportName ";
    return " select distinct  ar.ReportID ,ar.ReportName,ar.Reportconst from" + middle +
           " and ar.reportactive=1 order by ar.ReportName ";
}

}  // namespace hq::window
