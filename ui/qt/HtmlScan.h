#pragma once
// What the preview reads from a report page's HTML besides drawing it: the group headers for the group
// tree and the table rows for the data exports. The markers are the report engine's page markup:
//   - a group header is any element whose class list holds "group-header" (or "group"); its text is the
//     group's caption and an optional data-level="N" its depth (0 outermost);
//   - a record is a <tr> whose class list holds "detail"; the column headings are the <th> cells of the
//     page's first heading row.
// Plain standard C++ so it can be tested and reused without a screen.
#include <string>
#include <string_view>
#include <vector>

namespace hq::ui::html {

struct GroupMark {
    std::string caption;
    int level = 0;
};

struct Row {
    std::vector<std::string> cells;
    bool heading = false;  // made of <th> cells
    bool detail = false;   // a record
};

std::vector<GroupMark> groupMarks(std::string_view page);
std::vector<Row> tableRows(std::string_view page);
// The page's text without tags, entities decoded and runs of blanks made one.
std::string plainText(std::string_view page);

}  // namespace hq::ui::html
