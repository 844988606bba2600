#pragma once
// The SQL texts that read the report catalogue for the tree: the groups a user has rights in, and the
// reports of one group, with the location alias words put into the report names when aliases are on.
#include <string>
#include <string_view>

#include "platform/db/QuotedText.h"

namespace hq::window {

std::string reportGroupsSql(long userId, long companyId);
// shopAlias / godownAlias are used only when aliasEnabled; they are quoted as SQL literals.
std::string groupReportsSql(long userId, long companyId, std::string_view groupDetailId, bool aliasEnabled,
                            std::string_view shopAlias, std::string_view godownAlias);
// The text between single quotes in an SQL literal: every quote doubled.
inline std::string sqlLiteralText(std::string_view text) {
    return db::doubledQuotes(text);
}

}  // namespace hq::window
