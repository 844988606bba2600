#pragma once
// The report engine control that the report window drives: one request at a time is set up through its
// operations (logon, report file, window title and state, preview options, parameter fields, selection
// formula) and then run. A run counts the selected records and leaves a RenderedReport for the preview.
#include <array>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/engine/EngineSettings.h"
#include "platform/engine/ParameterFields.h"
#include "platform/engine/RenderedReport.h"

namespace hq::engine {

class ReportEngine {
  public:
    explicit ReportEngine(EngineSettings settings = EngineSettings());

    // The database the host opened; used for every data source name the settings do not map.
    void setHostConnection(std::shared_ptr<db::Connection> connection);

    // Connects to the data source (the database the settings map it to, else the host's). Throws
    // EngineError when it cannot be reached. The password is kept for the connection only and appears in no
    // message.
    void LogOn(const std::string& driver, const std::string& dataSource, const std::string& database,
               const std::string& user, const std::string& password);
    // Starts a new request: parameter fields, formula, title and the last report are cleared, so nothing
    // of an earlier request reaches this one.
    void Prepare();

    void ReportFile(const std::string& path) { reportFile_ = path; }
    const std::string& ReportFile() const { return reportFile_; }
    void WindowTitle(const std::string& title) { windowTitle_ = title; }
    const std::string& WindowTitle() const { return windowTitle_; }
    void WindowState(int state) { windowState_ = state; }
    int WindowState() const { return windowState_; }
    // The eight preview options, by their place in the order the window sets them (0..7).
    void PreviewOptions(std::size_t index, bool on);
    const std::array<bool, 8>& PreviewOptions() const { return previewOptions_; }
    void ParameterField(int slot, const std::string& text) { parameters_.set(slot, text); }
    const ParameterFields& parameterFields() const { return parameters_; }
    void SelectionFormula(const std::string& formula) { selectionFormula_ = formula; }
    const std::string& SelectionFormula() const { return selectionFormula_; }

    // Action 1 runs the report: reads the file, compiles the formula, counts the records. Throws
    // EngineError ("Invalid file name.", "The file is in use by another application.", a malformed file,
    // a faulty formula) or db::DbError.
    void Run(int action = 1);
    long RecordCount() const { return recordCount_; }
    std::shared_ptr<RenderedReport> lastReport() const { return lastReport_; }

    bool loggedOn() const { return static_cast<bool>(database_); }
    const std::string& logOnUser() const { return user_; }
    const std::string& logOnDataSource() const { return dataSource_; }
    const EngineSettings& settings() const { return settings_; }

  private:
    std::shared_ptr<db::Connection> openDataSource(const std::string& dataSource) const;

    EngineSettings settings_;
    std::shared_ptr<db::Connection> host_;
    std::shared_ptr<db::Connection> database_;
    std::string dataSource_, user_, password_;
    std::string reportFile_, windowTitle_, selectionFormula_;
    int windowState_ = 0;
    std::array<bool, 8> previewOptions_{};
    ParameterFields parameters_;
    long recordCount_ = 0;
    std::shared_ptr<RenderedReport> lastReport_;
};

}  // namespace hq::engine
