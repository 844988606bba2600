// Reactions of program assignments: a change raises the control's reaction at once, inside the assigning
// code; an assignment that changes nothing raises nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"

namespace hq::forms {
namespace {

// Each case builds its own Fixture, so one assignment's state never reaches another. The handlers
// only append names to log, so the log's order is the order in which the reactions ran.
struct Fixture {
    // The form must stay declared before the control references, because members are initialized
    // in declaration order and each reference is bound by a call on form.
    Form form{"frmTest"};
    ComboBox& combo = form.add<ComboBox>("cboGodown");
    ListBox& checked = form.add<ListBox>("lstcategory");
    CheckBox& box = form.add<CheckBox>("chkHAll");
    TextBox& text = form.add<TextBox>("txtDayMonth");
    DatePicker& picker = form.add<DatePicker>("dtpInvValuation");
    std::vector<std::string> log;

    Fixture() {
        combo.addItem("Main");
        combo.addItem("Annex");
        checked.setStyle(ListStyle::CheckBox);
        checked.addItem("Tools");
        checked.addItem("Paint");
        picker.setCheckBox(true);
        picker.setValue(Date{2026, 12, 13});
        // Handlers are attached only after the entries and values are set up, so building the
        // fixture leaves log empty.
        combo.on.click = [this] { log.push_back("combo.click"); };
        combo.on.change = [this] { log.push_back("combo.change"); };
        checked.on.itemCheck = [this](int row) { log.push_back("list.itemCheck " + std::to_string(row)); };
        box.on.click = [this] { log.push_back("box.click"); };
        text.on.change = [this] { log.push_back("text.change"); };
        picker.on.change = [this] { log.push_back("picker.change"); };
    }
};

// Each case runs twice on the same fixture. The first run must log exactly the expected reactions,
// and the identical second run must log nothing.
TEST(EventSemantics, ChangingAssignmentsRaiseOnceAndRepeatsRaiseNothing) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> assign;
        std::vector<std::string> expected;
    };
    // Worked example: "choose an entry" moves listIndex from -1 to 1 and logs combo.click once;
    // the repeat finds index 1 already and logs nothing. "clear the choice when none" and "same
    // text" start from an unchosen combo and an empty text box, so even the first run logs
    // nothing.
    const std::vector<Case> cases = {
        {"choose an entry", [](Fixture& f) { f.combo.setListIndex(1); }, {"combo.click"}},
        {"clear the choice when none", [](Fixture& f) { f.combo.setListIndex(-1); }, {}},
        {"check a clear box", [](Fixture& f) { f.box.setValue(1); }, {"box.click"}},
        {"clear a clear box", [](Fixture& f) { f.box.setValue(0); }, {}},
        {"tick a row", [](Fixture& f) { f.checked.setSelected(1, true); }, {"list.itemCheck 1"}},
        {"untick an unticked row", [](Fixture& f) { f.checked.setSelected(0, false); }, {}},
        // Moving the current row of a checked list is a click, not a tick.
        {"current row of a checked list", [](Fixture& f) { f.checked.setListIndex(0); }, {}},
        {"new text", [](Fixture& f) { f.text.setText("6"); }, {"text.change"}},
        {"same text", [](Fixture& f) { f.text.setText(""); }, {}},
        {"typed text in a combo", [](Fixture& f) { f.combo.setText("Mai"); }, {"combo.change"}},
        {"new date",
         [](Fixture& f) {
             // This date differs from the fixture's 2026-12-13, so the picker raises change; the
             // repeat finds 2026-01-01 already set.
             f.picker.setValue(Date{2026, 1, 1});
         },
         {"picker.change"}},
        {"same date",
         [](Fixture& f) {
             // This equals the value set in the fixture constructor, so neither run raises
             // anything.
             f.picker.setValue(Date{2026, 12, 13});
         },
         {}},
        {"empty date", [](Fixture& f) { f.picker.setEmpty(); }, {"picker.change"}},
        {"entry edits",
         [](Fixture& f) {
             // Adding, removing and clearing entries raise no reaction. On the second run "Yard"
             // is added again while an earlier "Yard" is still there, so entries with the same
             // text are accepted.
             f.combo.addItem("Yard");
             f.combo.removeItem(0);
             f.checked.clear();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case keeps the expected logs independent of case order.
        Fixture f;
        c.assign(f);
        EXPECT_EQ(f.log, c.expected);
        // The log is cleared so the second check sees only what the repeat raised.
        f.log.clear();
        c.assign(f);  // the same assignment again changes nothing
        EXPECT_TRUE(f.log.empty());
    }
}

TEST(EventSemantics, ComboChoiceAndTextStayConsistent) {
    Fixture f;
    f.combo.setListIndex(1);
    EXPECT_EQ(f.combo.text(), "Annex");
    // No setItemData call was made for "Annex", so its item data reads as 0.
    EXPECT_EQ(f.combo.chosenItemData(), 0);
    // Inserting at position 0 shifts "Annex" from 1 to 2, and listIndex follows the entry rather
    // than staying at 1.
    f.combo.addItem("Aisle", 0);  // inserting before the choice keeps the same entry chosen
    EXPECT_EQ(f.combo.listIndex(), 2);
    f.combo.setText("Anne");  // typing drops the choice without a click
    EXPECT_EQ(f.combo.listIndex(), -1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"combo.click", "combo.change"}));
    // With no choice there is no item data to read, so this throws. An index of 5 past the three
    // entries is refused too.
    EXPECT_THROW(f.combo.chosenItemData(), FormError);
    EXPECT_THROW(f.combo.setListIndex(5), FormError);

