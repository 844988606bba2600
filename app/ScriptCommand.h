#pragma once
// One line of an hqreports script, parsed. The language: one command a line, "#" starts a comment, TEXT is
// the rest of the line (blanks inside kept, so texts with blanks and quotes need no escaping).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hq::app {

enum class Verb {
    Select,
    Choose,
    Type,
    Check,
    Tick,
    Untick,
    Option,
    Date,
    Key,
    Leave,
    Click,
    Ok,
    Cancel,
    Pick,
    FetchOn,
    FetchType,
    FetchSort,
    FetchSearch,
    FetchRow,
    FetchOk,
    FetchClose,
    Print,
    Export
};

struct ScriptCommand {
    int line = 0;
    Verb verb = Verb::Select;
    std::string control;       // the control, list, picker or column the command names
    std::string text;          // the rest of the line
    std::optional<int> index;  // "#N" entries, check states, key codes, grid rows
};

struct ScriptSyntaxError {
    int line = 0;
    std::string text;
};

// Parses one line. Blank and comment lines give nullopt; a malformed line throws ScriptSyntaxError.
std::optional<ScriptCommand> parseScriptLine(std::string_view line, int lineNumber);

}  // namespace hq::app
