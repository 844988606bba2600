// The item list of the item flow report and the item buttons: quick fetch through the pick dialog,
// duplicates, cancel, removal, and the location check before the fetch dialog opens.
#include "criteria/ItemList.h"
#include "fetch/FetchFixture.h"
#include "fetch/FrmFetch.h"

namespace hq::test {
namespace {

// Keeps the pick requests the module makes, answering them as the recording desktop does.
class PickSpy : public desktop::RecordingDesktop {
  public:
    using RecordingDesktop::RecordingDesktop;
    // Records each request before delegating, so tests can inspect caption, fields, widths and
    // rows while the answer still comes from the queued picks.
    std::optional<std::size_t> pick(const desktop::PickRequest& request) override {
        requests.push_back(request);
        return RecordingDesktop::pick(request);
    }
    std::vector<desktop::PickRequest> requests;
};

class ItemList : public FetchFixture {
  protected:
    ItemList() {
        // The spy pushes its events into the fixture's events list, the same list the tests clear
        // and read through ofKind.
        spy = std::make_shared<PickSpy>([this](const nlohmann::json& e) { events.push_back(e); });
        // The scope installs the spy as the desktop for the fixture's lifetime.
        spyScope = std::make_unique<desktop::ScopedDesktop>(spy);
    }
    ~ItemList() override { spyScope.reset(); }

    forms::ListBox& items() { return window->list("lstItems"); }
    // Queues the item id as text for the pick dialog, then presses Add.
    // AddDoesNothingOutsideTheItemFlowReport shows the queued answer stays unused when the report
    // has no item list.
    void add(int itemId) {
        spy->queuePick(std::to_string(itemId));
        window->button("cmdAdd").press();
    }
    std::vector<int> listed() {
        std::vector<int> ids;
        for (int i = 0; i < items().listCount(); ++i) ids.push_back(items().itemData(i));
        return ids;
    }

