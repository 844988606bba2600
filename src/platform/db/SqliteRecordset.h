#pragma once
// The two cursor kinds over a prepared SQLite statement. Both take ownership of the statement.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Recordset.h"

struct sqlite3_stmt;

namespace hq::db {

// Column names and the case-insensitive lookup shared by both cursor kinds.
class FieldNames {
  public:
    explicit FieldNames(sqlite3_stmt* stmt);
    int count() const { return static_cast<int>(names_.size()); }
    const std::string& name(int index) const;
    int indexOf(std::string_view name) const;

  private:
    std::vector<std::string> names_;
    std::vector<std::string> folded_;
    mutable int next_ = 0;
};

// Streams rows straight from sqlite3_step. A field is read from the statement the first time it is asked
// for on the current row, into a slot whose buffer is reused from row to row.
class ForwardOnlyRecordset final : public Recordset {
  public:
    ForwardOnlyRecordset(sqlite3_stmt* stmt, std::string sql);
    ~ForwardOnlyRecordset() override;

    bool eof() const override { return eof_; }
    void moveNext() override;
    long recordCount() const override { return -1; }
    int fieldCount() const override { return names_.count(); }
    const std::string& fieldName(int index) const override { return names_.name(index); }
    int fieldIndex(std::string_view name) const override { return names_.indexOf(name); }
    const Value& field(int index) const override;
    using Recordset::field;

  private:
    void step();

    sqlite3_stmt* stmt_;
    std::string sql_;
    FieldNames names_;
    bool eof_ = false;
    std::uint64_t row_ = 0;
    mutable std::vector<Value> values_;
    mutable std::vector<std::uint64_t> loadedRow_;
};

// Reads every row when opened, so that the record count is known before the first read.
class KeysetRecordset final : public Recordset {
  public:
    KeysetRecordset(sqlite3_stmt* stmt, std::string sql);

    bool eof() const override { return current_ >= rows_; }
    void moveNext() override;
    long recordCount() const override { return static_cast<long>(rows_); }
    int fieldCount() const override { return names_.count(); }
    const std::string& fieldName(int index) const override { return names_.name(index); }
    int fieldIndex(std::string_view name) const override { return names_.indexOf(name); }
    const Value& field(int index) const override;
    using Recordset::field;

  private:
    FieldNames names_;
    std::vector<Value> cells_;
    size_t rows_ = 0;
    size_t current_ = 0;
};

// Loads column `index` of the statement's current row into `out`.
void readColumn(sqlite3_stmt* stmt, int index, Value& out);

}  // namespace hq::db
