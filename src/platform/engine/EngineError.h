#pragma once
// Faults of the report engine. They carry the number, source and description that the error log records,
// like any other database fault, so the caller's error handler treats both alike.
#include <string>

#include "platform/db/DbError.h"

namespace hq::engine {

inline constexpr const char* kEngineSource = "ReportEngine";

// Numbers of the engine's own faults.
inline constexpr long kErrInvalidFileName = 20507;
inline constexpr long kErrFileInUse = 20510;
inline constexpr long kErrBadReportFile = 20520;
inline constexpr long kErrBadFormula = 20515;
inline constexpr long kErrBadParameter = 20553;
inline constexpr long kErrNotLoggedOn = 20599;

// The texts the window turns into messages of its own; they stay exactly as they are.
inline constexpr const char* kInvalidFileName = "Invalid file name.";
inline constexpr const char* kFileInUse = "The file is in use by another application.";

class EngineError : public db::DbError {
  public:
    EngineError(long number, std::string description)
        : db::DbError(number, kEngineSource, std::move(description)) {}
};

}  // namespace hq::engine