    f.combo.setStyle(ComboStyle::DropdownList);
    // After the insertion "Main" sits at index 1, so matching its text chooses that entry.
    f.combo.setText("Main");  // a drop-down list only takes an entry's text
    EXPECT_EQ(f.combo.listIndex(), 1);
    EXPECT_THROW(f.combo.setText("Nowhere"), FormError);
}

TEST(EventSemantics, HandlersRunNestedInsideTheAssigningCode) {
    Form form("frmTest");
    auto& godown = form.add<ComboBox>("cboBinGdn");
    auto& shop = form.add<ComboBox>("cbobinshop");
    auto& all = form.add<CheckBox>("chkbinshopall");
    godown.addItem("G1");
    shop.addItem("S1");
    // The all-box starts ticked so that the godown handler's all.setValue(0) is a real change and
    // raises its click.
    all.setValue(1);
    std::vector<std::string> log;
    // Choosing a godown clears the shop and the all-box; their own reactions run before the godown's
    // handler goes on.
    godown.on.click = [&] {
        log.push_back("godown begin");
        shop.setListIndex(-1);
        all.setValue(0);
        log.push_back("godown end");
    };
    shop.on.click = [&] { log.push_back("shop " + std::to_string(shop.listIndex())); };
    all.on.click = [&] { log.push_back("all " + std::to_string(all.value())); };
    // Giving shop a choice first makes the godown handler's setListIndex(-1) a change. The "shop
    // 0" this logs is dropped by the clear below.
    shop.setListIndex(0);
    log.clear();

    godown.setListIndex(0);
    // The shop and all-box entries fall between "godown begin" and "godown end". Each setter
    // therefore runs its control's reaction before returning, and shop's handler already reads -1.
    EXPECT_EQ(log, (std::vector<std::string>{"godown begin", "shop -1", "all 0", "godown end"}));
}

TEST(EventSemantics, OptionButtonsAreExclusiveWithinTheirContainer) {
    Form form("frmTest");
    auto& pic9 = form.add<PictureBox>("Picture9");
    auto& pic1 = form.add<PictureBox>("Picture1");
    // The second argument places the option in a container: Picture9 holds two options, Picture1
    // holds one.
    auto& detailed = form.add<OptionButton>("optDetailed", &pic9);
    auto& summary = form.add<OptionButton>("optSummary", &pic9);
    auto& ason = form.add<OptionButton>("optAson", &pic1);
    int clicks = 0;
    detailed.on.click = [&] { ++clicks; };
    summary.on.click = [&] { ++clicks; };

    // optAson sits in another container and has no click handler, so it changes neither the count
    // nor the Picture9 options.
    ason.setValue(true);
    detailed.setValue(true);
    summary.setValue(true);
    EXPECT_FALSE(detailed.value());
    EXPECT_TRUE(summary.value());
    EXPECT_TRUE(ason.value());  // another container is another group
    // Worked count: setting detailed gives 1 and setting summary gives 2. Detailed being cleared
    // by summary adds nothing.
    EXPECT_EQ(clicks, 2);       // the option cleared by its neighbour raises nothing
    summary.setValue(false);    // clearing an option is no click
    EXPECT_EQ(clicks, 2);
}

TEST(EventSemantics, HandlersThatSetEachOtherWithoutEndAreCut) {
    Form form("frmTest");
    auto& a = form.add<CheckBox>("chkA");
    auto& b = form.add<CheckBox>("chkB");
    // Each click handler flips the other box, so a.setValue(1) starts a chain that never settles
    // on its own; the form ends it by throwing FormError.
    a.on.click = [&] { b.setValue(1 - b.value()); };
    b.on.click = [&] { a.setValue(1 - a.value()); };
    EXPECT_THROW(a.setValue(1), FormError);
    // The window is still usable afterwards.
    a.on.click = nullptr;
    EXPECT_NO_THROW(a.setValue(0));
}

TEST(EventSemantics, InvalidValuesAreRefused) {
    Form form("frmTest");
    auto& box = form.add<CheckBox>("chkA");
    auto& picker = form.add<DatePicker>("dtpA");
    auto& text = form.add<TextBox>("txtA");
    // 3 is outside the values a check box takes here; this test and the others show only 0 and 1
    // being accepted.
    EXPECT_THROW(box.setValue(3), FormError);
    EXPECT_THROW(picker.setEmpty(), FormError);  // no check box
    // February has no 30th day, so the date is refused rather than rolled over.
    EXPECT_THROW(picker.setValue(Date{2026, 2, 30}), FormError);
    // A text box has no caption, so setting one throws.
    EXPECT_THROW(text.setCaption("x"), FormError);
}

}  // namespace
}  // namespace hq::forms
