/*
 * Turns a report query's rows into numbered lines of one height and lays them out on pages in
 * points. layout() measures columns, picks orientation and scale, and makes one pass over the rows
 * to record where groups begin and how many header and footer lines precede each; it is cached
 * until setPageSetup drops it. From that record firstLineOfRow gives the line a row's block starts
 * on, so lines() and forEachPage binary-search a starting row and let a LineReader regenerate
 * headers, records, footers and the grand total from there. compose() turns those lines into
 * bands, cells and rules, and subtotals are fetched lazily per level under the layout's mutex.
 */
#include "platform/engine/RenderedReport.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <stdexcept>

#include "platform/engine/TextMetrics.h"
#include "platform/engine/ValueFormat.h"

namespace hq::engine {
namespace {

// Sizes of the printed page, in points, before a wide report scales its table down to fit.
constexpr double kTitleSize = 12, kTitleHeight = 18;
constexpr double kHeadingSize = 8, kHeadingHeight = 11;
constexpr double kBodySize = 8, kLineHeight = 11.5;
constexpr double kCaptionLineHeight = 10;
constexpr double kFooterSize = 7, kFooterHeight = 16;
constexpr double kColumnGap = 6;    // between two columns
constexpr double kCharWidth = 0.5;  // a report file's column width of one character, in ems
constexpr double kLevelIndent = 8;  // a group header per level
constexpr int kCaptionMaxLines = 3;
constexpr std::string_view kStampMark = " - Printed on ";

// A key that tells Null, numbers and texts apart, for comparing group values and finding subtotals.
std::string keyText(const std::vector<db::Value>& keys, std::size_t upTo) {
    std::string out;
    for (std::size_t i = 0; i <= upTo && i < keys.size(); ++i) {
        const auto& k = keys[i];
        // Each part is a type tag plus the value text, ended by a unit separator: number 1 gives
        // "v1", text "1" gives "t1", Null gives "n" alone; levels 0 through upTo are joined, so a
        // key names a group together with its outer groups.
        out += k.isNull() ? "n" : (k.isText() ? "t" : "v");
        out += k.isNull() ? "" : k.toString();
        out += '\x1f';
    }
    return out;
}

// The first group level whose value differs between two rows (the level count when none does).
std::size_t firstChange(const std::vector<db::Value>& a, const std::vector<db::Value>& b) {
    // Because keys compare as prefixes, a change at level 0 also changes every inner level: (A, x)
    // against (B, x) gives 0, (A, x) against (A, y) gives 1.
    std::size_t level = 0;
    while (level < a.size() && keyText(a, level) == keyText(b, level)) ++level;
    return level;
}

// The search resumes after the inserted text, so a value that itself contains "{value}" is not
// expanded again; 7 is the marker's length.
std::string replaceValue(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    for (auto pos = out.find("{value}"); pos != std::string::npos;
         pos = out.find("{value}", pos + value.size()))
        out.replace(pos, 7, value);
    return out;
}

bool isFigure(const std::string& format) {
    return format == "integer" || format == "number" || format == "id";
}

Align alignOf(const std::string& align) {
    return align == "right" ? Align::Right : align == "center" ? Align::Center : Align::Left;
}

}  // namespace

struct RenderedReport::Layout {
    double width = 0, height = 0, margin = 0;
    double scale = 1;  // of the table's fonts and widths, below 1 for a report wider than a landscape sheet
    std::vector<double> x, w;
    std::vector<Align> align;
    std::vector<std::string> captions;  // broken into lines
    int captionLines = 1;
    std::vector<std::string> headings;
    double bodyTop = 0, bodyBottom = 0;
    double lineHeight = kLineHeight, bodySize = kBodySize;
    long linesPerPage = 1;
    std::vector<bool> footerShown;          // per group level
    std::vector<long> breakRows;            // rows where a group begins (row 0 first)
    std::vector<long> extraBefore;          // group lines up to and including each break row's block
    std::vector<RenderedReport::Row> head;  // the first rows, read in the same pass: page 1 needs none
    long totalLines = 0;
    int pageCount = 1;

