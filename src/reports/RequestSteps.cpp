/*
 * Drives the engine control through the stages of a request. requestHead logs on, prepares the
 * engine and sets the file, caption, window state and preview options. applyRequest then
 * overwrites the file and title and writes a family's parameter fields and formula. requestTail
 * stamps the title, runs the report and manages the preview window. ReportPreview adapts the
 * engine's rendered report, whose pages count from 1, to the desktop preview, whose pages count
 * from 0.
 */
#include "reports/RequestSteps.h"

#include "criteria/CriteriaPanel.h"
#include "platform/desktop/Desktop.h"
#include "reports/EngineControl.h"
#include "reports/PrintStamp.h"
#include "reports/RequestEvents.h"

namespace hq::reports {
namespace {

constexpr int kMaximised = 2;

// The engine's path of a report file named relative to the application path; none for none.
std::string enginePath(const std::string& relativePath) {
    // Empty stays empty, so the engine gets no path. Otherwise the relative path is appended to
    // the application path as it stands, so it carries its own leading separator, as in
    // "\Reports\rptX.rpt".
    return relativePath.empty() ? std::string() : applicationPath() + relativePath;
}

// The preview window shows the rendered report one page at a time (pages counted from 1 by the report).
class ReportPreview : public desktop::PreviewContent {
  public:
    explicit ReportPreview(std::shared_ptr<engine::RenderedReport> report) : report_(std::move(report)) {}
    std::size_t pageCount() const override { return static_cast<std::size_t>(report_->pageCount()); }
    engine::LaidOutPage page(std::size_t page) const override {
        // Preview page 0 is report page 1.
        return report_->layoutPage(static_cast<int>(page) + 1);
    }
    void forEachPage(std::size_t first, std::size_t last,
                     const std::function<bool(const engine::LaidOutPage&)>& visit) const override {
        report_->forEachPage(static_cast<int>(first) + 1, static_cast<int>(last) + 1, visit);
    }
    void exportTo(const std::string& path, const engine::ExportProgress& progress) const override {
        report_->exportTo(path, progress);
    }
    void setPageSetup(const engine::PageSetup& setup) const override { report_->setPageSetup(setup); }
    engine::PageSetup pageSetup() const override { return report_->pageSetup(); }

  private:
    std::shared_ptr<engine::RenderedReport> report_;
};

}  // namespace

void requestHead(engine::ReportEngine& crpt, const BasHQReports& state, const std::string& reportFile,
                 const std::string& caption) {
    crpt.setHostConnection(state.adocon);
    const auto logOn = engineLogOnValues();
    crpt.LogOn(logOn.driver, logOn.dataSource, logOn.database, logOn.user, logOn.password);
    // Prepare comes before the file and title are written, so those settings belong to the new
    // request.
    crpt.Prepare();
    crpt.ReportFile(enginePath(reportFile));
    crpt.WindowTitle(caption);
    crpt.WindowState(kMaximised);
    for (std::size_t option = 0; option < 8; ++option) crpt.PreviewOptions(option, true);
}

void applyRequest(engine::ReportEngine& crpt, const EngineRequest& request) {
    crpt.ReportFile(enginePath(request.file));
    crpt.WindowTitle(request.title);
    for (const auto& [slot, text] : request.parameterFields) crpt.ParameterField(slot, text);
    if (request.selectionFormula) crpt.SelectionFormula(*request.selectionFormula);
}

void requestTail(engine::ReportEngine& crpt, const BasHQReports& state, frmInventrotyReports& window) {
    auto& screen = desktop::current();
    // The printing-time suffix goes on before Run. openPreview and findWindow both use this
    // stamped title, so it must not change between here and the lookup.
    crpt.WindowTitle(crpt.WindowTitle() + printedOnSuffix());
    crpt.Run(1);
    if (auto report = crpt.lastReport())
        screen.openPreview(crpt.WindowTitle(), std::make_shared<ReportPreview>(report));
    const desktop::WindowId preview = screen.findWindow(crpt.WindowTitle());
    screen.doEvents();
    // An empty report's preview is destroyed instead of being raised. The listener hears of the
    // run before the message box, so the event does not wait for the user to dismiss it.
    const bool empty = crpt.RecordCount() == 0;
    if (empty && preview != 0) screen.destroyWindow(preview);
    announceRun(crpt, !empty);
    if (empty) screen.messageBox("No data to Print", desktop::MessageIcon::Information, state.MsgBoxTitle);
    criteria::focusReportTree(window);
    if (!empty && preview != 0) screen.bringWindowToTop(preview);
}

}  // namespace hq::reports
