#pragma once
// Text between the module (UTF-8) and the ODBC wide calls (UTF-16 in SQLWCHAR units), and the rewrite of a
// statement's parameters into ODBC's "?" markers.
#include <string>
#include <string_view>
#include <vector>

namespace hq::db::odbc {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// The SQL with every ":name" parameter and every "?" turned into "?", and for each marker in order the
// name it stood for ("" for a "?"). Literals, quoted names and comments are left alone; "::" (a cast) is
// not a parameter.
struct Markers {
    std::string sql;
    std::vector<std::string> names;
    std::vector<std::size_t> offsets;  // where each "?" stands in sql
};
Markers odbcMarkers(std::string_view sql);

// Whether a connection string names a password (PWD= or Password=).
bool holdsPassword(std::string_view connectionText);

}  // namespace hq::db::odbc
