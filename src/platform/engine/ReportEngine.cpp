#include "platform/engine/ReportEngine.h"

#include <cctype>

#include "platform/engine/EngineError.h"
#include "platform/engine/ReportDefinition.h"
#include "platform/engine/ReportFileLocator.h"

namespace hq::engine {

ReportEngine::ReportEngine(EngineSettings settings) : settings_(std::move(settings)) {}

void ReportEngine::setHostConnection(std::shared_ptr<db::Connection> connection) {
    host_ = std::move(connection);
}

std::shared_ptr<db::Connection> ReportEngine::openDataSource(const std::string& dataSource) const {
    std::string key = dataSource;
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (const auto it = settings_.dataSources.find(key); it != settings_.dataSources.end()) {
        // The engine only reads; a mapped database is opened read-only, like every connection of the layer,
        // with the same query limits as the host's.
        try {
            return db::Connection::open(it->second);
        } catch (const db::DbError&) {
            throw EngineError(kErrNotLoggedOn,
                              "Unable to connect: the data source '" + dataSource + "' cannot be opened.");
        }
    }
    if (!host_ || !host_->isOpen())
        throw EngineError(kErrNotLoggedOn,
                          "Unable to connect: the data source '" + dataSource + "' is not available.");
    // The login's own connection: a report keeps it alive for as long as it is shown.
    return host_;
}

void ReportEngine::LogOn(const std::string& driver, const std::string& dataSource,
                         const std::string& database, const std::string& user, const std::string& password) {
    database_.reset();
    database_ = openDataSource(dataSource);
    dataSource_ = dataSource;
    user_ = user;
    password_ = password;
}

void ReportEngine::Prepare() {
    parameters_.clear();
    selectionFormula_.clear();
    windowTitle_.clear();
    recordCount_ = 0;
    lastReport_.reset();
}

void ReportEngine::PreviewOptions(std::size_t index, bool on) {
    if (index >= previewOptions_.size())
        throw EngineError(kErrBadParameter, "There is no preview option " + std::to_string(index) + ".");
    previewOptions_[index] = on;
}

void ReportEngine::Run(int action) {
    if (action != 1) return;
    recordCount_ = 0;
    lastReport_.reset();
    if (!database_) throw EngineError(kErrNotLoggedOn, "Unable to connect: the engine is not logged on.");
    const ReportFileLocator locator(settings_.applicationPath);
    const std::string text = locator.read(reportFile_);
    auto definition = parseReportDefinition(text, locator.resolve(reportFile_).string());
    auto query = std::make_shared<const ReportQuery>(database_, std::move(definition), parameters_,
                                                     selectionFormula_, settings_.procedurePath);
    // One aggregate pass gives the count, the grand totals and the column widths' figures.
    auto summary = query->summary();
    recordCount_ = summary.count;
    lastReport_ = std::make_shared<RenderedReport>(query, windowTitle_, std::move(summary));
}

}  // namespace hq::engine
