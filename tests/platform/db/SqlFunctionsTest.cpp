/*
 * Checks that server functions and compact-date comparisons, run through scalar on a fresh empty
 * in-memory database for each row, give what the server would. DateAdd clamps to the end of the
 * month, and len ignores trailing spaces and counts characters, not bytes. charindex is one-based
 * and case-insensitive, giving 0 when there is no match. An unknown unit, unparsable date text or
 * negative length must throw DbError.
 */
#include <gtest/gtest.h>

#include "MemoryDb.h"
#include "platform/db/DbError.h"

namespace hq::db {
namespace {

struct Case {
    const char* serverSql;
    Value expected;
};

// Each row runs through the server dialect on a fresh in-memory database.
const Case kCases[] = {
    {"select DateAdd(year, -1, '2024-02-29')", Value("2023-02-28")},
    {"select DateAdd(month, 1, '2026-01-31')", Value("2026-02-28")},
    {"select DateAdd(mm, -2, '2026-03-31')", Value("2026-01-31")},
    {"select DateAdd(day, 1, '2025-12-31')", Value("2026-01-01")},
    {"select DateAdd(d, -365, '2026-01-01')", Value("2025-01-01")},
    {"select DateAdd(yy, 1, '2026-01-31 08:30:00')", Value("2027-01-31 08:30:00")},
    {"select DateAdd(hour, 20, '2026-01-31 08:30:00')", Value("2026-02-01 04:30:00")},
    {"select DateAdd(year, 1, null)", Value()},
    {"select len('abc  ')", Value(3)},
    {"select len('\xC3\xA9t\xC3\xA9')", Value(3)},
    {"select charindex('GO', 'Main Godown')", Value(6)},
    {"select charindex('o', 'Godown', 3)", Value(4)},
    {"select charindex('x', 'Godown')", Value(0)},
    {"select left('\xC3\xA9t\xC3\xA9s', 2), right('abcdef', 2)", Value("\xC3\xA9t")},
    {"select right('abc', 10)", Value("abc")},
    {"select replace('Shop Stock - shop wise', 'shop', 'Outlet')", Value("Outlet Stock - Outlet wise")},
    {"select replace('abc', '', 'x')", Value("abc")},
    {"select 1 where '2026-01-31 10:00:00' between '20260101' and '20260131'", Value()},
    {"select 1 where '2026-01-31' <= '20260131'", Value(1)},
    {"select 1 where length(getdate()) = 19", Value(1)},
};

// Prints a failing row as its SQL text, because the rows get gtest's default numbered names.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.serverSql;
}

class SqlFunctions : public ::testing::TestWithParam<Case> {};

TEST_P(SqlFunctions, BehaveAsTheServerDoes) {
    testing::MemoryDb db;
    // scalar returns the first column of the first row. So the left/right row checks only left,
    // and a query returning no row compares as a null Value, as in the between case where a later
    // time on the end day falls outside.
    EXPECT_EQ(db.connection().scalar(GetParam().serverSql), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlFunctions, ::testing::ValuesIn(kCases));

TEST(SqlFunctionsErrors, BadDateOrUnitIsAnError) {
    testing::MemoryDb db;
    EXPECT_THROW(db.connection().scalar("select DateAdd(fortnight, 1, '2026-01-01')"), DbError);
    EXPECT_THROW(db.connection().scalar("select DateAdd(day, 1, 'soon')"), DbError);
    EXPECT_THROW(db.connection().scalar("select left('abc', -1)"), DbError);
}

}  // namespace
}  // namespace hq::db
