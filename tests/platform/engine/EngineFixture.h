#pragma once
// A small stock database in memory: five items in three categories, their stock in two godowns, and a
// report folder of its own in a temporary directory.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/Connection.h"

namespace hq::engine::testing {

class StockDatabase {
  public:
    StockDatabase();
    ~StockDatabase();
    StockDatabase(const StockDatabase&) = delete;
    StockDatabase& operator=(const StockDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    std::shared_ptr<db::Connection> connection() const { return connection_; }
    void exec(const std::string& sql) const;
    long long scalar(const std::string& sql) const;

  private:
    sqlite3* db_ = nullptr;
    std::shared_ptr<db::Connection> connection_;
};

// A temporary application folder with a Reports subfolder; removed at the end of the test.
class AppFolder {
  public:
    AppFolder();
    ~AppFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

// A report over the godown stock view, grouped by category, with value subtotals and grand totals.
std::string godownStockReport(int rowsPerPage = 40);

}  // namespace hq::engine::testing
