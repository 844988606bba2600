// The HTML and CSV forms of a rendered report. HTML writes page after page, so a large report is never
// laid out whole in memory; CSV writes every selected record with its raw values.
#include <fstream>

#include "platform/engine/EngineError.h"
#include "platform/engine/RenderedReport.h"
#include "platform/engine/formula/Catalog.h"

namespace hq::engine {
namespace {

std::string escapeHtml(const std::string& text) {
    std::string out;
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

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

const char* lineClass(LineKind kind) {
    switch (kind) {
        case LineKind::GroupHeader:
            return "group-header";
        case LineKind::GroupFooter:
            return "group-footer";
        case LineKind::GrandTotal:
            return "grand-total";
        default:
            return "detail";
    }
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;font-size:10pt}section.page{page-break-after:always;margin-bottom:2em}"
    "h1{font-size:14pt}table{border-collapse:collapse;width:100%}th{border-bottom:1px solid "
    "#000;text-align:left}"
    "td.right,th.right{text-align:right}td.center,th.center{text-align:center}tr.group-header "
    "td{font-weight:bold;"
    "padding-top:.6em}tr.group-footer td,tr.grand-total td{font-weight:bold;border-top:1px solid #888}"
    "p.page-number{text-align:right;font-size:8pt}";

bool endsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && formula::equalsNoCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

void RenderedReport::appendPage(std::string& html, const ReportPage& page) const {
    html += "<section class=\"page\">\n<h1>" + escapeHtml(title_) + "</h1>\n";
    for (const auto& h : headings()) html += "<p class=\"heading\">" + escapeHtml(h) + "</p>\n";
    html += "<table>\n<thead><tr>";
    const auto& columns = definition().columns;
    const auto caps = captions();
    for (std::size_t i = 0; i < columns.size(); ++i)
        html += "<th class=\"" + columns[i].align + "\" style=\"width:" + std::to_string(columns[i].width) +
                "ch\">" + escapeHtml(caps[i]) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& line : page.lines) {
        html += std::string("<tr class=\"") + lineClass(line.kind) + "\">";
        if (line.kind == LineKind::GroupHeader) {
            html +=
                "<td colspan=\"" + std::to_string(columns.size()) + "\">" + escapeHtml(line.label) + "</td>";
        } else {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                std::string cell = i < line.cells.size() ? line.cells[i] : "";
                if (i == 0 && cell.empty()) cell = line.label;
                html += "<td class=\"" + columns[i].align + "\">" + escapeHtml(cell) + "</td>";
            }
        }
        html += "</tr>\n";
    }
    if (recordCount_ == 0)
        html += "<tr><td colspan=\"" + std::to_string(columns.size()) + "\">No records selected.</td></tr>\n";
    html += "</tbody>\n</table>\n<p class=\"page-number\">Page " + std::to_string(page.number) + " of " +
            std::to_string(page.pageCount) + "</p>\n</section>\n";
}

std::string RenderedReport::pageHtml(int number) const {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapeHtml(title_) +
                       "</title><style>" + kStyle + "</style></head><body>\n";
    appendPage(html, page(number));
    return html + "</body></html>\n";
}

void RenderedReport::writeHtml(std::ostream& out) const {
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << escapeHtml(title_)
        << "</title><style>" << kStyle << "</style></head><body>\n";
    for (int n = 1; n <= pageCount(); ++n) {
        std::string html;
        appendPage(html, page(n));
        out << html;
    }
    out << "</body></html>\n";
}

void RenderedReport::writeCsv(std::ostream& out) const {
    const auto caps = captions();
    for (std::size_t i = 0; i < caps.size(); ++i) out << (i ? "," : "") << csvField(caps[i]);
    out << "\r\n";
    forEachRow([&](const std::vector<db::Value>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            out << (i ? "," : "") << csvField(values[i].toString());
        out << "\r\n";
    });
}

void RenderedReport::exportTo(const std::string& path) const {
    const bool csv = endsWithNoCase(path, ".csv");
    if (!csv && !endsWithNoCase(path, ".html") && !endsWithNoCase(path, ".htm"))
        throw EngineError(kErrBadParameter,
                          "Cannot export to '" + path + "': the file type is not supported.");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EngineError(kErrBadParameter, "Cannot write the file '" + path + "'.");
    if (csv) {
        writeCsv(out);
    } else {
        writeHtml(out);
    }
    out.flush();
    if (!out) throw EngineError(kErrBadParameter, "Cannot write the file '" + path + "'.");
}

}  // namespace hq::engine
