/*
 * Exports a RenderedReport to a file, choosing the writer by the path's extension: a registered
 * ExportWriter if one exists, otherwise the built-in CSV or HTML writer. The output file starts as
 * a hidden temporary file beside the target. TargetFile renames it over the target only on commit
 * and removes it otherwise, so a failed or cancelled export leaves the target as it was. writeHtml
 * turns each laid-out page into a section with a table whose columns come from the captions band.
 * writeCsv walks the report lines and writes one row for each line except group headers.
 */
#include "platform/engine/ReportExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/engine/RenderedReport.h"
#include "platform/engine/formula/Catalog.h"

namespace hq::engine {
namespace {

// Replaces the five characters that have meaning in HTML text and quoted attributes and copies
// every other byte unchanged, so "a<b" becomes "a&lt;b".
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string points(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fpt", v);
    return buf;
}

const char* alignName(Align a) {
    return a == Align::Right ? "right" : a == Align::Center ? "center" : "left";
}

const char* bandClass(BandKind kind) {
    switch (kind) {
        case BandKind::GroupHeader:
            return "group-header";
        case BandKind::GroupFooter:
            return "group-footer";
        case BandKind::GrandTotal:
            return "grand-total";
        case BandKind::Note:
            return "note";
        default:
            return "detail";
    }
}

// Shows pages as sheets on a grey ground on screen and plainly in print. The fixed table layout
// keeps the col widths that writePage sets, and the bold text and top rules apply to the classes
// that bandClass gives.
constexpr const char* kStyle =
    "body{font-family:'DejaVu Sans',Verdana,sans-serif;background:#888;margin:0;padding:1em}"
    "section.page{background:#fff;margin:0 auto 1em auto;box-sizing:border-box;position:relative;"
    "page-break-after:always;break-after:page}"
    "h1{font-size:12pt;margin:0 0 3pt 0;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}"
    "p.heading{font-size:8pt;margin:0;white-space:nowrap}"
    "table{border-collapse:collapse;table-layout:fixed;margin-top:6pt}"
    "th,td{padding:0;white-space:nowrap;overflow:hidden;text-overflow:ellipsis;vertical-align:bottom}"
    "th{white-space:pre-line;border-bottom:0.8pt solid #000}"
    "td.gap,th.gap{border:none}"
    "tr.group-header td,tr.group-footer td,tr.grand-total td{font-weight:bold}"
    "tr.group-footer td.figure{border-top:0.4pt solid #000}tr.grand-total td.figure{border-top:0.8pt solid "
    "#000}"
    "div.footer{position:absolute;border-top:0.5pt solid #000;font-size:7pt;display:flex;"
    "justify-content:space-between}"
    "@media print{body{background:none;padding:0}section.page{margin:0}}";

void writePage(std::ostream& out, const LaidOutPage& page) {
    // The left margin is the x of the first cell in the first band that has cells, or 36pt if no
    // band has any; it pads every side of the page and sets the indent of headers and notes.
    const double left = [&] {
        for (const auto& b : page.bands)
            if (!b.cells.empty()) return b.cells.front().x;
        return 36.0;
    }();
    out << "<section class=\"page\" style=\"width:" << points(page.width) << ";height:" << points(page.height)
        << ";padding:" << points(left) << "\">\n";
    // Column edges come from the captions band, the same on every page.
    std::vector<const PageCell*> columns;
    for (const auto& b : page.bands)
        if (b.kind == BandKind::Captions)
            for (const auto& c : b.cells) columns.push_back(&c);
    const std::size_t n = columns.size();
    bool tableOpen = false;
    // Each column gets a col of its own width, and each pair of neighbours gets a gap col as wide
    // as the space up to the next column's x. For example, columns at x 36 width 100 and x 150
    // width 50 give cols of 100pt, 14pt and 50pt.
    auto openTable = [&](const PageBand& captions) {
        out << "<table style=\"font-size:" << points(captions.fontSize) << "\"><colgroup>";
        for (std::size_t i = 0; i < n; ++i) {
            const double next = i + 1 < n ? columns[i + 1]->x : columns[i]->x + columns[i]->width;
            out << "<col style=\"width:" << points(columns[i]->width) << "\">";
            if (i + 1 < n)
                out << "<col style=\"width:" << points(next - columns[i]->x - columns[i]->width) << "\">";
        }
        out << "</colgroup>\n<thead><tr>";
        for (std::size_t i = 0; i < n; ++i) {
            out << "<th style=\"text-align:" << alignName(columns[i]->align) << "\">"
                << escapeHtml(columns[i]->text) << "</th>";
            if (i + 1 < n) out << "<th class=\"gap\"></th>";
        }
        out << "</tr></thead>\n<tbody>\n";
        tableOpen = true;
    };
    // The row spans n columns plus n-1 gaps, so 3 columns span 5 cells; with no columns it spans
    // 1.
    const int span = n == 0 ? 1 : static_cast<int>(2 * n - 1);
    for (const auto& band : page.bands) {
        switch (band.kind) {
            case BandKind::Title:
                out << "<h1>" << escapeHtml(band.cells.front().text) << "</h1>\n";
                break;
            case BandKind::Heading:
                out << "<p class=\"heading\">" << escapeHtml(band.cells.front().text) << "</p>\n";
                break;
            case BandKind::Captions:
                openTable(band);
                break;
            case BandKind::Footer:
                break;
            default: {
                // Bands that come before the captions band have no table to go into and are
                // dropped.
                if (!tableOpen) break;
                out << "<tr class=\"" << bandClass(band.kind) << "\" style=\"height:" << points(band.height)
                    << "\">";
                // Group headers and notes are one cell across the whole row, indented by how far
                // their x lies past the left margin.
                if (band.kind == BandKind::GroupHeader || band.kind == BandKind::Note) {
                    out << "<td colspan=\"" << span
                        << "\" style=\"padding-left:" << points(band.cells.front().x - left) << "\">"
                        << escapeHtml(band.cells.front().text) << "</td>";
                } else {
                    std::size_t next = 0;  // the next table column to fill
                    for (const auto& cell : band.cells) {
                        if (cell.column < 0) {
                            // a label: it spans the columns before the first figure
                            std::size_t upTo = 0;
                            // upTo counts the leading columns whose right edge lies within the
                            // label's right edge, allowing 0.01pt for rounding.
                            while (upTo < n &&
                                   columns[upTo]->x + columns[upTo]->width <= cell.x + cell.width + 0.01)
                                ++upTo;
                            // The label covers those columns and their gaps, minus the trailing
                            // gap when it reaches the last column: 2 of 4 columns give colspan 4,
                            // and all 4 give 7. If it covers none, nothing is written and filling
                            // restarts at column 0.
                            const int cols = upTo == 0 ? 0 : static_cast<int>(2 * upTo) - (upTo == n ? 1 : 0);
                            if (cols > 0)
                                out << "<td colspan=\"" << cols << "\">" << escapeHtml(cell.text) << "</td>";
                            next = upTo;
                            continue;
                        }
                        const auto c = static_cast<std::size_t>(cell.column);
                        // Columns skipped before this cell get empty cells and gaps, which assumes
                        // the cells come in rising column order.
                        for (; next < c; ++next) out << "<td></td><td class=\"gap\"></td>";
                        // Every cell except those in Detail bands gets the figure class, so the
                        // style's top rules fall on footer and total figures.
                        out << "<td" << (band.kind == BandKind::Detail ? "" : " class=\"figure\"")
                            << " style=\"text-align:" << alignName(cell.align) << "\">"
                            << escapeHtml(cell.text) << "</td>";
                        if (c + 1 < n) out << "<td class=\"gap\"></td>";
                        next = c + 1;
                    }
                    for (; next < n; ++next)
                        out << "<td></td>" << (next + 1 < n ? "<td class=\"gap\"></td>" : "");
                }
                out << "</tr>\n";
            }
        }
    }
    if (tableOpen) out << "</tbody>\n</table>\n";
    // Footers are written after the table as an absolutely placed strip 2pt above the band's y,
    // with the first cell's text on the left and the last cell's on the right.
    for (const auto& band : page.bands) {
        if (band.kind != BandKind::Footer) continue;
        out << "<div class=\"footer\" style=\"left:" << points(left) << ";right:" << points(left)
            << ";top:" << points(band.y - 2) << "\"><span>" << escapeHtml(band.cells.front().text)
            << "</span><span>" << escapeHtml(band.cells.back().text) << "</span></div>\n";
    }
    out << "</section>\n";
}

bool endsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && formula::equalsNoCase(text.substr(text.size() - tail.size()), tail);
}

// Function-local static map of writers by extension; exportTo looks keys up in lower case and
// reads "htm" as "html".
std::map<std::string, ExportWriter>& writers() {
    static std::map<std::string, ExportWriter> all;
    return all;
}

std::mutex& writersMutex() {
    static std::mutex m;
    return m;
}

// Null gives empty text. The number format rounds to two decimals, so 12.3 gives "12.30" and
// -0.004 gives "0.00" because the -0.0 that results from rounding compares equal to 0 and is
// reset. Any other format prints the value's whole number.
std::string figureText(const db::Value& v, const std::string& format) {
    if (v.isNull()) return "";
    if (format == "number") {
        // Two decimals as printed, without separators; "-0.00" is 0.
        double d = std::round(v.toDouble() * 100.0) / 100.0;
        if (d == 0) d = 0;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", d);
        return buf;
    }
    return std::to_string(v.toInt());
}

// A value that reads as a date prints as zero-padded year-month-day; any other value falls back to
// its text, escaped for CSV.
std::string dateText(const db::Value& v) {
    const auto d = v.toDate();
    if (!d) return csvText(v.toString());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d->year, d->month, d->day);
    return buf;
}

}  // namespace

