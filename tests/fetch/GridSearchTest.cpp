// Sorting and incremental search on a small grid: ranges, order, case, first-of-run hits, misses and numeric
// compares.
#include <gtest/gtest.h>

#include "fetch/GridSearch.h"
#include "platform/forms/Controls.h"

namespace hq::test {
namespace {

// Builds a form with one grid named flexMaster, so the fetch functions can be tested without the
// dialog.
class GridSearch : public ::testing::Test {
  protected:
    GridSearch() : grid(form.add<forms::Grid>("flexMaster")) {}

    // Rows of (id, code, description); row 0 holds the headings.
    void rows(const std::vector<std::vector<std::string>>& data) {
        // One extra row is reserved for the headings; fill writes the data starting at row 1,
        // column 0.
        grid.setRows(static_cast<int>(data.size()) + 1);
        grid.setCols(3);
        grid.fill(1, 0, data);
    }
    // Returns column c of the data rows only, skipping the heading row.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid.rows(); ++r) out.push_back(grid.textMatrix(r, c));
        return out;
    }

    // form is declared before grid, so it is built first. The constructor binds grid to a control
    // that form owns.
    forms::Form form{"FrmTest"};
    forms::Grid& grid;
};

TEST_F(GridSearch, SortsARangeOfColumnsStablyWithoutRegardToCase) {
    // In column 1, A and a compare equal, and so do b and B. An ascending sort on that column
    // alone gives ids 2, 3, 1, 4, each tie kept in input order.
    rows({{"1", "b", "y"}, {"2", "A", "z"}, {"3", "a", "x"}, {"4", "B", "y"}});
    fetch::sortGridRows(grid, 1, 1, true);
    EXPECT_EQ(column(0), (std::vector<std::string>{"2", "3", "1", "4"})) << "ties keep their order";
    // With columns 1 to 2 the tie a/A is broken by x before z, giving 3 then 2. The tie b/B has y
    // on both sides and keeps 1 before 4.
    fetch::sortGridRows(grid, 1, 2, true);
    EXPECT_EQ(column(0), (std::vector<std::string>{"3", "2", "1", "4"})) << "the second column breaks ties";
    fetch::sortGridRows(grid, 2, 2, false);
    EXPECT_EQ(column(2), (std::vector<std::string>{"z", "y", "y", "x"}));
}

TEST_F(GridSearch, FindsTheFirstRowWhosePrefixMatches) {
    rows({{"1", "Cable", ""},
          {"2", "lamp", ""},
          {"3", "Lamp shade", ""},
          {"4", " Lantern", ""},
          {"5", "Switch", ""}});
    fetch::sortGridRows(grid, 1, 1, true);
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    // Search text is compared without regard to case and with its outer spaces ignored, so " lamp
    // " finds lamp. Only a cell's beginning counts: "a" misses although Cable contains it, and
    // "Lamps" misses too.
    for (const Case& c : {Case{"la", 2}, Case{"LAN", 4}, Case{" lamp ", 2}, Case{"lamp s", 3}, Case{"c", 1},
                          Case{"switch", 5}, Case{"zebra", std::nullopt}, Case{"a", std::nullopt},
                          Case{"Lamps", std::nullopt}}) {
        const auto row = fetch::searchSortedColumn(grid, 1, c.text);
        ASSERT_EQ(row.has_value(), c.id.has_value()) << c.text;
        if (row) EXPECT_EQ(grid.textMatrix(*row, 0), std::to_string(*c.id)) << c.text;
    }
}

TEST_F(GridSearch, NumericTextComparesTheCellsPrefixAsANumber) {
    // Codes are digit text, so a numeric search text takes the path that reads each cell's prefix
    // as a number.
    rows({{"1", "07", ""}, {"2", "10", ""}, {"3", "12", ""}, {"4", "125", ""}, {"5", "9", ""}});
    fetch::sortGridRows(grid, 1, 1, true);  // text order: 07 10 12 125 9
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    // "7" reads the first character of "07" as 0, so it is not found; "07" is.
    for (const Case& c : {Case{"12", 3}, Case{"9", 5}, Case{"07", 1}, Case{"7", std::nullopt}, Case{"1", 2},
                          Case{"11", std::nullopt}}) {
        const auto row = fetch::searchSortedColumn(grid, 1, c.text);
        ASSERT_EQ(row.has_value(), c.id.has_value()) << c.text;
        if (row) EXPECT_EQ(grid.textMatrix(*row, 0), std::to_string(*c.id)) << c.text;
    }
}

TEST(NumericText, ReadsNumbersAsTheSuiteDoes) {
    // Outer spaces, a sign and one decimal point are accepted. A lone point, a second point or a
    // trailing letter make the text non-numeric.
    EXPECT_TRUE(fetch::isNumericText(" 12 "));
    EXPECT_TRUE(fetch::isNumericText("-3.5"));
    EXPECT_FALSE(fetch::isNumericText("12a"));
    EXPECT_FALSE(fetch::isNumericText("."));
    EXPECT_FALSE(fetch::isNumericText("1.2.3"));
    // leadingNumber reads the number at the start after any spaces and gives 0 when the text
    // starts with a letter.
    EXPECT_DOUBLE_EQ(fetch::leadingNumber("125abc"), 125);
    EXPECT_DOUBLE_EQ(fetch::leadingNumber("  -2.5x"), -2.5);
    EXPECT_DOUBLE_EQ(fetch::leadingNumber("IT-9"), 0);
}

}  // namespace
}  // namespace hq::test
