/*
 * Checks how the SQLite-backed access layer hands back query results. A forward-only cursor
 * streams rows and reports no count, while a keyset cursor knows its count up front. Both look
 * fields up by name regardless of case, keep value types and nulls, and raise numbered DbErrors.
 * Each test builds a fresh in-memory database from the same three-row item script through
 * MemoryDb. errorNumber turns an expected failure into its number, while checking the error's
 * source and text.
 */
#include <gtest/gtest.h>

#include "MemoryDb.h"
#include "platform/db/DbError.h"

namespace hq::db {
namespace {

// Row 2 stores null Brand and PackDate, and an integer price in the real column. Row 3's brand has
// a doubled quote and non-ASCII UTF-8 bytes. That literal is split in two because a hex escape
// would otherwise swallow the following 'a' as another hex digit.
constexpr const char* kItems =
    "create table aItem(ItemID integer primary key, ItemCode text, Price real, Brand text, PackDate text);"
    "insert into aItem values (1, 'A-1', 10.5, 'Acme', '2026-01-31');"
    "insert into aItem values (2, 'B-2', 3, null, null);"
    "insert into aItem values (3, 'C-3', 0.1, 'L''Or\xC3\xA9"
    "al', '2026-02-28 10:15:00');";

// Returns 0 when the action throws nothing, so any comparison with an error constant fails. Every
// error must come from the SQLite source and carry a description.
long errorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        EXPECT_EQ(e.source(), "hq.db.sqlite");
        EXPECT_FALSE(e.description().empty());
        return e.number();
    }
    return 0;
}

TEST(Recordset, ForwardOnlyStreamsRowsAndReportsNoCount) {
    testing::MemoryDb db(kItems);
    auto rs = db.connection().execute("select ItemID, ItemCode from aItem order by ItemID");
    // -1 means the forward-only cursor does not know how many rows it will return.
    EXPECT_EQ(rs->recordCount(), -1);
    std::vector<std::string> codes;
    for (; !rs->eof(); rs->moveNext()) codes.push_back(rs->field("itemcode").toString());
    EXPECT_EQ(codes, (std::vector<std::string>{"A-1", "B-2", "C-3"}));
    // Once past the last row, both reading a field and moving on fail with kErrEof.
    EXPECT_EQ(errorNumber([&] { rs->field(0); }), kErrEof);
    EXPECT_EQ(errorNumber([&] { rs->moveNext(); }), kErrEof);
}

TEST(Recordset, KeysetKnowsItsCountBeforeTheFirstRead) {
    testing::MemoryDb db(kItems);
    auto rs = db.connection().execute("select ItemID from aItem where Price > 1", CursorType::Keyset);
    // Prices above 1 are 10.5 and 3, items 1 and 2; item 3 at 0.1 is left out, which gives a count
    // of 2.
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->field(0).toInt(), 1);
    rs->moveNext();
    EXPECT_EQ(rs->field(0).toInt(), 2);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
}

TEST(Recordset, EmptyResultIsAtEofAtOnce) {
    testing::MemoryDb db(kItems);
    for (auto cursor : {CursorType::ForwardOnly, CursorType::Keyset}) {
        auto rs = db.connection().execute("select ItemID from aItem where 1 = 0", cursor);
        // An empty result is at its end immediately, yet still describes its single column by
        // name.
        EXPECT_TRUE(rs->eof());
        EXPECT_EQ(rs->fieldCount(), 1);
        EXPECT_EQ(rs->fieldName(0), "ItemID");
    }
    // scalar over no rows gives a null Value rather than an error.
    EXPECT_TRUE(db.connection().scalar("select ItemID from aItem where 1 = 0").isNull());
}

TEST(Recordset, FieldsByNameIgnoreCaseAndUnknownNamesFail) {
    testing::MemoryDb db(kItems);
    for (auto cursor : {CursorType::ForwardOnly, CursorType::Keyset}) {
        auto rs = db.connection().execute("select ItemCode, Brand from aItem where ItemID = 3", cursor);
        EXPECT_EQ(rs->fieldIndex("BRAND"), 1);
        EXPECT_EQ((*rs)["itemCODE"].toString(), "C-3");
        EXPECT_EQ(rs->field("brand").toString(),
                  "L'Or\xC3\xA9"
                  "al");
        // An unknown name gives -1 from fieldIndex, while field() with that name, or with index 2
        // past the two columns, throws kErrNoSuchField.
        EXPECT_EQ(rs->fieldIndex("Price"), -1);
        EXPECT_EQ(errorNumber([&] { rs->field("Price"); }), kErrNoSuchField);
        EXPECT_EQ(errorNumber([&] { rs->field(2); }), kErrNoSuchField);
    }
}

