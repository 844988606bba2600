#include "reports/ReportFamilies.h"

#include <map>

#include "reports/ItemStockReport.h"

namespace hq::reports {

const FamilyBuilder* familyFor(const std::string& reportConstant) {
    static const std::map<std::string, FamilyBuilder> families = {
        {"inv7", buildItemStockReport},
        {"LocStockSSRS", buildItemStockReport},
    };
    const auto found = families.find(reportConstant);
    return found == families.end() ? nullptr : &found->second;
}

}  // namespace hq::reports
