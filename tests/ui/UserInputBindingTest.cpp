// What the user does in a widget reaches the model with its reaction: text typed into an editable combo and
// a text box, ticks in a checked list, a date edited in the date box, a tree node expanded and collapsed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "QtApp.h"
#include "platform/forms/Controls.h"
#include "qt/DateBinder.h"
#include "qt/FormWindow.h"
#include "qt/TreeBinder.h"

namespace hq::ui {
namespace {

using namespace hq::forms;

// Builds a form with a combo box, a text box, a checked list, a date picker and a tree. Each
// change reaction adds to `changes`. After load, a FormWindow makes the widgets that the tests
// drive.
class UserInputBinding : public ::testing::Test {
  protected:
    UserInputBinding() : form("frmInput") {
        test::app();
        form.setSize(9000, 6000);
        auto& shop = form.add<ComboBox>("cboShop");
        shop.setStyle(ComboStyle::Editable);
        for (auto* t : {"Karama", "Deira"}) shop.addItem(t);
        shop.on.change = [this] { ++changes; };
        form.add<TextBox>("txtDays").on.change = [this] { ++changes; };
        auto& list = form.add<ListBox>("lstCat");
        list.setStyle(ListStyle::CheckBox);
        for (auto* t : {"Paint", "Tools", "Garden"}) list.addItem(t);
        list.on.itemCheck = [this](int) { ++changes; };
        auto& from = form.add<DatePicker>("dtpFrom");
        // The starting date is 2024-03-31, so editing it to another day counts as one change.
        from.setValue(Date{2024, 3, 31});
        from.on.change = [this] { ++changes; };
        auto& tree = form.add<TreeView>("tvwReport");
        tree.add("", "REPORT", "Reports", 1);
        tree.add("REPORT", "inv", "Inventory", 1);
        // The leaf carries image 1 and selected image 2. Its parent "inv" is added without
        // expanding, which the expand test checks first.
        tree.add("inv", "inv7", "Item stock", 1, 2);
        // The form is loaded before the FormWindow is built from it.
        form.load();
        window = std::make_unique<FormWindow>(form);
    }

    template <class W>
    W* widget(std::string_view name) {
        // qobject_cast gives null when the widget for the name is of another class. EXPECT_NE
        // records that failure and the pointer is still returned.
        auto* w = qobject_cast<W*>(window->widgetFor(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Sends one key press per character with sendEvent, which delivers it at once. No key release
    // is sent. Each press carries key code 0 and the character as its text.
    void typeInto(QWidget* target, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
    }

    Form form;
    int changes = 0;
    std::unique_ptr<FormWindow> window;
};

TEST_F(UserInputBinding, TextTypedIntoAnEditableComboReachesTheModel) {
    auto* box = widget<QComboBox>("cboShop");
    ASSERT_TRUE(box->isEditable());
    box->lineEdit()->clear();
    typeInto(box->lineEdit(), "Kar");
    auto& model = form.get<ComboBox>("cboShop");
    EXPECT_EQ(model.text(), "Kar");
    // "Kar" is only a prefix of "Karama", so no entry is chosen and the list index stays -1.
    EXPECT_EQ(model.listIndex(), -1) << "typed text chooses no entry";
    // Three changes for three typed characters: K, a and r.
    EXPECT_EQ(changes, 3);
}

TEST_F(UserInputBinding, TextTypedIntoATextBoxReachesTheModel) {
    typeInto(widget<QLineEdit>("txtDays"), "30");
    EXPECT_EQ(form.get<TextBox>("txtDays").text(), "30");
    // The two characters "3" and "0" give two changes.
    EXPECT_EQ(changes, 2);
}

TEST_F(UserInputBinding, TicksAndUnticksInAListReachTheModel) {
    auto* list = widget<QListWidget>("lstCat");
    // Three check-state changes give three itemCheck reactions. Item 0 is checked and then
    // unchecked, so only item 2 stays ticked and selCount is 1.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Unchecked);
    auto& model = form.get<ListBox>("lstCat");
    EXPECT_FALSE(model.selected(0));
    EXPECT_FALSE(model.selected(1));
    EXPECT_TRUE(model.selected(2));
    EXPECT_EQ(model.selCount(), 1);
    EXPECT_EQ(changes, 3);
}

TEST_F(UserInputBinding, ADateEditedInTheBoxReachesTheModel) {
    auto* binder = static_cast<DateBinder*>(window->binderFor(form.control("dtpFrom")));
    // 2024 is a leap year, so February 29 is a valid date, and it differs from the starting value,
    // which makes one change.
    binder->dateEdit()->setDate(QDate(2024, 2, 29));
    auto& model = form.get<DatePicker>("dtpFrom");
    ASSERT_TRUE(model.value().has_value());
    EXPECT_EQ(*model.value(), (Date{2024, 2, 29}));
    EXPECT_EQ(changes, 1);
}

TEST_F(UserInputBinding, ExpandingAndCollapsingANodeReachesTheModel) {
    auto* binder = static_cast<TreeBinder*>(window->binderFor(form.control("tvwReport")));
    auto& model = form.get<TreeView>("tvwReport");
    ASSERT_FALSE(model.node("inv").expanded);
    binder->treeWidget()->expandItem(binder->item("inv"));
    EXPECT_TRUE(model.node("inv").expanded);
    binder->treeWidget()->collapseItem(binder->item("inv"));
    EXPECT_FALSE(model.node("inv").expanded);
    // After the model takes the collapse, the widget item remains collapsed.
    EXPECT_FALSE(binder->item("inv")->isExpanded());
}

}  // namespace
}  // namespace hq::ui
