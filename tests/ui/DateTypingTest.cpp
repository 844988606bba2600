// Date pickers as a user types in them: a date typed section by section (day, month, year) becomes the
// picker's value when it is whole, an impossible one is refused with the old value kept, the arrow keys
// step the section under the cursor, and a picker that may hold no date keeps that state.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "QtApp.h"
#include "platform/forms/Controls.h"
#include "qt/DateBinder.h"
#include "qt/FormWindow.h"

namespace hq::ui {
namespace {

using namespace hq::forms;

class DateTyping : public ::testing::Test {
  protected:
    DateTyping() : form("frmDates") {
        test::app();
        form.setSize(6000, 3000);
        auto& from = form.add<DatePicker>("dtpFrom");
        from.setCustomFormat("dd/mm/yyyy");
        from.move(300, 300, 2000, 315);
        from.setValue(Date{2024, 3, 15});
        from.on.change = [this] { ++changes; };
        auto& asOn = form.add<DatePicker>("dtpAsOn");
        asOn.setCheckBox(true);
        asOn.move(300, 900, 2000, 315);
        asOn.setValue(Date{2024, 3, 31});
        form.load();
        window = std::make_unique<FormWindow>(form);
        window->show();
    }

    QDateEdit* edit(const char* name) {
        return static_cast<DateBinder*>(window->binderFor(form.control(name)))->dateEdit();
    }

    // Types keys at the start of the edit (the day section), as a user does after clicking into it.
    void typeAtStart(QDateEdit* e, const QString& keys) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, keys);
    }

    void leave(QDateEdit* e) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    }

    DatePicker& picker(const char* name) { return form.get<DatePicker>(name); }

    Form form;
    int changes = 0;
    std::unique_ptr<FormWindow> window;
};

TEST_F(DateTyping, ATypedDateBecomesTheValueWhenWhole) {
    QDateEdit* e = edit("dtpFrom");
    typeAtStart(e, "05072023");
    EXPECT_EQ(changes, 0) << "a date half typed is not handed on";
    leave(e);
    EXPECT_EQ(picker("dtpFrom").value(), (Date{2023, 7, 5}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e->text(), "05/07/2023");
}

TEST_F(DateTyping, AnImpossibleDateIsRefusedAndTheOldValueKept) {
    QDateEdit* e = edit("dtpFrom");
    typeAtStart(e, "3102");
    leave(e);
    EXPECT_EQ(picker("dtpFrom").value(), (Date{2024, 3, 15}));
    EXPECT_EQ(e->date(), QDate(2024, 3, 15));
}

TEST_F(DateTyping, ArrowsStepTheSectionUnderTheCursorOneStepEachTime) {
    QDateEdit* e = edit("dtpFrom");
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_Up);
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(picker("dtpFrom").value(), (Date{2024, 3, 17}));
    // Into the month section: the steps go on where the cursor is.
    for (int i = 0; i < 3; ++i) QTest::keyClick(e, Qt::Key_Right);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(picker("dtpFrom").value(), (Date{2024, 2, 17}));
    EXPECT_EQ(changes, 3);
}

TEST_F(DateTyping, APickerThatMayHoldNoDateKeepsItsEmptyState) {
    auto* binder = static_cast<DateBinder*>(window->binderFor(form.control("dtpAsOn")));
    QDateEdit* e = binder->dateEdit();
    typeAtStart(e, "01012024");
    leave(e);
    EXPECT_EQ(picker("dtpAsOn").value(), (Date{2024, 1, 1}));
    binder->checkBox()->click();
    EXPECT_FALSE(picker("dtpAsOn").value().has_value());
    EXPECT_EQ(e->date(), QDate(2024, 1, 1)) << "the date stays on show";
    EXPECT_FALSE(e->isEnabled());
}

}  // namespace
}  // namespace hq::ui
