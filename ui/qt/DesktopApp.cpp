#include "qt/DesktopApp.h"

#include <QApplication>
#include <QMessageBox>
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

QtDesktop* qtDesktop() { return dynamic_cast<QtDesktop*>(&desktop::current()); }

bool save(QWidget& widget, const std::string& path) {
    widget.ensurePolished();
    const QPixmap picture = widget.grab();
    return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace

bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runDesktop(int argc, char** argv, const std::function<void()>& show) {
    if (!displayAvailable()) {
        std::fputs("No display to open windows on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hqreports"));
    QApplication::setApplicationDisplayName(QStringLiteral("Inventory Reports"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(suitePalette());
    auto qt = std::make_shared<QtDesktop>();
    desktop::ScopedDesktop installed(qt);
    try {
        show();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), QString::fromUtf8(e.what()));
        return 1;
    }
    if (qt->openPreviews() > 0) {
        QApplication::setQuitOnLastWindowClosed(true);
        app.exec();
    }
    return 0;
}

bool saveScreenshot(forms::Form& form, const std::string& path) {
    if (!qApp) return false;
    if (QtDesktop* d = qtDesktop())
        if (FormWindow* shown = d->windowOf(form)) return save(*shown, path);
    FormWindow window(form);
    return save(window, path);
}

bool saveTopPreviewScreenshot(const std::string& path) {
    QtDesktop* d = qApp ? qtDesktop() : nullptr;
    PreviewWindow* top = d ? d->topPreview() : nullptr;
    return top && save(*top, path);
}

}  // namespace hq::ui
