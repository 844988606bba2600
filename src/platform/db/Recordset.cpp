/*
 * Looks up the index with fieldIndex and reads the field by index. An unknown name throws DbError
 * with kErrNoSuchField.
 */
#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"
#include "platform/db/SqliteError.h"

namespace hq::db {

const Value& Recordset::field(std::string_view name) const {
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DbError(kErrNoSuchField, kSqliteSource,
                      "Field '" + std::string(name) + "' is not in the result set.");
    }
    return field(index);
}

}  // namespace hq::db
