/*
 * Splits parameter texts into name, value and flag and keeps them in a map ordered by slot, so
 * lookups by name walk the slots in ascending order.
 */
#include "platform/engine/ParameterFields.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/formula/Catalog.h"

namespace hq::engine {
namespace {

// Case-insensitive, so "TRUE" or "False" also count; only these two words let a trailing ";" be
// treated as the closer.
bool isFlag(const std::string& word) {
    return formula::equalsNoCase(word, "true") || formula::equalsNoCase(word, "false");
}

}  // namespace

ParameterField parseParameterField(const std::string& text) {
    std::string body = text;
    // "name;value;true;": the last ";" closes the text. Only dropped when a flag stands before it, so a
    // value that itself ends in ";" is kept whole.
    if (body.size() > 1 && body.back() == ';') {
        const std::string rest = body.substr(0, body.size() - 1);
        const auto last = rest.rfind(';');
        // rest.find(';') != last demands two separators once the closer is dropped: "a;b;true;"
        // becomes "a;b;true", while "a;b;" stays whole and parses with an empty flag.
        if (last != std::string::npos && rest.find(';') != last && isFlag(rest.substr(last + 1))) body = rest;
    }
    const auto first = body.find(';');
    const auto last = body.rfind(';');
    // first == 0 means an empty name, and a single ";" leaves no flag; everything between the
    // first and last separators is value, so "n;x;y;true" gives value "x;y".
    if (first == std::string::npos || first == last || first == 0)
        throw EngineError(kErrBadParameter,
                          "Invalid parameter field: a name, a value and a flag are expected");
    ParameterField field;
    field.text = text;
    field.name = body.substr(0, first);
    field.value = body.substr(first + 1, last - first - 1);
    field.flag = body.substr(last + 1);
    return field;
}

void ParameterFields::set(int slot, const std::string& text) {
    if (slot < 0 || slot > 0xFFFF)
        throw EngineError(kErrBadParameter, "Invalid parameter field index " + std::to_string(slot));
    slots_[slot] = parseParameterField(text);
}

std::optional<std::string> ParameterFields::value(const std::string& name) const {
    std::optional<std::string> found;
    // Every slot is scanned without stopping, so each later match overwrites found.
    for (const auto& [slot, field] : slots_)
        if (formula::equalsNoCase(field.name, name)) found = field.value;
    return found;
}

}  // namespace hq::engine
