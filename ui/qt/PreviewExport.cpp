#include "qt/PreviewExport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <map>
#include <xlsxwriter.h>

#include "qt/HtmlScan.h"

namespace hq::ui {
namespace {

bool keepGoing(const PageProgress& progress, std::size_t done, std::size_t total) {
    return !progress || progress(done, total);
}

// Draws report pages [first, last] on the device, each page starting on a new sheet.
void paintPages(const desktop::PreviewContent& content, QPagedPaintDevice& device, std::size_t first,
                std::size_t last, const PageProgress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) throw ExportError("The output cannot be opened for drawing.");
    const QRectF sheet(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const double scale = sheet.width() / kPageWidthPx;
    const double sliceHeight = sheet.height() / scale;
    bool firstSheet = true;
    for (std::size_t p = first; p <= last; ++p) {
        QTextDocument doc;
        doc.setHtml(QString::fromStdString(content.pageHtml(p)));
        doc.setTextWidth(kPageWidthPx);
        const double height = doc.size().height();
        for (double top = 0; top < height; top += sliceHeight) {
            if (!firstSheet) device.newPage();
            firstSheet = false;
            painter.save();
            painter.scale(scale, scale);
            painter.translate(0, -top);
            doc.drawContents(&painter, QRectF(0, top, kPageWidthPx, sliceHeight));
            painter.restore();
        }
        if (!keepGoing(progress, p - first + 1, last - first + 1)) break;
    }
    painter.end();
}

void commit(QSaveFile& file, const QString& path) {
    if (!file.commit()) throw ExportError("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

// Column headings and records of the pages, page by page.
void forEachRecord(const desktop::PreviewContent& content, const std::function<void(const html::Row&)>& heading,
                   const std::function<void(const html::Row&)>& record, const PageProgress& progress) {
    bool headed = false;
    const std::size_t total = content.pageCount();
    for (std::size_t p = 0; p < total; ++p) {
        for (const html::Row& row : html::tableRows(content.pageHtml(p))) {
            if (row.heading && !headed) {
                headed = true;
                heading(row);
            } else if (row.detail) {
                record(row);
            }
        }
        if (!keepGoing(progress, p + 1, total)) return;
    }
}

QByteArray csvLine(const std::vector<std::string>& cells) {
    QByteArray line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += ',';
        const std::string& c = cells[i];
        if (c.find_first_of(",\"\r\n") == std::string::npos) {
            line += QByteArray::fromStdString(c);
            continue;
        }
        line += '"';
        for (char ch : c) {
            if (ch == '"') line += '"';
            line += ch;
        }
        line += '"';
    }
    return line + "\r\n";
}

// A cell text that is a number as reports print one ("1,234.50", "-12"), with its count of decimals.
// Codes with a leading zero ("007") stay texts.
std::optional<std::pair<double, int>> asNumber(const std::string& text) {
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d{0,2}(,\\d{3})*|[1-9]\\d*)(\\.(\\d+))?$"));
    const QString t = QString::fromStdString(text);
    const auto m = number.match(t);
    if (!m.hasMatch() || t.size() > 18) return std::nullopt;
    bool ok = false;
    const double v = QString(t).remove(',').toDouble(&ok);
    if (!ok) return std::nullopt;
    return std::make_pair(v, static_cast<int>(m.captured(4).size()));
}

QString sheetNameOf(const QString& wanted) {
    QString name = wanted;
    name.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

QString bodyOf(const QString& page) {
    static const QRegularExpression open(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const auto m = open.match(page);
    if (!m.hasMatch()) return page;
    const qsizetype start = m.capturedEnd();
    const qsizetype end = page.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    return page.mid(start, end < start ? -1 : end - start);
}

QString headOf(const QString& page) {
    static const QRegularExpression head(QStringLiteral("<head[^>]*>.*</head>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = head.match(page);
    return m.hasMatch() ? m.captured(0) : QStringLiteral("<head><meta charset=\"utf-8\"></head>");
}

}  // namespace

void writePdf(const desktop::PreviewContent& content, const QString& path, const PageProgress& progress) {
    if (content.pageCount() == 0) throw ExportError("The report has no pages to export.");
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) throw ExportError("Cannot write " + path.toStdString() + ": " +
                                                                 probe.errorString().toStdString());
    }
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("hqreports"));
    paintPages(content, writer, 0, content.pageCount() - 1, progress);
}

void printPages(const desktop::PreviewContent& content, QPrinter& printer, const PageProgress& progress) {
    const std::size_t count = content.pageCount();
    if (count == 0) return;
    std::size_t first = 0, last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min<std::size_t>(static_cast<std::size_t>(printer.fromPage()) - 1, last);
        last = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(printer.toPage(), printer.fromPage())) - 1,
                                       first, last);
    }
    paintPages(content, printer, first, last, progress);
}

void writeHtml(const desktop::PreviewContent& content, const QString& path, const PageProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    const std::size_t total = content.pageCount();
    for (std::size_t p = 0; p < total; ++p) {
        const QString page = QString::fromStdString(content.pageHtml(p));
        if (p == 0) file.write(("<!DOCTYPE html>\n<html>" + headOf(page) + "<body>\n").toUtf8());
        file.write(bodyOf(page).toUtf8());
        if (!keepGoing(progress, p + 1, total)) break;
    }
    file.write("</body></html>\n");
    commit(file, path);
}

std::size_t writeCsv(const desktop::PreviewContent& content, const QString& path, const PageProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    std::size_t records = 0;
    forEachRecord(
        content, [&](const html::Row& r) { file.write(csvLine(r.cells)); },
        [&](const html::Row& r) {
            file.write(csvLine(r.cells));
            ++records;
        },
        progress);
    commit(file, path);
    return records;
}

std::size_t writeXlsx(const desktop::PreviewContent& content, const QString& path, const QString& sheetName,
                      const PageProgress& progress) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) throw ExportError("Cannot write " + path.toStdString() + ".");
    const QByteArray name = sheetNameOf(sheetName).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    std::map<int, lxw_format*> numberFormats;
    auto numberFormat = [&](int decimals) {
        auto& f = numberFormats[decimals];
        if (!f) {
            f = workbook_add_format(book);
            const std::string pattern = decimals ? "#,##0." + std::string(static_cast<std::size_t>(decimals), '0')
                                                 : std::string("#,##0");
            format_set_num_format(f, pattern.c_str());
        }
        return f;
    };
    lxw_row_t row = 0;
    std::size_t records = 0;
    bool overflow = false;
    auto put = [&](const html::Row& r, lxw_format* textFormat) {
        for (std::size_t c = 0; c < r.cells.size() && c < 16384; ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const auto number = textFormat ? std::nullopt : asNumber(r.cells[c]);
            if (number) worksheet_write_number(sheet, row, col, number->first, numberFormat(number->second));
            else worksheet_write_string(sheet, row, col, r.cells[c].c_str(), textFormat);
        }
        ++row;
    };
    forEachRecord(
        content, [&](const html::Row& r) { put(r, bold); },
        [&](const html::Row& r) {
            if (overflow || row >= LXW_ROW_MAX) {
                overflow = true;
                return;
            }
            put(r, nullptr);
            ++records;
        },
        [&](std::size_t done, std::size_t total) { return !overflow && keepGoing(progress, done, total); });
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw ExportError("Cannot write " + path.toStdString() + ": " + lxw_strerror(err));
    if (overflow) {
        // Half a report in a workbook would pass for the whole one.
        QFile::remove(path);
        throw ExportError("The report has more records than one worksheet holds; export it to CSV instead.");
    }
    return records;
}

}  // namespace hq::ui
