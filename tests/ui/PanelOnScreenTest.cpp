// The criteria panel of every report as a user meets it on screen: each control a user sees takes the
// click aimed at its centre, no two controls lie on each other, and every caption fits its widget in the
// font the desktop uses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <fstream>

#include "QtApp.h"
#include "db/generator/DemoCatalogue.h"
#include "platform/forms/Containers.h"
#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"
#include "qt/TreeBinder.h"
#include "window/WindowFixture.h"

namespace hq::ui {
namespace {

// Every report constant the window acts on, with the name the demo gives it.
const auto kReports = demo::demoReports();

class PanelOnScreen : public hq::test::WindowFixture {
  protected:
    PanelOnScreen() { test::app(); }

    void openAll() {
        for (auto [constant, name] : kReports) report(constant, name);
        open();
        bound = std::make_unique<FormWindow>(*window);
        bound->show();
        QApplication::processEvents();
    }

    void clickNode(const std::string& key) {
        auto* binder = static_cast<TreeBinder*>(bound->binderFor(window->tree()));
        QTreeWidgetItem* item = binder->item(key);
        ASSERT_NE(item, nullptr) << key;
        Q_EMIT binder->treeWidget()->itemClicked(item, 0);
        QApplication::processEvents();
    }

    // The widgets of the controls a user sees, containers included.
    std::vector<std::pair<const forms::Control*, QWidget*>> shownWidgets() const {
        std::vector<std::pair<const forms::Control*, QWidget*>> out;
        for (const forms::Control* c : window->controls())
            if (QWidget* w = bound->widgetFor(*c); w && c->isShown() && w->isVisibleTo(bound.get()))
                out.emplace_back(c, w);
        return out;
    }

    static bool holderOnly(const forms::Control& c) {
        if (auto* frame = dynamic_cast<const forms::Frame*>(&c)) return frame->borderStyle() == 0;
        if (auto* picture = dynamic_cast<const forms::PictureBox*>(&c)) return picture->borderStyle() == 0;
        return false;
    }

    QRect onWindow(QWidget* w) const { return QRect(w->mapTo(bound.get(), QPoint(0, 0)), w->size()); }

    // Controls whose centre a click would not reach.
    std::vector<std::string> unreachable() const {
        std::vector<std::string> out;
        for (auto [c, w] : shownWidgets()) {
            if (c->isContainer() || c->kind() == forms::Kind::Label || !c->isEffectivelyEnabled()) continue;
            const QPoint centre = onWindow(w).center();
            QWidget* hit = bound->childAt(centre);
            if (hit != w && !w->isAncestorOf(hit))
                out.push_back(c->fullName() + " under " +
                              (hit ? hit->objectName().toStdString() : "nothing"));
        }
        return out;
    }

    // Pairs of controls that lie on each other (a container and what it holds excepted).
    std::vector<std::string> overlaps() const {
        std::vector<std::string> out;
        const auto shown = shownWidgets();
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                auto [a, wa] = shown[i];
                auto [b, wb] = shown[j];
                // A container without a border is seen (and clicked) only where the controls it holds are.
                if (holderOnly(*a) || holderOnly(*b) || wa->isAncestorOf(wb) || wb->isAncestorOf(wa))
                    continue;
                if (onWindow(wa).intersects(onWindow(wb)))
                    out.push_back(a->fullName() + " / " + b->fullName());
            }
        return out;
    }

    // Captions wider than the room their widget gives them, measured in the widget's own font.
    std::vector<std::string> clipped() const {
        std::vector<std::string> out;
        for (auto [c, w] : shownWidgets()) {
            QString text;
            int room = 0;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->accessibleName();
                room = label->contentsRect().width();
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const bool push = qobject_cast<QPushButton*>(button);
                const auto part = push                                  ? QStyle::SE_PushButtonContents
                                  : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                        : QStyle::SE_CheckBoxContents;
                text = button->text().remove('&');
                room = button->style()->subElementRect(part, &option, button).width();
            }
            const int need = QFontMetrics(w->font()).horizontalAdvance(text);
            if (need > room)
                out.push_back(c->fullName() + " \"" + text.toStdString() + "\" needs " +
                              std::to_string(need) + " has " + std::to_string(room));
        }
        return out;
    }

    std::unique_ptr<FormWindow> bound;
};

TEST_F(PanelOnScreen, EveryControlOfEveryReportTakesTheClickAtItsCentre) {
    openAll();
    for (auto [constant, name] : kReports) {
        clickNode(constant);
        EXPECT_EQ(unreachable(), std::vector<std::string>{}) << constant;
    }
}

TEST_F(PanelOnScreen, NoControlsOverlapAndEveryCaptionFits) {
    openAll();
    for (auto [constant, name] : kReports) {
        clickNode(constant);
        EXPECT_EQ(overlaps(), std::vector<std::string>{}) << constant;
        EXPECT_EQ(clipped(), std::vector<std::string>{}) << constant;
    }
}

// The window is never smaller than what shows every control and OK / Close (the screen allowing; on a
// smaller screen the panel scrolls), and a larger window leaves every control where it was.
TEST_F(PanelOnScreen, TheWindowShowsEveryControlAtItsSmallestAndStretchesNothingWhenLarger) {
    openAll();
    for (const char* constant : {"inv7", "inv9", "InvAge"}) {
        clickNode(constant);
        QWidget* canvas = bound->widgetFor("cmdOk")->parentWidget();
        QRect covered;
        for (auto [c, w] : shownWidgets()) covered |= QRect(w->mapTo(canvas, QPoint(0, 0)), w->size());
        EXPECT_TRUE(canvas->rect().contains(covered)) << constant;
        // The screen's room for the window's inside: its frame (title bar, borders) takes the rest.
        const QSize screen = bound->screen()->availableSize() - (bound->frameSize() - bound->size());
        EXPECT_EQ(bound->minimumSize(), canvas->size().boundedTo(screen)) << constant;

        std::vector<QRect> before;
        for (auto [c, w] : shownWidgets()) before.push_back(onWindow(w));
        bound->resize(bound->minimumSize() + QSize(300, 200));
        QApplication::processEvents();
        std::vector<QRect> after;
        for (auto [c, w] : shownWidgets()) after.push_back(onWindow(w));
        EXPECT_EQ(after, before) << constant;
    }
}

// OK with no report chosen, or on a group node, is a normal press that has nothing to make: nothing is
// asked of the engine, no message comes up and nothing reaches the error log.
TEST_F(PanelOnScreen, OkWithNoReportChosenDoesNothingAndLogsNothing) {
    const std::string errorLog = ::testing::TempDir() + "hq-window-errors.log";
    const auto logSize = [&] { return std::ifstream(errorLog, std::ios::ate).tellg(); };
    const auto before = logSize();
    for (auto [constant, name] : kReports) report(constant, name);
    open();
    ASSERT_EQ(window->tree().selectedKey(), "");
    forms::user::click(window->control("cmdOk"));  // no node selected at all
    bound = std::make_unique<FormWindow>(*window);
    bound->show();
    QApplication::processEvents();
    auto* ok = qobject_cast<QPushButton*>(bound->widgetFor("cmdOk"));
    ASSERT_NE(ok, nullptr);
    ok->click();  // on the root, which the tree selects as it takes the focus
    clickNode("inv");
    ok->click();
    EXPECT_EQ(loggedProcedures(), std::vector<std::string>{});
    for (const auto& e : events) EXPECT_NE(e.value("event", ""), "message") << e.dump();
    EXPECT_EQ(logSize(), before);
}

}  // namespace
}  // namespace hq::ui
