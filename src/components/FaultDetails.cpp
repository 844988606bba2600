/*
 * Appends one JSON line per reported fault to the error log named in the settings, and passes the
 * same entry to the process-wide listener. ErrorTrack redacts source, description and note through
 * the settings, builds the entry and stamps it with the UTC time. It writes the line with a single
 * appended, fsynced write, and then calls the listener whether or not the write succeeded. The
 * listener is a function-local static, so setting it affects every FaultDetails object.
 */
#include "components/FaultDetails.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Date.h"
#include "state/Settings.h"

namespace hq::components {
namespace {

FaultDetails::Listener& listener() {
    // Built on first use, shared by all instances and threads that call in.
    static FaultDetails::Listener instance;
    return instance;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    // Flooring to days splits the date from the time of day; 90061 s past the epoch floors to day
    // 1 with 3661 s left, printed as 01:01:01.
    const auto days = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::hh_mm_ss hms{seconds - days};
    // 16 bytes hold the eight-character time and its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
    const std::chrono::year_month_day ymd{days};
    // The result is the Date's ISO text, a 'T' and the time, with no zone suffix.
    return Date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))}.toIso() + "T" + buf;
}

bool appendLine(const std::string& path, const std::string& line) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // Missing folders are created first; a failure here is ignored because open then fails and
    // reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Mode 0600 applies only when the file is created; O_CLOEXEC keeps the descriptor out of child
    // processes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // One write call per entry: with O_APPEND the entry lands whole even when two processes log at once.
    const bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // False covers a partial write or a failed fsync as well as a failed open.
    return ok;
}

}  // namespace

void FaultDetails::setListener(Listener l) {
    // Assigning an empty function removes the listener, since the call site tests it before
    // calling.
    listener() = std::move(l);
}

bool FaultDetails::ErrorTrack(const std::string& form, const std::string& user, const std::string& procedure,
                              long number, const std::string& source, const std::string& description,
                              const std::string& note, bool flag) {
    // Settings are read on every call, so a changed log path or redaction applies from the next
    // entry.
    const Settings& settings = Settings::instance();
    // Only the three free texts pass through redact; form, user and procedure are kept as given,
    // and the listener sees the same redacted entry.
    FaultEntry entry{form,
                     user,
                     procedure,
                     number,
                     settings.redact(source),
                     settings.redact(description),
                     settings.redact(note),
                     flag};
    nlohmann::json line = {{"time", timestamp()},
                           {"form", entry.form},
                           {"user", entry.user},
                           {"procedure", entry.procedure},
                           {"number", entry.number},
                           {"source", entry.source},
                           {"description", entry.description},
                           {"note", entry.note},
                           {"flag", entry.flag}};
    const bool written =
        appendLine(settings.get(setting::kErrorLog),
                   line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    // The listener runs after the write and gets the entry even when writing failed.
    if (listener()) listener()(entry);
    return written;
}

}  // namespace hq::components
