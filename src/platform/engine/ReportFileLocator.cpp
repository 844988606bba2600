/*
 * Turns a report name spelled the way the window spells it into a file under the application path,
 * then reads that file. relativeParts strips a drive and the application-path prefix. resolve
 * walks the remaining components with findNoCase. read opens the result and holds a non-blocking
 * shared flock for the whole read, so an exclusive lock held elsewhere makes the read fail at once
 * as in use.
 */
#include "platform/engine/ReportFileLocator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/engine/EngineError.h"
#include "platform/engine/formula/Catalog.h"

namespace hq::engine {
namespace {

namespace fs = std::filesystem;

// Splits on both '\' and '/' and drops empty components, so "/reports//rptx.rpt/" gives
// {"reports", "rptx.rpt"}.
std::vector<std::string> components(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// Drops a leading "C:" and, when the name starts with the application path, that prefix.
std::vector<std::string> relativeParts(const std::string& reportFile, const fs::path& applicationPath) {
    auto parts = components(reportFile);
    if (!parts.empty() && parts[0].size() == 2 && parts[0][1] == ':') parts.erase(parts.begin());
    const auto base = components(applicationPath.generic_string());
    // Example: C:\App\Reports\rptX.rpt with application path /app becomes {App, Reports,
    // rptX.rpt}; App matches app ignoring case, leaving {Reports, rptX.rpt}. Because of the strict
    // >, a name that is only the application path keeps its parts, and an empty base strips
    // nothing.
    if (parts.size() > base.size()) {
        bool prefix = !base.empty();
        for (std::size_t i = 0; prefix && i < base.size(); ++i)
            prefix = formula::equalsNoCase(parts[i], base[i]);
        if (prefix) parts.erase(parts.begin(), parts.begin() + static_cast<long>(base.size()));
    }
    return parts;
}

[[noreturn]] void invalidFileName() {
    throw EngineError(kErrInvalidFileName, kInvalidFileName);
}

// Closes the descriptor on every exit from read, including the throws. fd_ is negative when open
// failed.
class FileHandle {
  public:
    explicit FileHandle(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

fs::path findNoCase(const fs::path& directory, const std::string& name) {
    std::error_code ec;
    if (fs::exists(directory / name, ec)) return directory / name;
    fs::path found;
    // Because ec is passed, a missing or unreadable directory yields no entries and the empty
    // path. Directory order is unspecified, so when two names differ only in case, which one
    // matches first is not fixed.
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (formula::equalsNoCase(entry.path().filename().string(), name)) {
            found = entry.path();
            break;
        }
    }
    return found;
}

fs::path ReportFileLocator::resolve(const std::string& reportFile) const {
    fs::path current = applicationPath_;
    const auto parts = relativeParts(reportFile, applicationPath_);
    if (parts.empty()) invalidFileName();
    for (const auto& part : parts) {
        // A report file lives under the application path; climbing out of it names no report.
        if (part == "..") invalidFileName();
        if (part == ".") continue;
        current = findNoCase(current, part);
        if (current.empty()) invalidFileName();
    }
    std::error_code ec;
    // The last component must be a regular file; a folder whose name matches is refused.
    if (!fs::is_regular_file(current, ec)) invalidFileName();
    return current;
}

std::string ReportFileLocator::read(const std::string& reportFile) const {
    const fs::path path = resolve(reportFile);
    FileHandle file(path);
    if (file.fd() < 0) {
        if (errno == EACCES || errno == EBUSY || errno == ETXTBSY)
            throw EngineError(kErrFileInUse, kFileInUse);
        invalidFileName();
    }
    // A shared lock is refused only while someone else holds the file exclusively.
    if (::flock(file.fd(), LOCK_SH | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) throw EngineError(kErrFileInUse, kFileInUse);
        invalidFileName();
    }
    std::string text;
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(file.fd(), buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::flock(file.fd(), LOCK_UN);
    // A negative n means a read call failed partway; it is reported as in use. The lock was
    // already released above.
    if (n < 0) throw EngineError(kErrFileInUse, kFileInUse);
    return text;
}

}  // namespace hq::engine
