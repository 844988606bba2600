// The real report window bound to widgets: after a click on a report node the widgets a user sees are the
// controls the model shows, and a choice in a combo box raises its reaction once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

#include "QtApp.h"
#include "qt/FormWindow.h"
#include "qt/TreeBinder.h"
#include "window/WindowFixture.h"

namespace hq::ui {
namespace {

class ReportWindowBinding : public hq::test::WindowFixture {
  protected:
    ReportWindowBinding() { test::app(); }

    // Clicks the node in the tree widget, as a user does.
    void clickNode(FormWindow& bound, const std::string& key) {
        auto* binder = static_cast<TreeBinder*>(bound.binderFor(window->tree()));
        QTreeWidgetItem* item = binder->item(key);
        ASSERT_NE(item, nullptr) << key;
        Q_EMIT binder->treeWidget()->itemClicked(item, 0);
    }

    std::vector<std::string> mismatches(const FormWindow& bound) const {
        std::vector<std::string> out;
        for (const forms::Control* c : window->controls()) {
            QWidget* w = bound.widgetFor(*c);
            if (!w || w->isVisibleTo(&bound) != c->isShown()) out.push_back(c->fullName());
        }
        return out;
    }
};

TEST_F(ReportWindowBinding, VisibleWidgetsMatchTheShownControlsForEachReport) {
    for (auto [constant, name] : {std::pair{"inv7", "Item Stock"}, std::pair{"inv1", "Valuation"},
                                  std::pair{"inv10", "Bin Card"}, std::pair{"StockBal", "Stock Balance"}})
        report(constant, name);
    auto& w = open();
    FormWindow bound(w);
    EXPECT_EQ(bound.windowTitle(), "Inventory Reports");
    for (const char* key : {"inv7", "inv1", "inv10", "StockBal", "inv7"}) {
        clickNode(bound, key);
        EXPECT_EQ(w.strCurrentReport, key);
        EXPECT_EQ(mismatches(bound), std::vector<std::string>{}) << "after " << key;
    }
    EXPECT_TRUE(loggedProcedures().empty());
}

TEST_F(ReportWindowBinding, AChoiceOfGodownRaisesItsReactionOnce) {
    report("inv7", "Item Stock");
    auto& w = open();
    FormWindow bound(w);
    clickNode(bound, "inv7");
    auto& godown = w.combo("cboGodown");
    int clicks = 0;
    auto reaction = godown.on.click;
    godown.on.click = [&] {
        ++clicks;
        if (reaction) reaction();
    };
    auto* box = qobject_cast<QComboBox*>(bound.widgetFor(godown));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisibleTo(&bound));
    const int index = box->findText("Main Godown");
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(godown.listIndex(), index);
    EXPECT_EQ(mismatches(bound), std::vector<std::string>{});
}

}  // namespace
}  // namespace hq::ui
