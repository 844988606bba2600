#include "db/generator/DemoGenerator.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "db/generator/DemoBuilder.h"
#include "db/generator/Schema.h"

namespace hq::demo {
namespace {

namespace fs = std::filesystem;

void build(const std::string& path, int scale, int years) {
    SqliteWriter db(path);
    // A fresh file written in one go: no journal is needed, and the keys are checked once at the end.
    db.exec(
        "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -200000;"
        "PRAGMA foreign_keys = OFF;");
    db.exec(hq::db::kSchemaSql);
    db.exec("BEGIN");
    DemoBuilder builder(db, scale, years);
    builder.writeMasters();
    builder.writeItems();
    builder.writeCatalogue();
    builder.writeMovements();
    db.exec("COMMIT");

    sqlite3_stmt* check = nullptr;
    checkSqlite(db.handle(), sqlite3_prepare_v2(db.handle(), "PRAGMA foreign_key_check", -1, &check, nullptr),
                "foreign key check");
    const bool broken = sqlite3_step(check) == SQLITE_ROW;
    const std::string table = broken ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (broken) throw std::runtime_error("demo database: a row of " + table + " refers to a missing row");
    db.exec("ANALYZE");
}

}  // namespace

void writeDemoDatabase(const std::string& path, int scale, bool overwrite, int years) {
    if (scale < 1 || scale > 1000) throw std::invalid_argument("scale must be between 1 and 1000");
    if (years < 1 || years > kMaxDemoYears)
        throw std::invalid_argument("years must be between 1 and " + std::to_string(kMaxDemoYears));
    if (path.empty()) throw std::invalid_argument("no database path given");
    if (fs::exists(path) && !overwrite) throw std::runtime_error("'" + path + "' already exists");

    // Built under a temporary name and moved into place, so a failed run never leaves a partial database.
    const std::string partial = path + ".partial";
    fs::remove(partial);
    try {
        build(partial, scale, years);
    } catch (...) {
        fs::remove(partial);
        throw;
    }
    fs::rename(partial, path);
}

}  // namespace hq::demo
