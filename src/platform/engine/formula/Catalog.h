#pragma once
// What a formula may name: the tables (or the procedure) of one report's data source and their fields.
#include <optional>
#include <string>
#include <vector>

namespace hq::engine::formula {

enum class ValueType { Any, Number, Text, Date, Boolean };

struct CatalogColumn {
    std::string name;  // as the database spells it
    ValueType type = ValueType::Any;
};

struct CatalogTable {
    std::string name;        // the name formulas use, e.g. "vwgodownstockitemwithnegative"
    bool procedure = false;  // referenced as "name;1.field"
    std::vector<CatalogColumn> columns;
    // Further names formulas may use for the same source (one report file serving two procedures).
    std::vector<std::string> aliases;
};

struct ResolvedField {
    const CatalogTable* table = nullptr;
    const CatalogColumn* column = nullptr;
};

class Catalog {
  public:
    void add(CatalogTable table) { tables_.push_back(std::move(table)); }
    const std::vector<CatalogTable>& tables() const { return tables_; }

    // Resolves "table.field" or "procedure;1.field", case-insensitively. nullopt when either is unknown.
    std::optional<ResolvedField> resolve(const std::string& reference) const;

  private:
    std::vector<CatalogTable> tables_;
};

bool equalsNoCase(const std::string& a, const std::string& b);
ValueType typeFromDeclared(const std::string& declared);

}  // namespace hq::engine::formula
