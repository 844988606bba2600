#pragma once
// The suite's error-log component. Each ErrorTrack call appends one complete entry (one JSON line, written
// with a single append and flushed) to the error log, so that the log survives a crash of the host. The log's
// place is the "error_log" setting. Listeners (the script driver, the desktop front end) see every entry too.
#include <functional>
#include <string>

namespace hq::components {

struct FaultEntry {
    std::string form;
    std::string user;
    std::string procedure;
    long number = 0;
    std::string source;
    std::string description;
    std::string note;
    bool flag = true;
};

class FaultDetails {
  public:
    // Result ignored by callers, as the component's contract says; false when the log could not be written.
    bool ErrorTrack(const std::string& form, const std::string& user, const std::string& procedure,
                    long number, const std::string& source, const std::string& description,
                    const std::string& note, bool flag);

    using Listener = std::function<void(const FaultEntry&)>;
    // One listener per process (the host program's event stream); empty to remove.
    static void setListener(Listener listener);
};

}  // namespace hq::components
