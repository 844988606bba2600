/*
 * Measures and fits text for layout from fixed width tables. next decodes UTF-8 one code point at
 * a time, and advance gives that code point's width in em from the regular or bold table.
 * textWidth sums those widths and scales by the font size, elide cuts a text to a width and
 * appends an ellipsis, and wrap breaks a text into lines at spaces using both.
 */
#include "platform/engine/TextMetrics.h"

#include <vector>

namespace hq::engine {
namespace {

// Generated from the font files of fonts-dejavu-core (hmtx advances through the Unicode cmap).
// Advance widths of code points 32..255 in thousandths of an em.
constexpr unsigned short kRegularWidths[224] = {
    317, 400, 459, 837, 636, 950, 779, 274, 390, 390, 500, 837,  317, 360, 317, 336, 636,  636, 636, 636, 636,
    636, 636, 636, 636, 636, 336, 336, 837, 837, 837, 530, 1000, 684, 686, 698, 770, 631,  575, 774, 751, 294,
    294, 655, 557, 862, 748, 787, 603, 787, 694, 634, 610, 731,  684, 988, 685, 610, 685,  390, 336, 390, 837,
    500, 500, 612, 634, 549, 634, 615, 352, 634, 633, 277, 277,  579, 277, 974, 633, 611,  634, 634, 411, 520,
    392, 633, 591, 817, 591, 591, 524, 636, 336, 636, 837, 988,  988, 988, 988, 988, 988,  988, 988, 988, 988,
    988, 988, 988, 988, 988, 988, 988, 988, 988, 988, 988, 988,  988, 988, 988, 988, 988,  988, 988, 988, 988,
    988, 988, 317, 400, 636, 636, 636, 636, 336, 500, 500, 1000, 471, 611, 837, 360, 1000, 500, 500, 837, 400,
    400, 500, 636, 636, 317, 500, 400, 471, 611, 969, 969, 969,  530, 684, 684, 684, 684,  684, 684, 974, 698,
    631, 631, 631, 631, 294, 294, 294, 294, 774, 748, 787, 787,  787, 787, 787, 837, 787,  731, 731, 731, 731,
    610, 604, 629, 612, 612, 612, 612, 612, 612, 981, 549, 615,  615, 615, 615, 277, 277,  277, 277, 611, 633,
    611, 611, 611, 611, 611, 837, 611, 633, 633, 633, 633, 591,  634, 591,
};
constexpr unsigned short kRegularEllipsis = 1000;
constexpr unsigned short kRegularWidest = 1000;
// Advance widths of code points 32..255 in thousandths of an em.
constexpr unsigned short kBoldWidths[224] = {
    348,  456,  520,  837,  695,  1001, 872,  306,  457,  457,  522,  837,  379,  415,  379,  365,
    695,  695,  695,  695,  695,  695,  695,  695,  695,  695,  399,  399,  837,  837,  837,  580,
    1000, 773,  762,  733,  830,  683,  683,  820,  836,  372,  372,  774,  637,  995,  836,  850,
    732,  850,  770,  720,  682,  812,  773,  1103, 770,  724,  725,  457,  365,  457,  837,  500,
    500,  674,  715,  592,  715,  678,  435,  715,  711,  342,  342,  665,  342,  1041, 711,  687,
    715,  715,  493,  595,  478,  711,  651,  923,  645,  651,  582,  711,  365,  711,  837,  1103,
    1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103,
    1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103, 1103,
    348,  456,  695,  695,  636,  695,  365,  500,  500,  1000, 563,  645,  837,  415,  1000, 500,
    500,  837,  437,  437,  500,  735,  636,  379,  500,  437,  563,  645,  1035, 1035, 1035, 580,
    773,  773,  773,  773,  773,  773,  1084, 733,  683,  683,  683,  683,  372,  372,  372,  372,
    837,  836,  850,  850,  850,  850,  850,  837,  850,  812,  812,  812,  812,  724,  737,  719,
    674,  674,  674,  674,  674,  674,  1047, 592,  678,  678,  678,  678,  342,  342,  342,  342,
    687,  711,  687,  687,  687,  687,  687,  837,  687,  711,  711,  711,  711,  651,  715,  651,
};
constexpr unsigned short kBoldEllipsis = 1000;
constexpr unsigned short kBoldWidest = 1103;

// The next code point of a UTF-8 text and where it ends; a stray byte counts as one letter.
char32_t next(std::string_view s, std::size_t& i) {
    // Example: bytes C3 A9 give extra = 1 and c = 0x03, then (0x03 << 6) | 0x29 = 0xE9. A sequence
    // cut short by the end of the text or by a non-continuation byte returns what it has built so
    // far. A lone continuation byte is taken as its own value.
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    ++i;
    for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra, ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

double advance(char32_t c, bool bold) {
    // The tables start at code point 32, so index c - 32 is used. Code points below 32 or above
    // 255, other than the ellipsis, get the widest advance of their table.
    if (c >= 32 && c < 256) return (bold ? kBoldWidths : kRegularWidths)[c - 32] / 1000.0;
    if (c == 0x2026) return (bold ? kBoldEllipsis : kRegularEllipsis) / 1000.0;
    return (bold ? kBoldWidest : kRegularWidest) / 1000.0;
}

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace

double textWidth(std::string_view utf8, double fontSize, bool bold) {
    double em = 0;
    // Example: two code points of advance 0.636 at font size 10 measure 1.272 em × 10 = 12.72.
    for (std::size_t i = 0; i < utf8.size();) em += advance(next(utf8, i), bold);
    return em * fontSize;
}

std::string elide(std::string_view utf8, double width, double fontSize, bool bold) {
    if (textWidth(utf8, fontSize, bold) <= width) return std::string(utf8);
    // room is the width left for text in em after reserving the ellipsis: width 50 at size 10 is 5
    // em, less 1.0 leaves 4.
    const double room = width / fontSize - advance(0x2026, bold);
    double em = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        em += advance(next(utf8, i), bold);
        if (em > room) break;
        // cut is the byte end of the last whole code point that fits, so the substring never
        // splits a UTF-8 sequence.
        cut = i;
    }
    // When even the ellipsis does not fit, the result is empty.
    if (room < 0) return std::string();
    std::string out(utf8.substr(0, cut));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + std::string(kEllipsis);
}

std::string wrap(std::string_view utf8, double width, double fontSize, bool bold, int maxLines) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    // Words are split on single spaces and empty ones are dropped, so runs of spaces collapse to
    // one.
    while (pos < utf8.size()) {
        const auto blank = utf8.find(' ', pos);
        const auto end = blank == std::string_view::npos ? utf8.size() : blank;
        if (end > pos) words.emplace_back(utf8.substr(pos, end - pos));
        pos = end + 1;
    }
    std::vector<std::string> lines;
    std::size_t w = 0;
    while (w < words.size()) {
        // The last line that maxLines allows takes every remaining word, joined by single spaces
        // and elided. With maxLines 2, the second line holds the rest of the text.
        if (static_cast<int>(lines.size()) == maxLines - 1) {
            std::string rest;
            for (; w < words.size(); ++w) rest += (rest.empty() ? "" : " ") + words[w];
            lines.push_back(elide(rest, width, fontSize, bold));
            break;
        }
        std::string line = words[w++];
        // Lines are filled greedily: words are added while the joined line still fits. A first
        // word wider than the line stands alone and is elided.
        while (w < words.size() && textWidth(line + " " + words[w], fontSize, bold) <= width)
            line += " " + words[w++];
        lines.push_back(elide(line, width, fontSize, bold));
    }
    std::string out;
    // Lines are joined with newlines, and empty input gives an empty string.
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace hq::engine
