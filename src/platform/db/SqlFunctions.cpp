/*
 * Scalar SQL functions that SQLite lacks, registered on a handle so that translated server SQL can
 * call them by name. Every function except getdate returns NULL as soon as any argument is NULL.
 * Lengths and positions count UTF-8 characters, not bytes, through charCount and byteOffsetOfChar,
 * and text matching folds case byte by byte. The date functions parse the stored text through
 * Value::toDate, shift it and print it back in the same ISO form. registerDialectFunctions has to
 * run on a handle before any statement naming these functions is prepared there, since SQLite
 * resolves function names when it prepares.
 */
#include "platform/db/SqlFunctions.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/SqliteError.h"
#include "platform/db/Value.h"

namespace hq::db {
namespace {

// The pointer is taken before sqlite3_value_bytes is read, so the byte count is that of the UTF-8
// text just produced; a missing pointer gives an empty view.
std::string_view textArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    }
    return false;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass temporaries that die right
// after the call.
void resultText(sqlite3_context* ctx, const std::string& s) {
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Byte offsets of UTF-8 characters, so that lengths and positions count letters as the server does.
bool isContinuation(char c) {
    // Continuation bytes have the form 10xxxxxx; every other byte starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts only lead bytes: "aé" is three bytes but two characters.
size_t charCount(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += isContinuation(c) ? 0 : 1;
    return n;
}

// Steps over one lead byte and its continuation bytes per character; asking past the end gives
// s.size(). For "aéb" and chars = 2 the result is 3.
size_t byteOffsetOfChar(std::string_view s, size_t chars) {
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && isContinuation(s[i])) ++i;
        --chars;
    }
    return i;
}

char folded(char c) {
    // The cast to unsigned char keeps bytes of 0x80 and above from reaching tolower as negative
    // values.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Returns a byte offset. An empty needle, a needle longer than the text, or a start too near the
// end all give npos.
size_t findNoCase(std::string_view hay, std::string_view needle, size_t from) {
    if (needle.empty() || needle.size() > hay.size()) return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && folded(hay[i + k]) == folded(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// The server ignores trailing blanks in len().
void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::string_view s = textArg(argv[0]);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // Blanks are stripped before counting, so len('ab  ') is 2.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(charCount(s)));
}

void fnCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string_view needle = textArg(argv[0]);
    const std::string_view hay = textArg(argv[1]);
    // Start is 1-based and defaults to 1, and anything below 1 is raised to 1.
    sqlite3_int64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    if (start < 1) start = 1;
    // The start is turned into a byte offset first. For charindex('b', 'abcb', 3) the search
    // begins at byte 2, finds byte 3, and reports charCount("abc") + 1 = 4.
    const size_t at = findNoCase(hay, needle, byteOffsetOfChar(hay, static_cast<size_t>(start - 1)));
    // 0 means not found, and an empty needle also gives 0.
    sqlite3_result_int64(
        ctx, at == std::string_view::npos ? 0 : static_cast<sqlite3_int64>(charCount(hay.substr(0, at))) + 1);
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "left: the length may not be negative", -1);
    const std::string_view s = textArg(argv[0]);
    // A length beyond the text returns the whole text, because byteOffsetOfChar stops at its end.
    resultText(ctx, std::string(s.substr(0, byteOffsetOfChar(s, static_cast<size_t>(n)))));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "right: the length may not be negative", -1);
    const std::string_view s = textArg(argv[0]);
    const size_t total = charCount(s);
    // Skips all but the last n characters: for "hello" and n = 2, skip is 3 and the result is
    // "lo"; n at or above the length keeps everything.
    const size_t skip = static_cast<size_t>(n) >= total ? 0 : total - static_cast<size_t>(n);
    resultText(ctx, std::string(s.substr(byteOffsetOfChar(s, skip))));
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string_view s = textArg(argv[0]);
    const std::string_view find = textArg(argv[1]);
    const std::string_view with = textArg(argv[2]);
    // An empty search text returns the input unchanged rather than matching at every position.
    if (find.empty()) return resultText(ctx, std::string(s));
    std::string out;
    size_t from = 0;
    // Matches do not overlap, and scanning resumes after each match, so the inserted text is never
    // searched again: replace('aAa', 'a', 'b') gives 'bbb'.
    for (size_t at; (at = findNoCase(s, find, from)) != std::string_view::npos; from = at + find.size()) {
        out.append(s.substr(from, at - from)).append(with);
    }
    out.append(s.substr(from));
    resultText(ctx, out);
}

// A date text in the stored form: "YYYY-MM-DD" with an optional time after a blank or "T".
struct DateTime {
    Date date;
    // Seconds since midnight; any fraction in the input is dropped.
    long seconds = 0;  // into the day
    // Decides whether formatDateTime prints a time part at all.
    bool hasTime = false;
};

std::optional<DateTime> parseDateTime(std::string_view s) {
    DateTime dt;
    Value v{std::string(s)};
    auto date = v.toDate();
    if (!date) return std::nullopt;
    dt.date = *date;
    // Anything after the ten date characters is read as a time starting one character later,
    // whatever that separator is. Hours and minutes are required, and seconds default to 0:
    // "12:30" gives 45000.
    if (s.size() > 10) {
        int h = 0, m = 0, sec = 0;
        const std::string rest(s.substr(11));
        if (std::sscanf(rest.c_str(), "%d:%d:%d", &h, &m, &sec) < 2) return std::nullopt;
        dt.seconds = h * 3600L + m * 60L + sec;
        dt.hasTime = true;
    }
    return dt;
}

