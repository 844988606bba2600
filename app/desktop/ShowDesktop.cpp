// The program with the Qt front end: the report window on the desktop.
#include <QApplication>
#include <QTimer>
#include <fstream>
#include <iostream>

#include "ScriptRunner.h"
#include "ShowCommand.h"
#include "db/generator/SuiteProcedures.h"
#include "entry/clsHQReports.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "qt/DesktopApp.h"
#include "qt/QtDesktop.h"

namespace hq::app {
namespace {

// Runs the script on the shown window, takes the pictures, then closes everything so the program ends.
void driveWindow(forms::Form& form, const ShowOptions& options) {
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "hqreports: cannot read the script " << options.script << "\n";
    } else {
        ScriptRunner runner(std::cout);
        runner.drive(form, script);
    }
    QApplication::processEvents();
    if (!options.screenshot.empty()) {
        if (!ui::saveScreenshot(form, options.screenshot))
            std::cerr << "hqreports: cannot write " << options.screenshot << "\n";
        ui::saveTopPreviewScreenshot(previewScreenshotPath(options.screenshot));
    }
    if (form.loaded()) form.unload();
    QApplication::closeAllWindows();
}

}  // namespace

int runShow(const Login& login, const ShowOptions& options, int argc, char** argv) {
    if (!ui::displayAvailable()) {
        explainHeadless(login);
        return 2;
    }
    demo::registerSuiteProcedures();
    clsHQReports host;
    host.setAdocon(db::Connection::openSqlite(login.dbPath));
    applyLogin(login, host);

    return ui::runDesktop(argc, argv, [&] {
        if (!options.script.empty())
            if (auto* qt = dynamic_cast<ui::QtDesktop*>(&desktop::current()))
                qt->setModalLoop([&](forms::Form& form, ui::FormWindow&) { driveWindow(form, options); });
        host.Show();
        // A scripted run ends with the window: the previews it opened were pictured and closed already.
        if (!options.script.empty()) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

}  // namespace hq::app
