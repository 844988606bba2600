#pragma once
// A report page as it is printed: bands of positioned cells on a sheet, in points (1/72 inch) from the
// sheet's top-left corner. The engine lays the pages out once for every output; the preview, print and
// PDF paint them and HTML writes them, so they all show the same pages.
//
// The rule for text that does not fit: a cell's text is cut at a letter and ends with an ellipsis ("…");
// column captions first break at blanks into up to three lines. Figures are never cut: a figure column is
// laid out as wide as the largest figure it can print (its largest total included).
#include <functional>
#include <string>
#include <vector>

namespace hq::engine {

enum class Align { Left, Right, Center };

enum class BandKind { Title, Heading, Captions, GroupHeader, Detail, GroupFooter, GrandTotal, Note, Footer };

struct PageCell {
    double x = 0;      // left edge
    double width = 0;  // the room the text has
    std::string text;  // as printed (cut or broken already); "\n" between the lines of a broken caption
    Align align = Align::Left;
    int column = -1;  // the report column it belongs to; -1 for a cell that spans columns
};

struct PageBand {
    BandKind kind = BandKind::Detail;
    double y = 0;       // top edge
    double height = 0;  // one line, or more for broken captions
    double fontSize = 8;
    bool bold = false;
    int level = 0;  // group level of a group header or footer, 0 outermost
    std::vector<PageCell> cells;
};

struct PageRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
};

struct LaidOutPage {
    int number = 1;
    int pageCount = 1;
    double width = 595.28;  // the sheet
    double height = 841.89;
    std::vector<PageBand> bands;
    std::vector<PageRule> rules;
};

// The paper a report is laid out on; a report wider than the sheet in portrait turns landscape when the
// orientation is left to the layout.
struct PageSetup {
    enum class Orientation { Automatic, Portrait, Landscape };
    double paperWidth = 595.28;  // A4, portrait, in points
    double paperHeight = 841.89;
    Orientation orientation = Orientation::Automatic;
    double margin = 36;
};

// Called as an export goes on with the work done and the whole; returning false cancels the export.
using ExportProgress = std::function<bool(long done, long total)>;

// The font every output draws report text with; the layout measures text in it (see TextMetrics.h).
inline constexpr const char* kReportFontFamily = "DejaVu Sans";

}  // namespace hq::engine
