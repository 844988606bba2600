#pragma once
// Writing a rendered report to a file. Each format has one writer, used by the preview and by the script
// driver alike. HTML and CSV are written here; a front end that can draw (PDF) or holds a workbook writer
// (XLSX) registers its writer for the extension.
//
// Every writer writes through a TargetFile: a temporary file beside the target that replaces it only when
// the whole report is written, so a failed or cancelled export leaves the earlier file as it was.
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/EngineError.h"
#include "platform/engine/PageModel.h"

namespace hq::engine {

class RenderedReport;

inline constexpr long kErrExport = 20560;
inline constexpr long kErrExportCancelled = 20561;

// Thrown when the progress callback asked to stop.
class ExportCancelled : public EngineError {
  public:
    ExportCancelled() : EngineError(kErrExportCancelled, "The export was cancelled; no file was written.") {}
};

// A temporary file beside `target` (same folder, so the rename cannot cross file systems). commit() puts it
// in the target's place; the destructor removes it when it was not committed.
class TargetFile {
  public:
    explicit TargetFile(std::string target);
    ~TargetFile();
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    const std::string& path() const { return temp_; }  // where to write
    const std::string& target() const { return target_; }
    void commit();

  private:
    std::string target_, temp_;
    bool committed_ = false;
};

using ExportWriter = std::function<void(const RenderedReport&, TargetFile&, const ExportProgress&)>;
// `extension` in lower case without the dot ("pdf").
void registerExportWriter(const std::string& extension, ExportWriter writer);

void writeHtml(const RenderedReport& report, std::ostream& out, const ExportProgress& progress = {});
// UTF-8 with a byte-order mark: the group values as columns in front, then the report's columns, one line a
// record and a labelled line for each subtotal and the grand total. Figures are plain numbers, dates
// YYYY-MM-DD; a text that a spreadsheet would take for a formula (=, +, -, @ first) gets a leading '.
void writeCsv(const RenderedReport& report, std::ostream& out, const ExportProgress& progress = {});

// A text cell as CSV writes it (quoted where needed, guarded against formulas).
std::string csvText(const std::string& text);

}  // namespace hq::engine
