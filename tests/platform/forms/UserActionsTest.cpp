// User actions: the program's path plus focus, refusal of what a user could not do, keys by reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"

namespace hq::forms {
namespace {

// The constructor loads the form, which user actions require; the "window not open" case undoes
// that by unloading it.
struct Window {
    Form form{"frmInventrotyReports"};
    Frame& fra = form.add<Frame>("fraGDnBinCard");
    ComboBox& godown = form.add<ComboBox>("cboBinGdn", &fra);
    ComboBox& shop = form.add<ComboBox>("cboinvshop");
    TextBox& days = form.add<TextBox>("txtDayMonth");
    CheckBox& box = form.add<CheckBox>("chkHAll");
    std::vector<std::string> log;

    Window() {
        godown.addItem("Main");
        godown.addItem("Annex");
        shop.addItem("City");
        form.load();
    }
};

TEST(UserActions, RefusedWhenAUserCouldNotReachTheControl) {
    struct Case {
        const char* what;
        std::function<void(Window&)> arrange;
        const char* message;
    };
    // The message names the control's own state or, in parentheses, the container that causes it,
    // or else the window that is not open.
    const std::vector<Case> cases = {
        {"hidden", [](Window& w) { w.godown.setVisible(false); }, "cboBinGdn is hidden"},
        {"disabled", [](Window& w) { w.godown.setEnabled(false); }, "cboBinGdn is disabled"},
        {"hidden container", [](Window& w) { w.fra.setVisible(false); },
         "cboBinGdn is hidden (fraGDnBinCard is hidden)"},
        {"disabled container", [](Window& w) { w.fra.setEnabled(false); },
         "cboBinGdn is disabled (fraGDnBinCard is disabled)"},
        {"window not open", [](Window& w) { w.form.unload(); },
         "cboBinGdn is on window frmInventrotyReports, which is not open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        c.arrange(w);
        try {
            user::choose(w.godown, "Annex");
            // Reached only if choose did not throw; the catch takes only ActionRefused.
            ADD_FAILURE() << "not refused";
        } catch (const ActionRefused& e) {
            EXPECT_EQ(e.control(), "cboBinGdn");
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refused action leaves the combo unchosen.
        EXPECT_EQ(w.godown.listIndex(), -1);  // nothing happened
    }
}

TEST(UserActions, ClickingMovesTheFocusFirstThenReacts) {
    Window w;
    w.shop.on.lostFocus = [&] { w.log.push_back("shop lost"); };
    w.godown.on.gotFocus = [&] { w.log.push_back("godown got"); };
    w.godown.on.click = [&] { w.log.push_back("godown click " + w.godown.text()); };
    w.form.setFocus(w.shop);
    // Focus moves first, so shop loses it and godown gets it, and then godown reacts. Its click
    // already sees the text "Annex".
    user::choose(w.godown, "Annex");
    user::chooseIndex(w.godown, 1);  // same entry again: focused already, nothing changes
    EXPECT_EQ(w.log, (std::vector<std::string>{"shop lost", "godown got", "godown click Annex"}));
    // An entry text that does not exist and index 2, past the two entries, are both refused.
    EXPECT_THROW(user::choose(w.godown, "Nowhere"), FormError);
    EXPECT_THROW(user::chooseIndex(w.godown, 2), FormError);
}

TEST(UserActions, TypingGoesThroughKeyPressByReference) {
    Window w;
    // A numeric key filter: what the handler leaves in the key is what the box receives.
    w.days.on.keyPress = [](int& ascii) {
        if (ascii == 'o')
            ascii = '0';
        else if ((ascii < '0' || ascii > '9') && ascii != kKeyBack)
            ascii = 0;
    };
    int changes = 0;
    w.days.on.change = [&] { ++changes; };
    // Worked: '1' goes in, 'x' is swallowed, '2' goes in, and 'o' arrives as '0', giving "120".
    // Three keys reached the box, so Change ran three times.
    user::type(w.days, "1x2o");
    EXPECT_EQ(w.days.text(), "120");
    EXPECT_EQ(changes, 3);
    user::type(w.days, "x5");  // a swallowed first key leaves the old text selected: "5" replaces it
    EXPECT_EQ(w.days.text(), "5");
    // Backspace passes the filter and deletes the single "5".
    user::pressKey(w.days, kKeyBack);
    EXPECT_EQ(w.days.text(), "");
}

// Typed bytes that are no UTF-8 each become U+FFFD; the character after a broken sequence is kept.
TEST(UserActions, TypingReplacesInvalidUtf8AndKeepsTheNextCharacter) {
    // The three-byte UTF-8 form of the replacement character named above; each expected string is
    // built from it.
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* why;
        std::string typed;
        std::string expected;
    } cases[] = {
        {"lead byte before an ASCII letter",
         "a\xC3"
         "b",
         "a" + fffd + "b"},
        {"stray continuation byte", "\x80z", fffd + "z"},
        {"byte that begins nothing", "x\xFFy", "x" + fffd + "y"},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"surrogate half", "\xED\xA0\x80!", fffd + fffd + fffd + "!"},
        {"cut at the end", "\xE2\x82", fffd + fffd},
        {"valid text stays as typed", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6",
         "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6"},
    };
    // No key filter is installed on this fresh window, so every typed character reaches the box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Window w;
        user::type(w.days, c.typed);
        EXPECT_EQ(w.days.text(), c.expected);
    }
}

// Long texts are edited where they stand; every character still raises Change with the text so far.
TEST(UserActions, LongTextTypedArrivesWholeWithOneChangeACharacter) {
    Window w;
    std::size_t changes = 0, lastLength = 0;
    w.days.on.change = [&] {
        ++changes;
        lastLength = w.days.text().size();
    };
    std::string text;
    // The text cycles through 'a' to 'z', 200000 characters in all.
    for (int i = 0; i < 200000; ++i) text += static_cast<char>('a' + i % 26);
    user::type(w.days, text);
    EXPECT_EQ(w.days.text(), text);
    // One Change per character, and the last one already sees the whole text.
    EXPECT_EQ(changes, text.size());
    EXPECT_EQ(lastLength, text.size());
    // Backspace removes only the final character of the long text.
    user::pressKey(w.days, kKeyBack);
    EXPECT_EQ(w.days.text(), text.substr(0, text.size() - 1));
}

TEST(UserActions, TypingIntoAComboDropsItsChoice) {
    Window w;
    w.godown.on.change = [&] { w.log.push_back("change " + w.godown.text()); };
    w.godown.on.click = [&] { w.log.push_back("click"); };
    user::choose(w.godown, "Main");
    // The log shows "change M" and not "change MainM", so the first typed key replaces the chosen
    // text. Typing raises no click while it drops the choice.
    user::type(w.godown, "Ma");
    EXPECT_EQ(w.godown.listIndex(), -1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"click", "change M", "change Ma"}));
}

