/*
 * Every single quote is doubled and other characters are kept, so "it's" becomes "it''s".
 */
#include "platform/db/QuotedText.h"

namespace hq::db {

std::string doubledQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace hq::db
