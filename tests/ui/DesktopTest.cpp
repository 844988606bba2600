// The Qt desktop: the pick dialog, modal windows, message boxes, the preview registry and screenshots.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "ModalAnswer.h"
#include "QtApp.h"
#include "platform/forms/Controls.h"
#include "qt/DesktopApp.h"
#include "qt/FormWindow.h"
#include "qt/PickDialog.h"
#include "qt/PreviewWindow.h"
#include "qt/QtDesktop.h"

namespace hq::ui {
namespace {

// Preview content of n empty pages, enough for the registry and screenshot tests. Page p is
// numbered p + 1 of n, and exporting does nothing.
class Pages : public desktop::PreviewContent {
  public:
    explicit Pages(std::size_t n) : n_(n) {}
    std::size_t pageCount() const override { return n_; }
    engine::LaidOutPage page(std::size_t p) const override {
        engine::LaidOutPage page;
        page.number = static_cast<int>(p) + 1;
        page.pageCount = static_cast<int>(n_);
        return page;
    }
    void exportTo(const std::string&, const engine::ExportProgress&) const override {}

  private:
    std::size_t n_;
};

// Three item rows. The Id column has width 0, and defaultField 2 makes the search start on Name.
desktop::PickRequest items() {
    desktop::PickRequest r;
    r.fieldNames = {"ItemId", "ItemCode", "ItemName"};
    r.captions = {"Id", "Code", "Name"};
    r.widths = {0, 1200, 3000};
    r.defaultField = 2;
    r.caption = "Items";
    r.rows = {{"11", "P-01", "Paint white"}, {"12", "B-07", "Brush 2\""}, {"13", "P-02", "Paint red"}};
    return r;
}

TEST(PickDialogTest, FiltersAsTheUserTypesAndReturnsTheChosenRow) {
    test::app();
    const auto request = items();
    PickDialog dialog(request);
    EXPECT_EQ(dialog.windowTitle(), "Items");
    EXPECT_TRUE(dialog.table()->isColumnHidden(0));  // width 0 hides the id
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(2)->text(), "Name");

