#pragma once
// The user group's category restriction as the cascades add it to their queries. Each query text ends with a
// comparison on the category id ("and ic.itemcategoryid " and the like) that the group's filter completes;
// a group that sees every category has no filter, and the comparison is then left out with it.
#include <string>
#include <string_view>

namespace hq::criteria {

// head + comparison + filter, or head alone when the group has no category filter.
std::string withCategoryFilter(std::string_view head, std::string_view comparison);

}  // namespace hq::criteria
