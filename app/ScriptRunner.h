#pragma once
// `hqreports script`: drives the report window headless from a script and prints one JSON object per line
// for every observable effect (messages, focus changes, log entries, report requests, browser windows, and
// what print asks for). A line that cannot be carried out prints an error event and the run goes on; the
// exit status is then 1.
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Login.h"
#include "ScriptCommand.h"

namespace hq::desktop {
class RecordingDesktop;
}
namespace hq::forms {
class Form;
}

namespace hq::app {

class ScriptRunner {
  public:
    explicit ScriptRunner(std::ostream& out);
    ~ScriptRunner();

    // Runs the whole script against a window opened for the login; returns the exit status.
    int run(const Login& login, std::istream& script);
    // Drives a window that a desktop front end already shows (hqreports show --script); returns the exit
    // status. A modal dialog the script opens there is handed to driveDialog by the front end, and the
    // answers of `pick` lines go to `answerPicks`.
    int drive(forms::Form& form, std::istream& script,
              std::function<void(std::optional<std::string>)> answerPicks = {});
    // Carries out the script's next lines on a modal dialog opened by one of them, while it stays open.
    void driveDialog(forms::Form& dialog);
    // True once every line of the script has been read.
    bool scriptDone() const { return !script_ || !*script_; }

  private:
    void emit(const nlohmann::json& event);
    void error(int line, const std::string& text);
    // Reads and carries out commands while `form` stays loaded (the modal loop of a window).
    void runWhileLoaded(forms::Form& form);
    void listen();
    void stopListening();
    void refuseRemaining();
    bool nextCommand(ScriptCommand& command);
    void execute(const ScriptCommand& command, forms::Form& form);
    void print(const ScriptCommand& command, forms::Form& form);

    std::ostream& out_;
    std::istream* script_ = nullptr;
    int lineNumber_ = 0;
    bool failed_ = false;
    std::shared_ptr<desktop::RecordingDesktop> desktop_;
    std::function<void(std::optional<std::string>)> answerPicks_;
};

}  // namespace hq::app