    dialog.searchBox()->setText("paint");  // on the default field, the name
    EXPECT_EQ(dialog.shownRows(), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(dialog.chosenRow(), 0u);  // the first match stays chosen, ready for Enter
    // Selecting a row on the table changes the chosen row, even while a filter is on.
    dialog.table()->selectRow(2);
    EXPECT_EQ(dialog.chosenRow(), 2u);

    // Index 1 is the Code field, so the next filter matches codes instead of names.
    dialog.searchField()->setCurrentIndex(1);  // the user searches the codes instead
    dialog.searchBox()->setText("B-");
    EXPECT_EQ(dialog.shownRows(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(dialog.chosenRow(), 1u);
    dialog.searchBox()->setText("nothing like it");
    EXPECT_TRUE(dialog.shownRows().empty());
    EXPECT_FALSE(dialog.chosenRow().has_value());
}

TEST(PickDialogTest, DoubleClickPicksAndCancelPicksNothing) {
    test::app();
    QtDesktop qt;
    const auto request = items();
    {
        // The answer acts on the dialog shown while pick runs. Double-clicking row 1, column 2
        // picks row 1.
        test::ModalAnswer answer([](QWidget* w) {
            auto* dialog = qobject_cast<PickDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            Q_EMIT dialog->table()->cellDoubleClicked(1, 2);
        });
        // The braces end this answer before the second one is made for the next pick.
        EXPECT_EQ(qt.pick(request), 1u);
    }
    // Closing the dialog without a choice makes pick return nothing.
    test::ModalAnswer answer([](QWidget* w) { w->close(); });
    EXPECT_FALSE(qt.pick(request).has_value());
}

TEST(QtDesktopTest, PreviewRegistryFindsRaisesAndDestroysByCaption) {
    test::app();
    QtDesktop qt;
    const auto a = qt.openPreview("Stock - Printed on 1", std::make_shared<Pages>(2));
    // b is opened last, so it starts as the top preview.
    const auto b = qt.openPreview("Stock - Printed on 2", std::make_shared<Pages>(1));
    EXPECT_EQ(qt.findWindow("Stock - Printed on 1"), a);
    EXPECT_EQ(qt.findWindow("Stock - Printed on"), 0u);  // the caption must match exactly
    EXPECT_EQ(qt.topPreview(), qt.preview(b));
    EXPECT_TRUE(qt.bringWindowToTop(a));
    EXPECT_EQ(qt.topPreview(), qt.preview(a));
    EXPECT_TRUE(qt.destroyWindow(a));
    EXPECT_FALSE(qt.destroyWindow(a));
    EXPECT_EQ(qt.findWindow("Stock - Printed on 1"), 0u);
    // A window the user closed is gone from the registry too.
    qt.preview(b)->close();
    // Closing only schedules deletion, so deferred deletes are delivered before the registry is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(qt.findWindow("Stock - Printed on 2"), 0u);
    EXPECT_EQ(qt.openPreviews(), 0u);
}

TEST(QtDesktopTest, ShowModalRunsUntilTheWindowUnloadsAndTabFollowsTheModel) {
    test::app();
    auto qt = std::make_shared<QtDesktop>();
    desktop::ScopedDesktop installed(qt);
    forms::Form form("frmDialog");
    auto& a = form.add<forms::TextBox>("txtA");
    auto& b = form.add<forms::TextBox>("txtB");
    auto& close = form.add<forms::CommandButton>("cmdClose");
    close.on.click = [&form] { form.unload(); };
    int activations = 0;
    form.on.activate = [&] { ++activations; };
    // The first function names the widget to wait for, the form's window, and the second runs once
    // it is shown. Tab moves focus from txtA to txtB, then the close button unloads the form,
    // which ends showModal.
    test::ModalAnswer answer([&]() -> QWidget* { return qt->windowOf(form); },
                             [&](QWidget* shown) {
                                 auto* w = qobject_cast<FormWindow*>(shown);
                                 ASSERT_NE(w, nullptr);
                                 form.setFocus(a);
                                 desktop::current().sendTab();
                                 EXPECT_EQ(form.focused(), &b);
                                 qobject_cast<QPushButton*>(w->widgetFor("cmdClose"))->click();
                             });
    qt->showModal(form);
    EXPECT_FALSE(form.loaded());
    // The form was activated exactly once during the modal run.
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(qt->windowOf(form), nullptr);
}

TEST(QtDesktopTest, MessageBoxShowsTextIconAndTitle) {
    test::app();
    QtDesktop qt;
    QString seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    test::ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen = box->windowTitle() + "|" + box->text();
        icon = box->icon();
        box->accept();
    });
    qt.messageBox("No data to Print", desktop::MessageIcon::Information, "HQ");
    EXPECT_EQ(seen, "HQ|No data to Print");
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST(QtDesktopTest, ScreenshotsAreWritten) {
    test::app();
    auto qt = std::make_shared<QtDesktop>();
    desktop::ScopedDesktop installed(qt);
    QTemporaryDir dir;
    forms::Form form("frmShot");
    form.add<forms::Label>("lblTitle").setCaption("&Title");
    form.load();
    const std::string window = dir.filePath("window.png").toStdString();
    ASSERT_TRUE(saveScreenshot(form, window));
    QFile png(QString::fromStdString(window));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Every PNG file starts with byte 0x89 followed by "PNG".
    EXPECT_EQ(png.read(4), "\x89PNG");

    // No preview is open yet, so there is nothing to capture.
    EXPECT_FALSE(saveTopPreviewScreenshot(dir.filePath("none.png").toStdString()));
    qt->openPreview("Report", std::make_shared<Pages>(1));
    EXPECT_TRUE(saveTopPreviewScreenshot(dir.filePath("preview.png").toStdString()));
    // A path into directories that do not exist gives false instead of a file.
    EXPECT_FALSE(saveScreenshot(form, dir.filePath("missing/dir/x.png").toStdString()));
}

}  // namespace
}  // namespace hq::ui