// Refuses a folder, then has mkstemp create a unique hidden file "."+name+".XXXXXX" in the
// target's folder, or in the current folder when the path has none. Creating it in the same folder
// lets commit rename it in place. The file is left empty with mode 0644 and closed, so writers
// open it again by its path.
TargetFile::TargetFile(std::string target) : target_(std::move(target)) {
    namespace fs = std::filesystem;
    const fs::path t(target_);
    std::error_code ec;
    if (fs::is_directory(t, ec))
        throw EngineError(kErrExport, "Cannot write '" + target_ + "': it is a folder.");
    const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + t.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw EngineError(kErrExport, "Cannot write '" + target_ + "': " + std::strerror(errno) + ".");
    ::fchmod(fd, 0644);
    ::close(fd);
    temp_ = pattern;
}

// Without commit the temporary file is removed, so a writer that throws or a cancelled export
// leaves no partial file.
TargetFile::~TargetFile() {
    if (!committed_) std::remove(temp_.c_str());
}

// The rename puts the finished file in place of the target. If it fails, the error is thrown and
// committed_ stays false, so the destructor removes the temporary file.
void TargetFile::commit() {
    if (std::rename(temp_.c_str(), target_.c_str()) != 0)
        throw EngineError(kErrExport, "Cannot write '" + target_ + "': " + std::strerror(errno) + ".");
    committed_ = true;
}