TEST(UserActions, KeyPreviewLetsTheWindowSeeKeysFirst) {
    Window w;
    // With key preview on, the window's handler runs before the focused control's for each of key
    // down, key press and key up.
    w.form.setKeyPreview(true);
    w.form.on.keyDown = [&](int& code, int&) { w.log.push_back("form down " + std::to_string(code)); };
    w.form.on.keyPress = [&](int& a) { w.log.push_back("form press " + std::to_string(a)); };
    w.form.on.keyUp = [&](int& code, int&) { w.log.push_back("form up " + std::to_string(code)); };
    w.days.on.keyDown = [&](int& code, int&) { w.log.push_back("box down " + std::to_string(code)); };
    w.days.on.keyPress = [&](int& a) { w.log.push_back("box press " + std::to_string(a)); };
    w.days.on.keyUp = [&](int& code, int&) { w.log.push_back("box up " + std::to_string(code)); };
    // kKeyReturn arrives as code 13 in both handlers.
    user::pressKey(w.days, kKeyReturn);
    EXPECT_EQ(w.log, (std::vector<std::string>{"form down 13", "box down 13", "form press 13", "box press 13",
                                               "form up 13", "box up 13"}));
    w.log.clear();
    // F3 makes no character; pressed to the window it goes to the focused control through the preview.
    w.form.on.keyDown = [](int& code, int&) { code = 0; };  // the window keeps this key
    user::pressKey(w.form, kKeyF3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"form up 114", "box up 114"}));
}

