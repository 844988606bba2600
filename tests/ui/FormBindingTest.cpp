// The binding of a small window: widgets follow the model, and what the user does in a widget reaches the
// model once, while the model's own assignments never come back as user actions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "QtApp.h"
#include "platform/forms/Controls.h"
#include "qt/DateBinder.h"
#include "qt/FormWindow.h"
#include "qt/TextBinders.h"
#include "qt/TreeBinder.h"

namespace hq::ui {
namespace {

using namespace hq::forms;

// One tally per reaction, so a test can tell a single run from a double one and a user action from
// an echo of the model's own assignment.
struct Counts {
    int comboClick = 0, checkClick = 0, optionClick = 0, itemCheck = 0, nodeClick = 0, dateChange = 0;
    int textChange = 0, keyDown = 0, buttonClick = 0;
};

class FormBindingTest : public ::testing::Test {
  protected:
    // The model is built and loaded in full before the FormWindow is made over it. test::app()
    // makes sure the single QApplication exists before any widget is created.
    FormBindingTest() : form("frmSample") {
        test::app();
        form.setCaption("Sample");
        form.setSize(9000, 6000);
        auto& fraA = form.add<Frame>("fraA");
        fraA.setCaption("Location");
        // Positions are in twips, as in the move on the combo. The frames get their widgets as
        // containers, and the controls added with &fraA or &fraB are placed inside them.
        fraA.move(3000, 300, 4000, 3000);
        auto& fraB = form.add<Frame>("fraB");
        fraB.setCaption("Other");
        fraB.move(3000, 3400, 4000, 2000);
        auto& lbl = form.add<Label>("lblGodown", &fraA);
        lbl.setCaption("&Godown:");
        auto& combo = form.add<ComboBox>("cboGodown", &fraA);
        combo.setStyle(ComboStyle::DropdownList);
        combo.move(1200, 240, 2400, 315);
        for (auto* t : {"Main", "North", "South"}) combo.addItem(t);
        combo.on.click = [this] { ++n.comboClick; };
        // Only Return is counted, so the keys typed into the text box in the key test can never
        // raise this tally.
        combo.on.keyDown = [this](int& code, int&) {
            if (code == kKeyReturn) ++n.keyDown;
        };
        auto& list = form.add<ListBox>("lstCat", &fraA);
        list.setStyle(ListStyle::CheckBox);
        for (auto* t : {"Paint", "Tools"}) list.addItem(t);
        list.on.itemCheck = [this](int) { ++n.itemCheck; };
        auto& chk = form.add<CheckBox>("chkAll", &fraA);
        chk.setCaption("All");
        chk.on.click = [this] { ++n.checkClick; };
        auto& optX = form.add<OptionButton>("optQty", &fraB);
        optX.setCaption("Quantity");
        // optQty starts chosen, so a click on optValue has to clear it for the two buttons to stay
        // exclusive.
        optX.setValue(true);
        auto& optY = form.add<OptionButton>("optValue", &fraB);
        optY.setCaption("Value");
        optY.on.click = [this] { ++n.optionClick; };
        auto& dtp = form.add<DatePicker>("dtpFrom", &fraB);
        // The check box gives the picker an empty state, which the date picker test switches on
        // and off.
        dtp.setCheckBox(true);
        dtp.setValue(Date{2024, 3, 31});
        dtp.on.change = [this] { ++n.dateChange; };
        auto& txt = form.add<TextBox>("txtCode");
        txt.on.change = [this] { ++n.textChange; };
        auto& cmd = form.add<CommandButton>("cmdOk");
        cmd.setCaption("&OK");
        cmd.on.click = [this] { ++n.buttonClick; };
        auto& tree = form.add<TreeView>("tvwReport");
        // The numbers after the text are images. For inv7, the tree test later reads 2 back from
        // shownImage with its flag true and 1 with it false.
        tree.add("", "REPORT", "Reports", 1);
        tree.add("REPORT", "inv7", "Item stock", 1, 2);
        tree.on.nodeClick = [this](const std::string&) { ++n.nodeClick; };
        // The index 0 makes chkLoc an array element. Further elements come from loadElement, and
        // their widgets are named with the index in brackets, as in "chkLoc(1)".
        auto& arr = form.add<CheckBox>("chkLoc", &fraB, 0);
        arr.setCaption("Loc 0");
        form.load();
        window = std::make_unique<FormWindow>(form);
    }