    // The footer lines printed when every group from level inward closes: levels with footers
    // (yes, no, yes) give 2 from level 0 and 1 from level 2.
    long footersFrom(std::size_t level) const {
        return static_cast<long>(
            std::count(footerShown.begin() + static_cast<long>(level), footerShown.end(), true));
    }
};

RenderedReport::RenderedReport(std::shared_ptr<const ReportQuery> query, std::string title,
                               ReportQuery::Summary summary)
    : query_(std::move(query)),
      title_(std::move(title)),
      recordCount_(summary.count),
      summary_(std::move(summary)) {}

// "Sales - Printed on X" gives "Sales"; the last occurrence of the mark is the one cut at.
std::string RenderedReport::pageTitle() const {
    const auto at = title_.rfind(kStampMark);
    return at == std::string::npos ? title_ : title_.substr(0, at);
}

// at + 3 skips the leading " - ", so the stamp begins "Printed on"; a title without the mark gives
// an empty stamp.
std::string RenderedReport::printedOn() const {
    const auto at = title_.rfind(kStampMark);
    return at == std::string::npos ? std::string() : title_.substr(at + 3);
}

std::vector<std::string> RenderedReport::headings() const {
    std::vector<std::string> out;
    for (const auto& h : definition().headings) out.push_back(expandParameters(h, query_->parameters()));
    return out;
}

std::vector<std::string> RenderedReport::captions() const {
    std::vector<std::string> out;
    for (const auto& c : definition().columns)
        out.push_back(expandParameters(c.caption, query_->parameters()));
    return out;
}

std::vector<std::string> RenderedReport::groupCaptions() const {
    std::vector<std::string> out;
    for (const auto& g : definition().groups) {
        // Blanking "{value}" and trimming trailing blanks, colons and dashes turns "Category:
        // {value}" into "Category".
        std::string caption = replaceValue(g.header, "");
        while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':' || caption.back() == '-'))
            caption.pop_back();
        // A header that was only "{value}" or empty leaves nothing, so "{orders.region}" keeps
        // "region}" after the last "." and loses the brace, giving "region".
        if (caption.empty()) {
            // "{table.field}": the field's name
            caption = g.field;
            const auto dot = caption.find_last_of(".;");
            if (dot != std::string::npos) caption = caption.substr(dot + 1);
            caption.erase(
                std::remove_if(caption.begin(), caption.end(), [](char c) { return c == '{' || c == '}'; }),
                caption.end());
        }
        out.push_back(caption);
    }
    return out;
}

void RenderedReport::setPageSetup(const PageSetup& setup) {
    std::lock_guard lock(mutex_);
    setup_ = setup;
    // The next layout() call measures and counts again; readers already holding the old layout
    // keep it through their shared pointer.
    layout_.reset();
}

PageSetup RenderedReport::pageSetup() const {
    std::lock_guard lock(mutex_);
    return setup_;
}

