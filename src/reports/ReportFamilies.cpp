/*
 * Keeps a map from report constant to family builder, filled by registerFamily and read by
 * familyFor. The map is a function-local static, so it is constructed on first use, even during
 * static initialization in other files.
 */
#include "reports/ReportFamilies.h"

#include <map>

#include "reports/ItemStockReport.h"

namespace hq::reports {
namespace {

std::map<std::string, FamilyBuilder>& registry() {
    static std::map<std::string, FamilyBuilder> families;
    return families;
}

const FamilyRegistrar itemStock({"inv7", "LocStockSSRS"}, buildItemStockReport);

}  // namespace

void registerFamily(std::initializer_list<const char*> reportConstants, FamilyBuilder builder) {
    // A constant registered a second time keeps the later builder.
    for (const char* constant : reportConstants) registry()[constant] = builder;
}

const FamilyBuilder* familyFor(const std::string& reportConstant) {
    const auto& families = registry();
    const auto found = families.find(reportConstant);
    return found == families.end() ? nullptr : &found->second;
}

}  // namespace hq::reports
