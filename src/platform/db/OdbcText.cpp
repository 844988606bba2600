/*
 * Converts text between the module's UTF-8 and the UTF-16 of the ODBC wide calls, rewrites a
 * statement's parameters into "?" markers, and tells whether a connection string names a password.
 * odbcMarkers and holdsPassword both use quotedEnd to step over a quoted run, so text inside
 * quotes or braces is never scanned for markers or keys.
 */
#include "platform/db/OdbcText.h"

#include <cctype>

namespace hq::db::odbc {

// The lead byte picks a sequence of one to four bytes. A byte that starts none, or a sequence cut
// short by the end of the text, yields U+FFFD and advances one byte. Example: C3 A9 gives (0x03 <<
// 6) | 0x29 = 0xE9.
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp =
                ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        // A code point above the BMP becomes a surrogate pair. Example: U+1F600 minus 0x10000 is
        // 0xF600, which gives 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate followed by a low one is joined back into one code point. An unpaired
        // surrogate goes through the three-byte branch as it is.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// End of the quoted run that starts at i (the quote doubled inside stays in the run).
std::size_t quotedEnd(std::string_view sql, std::size_t i, char close) {
    // A doubled closing character stays inside the run, except for ']', where the first ']' ends
    // the run. If no closing character is found, the run reaches the end of the text.
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        if (sql[j] != close) continue;
        if (j + 1 < sql.size() && sql[j + 1] == close && close != ']') {
            ++j;
            continue;
        }
        return j + 1;
    }
    return sql.size();
}

}  // namespace

// Literals, quoted names and comments are copied whole, so a ':' or '?' inside them never becomes
// a marker. Example: "a = :id and b = '?'" gives "a = ? and b = '?'" with names {":id"} and
// offsets {4}.
Markers odbcMarkers(std::string_view sql) {
    Markers out;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        std::size_t end = i + 1;
        if (c == '\'' || c == '"' || c == '[') {
            end = quotedEnd(sql, i, c == '[' ? ']' : c);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            end = sql.find('\n', i);
            if (end == std::string_view::npos) end = sql.size();
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            end = i + 2;
        } else if (c == ':' && i + 1 < sql.size() && nameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != ':')) {
            end = i + 1;
            while (end < sql.size() && nameChar(sql[end])) ++end;
            out.names.emplace_back(sql.substr(i, end - i));
            out.offsets.push_back(out.sql.size());
            out.sql += '?';
            i = end;
            continue;
        } else if (c == '?') {
            out.names.emplace_back();
            out.offsets.push_back(out.sql.size());
        }
        out.sql.append(sql.substr(i, end - i));
        i = end;
    }
    return out;
}

// Keys lose their spaces and are lower-cased, so " Password =" matches. A braced value is skipped
// whole, so in "Driver={a;b};PWD=x" the ';' inside the braces does not start a key.
bool holdsPassword(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        // Keys end at "="; a value in braces may hold ";".
        const std::size_t eq = text.find('=', start);
        if (eq == std::string_view::npos) break;
        std::string key;
        for (char c : text.substr(start, eq - start))
            if (!std::isspace(static_cast<unsigned char>(c)))
                key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key == "pwd" || key == "password") return true;
        std::size_t next = eq + 1;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
        if (next < text.size() && text[next] == '{') {
            next = quotedEnd(text, next, '}');
        }
        next = text.find(';', next);
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    return false;
}

}  // namespace hq::db::odbc