void registerExportWriter(const std::string& extension, ExportWriter writer) {
    std::lock_guard lock(writersMutex());
    writers()[extension] = std::move(writer);
}

// Text starting with =, +, - or @ gets a leading apostrophe so a spreadsheet reads it as text. A
// cell that then holds a comma, a quote or a line break is quoted, with inner quotes doubled:
// a"b,c becomes "a""b,c".
std::string csvText(const std::string& text) {
    std::string cell = text;
    if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@'))
        cell = "'" + cell;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Writes pages 1 through pageCount. After each page, progress gets the page number and the page
// count; a false answer makes the callback return false to forEachPage, and ExportCancelled is
// thrown before the closing tags.
void writeHtml(const RenderedReport& report, std::ostream& out, const ExportProgress& progress) {
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << escapeHtml(report.title())
        << "</title><style>" << kStyle << "</style></head><body>\n";
    bool cancelled = false;
    report.forEachPage(1, report.pageCount(), [&](const LaidOutPage& page) {
        writePage(out, page);
        if (progress && !progress(page.number, page.pageCount)) cancelled = true;
        return !cancelled;
    });
    if (cancelled) throw ExportCancelled();
    out << "</body></html>\n";
}

// The header row holds the group captions and then the column captions; each following row gives
// one cell per group level and then one per column.
void writeCsv(const RenderedReport& report, std::ostream& out, const ExportProgress& progress) {
    const auto& def = report.definition();
    const std::size_t levels = def.groups.size(), n = def.columns.size();
    out << "\xEF\xBB\xBF";
    std::string line;
    bool first = true;
    auto put = [&](const std::string& text) {
        if (!first) line += ',';
        first = false;
        line += text;
    };
    for (const auto& c : report.groupCaptions()) put(csvText(c));
    for (const auto& c : report.captions()) put(csvText(c));
    out << line << "\r\n";
    long records = 0;
    bool cancelled = false;
    report.forEachLine([&](const ReportLine& l) {
        // Group headers are skipped because their value appears in the group cells of each row
        // beneath them.
        if (l.kind == LineKind::GroupHeader) return true;
        line.clear();
        first = true;
        // A group footer puts its label in the cell of its own level, and a grand total puts its
        // label in the first group cell. Other group cells carry the line's group values and are
        // blank past the ones it has.
        for (std::size_t g = 0; g < levels; ++g) {
            if ((l.kind == LineKind::GroupFooter && static_cast<int>(g) == l.level) ||
                (l.kind == LineKind::GrandTotal && g == 0))
                put(csvText(l.label));
            else
                put(g < l.groups.size() ? csvText(l.groups[g].toString()) : "");
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto& c = def.columns[i];
            const db::Value& v = i < l.values.size() ? l.values[i] : db::Value();
            std::string text;
            // Without groups, a grand total's label goes in the first column when that column has
            // no value.
            if (l.kind == LineKind::GrandTotal && i == 0 && levels == 0 && v.isNull())
                text = csvText(l.label);
            else if (v.isNull())
                text = "";
            else if (c.format == "number" || c.format == "integer" || (c.format == "id" && !v.isText()))
                text = figureText(v, c.format == "id" ? "integer" : c.format);
            else if (c.format == "date")
                text = dateText(v);
            else
                text = csvText(v.toString());
            put(text);
        }
        out << line << "\r\n";
        // Progress is reported after every 1000 detail records, and a false answer cancels the
        // export; the final full-count call comes only when the export was not cancelled.
        if (l.kind == LineKind::Detail && ++records % 1000 == 0 && progress &&
            !progress(records, report.recordCount()))
            cancelled = true;
        return !cancelled;
    });
    if (cancelled) throw ExportCancelled();
    if (progress) progress(report.recordCount(), report.recordCount());
}

void RenderedReport::exportTo(const std::string& path, const ExportProgress& progress) const {
    // The extension is what follows the last dot, or empty when there is no dot or a '/' comes
    // after it, so "out.d/report" has none.
    const auto dot = path.find_last_of('.');
    std::string ext =
        dot == std::string::npos || path.find('/', dot) != std::string::npos ? "" : path.substr(dot + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "htm") ext = "html";
    ExportWriter writer;
    {
        std::lock_guard lock(writersMutex());
        if (const auto it = writers().find(ext); it != writers().end()) writer = it->second;
    }
    if (!writer && ext != "html" && ext != "csv")
        throw EngineError(
            kErrBadParameter,
            "Cannot export to '" + path + "': " +
                (ext == "pdf" || ext == "xlsx"
                     ? "this program was built without the desktop front end that writes ." + ext + " files."
                     : std::string("use a .pdf, .xlsx, .csv or .html file.")));
    // The temporary file exists before anything is written, and commit runs only if the writer
    // returns without throwing.
    TargetFile file(path);
    if (writer) {
        // A registered writer gets the TargetFile itself and writes the file on its own.
        writer(*this, file, progress);
    } else {
        std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
        if (!out) throw EngineError(kErrExport, "Cannot write '" + path + "'.");
        if (ext == "csv")
            writeCsv(*this, out, progress);
        else
            writeHtml(*this, out, progress);
        out.flush();
        // The stream is checked after flush so that a failed write throws before commit, and the
        // destructor then removes the temporary file.
        if (!out) throw EngineError(kErrExport, "Cannot write '" + path + "': the disk may be full.");
    }
    file.commit();
}

}  // namespace hq::engine
