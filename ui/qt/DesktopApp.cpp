/*
 * Runs the Qt front end: it checks for a display, creates the application with the Fusion style
 * and the suite palette, and makes a QtDesktop the library's current desktop for the rest of
 * runDesktop. It then calls the caller's show callback and starts an event loop only while preview
 * windows remain open. The screenshot helpers either grab one window to a PNG file, or paint a
 * window and the dialogs over it into a single picture.
 */
#include "qt/DesktopApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <cstdio>
#include <memory>

#include "platform/desktop/Desktop.h"
#include "qt/FormWindow.h"
#include "qt/PreviewWindow.h"
#include "qt/QtDesktop.h"
#include "qt/SuitePalette.h"

namespace hq::ui {
namespace {

QtDesktop* qtDesktop() {
    // Null when the current desktop is not a QtDesktop.
    return dynamic_cast<QtDesktop*>(&desktop::current());
}

bool save(QWidget& widget, const std::string& path) {
    // Applies the style and palette first, so a widget that was never shown still grabs correctly.
    widget.ensurePolished();
    const QPixmap picture = widget.grab();
    return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace

bool displayAvailable() {
    // A display counts as available when any one of the three variables is non-empty.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runDesktop(int argc, char** argv, const std::function<void()>& show) {
    if (!displayAvailable()) {
        std::fputs("No display to open windows on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n", stderr);
        // Returns before any QApplication is created.
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hqreports"));
    QApplication::setApplicationDisplayName(QStringLiteral("Inventory Reports"));
    // Falls back to the platform's default style when Fusion cannot be created.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(suitePalette());
    auto qt = std::make_shared<QtDesktop>();
    // Makes qt the library's current desktop, tied to this scope.
    desktop::ScopedDesktop installed(qt);
    try {
        show();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // The error is both printed and shown in a message box, and the exit status is 1.
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), QString::fromUtf8(e.what()));
        return 1;
    }
    // The event loop runs only while previews are still open; otherwise the function returns 0
    // straight away.
    if (qt->openPreviews() > 0) {
        QApplication::setQuitOnLastWindowClosed(true);
        app.exec();
    }
    return 0;
}

namespace {

// The window with the dialogs opened over it, each where the screen shows it; a dialog gets a title bar
// with its caption and a frame, so it stands out from the window under it.
bool saveWithDialogs(const std::vector<QWidget*>& stack, const std::string& path) {
    constexpr int kBar = 22;
    QRect area;
    // Each widget's global rectangle is widened by 1 pixel at the sides and bottom and by kBar
    // above. For example, a 300x150 dialog at (100,200) covers (99,178) with size 302x173.
    for (QWidget* w : stack) area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).adjusted(-1, -kBar, 1, 1);
    QPixmap picture(area.size());
    // Areas that no window covers stay dark grey.
    picture.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&picture);
    bool first = true;
    for (QWidget* w : stack) {
        w->ensurePolished();
        const QPoint at = w->mapToGlobal(QPoint(0, 0)) - area.topLeft();
        // The first widget is the form's own window, which keeps its real frame and gets no
        // painted bar.
        if (!first) {
            const QRect bar(at.x() - 1, at.y() - kBar, w->width() + 2, kBar);
            painter.fillRect(bar, QColor(0x3b, 0x5b, 0x7a));
            painter.setPen(Qt::white);
            painter.drawText(bar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
        }
        painter.drawPixmap(at, w->grab());
        if (!first) {
            painter.setPen(QColor(0x3b, 0x5b, 0x7a));
            painter.drawRect(QRect(at - QPoint(1, kBar), w->size() + QSize(1, kBar)));
        }
        first = false;
    }
    painter.end();
    return picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace

bool saveScreenshot(forms::Form& form, const std::string& path) {
    if (!qApp) return false;
    if (QtDesktop* d = qtDesktop()) {
        std::vector<QWidget*> stack;
        for (FormWindow* w : d->modalWindows())
            if (&w->form() == &form || (!stack.empty() && w->isVisible())) stack.push_back(w);
        // More than one window means dialogs are open over the form.
        if (stack.size() > 1) return saveWithDialogs(stack, path);
        if (FormWindow* shown = d->windowOf(form)) return save(*shown, path);
    }
    // A temporary binding is made for the picture. It is never shown and is destroyed when the
    // function returns.
    FormWindow window(form);
    return save(window, path);
}

bool saveTopPreviewScreenshot(const std::string& path) {
    // qApp is checked first so that no desktop is looked up without an application.
    QtDesktop* d = qApp ? qtDesktop() : nullptr;
    PreviewWindow* top = d ? d->topPreview() : nullptr;
    return top && save(*top, path);
}

}  // namespace hq::ui
