#pragma once
// Finds and reads report files. The window names them the way the suite's Windows installation spells
// them ("C:\App\Reports\rptX.rpt", "\reports\rptx.rpt"): backslashes, any letter case. They are looked
// up under the application path, one path component at a time, ignoring case.
#include <filesystem>
#include <string>

namespace hq::engine {

class ReportFileLocator {
  public:
    explicit ReportFileLocator(std::filesystem::path applicationPath)
        : applicationPath_(std::move(applicationPath)) {}

    // The file on disk. Throws EngineError "Invalid file name." when there is none.
    std::filesystem::path resolve(const std::string& reportFile) const;

    // Reads the whole file. Throws "Invalid file name." when it is missing and "The file is in use by
    // another application." when another process holds an exclusive lock on it.
    std::string read(const std::string& reportFile) const;

    const std::filesystem::path& applicationPath() const { return applicationPath_; }

  private:
    std::filesystem::path applicationPath_;
};

// Finds NAME in DIRECTORY ignoring case; an exact match wins. Empty path when there is none.
std::filesystem::path findNoCase(const std::filesystem::path& directory, const std::string& name);

}  // namespace hq::engine
