/*
 * Resolves a formula's "table.field" references against the tables and procedures of one data
 * source, matching names without regard to ASCII case. It also maps declared SQL column types to
 * the formula's value kinds.
 */
#include "platform/engine/formula/Catalog.h"

#include <algorithm>
#include <cctype>

namespace hq::engine::formula {
namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

ValueType typeFromDeclared(const std::string& declared) {
    const std::string d = lower(declared);
    // Checked first, so "datetime" and "timestamp" become dates before any other test sees them.
    if (d.find("date") != std::string::npos || d.find("time") != std::string::npos) return ValueType::Date;
    // Substring tests on the lowered name: "NUMERIC(18,2)" contains "num" and is a number.
    // "NVARCHAR(50)" reaches the char test and is text, and a type matching none, such as "BLOB",
    // stays Any.
    if (d.find("int") != std::string::npos || d.find("real") != std::string::npos ||
        d.find("num") != std::string::npos || d.find("dec") != std::string::npos ||
        d.find("float") != std::string::npos || d.find("double") != std::string::npos ||
        d.find("money") != std::string::npos || d.find("bit") != std::string::npos)
        return ValueType::Number;
    if (d.find("char") != std::string::npos || d.find("text") != std::string::npos ||
        d.find("clob") != std::string::npos)
        return ValueType::Text;
    return ValueType::Any;
}

std::optional<ResolvedField> Catalog::resolve(const std::string& reference) const {
    // Splits at the first dot, so "a.b.c" names field "b.c" of table "a".
    const auto dot = reference.find('.');
    if (dot == std::string::npos) return std::nullopt;
    std::string tableName = trim(reference.substr(0, dot));
    const std::string fieldName = trim(reference.substr(dot + 1));
    bool procedure = false;
    if (const auto semi = tableName.find(';'); semi != std::string::npos) {
        // Only the ";1" suffix is accepted: "Sales;1.Amount" looks for procedure Sales, and any
        // other number finds nothing.
        if (trim(tableName.substr(semi + 1)) != "1") return std::nullopt;
        tableName = trim(tableName.substr(0, semi));
        procedure = true;
    }
    for (const auto& table : tables_) {
        if (table.procedure != procedure) continue;
        const bool named =
            equalsNoCase(table.name, tableName) ||
            std::any_of(table.aliases.begin(), table.aliases.end(),
                        [&](const std::string& alias) { return equalsNoCase(alias, tableName); });
        if (!named) continue;
        for (const auto& column : table.columns)
            if (equalsNoCase(column.name, fieldName)) return ResolvedField{&table, &column};
        // The first table whose name or alias matches decides; if it lacks the field, later tables
        // are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace hq::engine::formula
