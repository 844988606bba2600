#pragma once
// The result of one run. It knows its record count up front and lays out a page only when it is asked for,
// reading just that page's rows; exports walk the report once from the first row to the last.
//
// A report is a stream of lines: group headers, records, group footers with their subtotals and the grand
// total. Lines are of one height, so the page a line falls on is known from its number: the first time a
// page is asked for, one pass over the group keys (no other column) finds where groups begin, and one
// aggregate query finds how wide each figure column must be.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/Value.h"
#include "platform/engine/PageModel.h"
#include "platform/engine/ReportQuery.h"

namespace hq::engine {

enum class LineKind { GroupHeader, Detail, GroupFooter, GrandTotal };

struct ReportLine {
    LineKind kind = LineKind::Detail;
    int level = 0;                   // group level for headers and footers
    std::string label;               // header or footer text
    std::vector<std::string> cells;  // formatted, one per column; empty where a footer has no subtotal
    std::vector<db::Value> values;   // the same unformatted (Null where a cell is empty)
    std::vector<db::Value> groups;   // the group values the line belongs to, outermost first
};

struct ReportPage {
    int number = 1;
    int pageCount = 1;
    std::vector<ReportLine> lines;
};

class RenderedReport {
  public:
    // summary: the query's aggregate pass, which holds the record count, the grand totals and the column
    // magnitudes.
    RenderedReport(std::shared_ptr<const ReportQuery> query, std::string title, ReportQuery::Summary summary);

    // The request's title as given (the preview window's caption).
    const std::string& title() const { return title_; }
    // The title without the printed-on stamp, and the stamp ("Printed on ..."), which pages print apart.
    std::string pageTitle() const;
    std::string printedOn() const;
    long recordCount() const { return recordCount_; }
    int pageCount() const;
    // Headings with the request's parameter values in place.
    std::vector<std::string> headings() const;
    std::vector<std::string> captions() const;
    // A caption for each group level, from its header ("Category: {value}" gives "Category").
    std::vector<std::string> groupCaptions() const;
    const ReportDefinition& definition() const { return query_->definition(); }

    // Paper and orientation; the pages are laid out again.
    void setPageSetup(const PageSetup& setup);
    PageSetup pageSetup() const;

    // The lines of page N (1-based). Throws std::out_of_range outside 1..pageCount().
    ReportPage page(int number) const;
    LaidOutPage layoutPage(int number) const;
    // Pages first..last laid out one after the other in one pass; the visitor returns false to stop.
    void forEachPage(int first, int last, const std::function<bool(const LaidOutPage&)>& visit) const;
    // Every selected record in report order, one at a time: the column values (exchange rate applied).
    void forEachRow(const std::function<void(const std::vector<db::Value>&)>& visit) const;
    // Every line of the report in order, in one pass.
    void forEachLine(const std::function<bool(const ReportLine&)>& visit) const;

    // Writes by the extension (.html, .htm, .csv, and .pdf, .xlsx where a front end provides them) through
    // a temporary file beside the target, which replaces the target only when all is written: a failed or
    // cancelled export leaves what was there. Throws EngineError (ExportCancelled when cancelled).
    void exportTo(const std::string& path, const ExportProgress& progress = {}) const;

  private:
    struct Row {
        std::vector<db::Value> values;
        std::vector<db::Value> keys;
    };
    struct Layout;
    class LineReader;

    std::shared_ptr<const Layout> layout() const;
    std::vector<db::Value> subtotals(std::size_t level, const std::vector<db::Value>& keys) const;
    ReportLine footer(std::size_t level, const Row& row) const;
    ReportLine grandTotal() const;
    std::vector<std::string> formatRow(const std::vector<db::Value>& values) const;
    long firstLineOfRow(long row) const;
    // Lines [first, first + count) of the report.
    std::vector<ReportLine> lines(long first, long count) const;
    LaidOutPage compose(int number, const std::vector<ReportLine>& lines) const;

    std::shared_ptr<const ReportQuery> query_;
    std::string title_;
    long recordCount_;
    ReportQuery::Summary summary_;
    mutable std::mutex mutex_;  // the preview reads pages while an export runs on another thread
    PageSetup setup_;
    mutable std::shared_ptr<const Layout> layout_;
    // Subtotals per group level, read with one aggregate query the first time a footer needs them.
    mutable std::map<std::size_t, std::map<std::string, std::vector<db::Value>>> subtotals_;
};

}  // namespace hq::engine
