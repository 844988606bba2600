#pragma once
// One prepared statement in the connection's own dialect with named parameters (":name"), stepped row by
// row so that a reader never holds more than the row it is on. Every backend gives the same shape.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace hq::db {

class Statement {
  public:
    virtual ~Statement() = default;

    // The distinct ":name" parameters of the SQL, in the order of their first use.
    virtual const std::vector<std::string>& parameterNames() const = 0;
    // Binds every use of the named parameter.
    virtual void bind(const std::string& name, const Value& value) = 0;
    // Calls bindValue for every parameter the SQL names; the callback returns its value.
    void bindAll(const std::function<Value(const std::string& name)>& bindValue);

    virtual bool step() = 0;  // true while there is a row
    virtual int columnCount() const = 0;
    virtual std::string columnName(int i) const = 0;
    // The column's declared type as the database names it ("" when it has none).
    virtual std::string declaredType(int i) const = 0;
    virtual Value value(int i) const = 0;
};

}  // namespace hq::db
