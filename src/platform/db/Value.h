#pragma once
// A field or parameter value as the suite's data access hands it out: Null, a whole number, a real number or
// a text. Conversions behave like the variants callers are used to: Null converts to 0 / "" / false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Date.h"

namespace hq::db {

class Value {
  public:
    Value() = default;  // Null
    Value(std::nullptr_t) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }

    // Whole number; a real is rounded half away from zero, a numeric text is parsed, anything else is 0.
    std::int64_t toInt() const;
    double toDouble() const;
    // Text form; reals print in their shortest round-trip form ("1.5", "3", "0.1").
    std::string toString() const;
    // Truth: non-zero numbers, and the texts "true"/"-1"/non-zero numbers (case-insensitive), are true.
    bool toBool() const;

    // Calendar date of a date text ("YYYY-MM-DD", with or without a time after it, or "YYYYMMDD");
    // nullopt for Null and anything else.
    std::optional<Date> toDate() const;

    // In-place assignment for the row reader: a text reuses the buffer it already holds.
    void setNull() { data_ = std::monostate{}; }
    void setInteger(std::int64_t v) { data_ = v; }
    void setReal(double v) { data_ = v; }
    void setText(std::string_view v);

    bool operator==(const Value& other) const = default;

    const auto& raw() const { return data_; }

  private:
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

}  // namespace hq::db
