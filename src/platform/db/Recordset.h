#pragma once
// A result set over one query. Forward-only sets stream rows from the statement; keyset sets read the
// rows up front so that RecordCount is known before the first read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

struct sqlite3_stmt;

namespace hq::db {

enum class CursorType { ForwardOnly, Keyset };

class Recordset {
  public:
    virtual ~Recordset() = default;

    virtual bool eof() const = 0;
    virtual void moveNext() = 0;
    // Number of records for a keyset set; -1 for a forward-only set (as the suite's provider reports).
    virtual long recordCount() const = 0;

    virtual int fieldCount() const = 0;
    virtual const std::string& fieldName(int index) const = 0;
    // Index of a field by name, compared case-insensitively; -1 when there is none.
    virtual int fieldIndex(std::string_view name) const = 0;
    // Value of the current record. Throws DbError at EOF or for an unknown field.
    virtual const Value& field(int index) const = 0;
    const Value& field(std::string_view name) const;
    const Value& operator[](std::string_view name) const { return field(name); }
};

}  // namespace hq::db
