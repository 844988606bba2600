/*
 * Supplies the PDF and XLSX writers that registerExportWriters() registers with the engine under
 * "pdf" and "xlsx", the sheet-name helper, and printing for the preview. The PDF writer and
 * printPages take pages one at a time from forEachPage and paint each through paintPage. Each
 * begins its painter on the first page, so the device gets that page's size or orientation before
 * drawing starts. The XLSX writer walks report lines instead and writes typed cells. All three
 * poll the progress callback and end the walk when it returns false; the two writers then throw
 * ExportCancelled, while printing simply stops.
 */
#include "qt/PreviewExport.h"

#include <xlsxwriter.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QThread>
#include <map>
#include <mutex>

#include "platform/engine/RenderedReport.h"
#include "platform/engine/ReportExport.h"
#include "qt/PagePainter.h"

namespace hq::ui {
namespace {

// Fonts need a GUI application; a script run has none, so one is started without a display.
void ensureGuiApplication() {
    // The flag only guards creation; an application that is already running, of any kind, is
    // reused as is.
    static std::once_flag once;
    if (QCoreApplication::instance()) return;
    std::call_once(once, [] {
        // A QT_QPA_PLATFORM that is already set is respected; only when it is unset is the
        // offscreen platform chosen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they are static and outlive this
        // call.
        static int argc = 1;
        static char name[] = "hqreports";
        static char* argv[] = {name, nullptr};
        // The application is never deleted; it lives for the rest of the process.
        static QGuiApplication* app = new QGuiApplication(argc, argv);
        (void)app;
    });
}

void writePdf(const engine::RenderedReport& report, engine::TargetFile& file,
              const engine::ExportProgress& progress) {
    ensureGuiApplication();
    QPdfWriter writer(QString::fromStdString(file.path()));
    writer.setCreator(QStringLiteral("hqreports"));
    writer.setTitle(QString::fromStdString(report.pageTitle()));
    // At 720 dots per inch, a point is 10 device units, so a 595-point-wide page gives
    // writer.width() of about 5950.
    writer.setResolution(720);
    QPainter painter;
    bool first = true, cancelled = false;
    report.forEachPage(1, report.pageCount(), [&](const engine::LaidOutPage& page) {
        // ExactMatch keeps the laid-out page size instead of snapping to the nearest standard
        // paper.
        const QPageSize size(QSizeF(page.width, page.height), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        if (first) {
            // The layout must be in place before painter.begin(), which opens the file; each later
            // page is started with newPage().
            writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
            if (!painter.begin(&writer))
                throw engine::EngineError(engine::kErrExport, "Cannot write '" + file.target() + "'.");
        } else {
            writer.newPage();
        }
        first = false;
        paintPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
        if (progress && !progress(page.number, page.pageCount)) cancelled = true;
        return !cancelled;
    });
    // The painter is never begun when the report has no pages; ending it finishes the PDF.
    if (painter.isActive()) painter.end();
    // The cancellation is thrown only after the painter has ended, so the file is closed first.
    if (cancelled) throw engine::ExportCancelled();
}

void writeXlsx(const engine::RenderedReport& report, engine::TargetFile& file,
               const engine::ExportProgress& progress) {
    const auto& def = report.definition();
    const std::size_t levels = def.groups.size(), n = def.columns.size();
    // Leaves 64 rows of room below LXW_ROW_MAX for the title block, the heading and other
    // non-record lines.
    if (report.recordCount() + 64 >= LXW_ROW_MAX)
        throw engine::EngineError(
            engine::kErrExport,
            "The report has more records than one worksheet holds; export it to CSV instead.");
    lxw_workbook_options options{};
    // Constant-memory mode writes each row out as it goes, which needs rows written in ascending
    // order, as the code below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(file.path().c_str(), &options);
    if (!book) throw engine::EngineError(engine::kErrExport, "Cannot write '" + file.target() + "'.");
    // Closer closes the workbook when an exception leaves this function; closed is set before the
    // normal close so the workbook is not closed twice.
    struct Closer {
        lxw_workbook* book;
        bool closed = false;
        ~Closer() {
            if (!closed) workbook_close(book);
        }
    } closer{book};
    const QByteArray name = sheetNameOf(QString::fromStdString(report.pageTitle())).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
    // Each call creates a new workbook format; a size of 0 keeps the default font size.
    auto format = [&](bool bold, const char* number, double size = 0) {
        lxw_format* f = workbook_add_format(book);
        if (bold) format_set_bold(f);
        if (number) format_set_num_format(f, number);
        if (size > 0) format_set_font_size(f, size);
        return f;
    };
    lxw_format* title = format(true, nullptr, 14);
    lxw_format* bold = format(true, nullptr);
    lxw_format* heading = format(true, nullptr);
    format_set_bottom(heading, LXW_BORDER_THIN);
    format_set_text_wrap(heading);
    // Each known column format maps to a plain and a bold cell format, with bold used on total
    // lines; a column with any other format has no entry and is written as text.
    std::map<std::string, std::pair<lxw_format*, lxw_format*>> byFormat;  // plain, bold
    for (const char* f : {"number", "integer", "id", "date"}) {
        // "id" uses the pattern "0", so long numbers show without thousands separators or
        // decimals.
        const char* pattern = std::string(f) == "number"    ? "#,##0.00"
                              : std::string(f) == "integer" ? "#,##0"
                              : std::string(f) == "id"      ? "0"
                                                            : "dd/mm/yyyy";
        byFormat[f] = {format(false, pattern), format(true, pattern)};
    }

    // Title and criteria, then the heading row, frozen and filtered.
    lxw_row_t row = 0;
    worksheet_write_string(sheet, row++, 0, report.pageTitle().c_str(), title);
    for (const auto& h : report.headings())
        if (h.find_first_not_of(' ') != std::string::npos)
            worksheet_write_string(sheet, row++, 0, h.c_str(), nullptr);
    if (!report.printedOn().empty())
        worksheet_write_string(sheet, row++, 0, report.printedOn().c_str(), nullptr);
    ++row;
    const lxw_row_t headRow = row;
    lxw_col_t col = 0;
    // Group captions come first, each in a column of width 24, ahead of the report's own columns.
    for (const auto& c : report.groupCaptions()) {
        worksheet_set_column(sheet, col, col, 24, nullptr);
        worksheet_write_string(sheet, headRow, col++, c.c_str(), heading);
    }
    const auto caps = report.captions();
    for (std::size_t i = 0; i < n; ++i, ++col) {
        const auto& c = def.columns[i];
        // Width is the larger of the column's width and 0.6 per caption character, plus 2, capped
        // at 60: a 20-character caption on a width-8 column gives max(8, 12) + 2 = 14.
        double width = std::max<double>(c.width, static_cast<double>(caps[i].size()) * 0.6) + 2;
        if (c.format == "number") width = std::max(width, 14.0);
        if (c.format == "date") width = std::max(width, 11.0);
        worksheet_set_column(sheet, col, col, std::min(width, 60.0), nullptr);
        worksheet_write_string(sheet, headRow, col, caps[i].c_str(), heading);
    }
    // The last written column bounds the autofilter; with no columns at all it falls back to 0.
    const lxw_col_t lastCol = col > 0 ? col - 1 : 0;
    worksheet_freeze_panes(sheet, headRow + 1, 0);
    row = headRow + 1;

    long records = 0;
    bool cancelled = false;
    report.forEachLine([&](const engine::ReportLine& line) {
        // Group header lines write no row; each written line carries its group values in the
        // leading columns.
        if (line.kind == engine::LineKind::GroupHeader) return true;
        // Every line that is not a detail, meaning a group footer or the grand total, is a total
        // and is written bold.
        const bool total = line.kind != engine::LineKind::Detail;
        lxw_col_t c = 0;
        for (std::size_t g = 0; g < levels; ++g, ++c) {
            // A group footer puts its label in its own level's column and the grand total puts its
            // label in the first group column; the other group columns show the line's group
            // values.
            if ((line.kind == engine::LineKind::GroupFooter && static_cast<int>(g) == line.level) ||
                (line.kind == engine::LineKind::GrandTotal && g == 0))
                worksheet_write_string(sheet, row, c, line.label.c_str(), bold);
            else if (g < line.groups.size() && !line.groups[g].isNull())
                worksheet_write_string(sheet, row, c, line.groups[g].toString().c_str(),
                                       total ? bold : nullptr);
        }
        for (std::size_t i = 0; i < n; ++i, ++c) {
            const auto& column = def.columns[i];
            const db::Value& v = i < line.values.size() ? line.values[i] : db::Value();
            if (v.isNull()) {
                // With no group columns, the grand-total label goes into the first report column,
                // but only when that value is empty.
                if (line.kind == engine::LineKind::GrandTotal && levels == 0 && i == 0)
                    worksheet_write_string(sheet, row, c, line.label.c_str(), bold);
                continue;
            }
            const auto formats = byFormat.find(column.format);
            // A value that converts to a date is written as a real date at midnight; one that does
            // not convert falls through to the plain string below.
            if (column.format == "date") {
                if (const auto d = v.toDate()) {
                    lxw_datetime dt{d->year, d->month, d->day, 0, 0, 0};
                    worksheet_write_datetime(sheet, row, c, &dt,
                                             total ? formats->second.second : formats->second.first);
                    continue;
                }
            } else if (formats != byFormat.end() && !(column.format == "id" && v.isText())) {
                worksheet_write_number(sheet, row, c, v.toDouble(),
                                       total ? formats->second.second : formats->second.first);
                continue;
            }
            worksheet_write_string(sheet, row, c, v.toString().c_str(), total ? bold : nullptr);
        }
        ++row;
        // Progress is counted in detail records only and reported every 1000 of them; a false
        // reply ends the walk.
        if (line.kind == engine::LineKind::Detail && ++records % 1000 == 0 && progress &&
            !progress(records, report.recordCount()))
            cancelled = true;
        return !cancelled;
    });
    if (cancelled) throw engine::ExportCancelled();
    // The filter spans the heading row down to the last written row; with no rows below the
    // heading, it covers the heading alone.
    worksheet_autofilter(sheet, headRow, 0, row > headRow + 1 ? row - 1 : headRow, lastCol);
    // Marked closed before the call, so Closer does not close again when the error below is
    // thrown.
    closer.closed = true;
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw engine::EngineError(engine::kErrExport,
                                  "Cannot write '" + file.target() + "': " + lxw_strerror(err));
    // A final call reports the full count once the file is written; its reply is ignored.
    if (progress) progress(report.recordCount(), report.recordCount());
}

}  // namespace

QString sheetNameOf(const QString& title) {
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    name = name.simplified();
    if (name.size() > 31) {
        // Cuts at the last blank within the first 32 characters, so a word ending exactly at
        // character 31 survives; with no blank, the name is cut hard at 31 characters.
        const qsizetype blank = name.left(32).lastIndexOf(QLatin1Char(' '));
        name = (blank > 0 ? name.left(blank) : name.left(31)).trimmed();
    }
    // Leading and trailing apostrophes are removed.
    name.remove(QRegularExpression(QStringLiteral("^'+|'+$")));
    // A title that leaves nothing becomes "Report".
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

void registerExportWriters() {
    engine::registerExportWriter("pdf", writePdf);
    engine::registerExportWriter("xlsx", writeXlsx);
}

void printPages(const desktop::PreviewContent& content, QPrinter& printer,
                const engine::ExportProgress& progress) {
    const std::size_t count = content.pageCount();
    if (count == 0) return;
    std::size_t first = 0, last = count - 1;
    // Only a page range with a positive start narrows the print; the 1-based numbers become
    // 0-based indexes clamped to the content, so a range of 3 to 99 on 10 pages prints indexes 2
    // to 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min<std::size_t>(static_cast<std::size_t>(printer.fromPage()) - 1, last);
        last = std::clamp<std::size_t>(
            static_cast<std::size_t>(std::max(printer.toPage(), printer.fromPage())) - 1, first, last);
    }
    // Full-page mode puts the painter's origin at the paper corner rather than at the printable
    // area.
    printer.setFullPage(true);
    QPainter painter;
    bool started = false, cancelled = false;
    content.forEachPage(first, last, [&](const engine::LaidOutPage& page) {
        if (!started) {
            // The orientation follows the first page only, and is set before begin(), while it can
            // still take effect.
            printer.setPageOrientation(page.width > page.height ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
            if (!painter.begin(&printer)) throw ExportError("The printer cannot be opened for drawing.");
            started = true;
        } else {
            printer.newPage();
        }
        // The page fitted to the sheet, keeping its proportions.
        const double k = std::min(printer.width() / page.width, printer.height() / page.height);
        paintPage(painter, page, QRectF(0, 0, page.width * k, page.height * k));
        if (progress && !progress(page.number, page.pageCount)) cancelled = true;
        return !cancelled;
    });
    // A cancelled print just ends here; nothing is thrown.
    if (painter.isActive()) painter.end();
}

}  // namespace hq::ui
