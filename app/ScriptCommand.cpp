/*
 * Parses one line of script text into a ScriptCommand: the first word picks the verb, and the rest
 * of the line becomes a control name, an entry text, a number or a free text, as that verb needs.
 * Words are split off one at a time with nextWord from a string_view that holds the unread part of
 * the line. A string is only made once a field is set. Each malformed line ends in fail, which
 * throws ScriptSyntaxError carrying the line number the caller passed.
 */
#include "ScriptCommand.h"

#include <cctype>
#include <charconv>
#include <map>

namespace hq::app {
namespace {

// Blanks are those of std::isspace; the cast keeps bytes above 127 from reaching it as negative
// values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    std::string_view word = rest.substr(0, end);
    // Example: rest "type txtName  Smith " yields "type", then "txtName", leaving " Smith " with
    // its leading blank as the text.
    rest = rest.substr(end);
    // Only the separating blank is dropped; the text keeps its own blanks (a trailing blank may matter).
    if (!rest.empty()) rest.remove_prefix(1);
    return word;
}

// The whole text must be the number, because from_chars takes no blanks or '+': "5" gives 5, while
// " 5", "+5", "5x", "" and out-of-range values give nullopt.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

[[noreturn]] void fail(int line, const std::string& message) {
    throw ScriptSyntaxError{line, message};
}

std::string need(std::string_view word, int line, const char* what) {
    if (word.empty()) fail(line, std::string("missing ") + what);
    return std::string(word);
}

// "#N" picks an entry by index; anything else is the entry's text.
void entryArgument(ScriptCommand& cmd, std::string_view rest) {
    // Example: "#3" and "# 3 " give index 3, while "#" alone and "#x" fall through and are kept as
    // entry text.
    if (rest.size() > 1 && rest[0] == '#') {
        if (auto n = parseInt(trim(rest.substr(1)))) {
            cmd.index = *n;
            return;
        }
    }
    cmd.text = std::string(rest);
}

void parseFetch(ScriptCommand& cmd, std::string_view rest, int line) {
    const std::string sub(nextWord(rest));
    if (sub == "on") {
        // The field name is trimmed, while a fetch type text keeps its blanks and may be empty.
        cmd.verb = Verb::FetchOn, cmd.text = need(trim(rest), line, "fetch field");
    } else if (sub == "type") {
        cmd.verb = Verb::FetchType, cmd.text = std::string(rest);
    } else if (sub == "sort") {
        cmd.verb = Verb::FetchSort, cmd.control = need(nextWord(rest), line, "column");
        cmd.text = std::string(trim(rest));
        // Example: "fetch sort Name desc" sets control "Name" and text "desc"; any other order
        // word fails.
        if (cmd.text != "asc" && cmd.text != "desc") fail(line, "sort order must be asc or desc");
    } else if (sub == "search") {
        cmd.verb = Verb::FetchSearch, cmd.control = need(nextWord(rest), line, "column");
        cmd.text = std::string(rest);
    } else if (sub == "row") {
        cmd.verb = Verb::FetchRow;
        // Any integer passes here, zero and negative rows included; only a non-number fails.
        cmd.index = parseInt(trim(rest));
        if (!cmd.index) fail(line, "row must be a number");
    } else if (sub == "ok") {
        cmd.verb = Verb::FetchOk;
    } else if (sub == "close") {
        cmd.verb = Verb::FetchClose;
    } else {
        fail(line, "unknown fetch command: " + sub);
    }
}

}  // namespace

std::optional<ScriptCommand> parseScriptLine(std::string_view raw, int lineNumber) {
    std::string_view rest = raw;
    // Drops one carriage return so that scripts with CRLF line ends parse like LF ones.
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    // A comment must start the line, after any blanks; a "#" later in a line is part of it, as in
    // "choose cboGodown #0".
    if (trim(rest).empty() || trim(rest).front() == '#') return std::nullopt;

    ScriptCommand cmd;
    cmd.line = lineNumber;
    const std::string verb(nextWord(rest));
    // Built once; fetch is not in it because its second word picks the verb.
    static const std::map<std::string, Verb> simple = {
        {"select", Verb::Select}, {"choose", Verb::Choose}, {"type", Verb::Type},
        {"check", Verb::Check},   {"tick", Verb::Tick},     {"untick", Verb::Untick},
        {"option", Verb::Option}, {"date", Verb::Date},     {"key", Verb::Key},
        {"leave", Verb::Leave},   {"click", Verb::Click},   {"ok", Verb::Ok},
        {"cancel", Verb::Cancel}, {"pick", Verb::Pick},     {"print", Verb::Print},
        {"export", Verb::Export}};
    if (verb == "fetch") {
        parseFetch(cmd, rest, lineNumber);
        return cmd;
    }
    auto it = simple.find(verb);
    if (it == simple.end()) fail(lineNumber, "unknown command: " + verb);
    cmd.verb = it->second;

    switch (cmd.verb) {
        case Verb::Select:
        case Verb::Option:
        case Verb::Leave:
        case Verb::Click:
        case Verb::Print:
            // These take the whole trimmed rest as the name, so a name may contain blanks.
            cmd.control = need(trim(rest), lineNumber, "name");
            break;
        case Verb::Pick:
        case Verb::Export:
            cmd.text = need(trim(rest), lineNumber, verb == "pick" ? "item id or cancel" : "path");
            // pick accepts only "cancel" or an integer that parseInt reads whole.
            if (cmd.verb == Verb::Pick && cmd.text != "cancel" && !parseInt(cmd.text))
                fail(lineNumber, "pick needs an item id or cancel");
            break;
        case Verb::Choose:
        case Verb::Tick:
        case Verb::Untick:
            cmd.control = need(nextWord(rest), lineNumber, "control");
            entryArgument(cmd, rest);
            // An entry needs either an index or a non-empty text.
            if (!cmd.index && cmd.text.empty()) fail(lineNumber, "missing entry text or #index");
            break;
        case Verb::Type:
            cmd.control = need(nextWord(rest), lineNumber, "control");
            // The text is the raw rest and may be empty, so "type txtName" with nothing after it
            // is accepted.
            cmd.text = std::string(rest);
            break;
        case Verb::Check:
            cmd.control = need(nextWord(rest), lineNumber, "control");
            cmd.index = parseInt(trim(rest));
            if (!cmd.index || (*cmd.index != 0 && *cmd.index != 1)) fail(lineNumber, "check needs 0 or 1");
            break;
        case Verb::Date:
            cmd.control = need(nextWord(rest), lineNumber, "date picker");
            // The date itself is checked only when the command runs; any non-empty text passes
            // here.
            cmd.text = need(trim(rest), lineNumber, "date or empty");
            break;
        case Verb::Key:
            cmd.control = need(nextWord(rest), lineNumber, "control");
            cmd.index = parseInt(trim(rest));
            if (!cmd.index) fail(lineNumber, "key needs a numeric key code");
            break;
        default:
            // ok and cancel reach here, and any argument after them makes the line an error.
            if (!trim(rest).empty()) fail(lineNumber, verb + " takes no argument");
            break;
    }
    return cmd;
}

}  // namespace hq::app