// The lock stays held through the whole build, including the pass over all rows, so concurrent
// callers wait and then share one layout.
std::shared_ptr<const RenderedReport::Layout> RenderedReport::layout() const {
    std::lock_guard lock(mutex_);
    if (layout_) return layout_;
    auto l = std::make_shared<Layout>();
    const auto& def = definition();
    const auto caps = captions();
    const std::size_t n = def.columns.size();

    // Column widths: what the file asks, widened to the largest figure and to the longest caption word.
    const auto& magnitude = summary_.magnitudes;
    std::vector<double> natural(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = def.columns[i];
        // Characters become points at half an em of the 8 pt body font, 4 pt each: width 10 gives
        // 40 pt.
        double w = c.width * kCharWidth * kBodySize;
        if (isFigure(c.format)) {
            // The "-" leaves room for a sign; when a count total sits on this column, the longer
            // of that text and the formatted record count decides.
            std::string widest = "-" + formatValue(db::Value(magnitude[i]), c.format);
            for (const auto& t : def.totals)
                if (t.column == c.name && t.function == "count")
                    widest = std::max(widest,
                                      formatValue(db::Value(static_cast<long long>(recordCount_)), "integer"),
                                      [](const auto& a, const auto& b) { return a.size() < b.size(); });
            w = std::max(w, textWidth(widest, kBodySize, true) + 1);
        } else if (c.format == "date") {
            w = std::max(w, textWidth("00/00/0000", kBodySize, true) + 1);
        }
        double longestWord = 0;
        std::size_t pos = 0;
        // pos runs up to size inclusive so the last word is measured too; each space-separated
        // word is measured bold, as captions print.
        while (pos <= caps[i].size()) {
            const auto blank = std::min(caps[i].find(' ', pos), caps[i].size());
            longestWord =
                std::max(longestWord, textWidth(caps[i].substr(pos, blank - pos), kBodySize, true) + 1);
            pos = blank + 1;
        }
        // A caption word can widen the column only up to 30 characters, 120 pt; longer words are
        // left to wrapping.
        natural[i] = std::max(w, std::min(longestWord, 30 * kCharWidth * kBodySize));
    }
    double total = kColumnGap * static_cast<double>(n > 0 ? n - 1 : 0);
    for (double w : natural) total += w;

    bool landscape = setup_.orientation == PageSetup::Orientation::Landscape;
    const double portraitWidth = std::min(setup_.paperWidth, setup_.paperHeight);
    const double portraitHeight = std::max(setup_.paperWidth, setup_.paperHeight);
    // Automatic turns the sheet only when natural widths plus gaps exceed the portrait content
    // width; the paper's shorter side is the portrait width whichever order it is given in.
    if (setup_.orientation == PageSetup::Orientation::Automatic)
        landscape = total > portraitWidth - 2 * setup_.margin;
    l->width = landscape ? portraitHeight : portraitWidth;
    l->height = landscape ? portraitWidth : portraitHeight;
    l->margin = setup_.margin;
    const double content = l->width - 2 * l->margin;
    // Still too wide shrinks fonts and widths together: 900 pt of natural width against 720 pt of
    // content gives scale 0.8.
    l->scale = total > content ? content / total : 1.0;
    if (l->scale == 1.0) {
        // The room left goes to the text columns, so descriptions are cut less.
        double textWidths = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (!isFigure(def.columns[i].format) && def.columns[i].format != "date") textWidths += natural[i];
        // Example: content 500, total 400, text columns of 100 and 50 pt share the 100 pt spare as
        // 66.7 and 33.3; figure and date columns keep their width.
        const double spare = content - total;
        if (textWidths > 0)
            for (std::size_t i = 0; i < n; ++i)
                if (!isFigure(def.columns[i].format) && def.columns[i].format != "date")
                    natural[i] += spare * natural[i] / textWidths;
    }
    l->bodySize = kBodySize * l->scale;
    l->lineHeight = kLineHeight * l->scale;
    double x = l->margin;
    for (std::size_t i = 0; i < n; ++i) {
        l->x.push_back(x);
        l->w.push_back(natural[i] * l->scale);
        l->align.push_back(alignOf(def.columns[i].align));
        x += (natural[i] + kColumnGap) * l->scale;
        // Captions wrap to at most three lines; the tallest one sets the caption band's height for
        // every column.
        l->captions.push_back(wrap(caps[i], l->w.back(), l->bodySize, true, kCaptionMaxLines));
        l->captionLines = std::max(
            l->captionLines,
            static_cast<int>(std::count(l->captions.back().begin(), l->captions.back().end(), '\n')) + 1);
    }
    for (const auto& h : headings())
        if (h.find_first_not_of(' ') != std::string::npos) l->headings.push_back(h);

    // Must add up as compose() places bands: title, headings, 6 pt gap, caption band, then 4 pt (2
    // before the rule, 2 after); changing one side alone misplaces the body.
    l->bodyTop = l->margin + kTitleHeight + kHeadingHeight * static_cast<double>(l->headings.size()) + 6 +
                 kCaptionLineHeight * l->scale * l->captionLines + 4;
    l->bodyBottom = l->height - l->margin - kFooterHeight;
    // 230 pt of body at 11.5 pt lines gives 20; a body shorter than one line still gets 1, so the
    // page count never divides by zero.
    l->linesPerPage =
        std::max(1L, static_cast<long>(std::floor((l->bodyBottom - l->bodyTop) / l->lineHeight)));
    if (def.rowsPerPage > 0) l->linesPerPage = std::min<long>(l->linesPerPage, def.rowsPerPage);

    // Where groups begin: one pass over the rows in report order, which keeps the rows of the first page so
    // that showing it costs no second pass.
    const std::size_t levels = def.groups.size();
    for (const auto& g : def.groups) l->footerShown.push_back(!g.footer.empty() || !g.subtotals.empty());
    long extra = 0;
    // With no group levels no line is added, breakRows stays empty and firstLineOfRow returns the
    // row itself.
    if (levels > 0 && recordCount_ > 0) {
        auto stmt = query_->rows(0, -1);
        // One more than a page's lines, matching the count + 1 rows lines() asks a LineReader for,
        // so page 1 is served from head without a second query.
        const long kept = l->linesPerPage + 1;
        std::vector<db::Value> previous, keys(levels);
        long row = 0;
        while (stmt->step()) {
            for (std::size_t i = 0; i < levels; ++i) keys[i] = stmt->value(static_cast<int>(n + i));
            if (row < kept) {
                Row head;
                for (std::size_t i = 0; i < n; ++i) head.values.push_back(stmt->value(static_cast<int>(i)));
                head.keys = keys;
                l->head.push_back(std::move(head));
            }
            // Row 0 opens every level; later rows open from the first level whose key changed, or
            // levels when none did.
            const std::size_t opens = row == 0 ? 0 : firstChange(previous, keys);
            if (opens < levels) {
                // Each break adds one header per opened level and, after row 0, one footer per
                // shown level that closes. Two levels both with footers: row 0 adds 2, a row
                // changing only level 1 adds 1 + 1, so extraBefore runs 2, 4.
                extra += static_cast<long>(levels - opens) + (row > 0 ? l->footersFrom(opens) : 0);
                l->breakRows.push_back(row);
                l->extraBefore.push_back(extra);
            }
            previous = keys;
            ++row;
        }
    }
    if (recordCount_ > 0)
        l->totalLines = recordCount_ + extra + l->footersFrom(0) + (def.totals.empty() ? 0 : 1);
    // Rounds up, at least one page: 101 lines at 20 per page gives 6.
    l->pageCount = std::max(1, static_cast<int>((l->totalLines + l->linesPerPage - 1) / l->linesPerPage));
    layout_ = l;
    return layout_;
}

