#pragma once
// A failure of the module itself (not of the database) in the shape the error log records: the same
// number, source and description as a database fault, so every trap reports both alike.
#include "platform/db/DbError.h"

namespace hq {

class HqError : public db::DbError {
  public:
    using db::DbError::DbError;
};

}  // namespace hq
