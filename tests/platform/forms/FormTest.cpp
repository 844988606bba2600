// The window: load order, lookup, control arrays, reload from the design state, focus and tab order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Controls.h"

namespace hq::forms {
namespace {

// fullName gives an array element its index in parentheses, as in "chkLocWise(1)", so the expected
// lists read as names.
std::vector<std::string> names(const std::vector<Control*>& controls) {
    std::vector<std::string> out;
    for (auto* c : controls) out.push_back(c->fullName());
    return out;
}

TEST(Form, KeepsLoadOrderAndFindsByNameAndElement) {
    Form form("frmInventrotyReports");
    auto& fra = form.add<Frame>("fraHQ");
    form.add<CheckBox>("chkstockitems");
    // The index 0 makes chkLocWise element 0 of a control array inside fraHQ.
    form.add<CheckBox>("chkLocWise", &fra, 0);
    form.add<CheckBox>("chkZeroStock");
    // The loaded element is listed after chkZeroStock, so controls() keeps load order, not array
    // order.
    form.loadElement("chkLocWise", 1);
    EXPECT_EQ(names(form.controls()), (std::vector<std::string>{"fraHQ", "chkstockitems", "chkLocWise(0)",
                                                                "chkZeroStock", "chkLocWise(1)"}));
    // Looking up the full name and indexing the array by its base name reach the same object.
    EXPECT_EQ(&form.control("chkLocWise(1)"), form.elements("chkLocWise")[1]);
    EXPECT_EQ(form.find("CHKZEROSTOCK"), nullptr);  // names are case-sensitive
    EXPECT_EQ(form.find("chkLocWise"), nullptr);    // an array element needs its index
    EXPECT_THROW(form.control("cboNothing"), FormError);
    // get<T> checks the kind: chkZeroStock is a CheckBox, so asking for a ComboBox throws. The
    // next line shows a second control under a taken name is refused.
    EXPECT_THROW(form.get<ComboBox>("chkZeroStock"), FormError);
    EXPECT_THROW(form.add<CheckBox>("chkZeroStock"), FormError);
}

TEST(Form, LoadedElementCopiesElementZeroInvisibleAndUnloads) {
    Form form("frmTest");
    auto& fra = form.add<Frame>("fraHQ");
    auto& first = form.add<CheckBox>("chkLocWise", &fra, 0);
    first.setCaption("Location Wise");
    first.move(600, 1200, 1800, 300);
    first.setValue(1);
    int clicks = 0;
    first.on.click = [&] { ++clicks; };

    // loadElement returns a plain Control&; the cast is valid because the array was created as
    // CheckBox.
    auto& second = static_cast<CheckBox&>(form.loadElement("chkLocWise", 1));
    EXPECT_EQ(second.index(), 1);
    // The new element copies element 0's caption, container, position and value, but starts
    // hidden.
    EXPECT_FALSE(second.visible());
    EXPECT_EQ(second.caption(), "Location Wise");
    EXPECT_EQ(second.container(), &fra);
    EXPECT_EQ(second.top(), 1200);
    EXPECT_EQ(second.value(), 1);
    // The copied value is 1, so setting 0 is a change, and it runs the click handler installed on
    // element 0.
    second.setValue(0);  // the array shares its reaction
    EXPECT_EQ(clicks, 1);

    EXPECT_THROW(form.loadElement("chkLocWise", 1), FormError);
    EXPECT_THROW(form.loadElement("chkNothing", 1), FormError);
    // Element 0 is part of the design and cannot be unloaded; only loaded elements can.
    EXPECT_THROW(form.unloadElement("chkLocWise", 0), FormError);
    form.unloadElement("chkLocWise", 1);
    EXPECT_EQ(form.elements("chkLocWise").size(), 1u);
    EXPECT_THROW(form.unloadElement("chkLocWise", 1), FormError);
    form.loadElement("chkLocWise", 1);  // and loads again
    EXPECT_EQ(form.elements("chkLocWise").size(), 2u);
}

TEST(Form, ReloadStartsFromTheDesignState) {
    Form form("frmTest");
    auto& label = form.add<Label>("lblshop");
    label.setCaption("&Shop:");
    form.add<CheckBox>("chkLocWise", nullptr, 0);
    std::vector<std::string> events;
    form.on.load = [&] { events.push_back("load " + label.caption()); };
    form.on.unload = [&] { events.push_back("unload"); };

    // The load handler reads the caption at this point, here the design caption "&Shop:".
    form.load();
    label.setCaption("&Store:");
    form.loadElement("chkLocWise", 1);
    // unload returns true when nothing cancels it. Together with the next load it throws away the
    // run-time caption and element 1.
    EXPECT_TRUE(form.unload());
    form.load();
    EXPECT_EQ(events, (std::vector<std::string>{"load &Shop:", "unload", "load &Shop:"}));
    EXPECT_EQ(form.elements("chkLocWise").size(), 1u);  // run-time elements went with the window

    // A queryUnload handler that sets cancel to a non-zero value keeps the window loaded, and
    // unload then returns false.
    form.on.queryUnload = [](int& cancel) { cancel = 1; };
    EXPECT_FALSE(form.unload());
    EXPECT_TRUE(form.loaded());
}

TEST(Form, TabIndexIsAPositionThatShiftsTheOthers) {
    Form form("frmTest");
    auto& a = form.add<TextBox>("txtA");
    auto& b = form.add<TextBox>("txtB");
    auto& c = form.add<TextBox>("txtC");
    // Worked order: A, B, C start at 0, 1, 2. Moving C to 0 pushes the others up to give C, A, B.
    // Setting A to 1, where it already stands, keeps that order, so B ends at 2.
    c.setTabIndex(0);
    a.setTabIndex(1);
    EXPECT_EQ(names(form.tabOrder()), (std::vector<std::string>{"txtC", "txtA", "txtB"}));
    EXPECT_EQ(b.tabIndex(), 2);
}

TEST(Form, FocusNextSkipsWhatCannotTakeTheFocusAndWraps) {
    Form form("frmTest");
    auto& fra = form.add<Frame>("fraHQ");
    auto& a = form.add<TextBox>("txtA");
    form.add<Label>("lblB");
    auto& hiddenInside = form.add<TextBox>("txtInside", &fra);
    auto& noStop = form.add<TextBox>("txtNoStop");
    auto& disabled = form.add<TextBox>("txtDisabled");
    auto& c = form.add<CommandButton>("cmdOk");
    // From txtA the label, the text box in the hidden frame, the non-stop box and the disabled box
    // are all passed over. Focus lands on cmdOk and then wraps back to txtA.
    fra.setVisible(false);
    noStop.setTabStop(false);
    disabled.setEnabled(false);
    std::vector<std::string> log;
    a.on.lostFocus = [&] { log.push_back("a lost"); };
    c.on.gotFocus = [&] { log.push_back("c got"); };

    form.setFocus(a);
    EXPECT_EQ(form.focusNext(), &c);
    EXPECT_EQ(form.focusNext(), &a);
    // Only a's lostFocus and c's gotFocus have handlers, so the wrap back to a adds nothing to the
    // log.
    EXPECT_EQ(log, (std::vector<std::string>{"a lost", "c got"}));
    // txtInside is itself visible; it is its hidden frame that keeps it from taking focus.
    EXPECT_FALSE(hiddenInside.canTakeFocus());
    EXPECT_THROW(form.setFocus(hiddenInside), FormError);
    EXPECT_NO_THROW(form.setFocus(noStop));  // TabStop only matters to Tab
}

}  // namespace
}  // namespace hq::forms