int RenderedReport::pageCount() const {
    return layout()->pageCount;
}

std::vector<std::string> RenderedReport::formatRow(const std::vector<db::Value>& values) const {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < values.size(); ++i)
        cells.push_back(formatValue(values[i], definition().columns[i].format));
    return cells;
}

std::vector<db::Value> RenderedReport::subtotals(std::size_t level,
                                                 const std::vector<db::Value>& keys) const {
    std::lock_guard lock(mutex_);
    // try_emplace flags the first request for a level; the aggregate query then runs once, with
    // the lock held, and fills the map for every group at that level.
    auto [it, fresh] = subtotals_.try_emplace(level);
    if (fresh) {
        auto stmt = query_->groupTotals(level);
        while (stmt->step()) {
            std::vector<db::Value> k, sums;
            for (std::size_t i = 0; i <= level; ++i) k.push_back(stmt->value(static_cast<int>(i)));
            for (int i = static_cast<int>(level) + 1; i < stmt->columnCount(); ++i)
                sums.push_back(stmt->value(i));
            it->second.emplace(keyText(k, level), std::move(sums));
        }
    }
    const auto found = it->second.find(keyText(keys, level));
    // A group the query did not return gives an empty vector, leaving the footer's figure cells
    // blank.
    return found == it->second.end() ? std::vector<db::Value>() : found->second;
}