TEST(UserActions, EnterAndEscapePressTheDefaultAndCancelButtons) {
    Window w;
    auto& ok = w.form.add<CommandButton>("cmdOk");
    auto& cancel = w.form.add<CommandButton>("cmdCancel");
    ok.setDefault(true);
    cancel.setCancel(true);
    ok.on.click = [&] { w.log.push_back("ok"); };
    cancel.on.click = [&] { w.log.push_back("cancel"); };
    // Enter in the text box clicks the default button, and Escape clicks the cancel button.
    user::pressKey(w.days, kKeyReturn);
    user::pressKey(w.days, kKeyEscape);
    w.days.on.keyPress = [](int& a) { a = 0; };  // a swallowed Enter presses nothing
    user::pressKey(w.days, kKeyReturn);
    EXPECT_EQ(w.log, (std::vector<std::string>{"ok", "cancel"}));
}

TEST(UserActions, LeaveRaisesLostFocusAndMovesOn) {
    Window w;
    w.godown.on.lostFocus = [&] { w.log.push_back("godown lost"); };
    w.shop.on.gotFocus = [&] { w.log.push_back("shop got"); };
    // Leaving godown raises its lostFocus and moves focus to the next control in tab order, which
    // is shop.
    user::leave(w.godown);
    EXPECT_EQ(w.log, (std::vector<std::string>{"godown lost", "shop got"}));
    EXPECT_EQ(w.form.focused(), &w.shop);
}

TEST(UserActions, TreeClickRaisesNodeClickEvenWhenSelected) {
    Window w;
    auto& tree = w.form.add<TreeView>("tvwReport");
    tree.add("", "REPORT", "Reports");
    tree.add("REPORT", "inv", "Inventory");
    tree.on.nodeClick = [&](const std::string& key) { w.log.push_back("click " + key); };
    tree.on.expand = [&](const std::string& key) { w.log.push_back("expand " + key); };
    // Clicking the node that is already selected raises nodeClick again.
    user::clickNode(tree, "inv");
    user::clickNode(tree, "inv");
    // Expanding through a user action raises the expand reaction.
    user::setExpanded(tree, "REPORT", true);
    EXPECT_EQ(tree.selectedKey(), "inv");
    EXPECT_EQ(w.log, (std::vector<std::string>{"click inv", "click inv", "expand REPORT"}));
    // A key that is not in the tree is refused.
    EXPECT_THROW(user::clickNode(tree, "inv99"), FormError);
}

TEST(UserActions, ObserversTellTheUsersEchoFromTheProgramsChanges) {
    struct Recorder : FormObserver {
        std::vector<std::string> seen;
        void propertyChanged(const PropertyChange& c) override {
            // Each change is logged as control.property, with " echo" added when it is the echo of
            // a user action.
            seen.push_back(c.control.fullName() + "." + std::string(c.property) + (c.echo ? " echo" : ""));
        }
    } recorder;
    Window w;
    w.form.addObserver(recorder);
    // This reaction's change happens during a user action but is reported without the echo flag.
    w.godown.on.click = [&] { w.box.setValue(1); };  // a reaction, not the user's echo
    user::choose(w.godown, "Main");
    w.godown.setListIndex(1);  // the program's own change
    w.form.removeObserver(recorder);
    // Worked order: the user's choice gives the ListIndex and Text echoes first, then the
    // reaction's chkHAll.Value. The program's setListIndex(1) then gives ListIndex and Text
    // without the flag.
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"cboBinGdn.ListIndex echo", "cboBinGdn.Text echo", "chkHAll.Value",
                                        "cboBinGdn.ListIndex", "cboBinGdn.Text"}));
}

}  // namespace
}  // namespace hq::forms