std::string formatDateTime(const DateTime& dt) {
    std::string out = dt.date.toIso();
    if (!dt.hasTime) return out;
    char buf[64];
    // Prints " HH:MM:SS" with a leading blank, the separator parseDateTime accepts.
    std::snprintf(buf, sizeof buf, " %02ld:%02ld:%02ld", dt.seconds / 3600, dt.seconds / 60 % 60,
                  dt.seconds % 60);
    return out + buf;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = folded(c);
    return out;
}

// The server's DateAdd: month and year steps keep the day where the target month has it, else its last day.
void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // The unit is lower-cased so that 'Month' and 'MONTH' match.
    const std::string unit = lowered(textArg(argv[0]));
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    auto dt = parseDateTime(textArg(argv[2]));
    if (!dt) return sqlite3_result_error(ctx, "DateAdd: the value is not a date", -1);
    long secondsStep = 0;
    if (unit == "year" || unit == "yy" || unit == "yyyy") {
        dt->date = dt->date.addYears(static_cast<int>(n));
    } else if (unit == "quarter" || unit == "qq" || unit == "q") {
        dt->date = dt->date.addMonths(static_cast<int>(3 * n));
    } else if (unit == "month" || unit == "mm" || unit == "m") {
        dt->date = dt->date.addMonths(static_cast<int>(n));
    } else if (unit == "day" || unit == "dd" || unit == "d" || unit == "dayofyear" || unit == "dy" ||
               unit == "y" || unit == "weekday" || unit == "dw" || unit == "w") {
        // Day of year, weekday and day all step whole days.
        dt->date = dt->date.addDays(static_cast<long>(n));
    } else if (unit == "week" || unit == "wk" || unit == "ww") {
        dt->date = dt->date.addDays(static_cast<long>(7 * n));
    } else if (unit == "hour" || unit == "hh") {
        // Hour, minute and second steps are gathered in secondsStep and carried into days below.
        secondsStep = static_cast<long>(n) * 3600;
    } else if (unit == "minute" || unit == "mi" || unit == "n") {
        secondsStep = static_cast<long>(n) * 60;
    } else if (unit == "second" || unit == "ss" || unit == "s") {
        secondsStep = static_cast<long>(n);
    } else {
        // An unrecognised unit fails the statement and names the unit.
        return sqlite3_result_error(ctx, ("DateAdd: unknown date part '" + unit + "'").c_str(), -1);
    }
    // A step of 0 hours leaves a date-only value without a time.
    if (secondsStep != 0) {
        long total = dt->seconds + secondsStep;
        long days = total / 86400;
        total %= 86400;
        // Division truncates toward zero, so a negative total is pulled back into the day by
        // borrowing one day: 01:00 minus 2 hours gives -3600, which becomes 82800 on the day
        // before, i.e. 23:00.
        if (total < 0) total += 86400, --days;
        dt->date = dt->date.addDays(days);
        dt->seconds = total;
        // A date-only value moved by hours or minutes gains a time part from midnight.
        dt->hasTime = true;
    }
    resultText(ctx, formatDateTime(*dt));
}

// The server reads "yyyymmdd" texts as dates when it compares them with a date; the stored form is ISO.
void fnIsoDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string_view s = textArg(argv[0]);
    auto dt = parseDateTime(s);
    // Text that does not parse as a date is passed through unchanged.
    if (!dt) return resultText(ctx, std::string(s));
    // Parsed text is printed back in the stored ISO form.
    resultText(ctx, formatDateTime(*dt));
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    // Local time, to the second, in the same "YYYY-MM-DD HH:MM:SS" form that formatDateTime
    // produces.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    resultText(ctx, buf);
}

}  // namespace

void registerDialectFunctions(sqlite3* db) {
    struct Def {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    // charindex is registered once for two and once for three arguments; SQLite chooses by
    // argument count, and any other count fails at prepare.
    static constexpr Def kFunctions[] = {
        {"len", 1, fnLen, true},
        {"charindex", 2, fnCharIndex, true},
        {"charindex", 3, fnCharIndex, true},
        {"hq_left", 2, fnLeft, true},
        {"hq_right", 2, fnRight, true},
        {"hq_replace", 3, fnReplace, true},
        {"hq_dateadd", 3, fnDateAdd, true},
        {"hq_isodate", 1, fnIsoDate, true},
        {"getdate", 0, fnGetDate, false},
    };
    for (const Def& f : kFunctions) {
        // Deterministic functions may be computed once per statement for equal arguments; getdate
        // leaves the flag off because its result changes over time.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // With no step or final callbacks these are scalar functions.
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            // Registration stops at the first failure; functions registered before it stay on the
            // handle.
            throw DbError(kErrProvider, kSqliteSource,
                          std::string("Cannot register the SQL function ") + f.name);
        }
    }
}

}  // namespace hq::db