ReportLine RenderedReport::footer(std::size_t level, const Row& row) const {
    const auto& group = definition().groups[level];
    const std::size_t n = definition().columns.size();
    ReportLine line{
        LineKind::GroupFooter,
        static_cast<int>(level),
        replaceValue(group.footer.empty() ? std::string("Total {value}") : group.footer,
                     row.keys[level].toString()),
        std::vector<std::string>(n),
        std::vector<db::Value>(n),
        std::vector<db::Value>(row.keys.begin(), row.keys.begin() + static_cast<long>(level) + 1)};
    const auto sums = group.subtotals.empty() ? std::vector<db::Value>() : subtotals(level, row.keys);
    // The i-th sum goes to the column named by the i-th subtotal entry, located by its position in
    // the column list; other cells stay empty and Null.
    for (std::size_t i = 0; i < group.subtotals.size() && i < sums.size(); ++i) {
        const auto* column = definition().column(group.subtotals[i]);
        const auto index = static_cast<std::size_t>(column - definition().columns.data());
        line.values[index] = sums[i];
        line.cells[index] = formatValue(sums[i], column->format);
    }
    return line;
}

ReportLine RenderedReport::grandTotal() const {
    const std::size_t n = definition().columns.size();
    ReportLine line{LineKind::GrandTotal,      0, "Grand Total", std::vector<std::string>(n),
                    std::vector<db::Value>(n), {}};
    const auto& values = summary_.totals;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& total = definition().totals[i];
        const auto* column = definition().column(total.column);
        const auto index = static_cast<std::size_t>(column - definition().columns.data());
        line.values[index] = values[i];
        // summary_.totals run parallel to definition().totals; a count prints as an integer
        // whatever the column's format.
        line.cells[index] = formatValue(values[i], total.function == "count" ? "integer" : column->format);
    }
    return line;
}

// Reads rows from one statement and hands out the lines they make, in order.
class RenderedReport::LineReader {
  public:
    // From the block of `firstRow` (its closing footers, headers and record); rowLimit < 0: to the end.
    LineReader(const RenderedReport& report, long firstRow, long rowLimit)
        : report_(report), row_(firstRow > 0 ? firstRow - 1 : 0), context_(firstRow > 0) {
        // The first rows were read with the layout: a range inside them needs no query.
        auto layout = report.layout();
        const auto held = static_cast<long>(layout->head.size());
        // Only a read from row 0 qualifies, and only when the rows wanted fit in head or head is
        // the whole report; anything else opens a statement.
        if (firstRow == 0 && held > 0 &&
            ((rowLimit >= 0 && rowLimit <= held) || held == report.recordCount_)) {
            head_ = std::move(layout);
            headEnd_ = rowLimit < 0 ? held : std::min(rowLimit, held);
            return;
        }
        // With a context row the statement starts one row earlier and asks one more, so rowLimit
        // still counts rows that produce lines.
        stmt_ = report.query_->rows(row_, rowLimit < 0 ? -1 : rowLimit + (context_ ? 1 : 0));
    }

    bool next(ReportLine& out) {
        while (queue_.empty() && !done_) fill();
        if (queue_.empty()) return false;
        out = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }

  private:
    void fill() {
        const auto& def = report_.definition();
        const std::size_t levels = def.groups.size();
        Row row;
        if (!read(row)) {
            done_ = true;
            // Closing footers and the grand total follow only when the report's real last record
            // was read; a reader stopped by its row limit ends without them.
            if (previous_ && row_ == report_.recordCount_) {
                for (std::size_t level = levels; level-- > 0;)
                    if (!def.groups[level].footer.empty() || !def.groups[level].subtotals.empty())
                        queue_.push_back(report_.footer(level, *previous_));
                if (!def.totals.empty()) queue_.push_back(report_.grandTotal());
            }
            return;
        }
        ++row_;
        // The row before firstRow only supplies previous_ so the first wanted row's block closes
        // and opens the right groups.
        if (context_) {
            context_ = false;
            previous_ = std::move(row);
            return;
        }
        const std::size_t opens = previous_ ? firstChange(previous_->keys, row.keys) : 0;
        // Footers close from the innermost level down to the first changed one, each labelled and
        // summed with the keys of the row that ended its group.
        if (previous_)
            for (std::size_t level = levels; level-- > opens;)
                if (!def.groups[level].footer.empty() || !def.groups[level].subtotals.empty())
                    queue_.push_back(report_.footer(level, *previous_));
        // Headers open outermost first; the report's first row, with no previous_, opens every
        // level.
        for (std::size_t level = opens; level < levels; ++level)
            queue_.push_back(
                {LineKind::GroupHeader,
                 static_cast<int>(level),
                 replaceValue(def.groups[level].header, row.keys[level].toString()),
                 {},
                 {},
                 std::vector<db::Value>(row.keys.begin(), row.keys.begin() + static_cast<long>(level) + 1)});
        queue_.push_back({LineKind::Detail, 0, "", report_.formatRow(row.values), row.values, row.keys});
        previous_ = std::move(row);
    }

    // The next row from the layout's first rows or from the query; false at the end.
    bool read(Row& row) {
        if (head_) {
            if (row_ >= headEnd_) return false;
            row = head_->head[static_cast<std::size_t>(row_)];
            return true;
        }
        if (!stmt_->step()) return false;
        const auto& def = report_.definition();
        const std::size_t columns = def.columns.size(), levels = def.groups.size();
        row.values.reserve(columns);
        for (std::size_t i = 0; i < columns; ++i) row.values.push_back(stmt_->value(static_cast<int>(i)));
        for (std::size_t i = 0; i < levels; ++i)
            row.keys.push_back(stmt_->value(static_cast<int>(columns + i)));
        return true;
    }

    const RenderedReport& report_;
    std::shared_ptr<const Layout> head_;  // set when the rows come from the layout's first rows
    long headEnd_ = 0;
    std::unique_ptr<Statement> stmt_;
    long row_;  // rows read so far, counted from the report's first
    bool context_;
    bool done_ = false;
    // The last row read, whose keys decide which groups close and open, and which close at the
    // end.
    std::optional<Row> previous_;
    std::deque<ReportLine> queue_;
};

long RenderedReport::firstLineOfRow(long row) const {
    const auto held = layout();
    const auto& l = *held;
    const auto at = std::lower_bound(l.breakRows.begin(), l.breakRows.end(), row) - l.breakRows.begin();
    return row + (at > 0 ? l.extraBefore[static_cast<std::size_t>(at - 1)] : 0);
}