    // Looks up a control's widget by name and casts it. A missing widget, or one of another type,
    // records a failure that names the control.
    template <class W>
    W* widget(std::string_view name) {
        auto* w = qobject_cast<W*>(window->widgetFor(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    Form form;
    Counts n;
    std::unique_ptr<FormWindow> window;
};

TEST_F(FormBindingTest, WidgetsArePlacedFromTwipsInTheirContainers) {
    auto* combo = widget<QComboBox>("cboGodown");
    EXPECT_EQ(combo->parentWidget(), window->widgetFor("fraA"));
    // 15 twips to a pixel at 96 dpi.
    EXPECT_EQ(combo->geometry(), QRect(80, 16, 160, 21));
    // 9000 and 6000 twips divided by 15 give 600 by 400 pixels. The combo's 1200, 240, 2400 and
    // 315 give 80, 16, 160 and 21 the same way.
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_EQ(window->windowTitle(), "Sample");
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(widget<QGroupBox>("fraA")->title(), "Location");
}

TEST_F(FormBindingTest, WidgetsFollowTheModel) {
    auto& combo = form.get<ComboBox>("cboGodown");
    auto* box = widget<QComboBox>("cboGodown");

    // Hiding the frame hides only the frame's widget. Its children keep their own hidden flag, yet
    // they are no longer visible to the window.
    form.control("fraA").setVisible(false);
    EXPECT_TRUE(window->widgetFor("fraA")->isHidden());
    EXPECT_FALSE(box->isHidden());  // its own Visible is still true
    EXPECT_FALSE(box->isVisibleTo(window.get()));
    form.control("fraA").setVisible(true);
    EXPECT_TRUE(box->isVisibleTo(window.get()));

    form.control("chkAll").setCaption("Every category");
    EXPECT_EQ(widget<QCheckBox>("chkAll")->text(), "Every category");
    form.control("cmdOk").setEnabled(false);
    EXPECT_FALSE(widget<QPushButton>("cmdOk")->isEnabled());

    // After adding East and removing Main, the list holds North, South and East, so East sits at
    // index 2 and the count is still 3.
    combo.addItem("East");
    combo.removeItem(0);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), "East");

    // Moving a control into another frame moves its widget there, keeping its place in the frame.
    combo.setContainer(&form.control("fraB"));
    EXPECT_EQ(box->parentWidget(), window->widgetFor("fraB"));
    EXPECT_TRUE(box->isVisibleTo(window.get()));
    // 900 twips divided by 15 gives 60 pixels, measured from the top of fraB.
    combo.setTop(900);
    EXPECT_EQ(box->y(), 60);
}

TEST_F(FormBindingTest, ControlArrayElementsGetAndLoseWidgets) {
    // loadElement returns the new element, which already has a widget bound to it.
    Control& loaded = form.loadElement("chkLoc", 1);
    auto* w = qobject_cast<QCheckBox*>(window->widgetFor("chkLoc(1)"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isHidden());  // loaded elements start invisible
    loaded.setVisible(true);
    loaded.setCaption("Loc 1");
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(w->text(), "Loc 1");
    // Unloading removes the widget from the lookup and takes it off the window as a child as well.
    form.unloadElement("chkLoc", 1);
    EXPECT_EQ(window->widgetFor("chkLoc(1)"), nullptr);
    EXPECT_EQ(window->findChild<QCheckBox*>("chkLoc(1)"), nullptr);
}

TEST_F(FormBindingTest, AUserChoiceRaisesTheReactionOnceAndAnAssignmentNone) {
    auto* box = widget<QComboBox>("cboGodown");
    // setCurrentIndex alone is a programmatic change. The user's choice is imitated by emitting
    // activated by hand.
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    EXPECT_EQ(n.comboClick, 1);
    EXPECT_EQ(form.get<ComboBox>("cboGodown").listIndex(), 1);

    // The program's assignment runs its reaction once; the widget follows without echoing it back.
    form.get<ComboBox>("cboGodown").setListIndex(2);
    EXPECT_EQ(n.comboClick, 2);
    EXPECT_EQ(box->currentIndex(), 2);

    // click() goes through the user path: it toggles the box from unchecked to checked, so the
    // model's value becomes 1.
    widget<QCheckBox>("chkAll")->click();
    EXPECT_EQ(n.checkClick, 1);
    EXPECT_EQ(form.get<CheckBox>("chkAll").value(), 1);
    form.get<CheckBox>("chkAll").setValue(0);
    EXPECT_EQ(n.checkClick, 2);
    EXPECT_FALSE(widget<QCheckBox>("chkAll")->isChecked());

    // A check state set on a list item counts as the user ticking it, so itemCheck runs and the
    // model marks item 1 selected.
    widget<QListWidget>("lstCat")->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(n.itemCheck, 1);
    EXPECT_TRUE(form.get<ListBox>("lstCat").selected(1));
    form.get<ListBox>("lstCat").setSelected(0, true);
    EXPECT_EQ(n.itemCheck, 2);
    EXPECT_EQ(widget<QListWidget>("lstCat")->item(0)->checkState(), Qt::Checked);

    widget<QPushButton>("cmdOk")->click();
    EXPECT_EQ(n.buttonClick, 1);
}

TEST_F(FormBindingTest, OptionButtonsAreExclusiveAsTheModelKeepsThem) {
    widget<QRadioButton>("optValue")->click();
    EXPECT_EQ(n.optionClick, 1);
    EXPECT_TRUE(form.get<OptionButton>("optValue").value());
    EXPECT_FALSE(form.get<OptionButton>("optQty").value());
    EXPECT_FALSE(widget<QRadioButton>("optQty")->isChecked());
    // Choosing optQty in the model unchecks optValue's widget. The tally stays at 1 because only
    // optValue has a click reaction, and it is not run when the button is cleared.
    form.get<OptionButton>("optQty").setValue(true);
    EXPECT_FALSE(widget<QRadioButton>("optValue")->isChecked());
    EXPECT_EQ(n.optionClick, 1);
}

TEST_F(FormBindingTest, ARefusedActionPutsTheWidgetBack) {
    // The user reaches a widget the model has just disabled (a stale click): the model refuses and the
    // box shows the model's state again.
    auto* chk = widget<QCheckBox>("chkAll");
    // Disabling the frame leaves its contents effectively disabled. The widget is then changed
    // directly to imitate a click that arrives after this.
    form.control("fraA").setEnabled(false);
    chk->setChecked(true);
    Q_EMIT chk->clicked(true);
    EXPECT_EQ(n.checkClick, 0);
    EXPECT_FALSE(chk->isChecked());
    // The refusal leaves a message on the window, while the reaction never runs.
    EXPECT_FALSE(window->lastUserError().isEmpty());
}

TEST_F(FormBindingTest, DatePickerShowsTheEmptyStateAndTakesATick) {
    auto& dtp = form.get<DatePicker>("dtpFrom");
    auto* binder = static_cast<DateBinder*>(window->binderFor(dtp));
    // An empty value unticks the box and disables the date edit. The last date stays shown, so it
    // is ready if the box is ticked again.
    dtp.setEmpty();
    EXPECT_FALSE(binder->checkBox()->isChecked());
    EXPECT_FALSE(binder->dateEdit()->isEnabled());
    EXPECT_EQ(binder->dateEdit()->date(), QDate(2024, 3, 31));  // the date stays on show
    const int before = n.dateChange;
    // Ticking the box gives the model the shown date back as its value and raises change exactly
    // once.
    binder->checkBox()->click();
    EXPECT_EQ(n.dateChange, before + 1);
    ASSERT_TRUE(dtp.value().has_value());
    EXPECT_EQ(*dtp.value(), (Date{2024, 3, 31}));
    // The model's format writes months as mm, while Qt's displayFormat uses MM for months and mm
    // for minutes, so the binder turns mm into MM.
    dtp.setCustomFormat("dd/mm/yyyy");
    EXPECT_EQ(binder->dateEdit()->displayFormat(), "dd/MM/yyyy");
}

TEST_F(FormBindingTest, KeysTakeTheModelsKeyPath) {
    auto* box = widget<QComboBox>("cboGodown");
    // Return sent to the combo reaches the model's keyDown reaction, which counts only that key.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_EQ(n.keyDown, 1);

    auto* edit = widget<QLineEdit>("txtCode");
    // Each key typed reaches both the model text and the edit, and each one raises change once:
    // two keys, two changes.
    for (auto [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_7, "7"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(form.get<TextBox>("txtCode").text(), "a7");
    EXPECT_EQ(edit->text(), "a7");
    EXPECT_EQ(n.textChange, 2);
    // A key with no text still edits: Backspace removes the last character, leaving "a".
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &back);
    EXPECT_EQ(edit->text(), "a");
}

TEST_F(FormBindingTest, TreeShowsNodesWithTheirImagesAndPassesClicks) {
    // binderFor returns the general binder type. The cast relies on a TreeView control being bound
    // by a TreeBinder.
    auto* binder = static_cast<TreeBinder*>(window->binderFor(form.control("tvwReport")));
    auto* tree = binder->treeWidget();
    auto& model = form.get<TreeView>("tvwReport");
    // Expanding a node in the model expands its item in the widget.
    model.setExpanded("REPORT", true);
    ASSERT_NE(binder->item("inv7"), nullptr);
    EXPECT_TRUE(binder->item("REPORT")->isExpanded());
    EXPECT_EQ(binder->item("inv7")->text(0), "Item stock");
    // A click on the item selects the node in the model, and the widget's current item follows
    // that selection.
    Q_EMIT tree->itemClicked(binder->item("inv7"), 0);
    EXPECT_EQ(n.nodeClick, 1);
    EXPECT_EQ(model.selectedKey(), "inv7");
    EXPECT_EQ(tree->currentItem(), binder->item("inv7"));
    EXPECT_EQ(TreeBinder::shownImage(model.node("inv7"), true), 2);
    EXPECT_EQ(TreeBinder::shownImage(model.node("inv7"), false), 1);
    EXPECT_FALSE(binder->item("inv7")->icon(0).isNull());
    // A node added after binding still gets its own item.
    model.add("REPORT", "inv8", "Item list", 1, 2);
    EXPECT_NE(binder->item("inv8"), nullptr);
}

TEST_F(FormBindingTest, LabelAccessKeyIsDrawnAndLeadsToTheNextControl) {
    // The single & marks G as the access key, and the doubled && becomes one literal ampersand.
    // The html form underlines G and escapes the ampersand as &amp;.
    const auto parsed = parseAccessKey("&Godown && Shop:");
    EXPECT_EQ(parsed.key, QChar('G'));
    EXPECT_EQ(parsed.plain, "Godown & Shop:");
    EXPECT_EQ(parsed.html, "<u>G</u>odown &amp; Shop:");
    auto* binder = static_cast<LabelBinder*>(window->binderFor(form.control("lblGodown")));
    EXPECT_EQ(binder->label()->text(), "<u>G</u>odown:");
    // cboGodown is the control added right after the label, so it becomes the label's buddy.
    EXPECT_EQ(binder->buddyControl(), &form.control("cboGodown"));
}

TEST_F(FormBindingTest, ReloadingTheWindowRereadsEveryControl) {
    form.loadElement("chkLoc", 1);
    form.get<ComboBox>("cboGodown").setListIndex(1);
    // unload returns whether the form agreed to close; the test needs it to succeed before loading
    // again.
    ASSERT_TRUE(form.unload());
    EXPECT_TRUE(window->isHidden());
    form.load();
    // chkLoc(1) was loaded at run time, so it does not come back with the reload. The combo's
    // widget is read again from the model's list index.
    EXPECT_EQ(window->widgetFor("chkLoc(1)"), nullptr);
    EXPECT_EQ(widget<QComboBox>("cboGodown")->currentIndex(), form.get<ComboBox>("cboGodown").listIndex());
}

}  // namespace
}  // namespace hq::ui