    std::shared_ptr<PickSpy> spy;
    std::unique_ptr<desktop::ScopedDesktop> spyScope;
};

TEST_F(ItemList, QuickFetchAddsThePickedItemOnce) {
    // Stocks cable1 in north, so the pick offers three items.
    db.addShopItem(north, cable1);
    open({"inv9"});
    select("inv9");
    add(lamp1);
    ASSERT_EQ(spy->requests.size(), 1u);
    const auto& request = spy->requests[0];
    EXPECT_EQ(request.caption, "Item Fetch");
    EXPECT_EQ(request.fieldNames, (std::vector<std::string>{"ItemId", "ItemCode", "ItemDescription", "Brand",
                                                            "modelno", "part_code"}));
    EXPECT_EQ(request.captions, (std::vector<std::string>{"Item ID", "Item Code", "Item Description", "Brand",
                                                          "Model No", "Part Code"}));
    // Width 0 hides the ItemId column in the pick dialog.
    EXPECT_EQ(request.widths, (std::vector<int>{0, 2000, 4000, 2000, 2000, 2000}));
    EXPECT_EQ(request.rows.size(), 3u) << "active items stocked in a shop: cable1, lamp1, lamp2";
    EXPECT_EQ(items().list(0), "Desk lamp");
    EXPECT_EQ(listed(), std::vector<int>{lamp1});

    add(cable1);
    EXPECT_EQ(listed(), (std::vector<int>{lamp1, cable1}));
    // The entry just added becomes the selected one, here at index 1.
    EXPECT_EQ(items().listIndex(), 1) << "the new entry is selected";

    // Events are cleared so the message checks below see only the duplicate add.
    events.clear();
    add(lamp1);
    EXPECT_EQ(listed(), (std::vector<int>{lamp1, cable1}));
    ASSERT_EQ(ofKind("message").size(), 1u);
    EXPECT_EQ(ofKind("message")[0]["text"], "Selected item is already in the list");
    EXPECT_EQ(ofKind("message")[0]["title"], "HQ");

    // A nullopt answer stands for Cancel in the pick dialog.
    spy->queuePick(std::nullopt);
    window->button("cmdAdd").press();
    EXPECT_EQ(listed(), (std::vector<int>{lamp1, cable1})) << "cancel adds nothing";
    EXPECT_TRUE(ofKind("log").empty());
}

TEST_F(ItemList, AddDoesNothingOutsideTheItemFlowReport) {
    open({"inv8"});
    select("inv8");
    add(lamp1);
    EXPECT_TRUE(spy->requests.empty());
    // The answer queued by add is still there, showing that no pick was asked for.
    EXPECT_EQ(spy->queuedPicks(), 1u);
    EXPECT_EQ(items().listCount(), 0);
}

TEST_F(ItemList, DefaultSearchFieldComesFromTheSettings) {
    // The number is an index into the request's field list: 1 is ItemCode, 2 is ItemDescription, 5
    // is part_code. Names match here without regard to case. Empty, ItemId and unknown names give
    // 2.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 2}, {"ITEMCODE", 1}, {"itemcode", 1}, {"Part_Code", 5}, {"ItemId", 2}, {"Colour", 2}};
    open({"inv9"});
    select("inv9");
    for (const auto& [stored, field] : cases) {
        db.setDefaultFetch(stored);
        // Each press is answered with Cancel, so only the request's default field matters.
        spy->queuePick(std::nullopt);
        window->button("cmdAdd").press();
        EXPECT_EQ(spy->requests.back().defaultField, field) << stored;
    }
}

TEST_F(ItemList, QuickFetchKeepsToTheLoginDepartmentsShops) {
    // A second department with its own shop stocking a new item. Opening with department must
    // leave that item out of the pick rows.
    const int other = db.addDepartment(company, "Other");
    const int west = db.addShop(other, "West");
    const int fan = db.addItem(lamps, "F-001");
    db.addShopItem(west, fan);
    open({"inv9"}, department);
    select("inv9");
    spy->queuePick(std::nullopt);
    window->button("cmdAdd").press();
    ASSERT_EQ(spy->requests.size(), 1u);
    std::set<std::string> ids;
    for (const auto& row : spy->requests[0].rows) ids.insert(row[0]);
    // Only the two lamp ids are expected among the offered rows.
    EXPECT_EQ(ids, (std::set<std::string>{std::to_string(lamp1), std::to_string(lamp2)}));
}

TEST_F(ItemList, RemoveSelectsTheFollowingEntryOrTheFirst) {
    open({"inv9"});
    auto& list = items();
    // Rebuilds three entries, each with its id as text and item data, then selects one; -1 means
    // no selection.
    auto fill = [&](int selected) {
        list.clear();
        for (int id : {cable1, lamp1, lamp2}) list.setItemData(list.addItem(std::to_string(id)), id);
        list.setListIndex(selected);
    };
    struct Case {
        int selected;
        std::vector<int> left;
        int listIndex;
    };
    // Removing the last entry selects the first. Removing the first or the middle one selects the
    // entry that moved into its place. With no selection nothing is removed.
    for (const Case& c : {Case{2, {cable1, lamp1}, 0}, Case{0, {lamp1, lamp2}, 0},
                          Case{1, {cable1, lamp2}, 1}, Case{-1, {cable1, lamp1, lamp2}, -1}}) {
        fill(c.selected);
        window->button("cmdRemove").press();
        EXPECT_EQ(listed(), c.left) << c.selected;
        EXPECT_EQ(list.listIndex(), c.listIndex) << c.selected;
    }
    // Removing the only entry leaves an empty list with no selection.
    list.clear();
    list.setItemData(list.addItem("only"), lamp1);
    list.setListIndex(0);
    window->button("cmdRemove").press();
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_EQ(list.listIndex(), -1);
}

TEST_F(ItemList, MovementFetchNeedsAGodownOrShop) {
    open({"inv10"});
    select("inv10");
    // With no godown or shop chosen, each press gives a message instead of opening the dialog.
    // Once aliases are enabled, the alias names replace Godown and Shop in the text.
    window->button("cmdFetch").press();
    auto& state = module();
    state.blnAliasEnabled = true;
    state.strGodownAlias = "Store";
    state.strShopAlias = "Outlet";
    window->button("cmdFetch").press();
    const auto messages = ofKind("message");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["text"], "Select Godown or Shop");
    EXPECT_EQ(messages[1]["text"], "Select Store or Outlet");
    EXPECT_EQ(messages[1]["icon"], "information");
    EXPECT_FALSE(state.fetchWindow && state.fetchWindow->loaded());

    auto& shops = window->combo("cbobinshop");
    ASSERT_GT(shops.listCount(), 0);
    // Choosing the first shop meets the check, so the third press opens the dialog.
    shops.setListIndex(0);
    window->button("cmdFetch").press();
    ASSERT_TRUE(state.fetchWindow);
    EXPECT_TRUE(state.fetchWindow->loaded());
}

TEST_F(ItemList, F3OpensTheFetchDialogOnlyForItsReports) {
    open({"inv8"});
    select("inv8");
    forms::user::pressKey(*window, forms::kKeyF3);
    EXPECT_FALSE(module().fetchWindow && module().fetchWindow->loaded()) << "comparison is case-sensitive";
    // The report name is set in upper case directly on the window to reach the F3 branch.
    window->strCurrentReport = "INV8";
    forms::user::pressKey(*window, forms::kKeyF3);
    ASSERT_TRUE(module().fetchWindow);
    EXPECT_TRUE(module().fetchWindow->loaded());
}

}  // namespace
}  // namespace hq::test