std::vector<ReportLine> RenderedReport::lines(long first, long count) const {
    std::vector<ReportLine> out;
    if (recordCount_ == 0 || count <= 0) return out;
    // The last row whose block begins at or before the first line wanted.
    long lo = 0, hi = recordCount_ - 1;
    while (lo < hi) {
        // firstLineOfRow only grows with the row, so this search holds; rounding mid up keeps lo
        // moving when hi = lo + 1.
        const long mid = (lo + hi + 1) / 2;
        if (firstLineOfRow(mid) <= first)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Skipped lines all lie in row lo's block, which still ends with its record, so count rows
    // give at least count lines; count + 1 also equals head's size for page 1.
    LineReader reader(*this, lo, count + 1);
    ReportLine line;
    for (long skip = first - firstLineOfRow(lo); skip > 0 && reader.next(line); --skip) {
    }
    while (static_cast<long>(out.size()) < count && reader.next(line)) out.push_back(std::move(line));
    return out;
}

ReportPage RenderedReport::page(int number) const {
    const auto held = layout();
    const auto& l = *held;
    if (number < 1 || number > l.pageCount)
        throw std::out_of_range("There is no page " + std::to_string(number) + ".");
    // Page N starts at line (N − 1) × linesPerPage; the last page may come back short.
    return {number, l.pageCount, lines((number - 1) * l.linesPerPage, l.linesPerPage)};
}

LaidOutPage RenderedReport::layoutPage(int number) const {
    return compose(number, page(number).lines);
}

void RenderedReport::forEachPage(int first, int last,
                                 const std::function<bool(const LaidOutPage&)>& visit) const {
    const auto held = layout();
    const auto& l = *held;
    first = std::max(first, 1);
    last = std::min(last, l.pageCount);
    // The range is clamped to existing pages; an inverted range visits nothing.
    if (first > last) return;
    if (recordCount_ == 0) {
        // A report with no records still shows one page, which carries the note.
        visit(compose(1, {}));
        return;
    }
    const long firstLine = (first - 1) * l.linesPerPage;
    long lo = 0, hi = recordCount_ - 1;
    while (lo < hi) {
        const long mid = (lo + hi + 1) / 2;
        if (firstLineOfRow(mid) <= firstLine)
            lo = mid;
        else
            hi = mid - 1;
    }
    LineReader reader(*this, lo, -1);
    ReportLine line;
    for (long skip = firstLine - firstLineOfRow(lo); skip > 0 && reader.next(line); --skip) {
    }
    std::vector<ReportLine> pageLines;
    for (int number = first; number <= last; ++number) {
        pageLines.clear();
        while (static_cast<long>(pageLines.size()) < l.linesPerPage && reader.next(line))
            pageLines.push_back(std::move(line));
        if (!visit(compose(number, pageLines))) return;
    }
}

void RenderedReport::forEachRow(const std::function<void(const std::vector<db::Value>&)>& visit) const {
    auto stmt = query_->rows(0, -1);
    const int columns = static_cast<int>(definition().columns.size());
    // One vector is refilled for every record, so a visitor that keeps values must copy them;
    // group keys are not read.
    std::vector<db::Value> values(static_cast<std::size_t>(columns));
    while (stmt->step()) {
        for (int i = 0; i < columns; ++i) values[static_cast<std::size_t>(i)] = stmt->value(i);
        visit(values);
    }
}

void RenderedReport::forEachLine(const std::function<bool(const ReportLine&)>& visit) const {
    if (recordCount_ == 0) return;
    LineReader reader(*this, 0, -1);
    ReportLine line;
    while (reader.next(line))
        if (!visit(line)) return;
}

LaidOutPage RenderedReport::compose(int number, const std::vector<ReportLine>& lines) const {
    const auto held = layout();
    const auto& l = *held;
    LaidOutPage page;
    page.number = number;
    page.pageCount = l.pageCount;
    page.width = l.width;
    page.height = l.height;
    const double left = l.margin, right = l.width - l.margin, content = right - left;
    double y = l.margin;
    // Adds a band one cell wide across the content width, its text cut to fit, and moves y down by
    // its height.
    auto spanning = [&](BandKind kind, double height, double size, bool bold, const std::string& text,
                        Align align) {
        PageBand band{kind, y, height, size, bold, 0, {}};
        band.cells.push_back({left, content, elide(text, content, size, bold), align, -1});
        page.bands.push_back(std::move(band));
        y += height;
    };
    spanning(BandKind::Title, kTitleHeight, kTitleSize, true, pageTitle(), Align::Left);
    for (const auto& h : l.headings)
        spanning(BandKind::Heading, kHeadingHeight, kHeadingSize, false, h, Align::Left);
    y += 6;
    PageBand captions{
        BandKind::Captions, y, kCaptionLineHeight * l.scale * l.captionLines, l.bodySize, true, 0, {}};
    for (std::size_t i = 0; i < l.x.size(); ++i)
        captions.cells.push_back({l.x[i], l.w[i], l.captions[i], l.align[i], static_cast<int>(i)});
    page.bands.push_back(std::move(captions));
    y += page.bands.back().height + 2;
    page.rules.push_back({left, y, right, y, 0.8});
    y = l.bodyTop;

    for (const auto& line : lines) {
        PageBand band{BandKind::Detail, y, l.lineHeight, l.bodySize, line.kind != LineKind::Detail,
                      line.level,       {}};
        if (line.kind == LineKind::GroupHeader) {
            band.kind = BandKind::GroupHeader;
            // Group headers step in 8 pt per level and take all the width right of that as one
            // cell.
            const double indent = kLevelIndent * line.level;
            band.cells.push_back({left + indent, content - indent,
                                  elide(line.label, content - indent, l.bodySize, true), Align::Left, -1});
        } else {
            band.kind = line.kind == LineKind::Detail        ? BandKind::Detail
                        : line.kind == LineKind::GroupFooter ? BandKind::GroupFooter
                                                             : BandKind::GrandTotal;
            std::size_t firstValue = l.x.size();
            for (std::size_t i = 0; i < l.x.size() && i < line.cells.size(); ++i) {
                // Footer and total lines skip columns without a figure, so only subtotal cells are
                // drawn and ruled.
                if (line.kind != LineKind::Detail && line.cells[i].empty()) continue;
                firstValue = std::min(firstValue, i);
                band.cells.push_back({l.x[i], l.w[i], elide(line.cells[i], l.w[i], l.bodySize, band.bold),
                                      l.align[i], static_cast<int>(i)});
                if (line.kind != LineKind::Detail) {
                    // The rule over each figure sits at the band's top: 0.8 pt for the grand
                    // total, 0.4 for footers.
                    const double ry = y + 0.5;
                    page.rules.push_back(
                        {l.x[i], ry, l.x[i] + l.w[i], ry, line.kind == LineKind::GrandTotal ? 0.8 : 0.4});
                }
            }
            if (line.kind != LineKind::Detail) {
                // The label takes the room left of the first figure.
                const double indent = line.kind == LineKind::GroupFooter ? kLevelIndent * line.level : 0;
                // First figure at x = 300, scale 1, margin 36, level 1 footer: the label gets 300
                // − 6 − 36 − 8 = 250 pt; with no figure it runs to the right margin.
                const double end = firstValue < l.x.size() ? l.x[firstValue] - kColumnGap * l.scale : right;
                const double width = std::max(0.0, end - left - indent);
                band.cells.insert(band.cells.begin(),
                                  PageCell{left + indent, width, elide(line.label, width, l.bodySize, true),
                                           Align::Left, -1});
            }
        }
        page.bands.push_back(std::move(band));
        y += l.lineHeight;
    }
    if (recordCount_ == 0)
        spanning(BandKind::Note, l.lineHeight, l.bodySize, false, "No records selected.", Align::Left);

    // The footer rule sits 4 pt below bodyBottom and its band 2 pt under that.
    const double footerY = l.height - l.margin - kFooterHeight + 4;
    page.rules.push_back({left, footerY, right, footerY, 0.5});
    PageBand footer{BandKind::Footer, footerY + 2, kFooterHeight - 6, kFooterSize, false, 0, {}};
    const std::string pageText = "Page " + std::to_string(number) + " of " + std::to_string(l.pageCount);
    // The page number is measured first so the printed-on stamp gets the rest of the width less
    // one column gap.
    const double pageWidth = textWidth(pageText, kFooterSize, false) + 1;
    footer.cells.push_back({left, content - pageWidth - kColumnGap,
                            elide(printedOn(), content - pageWidth - kColumnGap, kFooterSize, false),
                            Align::Left, -1});
    footer.cells.push_back({right - pageWidth, pageWidth, pageText, Align::Right, -1});
    page.bands.push_back(std::move(footer));
    return page;
}

}  // namespace hq::engine
