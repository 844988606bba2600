// Reading a million rows through the access layer against the bare sqlite3 loop over the same query.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/db/Connection.h"

namespace {

constexpr int kRows = 1'000'000;
// Five columns are selected, but every loop below reads only the first four, so MoveDate is
// fetched and never read.
constexpr const char* kQuery = "select MovementID, ItemCode, Quantity, UnitCost, MoveDate from aMovement";

// A temporary suite-like file with one movement table, built once per run.
class MovementFile {
  public:
    // The file name carries the process id, so runs started at the same time build separate files.
    MovementFile() {
        path_ = (std::filesystem::temp_directory_path() / ("hq_bench_" + std::to_string(::getpid()) + ".db"))
                    .string();
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        // With the journal and sync off, and every insert inside one transaction, the million rows
        // build quickly.
        sqlite3_exec(db,
                     "pragma journal_mode=off; pragma synchronous=off; begin;"
                     "create table aMovement(MovementID integer primary key, ItemCode text, Quantity integer,"
                     " UnitCost real, MoveDate text);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into aMovement values (?, ?, ?, ?, ?)", -1, &insert, nullptr);
        char code[32], date[16];
        for (int i = 1; i <= kRows; ++i) {
            // Item codes repeat every 50,000 rows. For example, row 50001 gets "ITM-000001", the
            // same code as row 1.
            std::snprintf(code, sizeof code, "ITM-%06d", i % 50000);
            // The month runs 1..12 and the day 1..28, so every date exists. For example, i = 13
            // gives "2025-02-14".
            std::snprintf(date, sizeof date, "2025-%02d-%02d", i % 12 + 1, i % 28 + 1);
            sqlite3_bind_int(insert, 1, i);
            // SQLITE_TRANSIENT makes sqlite copy the text, which is needed because code and date
            // are rewritten on the next pass.
            sqlite3_bind_text(insert, 2, code, -1, SQLITE_TRANSIENT);
            // Quantities run from -20 to 76, so some are negative.
            sqlite3_bind_int(insert, 3, i % 97 - 20);
            sqlite3_bind_double(insert, 4, (i % 1000) * 0.25);
            sqlite3_bind_text(insert, 5, date, -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // The statement is reset after each step so it can be bound and stepped again for the
            // next row.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The file is removed when the static instance is destroyed at program exit.
    ~MovementFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The function-local static builds the file on the first call, once per process. Each benchmark
// calls this before its timed loop, so building the file is never timed.
const MovementFile& movementFile() {
    static MovementFile file;
    return file;
}

// The floor: the C API loop reading the same four fields of every row.
void BM_BareSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    // The file is opened read-only. The statement is prepared inside each iteration, so preparing
    // is timed, just as execute is timed in the recordset versions.
    sqlite3_open_v2(movementFile().path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
        long long ids = 0, quantity = 0, textBytes = 0;
        double value = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ids += sqlite3_column_int64(stmt, 0);
            const unsigned char* code = sqlite3_column_text(stmt, 1);
            // Adding the first byte makes the text really be read. A NULL column returns a null
            // pointer and adds only its length.
            textBytes += sqlite3_column_bytes(stmt, 1) + (code ? code[0] : 0);
            quantity += sqlite3_column_int64(stmt, 2);
            value += sqlite3_column_double(stmt, 3);
        }
        sqlite3_finalize(stmt);
        // Passing the summed result to DoNotOptimize keeps the compiler from dropping the loop.
        benchmark::DoNotOptimize(ids + quantity + textBytes + value);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RecordsetForwardOnly(benchmark::State& state) {
    // The access layer opens its own connection to the same file, separate from the bare handle.
    auto connection = hq::db::Connection::openSqlite(movementFile().path());
    for (auto _ : state) {
        auto rs = connection->execute(kQuery);
        long long ids = 0, quantity = 0, textBytes = 0;
        double value = 0;
        for (; !rs->eof(); rs->moveNext()) {
            ids += rs->field(0).toInt();
            // std::get throws bad_variant_access if the field does not hold a std::string. Every
            // ItemCode was written as text.
            const auto& code = std::get<std::string>(rs->field(1).raw());
            textBytes += static_cast<long long>(code.size()) + (code.empty() ? 0 : code[0]);
            quantity += rs->field(2).toInt();
            value += rs->field(3).toDouble();
        }
        benchmark::DoNotOptimize(ids + quantity + textBytes + value);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same through field names, as most callers write it.
void BM_RecordsetForwardOnlyByName(benchmark::State& state) {
    auto connection = hq::db::Connection::openSqlite(movementFile().path());
    for (auto _ : state) {
        auto rs = connection->execute(kQuery);
        long long ids = 0, quantity = 0, textBytes = 0;
        double value = 0;
        for (; !rs->eof(); rs->moveNext()) {
            ids += rs->field("MovementID").toInt();
            // The name is spelled in lower case, unlike the column ItemCode, so the lookup's case
            // handling is part of what is timed.
            const auto& code = std::get<std::string>(rs->field("itemcode").raw());
            textBytes += static_cast<long long>(code.size()) + (code.empty() ? 0 : code[0]);
            quantity += rs->field("Quantity").toInt();
            value += rs->field("UnitCost").toDouble();
        }
        benchmark::DoNotOptimize(ids + quantity + textBytes + value);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Each benchmark repeats for at least two seconds in total and reports in milliseconds.
BENCHMARK(BM_BareSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecordsetForwardOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecordsetForwardOnlyByName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