TEST(Recordset, ValuesKeepTheirTypesAndNull) {
    testing::MemoryDb db(kItems);
    for (auto cursor : {CursorType::ForwardOnly, CursorType::Keyset}) {
        auto rs = db.connection().execute("select * from aItem order by ItemID", cursor);
        EXPECT_TRUE(rs->field("ItemID").isInteger());
        EXPECT_TRUE(rs->field("Price").isReal());
        // The stored date text is parsed into a Date.
        EXPECT_EQ(rs->field("PackDate").toDate(), (Date{2026, 1, 31}));
        rs->moveNext();
        // Reading the same field twice on a row gives the same value; the next row replaces it.
        EXPECT_TRUE(rs->field("Brand").isNull());
        EXPECT_TRUE(rs->field("Brand").isNull());
        EXPECT_EQ(rs->field("Brand").toString(), "");
        // Price 3 went into a real column and still prints without a decimal part.
        EXPECT_EQ(rs->field("Price").toString(), "3");
        rs->moveNext();
        EXPECT_EQ(rs->field("Brand").toString(),
                  "L'Or\xC3\xA9"
                  "al");
        // A date-time text gives its date part only.
        EXPECT_EQ(rs->field("PackDate").toDate(), (Date{2026, 2, 28}));
    }
}

TEST(Recordset, ParametersBindInOrder) {
    testing::MemoryDb db(kItems);
    auto rs = db.connection().execute("select ItemCode from aItem where Brand = ? and Price > ?",
                                      CursorType::Keyset,
                                      {Value("L'Or\xC3\xA9"
                                             "al"),
                                       Value(0.05)});
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(0).toString(), "C-3");
    // Two placeholders with only one value bound is refused as a provider error.
    EXPECT_EQ(
        errorNumber([&] { db.connection().execute("select ? + ?", CursorType::ForwardOnly, {Value(1)}); }),
        kErrProvider);
}

TEST(Recordset, ServerDialectRunsThroughExecute) {
    testing::MemoryDb db(kItems);
    // execute translates server SQL: isnull becomes ifnull, + between text becomes ||, and DateAdd
    // becomes the registered date function.
    auto rs = db.connection().execute(
        "select isnull(Brand, '-') + ' / ' + ItemCode, DateAdd(month, 1, PackDate) from aItem order by "
        "ItemID",
        CursorType::Keyset);
    EXPECT_EQ(rs->field(0).toString(), "Acme / A-1");
    EXPECT_EQ(rs->field(1).toString(), "2026-02-28");  // 31 January plus a month is the last day of February
    rs->moveNext();
    EXPECT_EQ(rs->field(0).toString(), "- / B-2");
    // Row 2's null date stays null through DateAdd.
    EXPECT_TRUE(rs->field(1).isNull());
    // Native SQL is prepared as it stands: isnull( is not SQLite's.
    EXPECT_EQ(errorNumber([&] { db.connection().executeNative("select isnull(Brand, '') from aItem"); }),
              kErrProvider);
}

TEST(Recordset, ErrorsNameTheStatement) {
    testing::MemoryDb db(kItems);
    try {
        db.connection().execute("select Nope from aItem");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kErrProvider);
        // The description carries both SQLite's message and the statement text.
        EXPECT_NE(e.description().find("no such column: Nope"), std::string::npos);
        EXPECT_NE(e.description().find("select Nope from aItem"), std::string::npos);
    }
}

TEST(Recordset, SecondStatementInOneTextIsRefused) {
    testing::MemoryDb db(kItems);
    // The whole text is refused, so the delete never runs and the count below is still 3.
    EXPECT_EQ(errorNumber([&] { db.connection().execute("select 1; delete from aItem"); }), kErrProvider);
    EXPECT_EQ(db.connection().scalar("select count(*) from aItem").toInt(), 3);
    // A comment after the closing semicolon does not count as a second statement.
    EXPECT_EQ(db.connection().scalar("select 1; -- trailing note").toInt(), 1);
}

}  // namespace
}  // namespace hq::db
