#pragma once
// Printing and exporting a preview's pages. Every function walks the pages one at a time, asking the
// content for each only when it gets to it, so a long report never sits in memory whole.
//
// PDF and print draw the pages as the preview does (a page taller than the sheet goes on as many sheets as
// it needs). HTML writes the pages one after the other in one document. CSV and XLSX are data only: the
// column headings once, then one row per record (see HtmlScan.h for how records are marked); both return
// the number of records written. Failures throw ExportError with a message fit for the user.
#include <QString>
#include <cstddef>
#include <functional>
#include <stdexcept>

#include "platform/desktop/Desktop.h"

class QPagedPaintDevice;
class QPrinter;

namespace hq::ui {

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Called after each page with the page done and the count; returning false stops the export.
using PageProgress = std::function<bool(std::size_t done, std::size_t total)>;

void writePdf(const desktop::PreviewContent& content, const QString& path, const PageProgress& progress = {});
void writeHtml(const desktop::PreviewContent& content, const QString& path, const PageProgress& progress = {});
std::size_t writeCsv(const desktop::PreviewContent& content, const QString& path,
                     const PageProgress& progress = {});
std::size_t writeXlsx(const desktop::PreviewContent& content, const QString& path, const QString& sheetName,
                      const PageProgress& progress = {});
// Prints the pages the printer's range asks for (all when none is set).
void printPages(const desktop::PreviewContent& content, QPrinter& printer, const PageProgress& progress = {});

// The width in pixels (96 per inch) that report pages are laid out at: an A4 sheet's width.
constexpr int kPageWidthPx = 794;
constexpr int kPageHeightPx = 1123;

}  // namespace hq::ui
