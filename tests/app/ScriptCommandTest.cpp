/*
 * Checks the one-line script parser. Each command of the language becomes a verb with a control
 * name, free text and an optional number. Blank and comment lines yield nothing. Malformed lines
 * throw a syntax error that carries the line number passed in and a fixed message. The tables hold
 * the input line and exactly what must come out, so a change to the grammar shows up as a failing
 * row named by its SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include "ScriptCommand.h"

using hq::app::parseScriptLine;
using hq::app::ScriptSyntaxError;
using hq::app::Verb;

namespace {

// One expected parse. Control and text are empty strings where the command has none. Index stays
// empty unless the line gave a number, either as "#n" or as the bare numeric argument of check,
// key and fetch row.
struct ParseCase {
    const char* line;
    Verb verb;
    const char* control;
    const char* text;
    std::optional<int> index;
};

// Texts keep their inner and trailing blanks: entry texts and typed values are compared exactly.
const ParseCase kCases[] = {
    {"select inv7", Verb::Select, "inv7", "", {}},
    {"select InvForecast(advncd)", Verb::Select, "InvForecast(advncd)", "", {}},
    {"choose cboGodown Al Quoz Store", Verb::Choose, "cboGodown", "Al Quoz Store", {}},
    {"choose cboGodown #3", Verb::Choose, "cboGodown", "", 3},
    {"choose cboBrand O'Neil ", Verb::Choose, "cboBrand", "O'Neil ", {}},
    {"type txtDayMonth 12", Verb::Type, "txtDayMonth", "12", {}},
    {"type cboBinGdn ", Verb::Type, "cboBinGdn", "", {}},
    {"check chkHAll 0", Verb::Check, "chkHAll", "", 0},
    {"tick lstHcategory #0", Verb::Tick, "lstHcategory", "", 0},
    {"untick lstHcategory Tools & Hardware", Verb::Untick, "lstHcategory", "Tools & Hardware", {}},
    {"option optSummary", Verb::Option, "optSummary", "", {}},
    {"date dtpBinCardFrom 2026-01-31", Verb::Date, "dtpBinCardFrom", "2026-01-31", {}},
    {"date dtpInvValuation empty", Verb::Date, "dtpInvValuation", "empty", {}},
    {"key frmInventrotyReports 114", Verb::Key, "frmInventrotyReports", "", 114},
    {"leave cboBinGdn", Verb::Leave, "cboBinGdn", "", {}},
    {"click cmdAdd", Verb::Click, "cmdAdd", "", {}},
    {"ok", Verb::Ok, "", "", {}},
    {"cancel", Verb::Cancel, "", "", {}},
    {"pick 42", Verb::Pick, "", "42", {}},
    {"pick cancel", Verb::Pick, "", "cancel", {}},
    {"fetch on ItemCode", Verb::FetchOn, "", "ItemCode", {}},
    {"fetch type 'quoted", Verb::FetchType, "", "'quoted", {}},
    {"fetch sort Description desc", Verb::FetchSort, "Description", "desc", {}},
    {"fetch search Code 10 ", Verb::FetchSearch, "Code", "10 ", {}},
    {"fetch row 2", Verb::FetchRow, "", "", 2},
    {"fetch ok", Verb::FetchOk, "", "", {}},
    {"fetch close", Verb::FetchClose, "", "", {}},
    {"print state", Verb::Print, "state", "", {}},
    {"export /tmp/out file.html", Verb::Export, "", "/tmp/out file.html", {}},
};

TEST(ScriptCommand, ParsesEveryCommandOfTheLanguage) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        // Line number 7 is arbitrary; the parser must copy it unchanged into every result, which
        // the last expectation checks.
        const auto parsed = parseScriptLine(c.line, 7);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->verb, c.verb);
        EXPECT_EQ(parsed->control, c.control);
        EXPECT_EQ(parsed->text, c.text);
        EXPECT_EQ(parsed->index, c.index);
        EXPECT_EQ(parsed->line, 7);
    }
}

TEST(ScriptCommand, BlankAndCommentLinesAreSkipped) {
    // A line with nothing to run gives an empty optional, not an exception: an empty line, one of
    // only whitespace (a carriage return included), or a comment whose # follows leading blanks.
    EXPECT_FALSE(parseScriptLine("", 1));
    EXPECT_FALSE(parseScriptLine("   \r", 1));
    EXPECT_FALSE(parseScriptLine("  # select inv7", 1));
}

TEST(ScriptCommand, MalformedLinesNameTheirLineAndFault) {
    const std::pair<const char*, const char*> bad[] = {
        {"frobnicate x", "unknown command: frobnicate"},
        {"check chkHAll 2", "check needs 0 or 1"},
        {"key cboGodown F3", "key needs a numeric key code"},
        {"choose cboGodown", "missing entry text or #index"},
        {"fetch sort Code up", "sort order must be asc or desc"},
        {"fetch row x", "row must be a number"},
        {"pick item", "pick needs an item id or cancel"},
        {"ok now", "ok takes no argument"},
        {"select", "missing name"},
    };
    for (const auto& [line, message] : bad) {
        SCOPED_TRACE(line);
        // Every line must throw; reaching ADD_FAILURE means the parser accepted it. The message is
        // compared whole, so rewording an error breaks this test.
        try {
            parseScriptLine(line, 12);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptSyntaxError& e) {
            EXPECT_EQ(e.line, 12);
            EXPECT_EQ(e.text, message);
        }
    }
}

}  // namespace
