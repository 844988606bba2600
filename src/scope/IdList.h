#pragma once
// Id lists as the scope texts carry them: decimal ids joined by "," without blanks. Every id that ends up
// in an SQL text passes through here, so nothing but whole numbers is ever spliced into a query.
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace hq::scope {

// The decimal text of an id read from the database. Null gives an empty text (the caller skips it); a
// value that is not a whole number is an HqError, since splicing it would change the query.
std::string idText(const db::Value& value);

// Appends the id after a "," unless the list is empty. Null values are skipped.
void appendId(std::string& list, const db::Value& value);

// A comma-separated id list from outside (the sub-department procedure), rewritten without blanks.
// Anything that is not a list of whole numbers is an HqError naming the source.
std::string checkedIdList(std::string_view text, std::string_view source);

inline bool hasComma(std::string_view list) {
    return list.find(',') != std::string_view::npos;
}

}  // namespace hq::scope
