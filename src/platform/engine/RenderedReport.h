#pragma once
// The result of one run. It knows its record count and page count up front and lays out a page only when
// it is asked for, reading just that page's rows; exports stream every row from the database. A front end
// draws pages (preview, PDF) from page() and tables (XLSX) from forEachRow().
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/Value.h"
#include "platform/engine/ReportQuery.h"

namespace hq::engine {

enum class LineKind { GroupHeader, Detail, GroupFooter, GrandTotal };

struct ReportLine {
    LineKind kind = LineKind::Detail;
    int level = 0;                   // group level for headers and footers
    std::string label;               // header or footer text
    std::vector<std::string> cells;  // formatted, one per column; empty where a footer has no subtotal
};

struct ReportPage {
    int number = 1;
    int pageCount = 1;
    std::vector<ReportLine> lines;
};

class RenderedReport {
  public:
    RenderedReport(std::shared_ptr<const ReportQuery> query, std::string title, long recordCount);

    const std::string& title() const { return title_; }
    long recordCount() const { return recordCount_; }
    int pageCount() const;
    // Headings with the request's parameter values in place.
    std::vector<std::string> headings() const;
    std::vector<std::string> captions() const;
    const ReportDefinition& definition() const { return query_->definition(); }

    // Page N (1-based). Throws std::out_of_range outside 1..pageCount().
    ReportPage page(int number) const;
    std::string pageHtml(int number) const;

    // Every selected record in report order, one at a time: the column values (exchange rate applied).
    void forEachRow(const std::function<void(const std::vector<db::Value>&)>& visit) const;

    void writeHtml(std::ostream& out) const;
    void writeCsv(std::ostream& out) const;
    // Writes by the extension (.html, .htm, .csv). Throws EngineError for another or an unwritable path.
    void exportTo(const std::string& path) const;

  private:
    struct Row {
        std::vector<db::Value> values;
        std::vector<db::Value> keys;
    };
    std::vector<Row> readRows(long offset, long limit) const;
    std::vector<std::string> formatRow(const std::vector<db::Value>& values) const;
    ReportLine footer(std::size_t level, const Row& row) const;
    const std::vector<db::Value>* subtotals(std::size_t level, const Row& row) const;
    ReportLine grandTotal() const;
    void appendPage(std::string& html, const ReportPage& page) const;

    std::shared_ptr<const ReportQuery> query_;
    std::string title_;
    long recordCount_;
    // Subtotals per group level, read with one aggregate query the first time a footer needs them.
    mutable std::map<std::size_t, std::map<std::string, std::vector<db::Value>>> subtotals_;
};

}  // namespace hq::engine
