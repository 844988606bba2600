#pragma once
// The request's parameter fields, each at a numbered slot. Texts are "name;value;flag", sometimes with a
// further ";" at the end. Names beginning with "@" feed the report's procedure source; the others feed
// its headings.
#include <map>
#include <optional>
#include <string>

namespace hq::engine {

struct ParameterField {
    std::string text;  // as given
    std::string name;
    std::string value;
    std::string flag;
};

// Splits a parameter text. Throws EngineError (kErrBadParameter) when it has no name or no flag.
ParameterField parseParameterField(const std::string& text);

class ParameterFields {
  public:
    // A later text at a slot replaces the earlier one.
    void set(int slot, const std::string& text);
    void clear() { slots_.clear(); }

    const std::map<int, ParameterField>& slots() const { return slots_; }
    // The value of the field with this name (case-insensitive); the highest slot wins when a name is
    // given twice, as the engine reads the list in order.
    std::optional<std::string> value(const std::string& name) const;

  private:
    std::map<int, ParameterField> slots_;
};

}  // namespace hq::engine
