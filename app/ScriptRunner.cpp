/*
 * Reads a script line by line, carries out each command on the form whose modal loop is running,
 * and writes one JSON line per event to the output stream. The reading loop, runWhileLoaded,
 * nests. When a command opens a modal form, either the desktop's modal loop in run or the front
 * end through driveDialog calls it again for that form on the same stream. The next lines then go
 * to that form until it closes. listen installs process-wide receivers that forward log entries
 * and report requests through emit, and stopListening removes them on each exit path and in the
 * destructor. failed_ stays set once any error is reported, which makes the exit status 1.
 */
#include "ScriptRunner.h"

#include <istream>
#include <ostream>

#include "ScriptWindow.h"
#include "components/FaultDetails.h"
#include "entry/clsHQReports.h"
#include "platform/db/Connection.h"
#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormError.h"
#include "platform/forms/JsonDump.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserActions.h"
#include "state/BasHQReports.h"
#include "state/ModuleStateJson.h"
#include "window/frmInventrotyReports.h"

namespace hq::app {
namespace {

// Previews a script keeps open: the newest is what `export` writes, the rest only hold memory.
constexpr std::size_t kOpenPreviews = 4;

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out) : out_(out) {}

ScriptRunner::~ScriptRunner() {
    // Removes the listeners, whose lambdas capture this, so they cannot call a destroyed runner.
    stopListening();
}

void ScriptRunner::emit(const nlohmann::json& event) {
    // "event" first, the other fields after it, so a reader sees at once what a line is.
    nlohmann::ordered_json line;
    // An event without an "event" field is written with its other fields only.
    if (event.contains("event")) line["event"] = event["event"];
    for (const auto& [key, value] : event.items())
        if (key != "event") line[key] = value;
    // Invalid UTF-8 in a value is replaced instead of making dump throw, and flushing after each
    // line lets a reader follow the run as it happens.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

namespace {

// An error names what the script said; a line of megabytes is not echoed back whole.
std::string shortened(const std::string& text) {
    // Example: a 400-byte text gives its first 300 bytes, or slightly fewer, followed by "... (400
    // bytes in all)".
    constexpr std::size_t kMost = 300;
    if (text.size() <= kMost) return text;
    std::size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

}  // namespace

void ScriptRunner::error(int line, const std::string& text) {
    // Nothing resets failed_, so one error anywhere makes run or drive return 1.
    failed_ = true;
    emit({{"event", "error"}, {"line", line}, {"text", shortened(text)}});
}

bool ScriptRunner::nextCommand(ScriptCommand& command) {
    std::string line;
    // lineNumber_ counts every line read, blank and comment lines too, so errors name the script's
    // own lines; reading stops at the end of input or when no script is set.
    while (script_ && std::getline(*script_, line)) {
        ++lineNumber_;
        try {
            if (auto parsed = parseScriptLine(line, lineNumber_)) {
                command = *parsed;
                return true;
            }
        } catch (const ScriptSyntaxError& e) {
            // A syntax error is reported, and reading goes on with the next line.
            error(e.line, e.text);
        }
    }
    return false;
}

void ScriptRunner::runWhileLoaded(forms::Form& form) {
    ScriptCommand command;
    // loaded() is checked before each read. A command that closes the form ends this loop without
    // consuming the next line, which the enclosing loop then reads.
    while (form.loaded() && nextCommand(command)) {
        try {
            execute(command, form);
        } catch (const forms::ActionRefused& e) {
            error(command.line, e.what());
        } catch (const std::exception& e) {
            error(command.line, e.what());
        }
    }
}

void ScriptRunner::listen() {
    components::FaultDetails::setListener([this](const components::FaultEntry& entry) {
        emit({{"event", "log"},
              {"form", entry.form},
              {"user", entry.user},
              {"procedure", entry.procedure},
              {"number", entry.number},
              {"source", entry.source},
              {"description", entry.description},
              {"note", entry.note},
              {"flag", entry.flag}});
    });
    // Report requests and browser events are written unchanged as they arrive.
    watchReportRequests([this](const nlohmann::json& e) { emit(e); });
}

void ScriptRunner::stopListening() {
    watchReportRequests({});
    components::FaultDetails::setListener({});
}

// Commands after the window was closed cannot reach it.
void ScriptRunner::refuseRemaining() {
    // Each line still unread after the window closed gets its own error, so these lines count as
    // failures too; syntax errors among them are reported by nextCommand.
    ScriptCommand command;
    while (nextCommand(command)) error(command.line, "the report window is closed");
}

int ScriptRunner::run(const Login& login, std::istream& script) {
    script_ = &script;
    lineNumber_ = 0;

    // The recording desktop writes its own events through emit, hands each modally shown form to
    // runWhileLoaded, and keeps at most kOpenPreviews previews.
    desktop_ = std::make_shared<desktop::RecordingDesktop>([this](const nlohmann::json& e) { emit(e); });
    desktop::ScopedDesktop installed(desktop_);
    desktop_->setModalLoop([this](forms::Form& form) { runWhileLoaded(form); });
    desktop_->setPreviewLimit(kOpenPreviews);
    listen();

    clsHQReports host;
    try {
        host.setAdocon(openLogin(login));
    } catch (const std::exception& e) {
        error(0, std::string("cannot log in: ") + e.what());
        stopListening();
        return 1;
    }
    // The login's fields are set only after the connection is open and the user has been checked.
    applyLogin(login, host);
    host.Show();
    // The script's end is the end of the user's session: the window closes as Show promises, so that a
    // later Show in this process loads it afresh for its own login.
    if (const auto& window = module().reportWindow; window && window->loaded()) window->unload();

    // Runs after the window is gone, whether the script closed it or its lines ran out.
    refuseRemaining();
    stopListening();
    return failed_ ? 1 : 0;
}

int ScriptRunner::drive(forms::Form& form, std::istream& script,
                        std::function<void(std::optional<std::string>)> answerPicks) {
    script_ = &script;
    lineNumber_ = 0;
    // Pick answers go to this function when there is no recording desktop. It is cleared at the
    // end so it does not outlive the front end's call.
    answerPicks_ = std::move(answerPicks);
    listen();
    runWhileLoaded(form);
    refuseRemaining();
    stopListening();
    answerPicks_ = {};
    return failed_ ? 1 : 0;
}

void ScriptRunner::driveDialog(forms::Form& dialog) {
    // Reads on from the stream that drive set up; nothing is reset, so line numbers continue.
    runWhileLoaded(dialog);
}

namespace {

forms::Control& named(forms::Form& form, const std::string& name) {
    // Looks the name up on the given form only, and an unknown name throws FormError naming that
    // form.
    forms::Control* control = form.find(name);
    if (!control) throw forms::FormError("no control named " + name + " on " + form.name());
    return *control;
}

template <class T>
T& typed(forms::Form& form, const std::string& name, const char* what) {
    // The control must exist and be of type T; otherwise FormError says which check failed.
    auto* control = dynamic_cast<T*>(&named(form, name));
    if (!control) throw forms::FormError(name + " is not " + what);
    return *control;
}

}  // namespace

void ScriptRunner::print(const ScriptCommand& command, forms::Form& form) {
    // print tree always reads the control tvwReport, whatever form is current.
    if (command.control == "tree") {
        emit(forms::treeJson(typed<forms::TreeView>(form, "tvwReport", "a tree")));
    } else if (command.control == "state") {
        nlohmann::json state = moduleStateJson();
        const nlohmann::json fields = windowStateJson(form);
        // Window fields overwrite module fields with the same key, and "event" is set last so that
        // it always reads "state".
        for (const auto& [key, value] : fields.items()) state[key] = value;
        state["event"] = "state";
        emit(state);
    } else {
        emit(forms::controlJson(named(form, command.control)));
    }
}

void ScriptRunner::execute(const ScriptCommand& c, forms::Form& form) {
    using namespace forms;
    switch (c.verb) {
        case Verb::Select:
            user::clickNode(typed<TreeView>(form, "tvwReport", "a tree"), c.control);
            break;
        case Verb::Choose:
            if (c.index)
                user::chooseIndex(named(form, c.control), *c.index);
            else
                user::choose(named(form, c.control), c.text);
            break;
        case Verb::Type:
            user::type(named(form, c.control), c.text);
            break;
        case Verb::Check:
            // The parser lets only 0 or 1 through for check, so the index is present.
            user::check(typed<CheckBox>(form, c.control, "a check box"), *c.index);
            break;
        case Verb::Tick:
        case Verb::Untick: {
            auto& list = typed<ListBox>(form, c.control, "a list");
            if (c.index)
                user::tickIndex(list, *c.index, c.verb == Verb::Tick);
            else
                user::tick(list, c.text, c.verb == Verb::Tick);
            break;
        }
        case Verb::Option:
            user::click(typed<OptionButton>(form, c.control, "an option button"));
            break;
        case Verb::Date: {
            auto& picker = typed<DatePicker>(form, c.control, "a date picker");
            if (c.text == "empty") {
                user::setDate(picker, std::nullopt);
            } else {
                auto date = Date::fromIso(c.text);
                if (!date) throw FormError("a date is written YYYY-MM-DD or empty, not " + c.text);
                user::setDate(picker, date);
            }
            break;
        }
        case Verb::Key:
            // Naming the form itself sends the key to the form rather than to one of its controls.
            if (c.control == form.name())
                user::pressKey(form, *c.index);
            else
                user::pressKey(named(form, c.control), *c.index);
            break;
        case Verb::Leave:
            user::leave(named(form, c.control));
            break;
        case Verb::Click:
            user::click(named(form, c.control));
            break;
        case Verb::Ok:
            // ok and cancel press the buttons of whatever form is current, dialogs included.
            user::click(named(form, "cmdOk"));
            break;
        case Verb::Cancel:
            user::click(named(form, "cmdCancel"));
            break;
        case Verb::Pick: {
            // "cancel" is passed on as no answer; any other text is passed as the item id.
            auto answer = c.text == "cancel" ? std::nullopt : std::optional<std::string>(c.text);
            // The recording desktop set up by run comes first; under drive the front end's
            // function gets the answer; without either the line fails.
            if (desktop_)
                desktop_->queuePick(std::move(answer));
            else if (answerPicks_)
                answerPicks_(std::move(answer));
            else
                throw std::runtime_error("pick dialogs are answered on screen when the window is shown");
            break;
        }
        case Verb::Print:
            print(c, form);
            break;
        case Verb::Export:
            exportLastReport(c.text);
            break;
        default:
            // Only the fetch verbs reach here.
            runFetchCommand(c, form);
            break;
    }
}

}  // namespace hq::app
