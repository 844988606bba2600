/*
 * Builds a query fragment from head, appending comparison and the module's strGroupCategoryFilter
 * only when that filter is non-empty.
 */
#include "criteria/CategoryFilter.h"

#include "state/BasHQReports.h"

namespace hq::criteria {

std::string withCategoryFilter(std::string_view head, std::string_view comparison) {
    const std::string& filter = module().strGroupCategoryFilter;
    std::string text(head);
    if (!filter.empty()) {
        text += comparison;
        text += filter;
    }
    return text;
}

}  // namespace hq::criteria
