#pragma once
// How a report shows a value: whole numbers plain, amounts with thousands separators and two decimals,
// dates as dd/mm/yyyy. Never through the locale.
#include <string>

#include "platform/db/Value.h"

namespace hq::engine {

std::string formatValue(const db::Value& value, const std::string& format);

// Replaces {Name} by the value of the parameter field Name (case-insensitive); unknown names show empty.
class ParameterFields;
std::string expandParameters(const std::string& text, const ParameterFields& fields);

}  // namespace hq::engine
