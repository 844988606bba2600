// The program with the Qt front end: the report window on the desktop.
#include <QApplication>
#include <QTimer>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "ScriptRunner.h"
#include "ShowCommand.h"
#include "entry/clsHQReports.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "qt/DesktopApp.h"
#include "qt/FormWindow.h"
#include "qt/PreviewExport.h"
#include "qt/QtDesktop.h"

namespace hq::app {
namespace {

// Runs the script on the shown window and on the dialogs its lines open, takes the pictures, then closes
// everything so the program ends. A script that ends while a dialog is open pictures the window with the
// dialog over it, as the screen shows them.
class ScriptedShow {
  public:
    ScriptedShow(const ShowOptions& options, ui::QtDesktop& desktop) : options_(options), desktop_(desktop) {}

    void operator()(forms::Form& form, ui::FormWindow&) {
        if (!runner_)
            window(form);
        else
            dialog(form);
    }

  private:
    void window(forms::Form& form) {
        std::ifstream script(options_.script);
        if (!script) {
            std::cerr << "hqreports: cannot read the script " << options_.script << "\n";
        } else {
            runner_.emplace(std::cout);
            runner_->drive(form, script,
                           [this](std::optional<std::string> id) { desktop_.queuePick(std::move(id)); });
        }
        if (!pictured_) picture(form, true);
        if (form.loaded()) form.unload();
        QApplication::closeAllWindows();
    }

    void dialog(forms::Form& form) {
        runner_->driveDialog(form);
        if (!form.loaded() || !runner_->scriptDone()) return;
        if (!pictured_) picture(form, false);
        form.unload();
    }

    void picture(forms::Form& form, bool withPreview) {
        pictured_ = true;
        QApplication::processEvents();
        if (options_.screenshot.empty()) return;
        // The window the dialog was opened from is pictured with the dialog over it.
        forms::Form* base = &form;
        if (const auto shown = desktop_.modalWindows(); !shown.empty()) base = &shown.front()->form();
        if (!ui::saveScreenshot(*base, options_.screenshot))
            std::cerr << "hqreports: cannot write " << options_.screenshot << "\n";
        if (withPreview) ui::saveTopPreviewScreenshot(previewScreenshotPath(options_.screenshot));
    }

    const ShowOptions& options_;
    ui::QtDesktop& desktop_;
    std::optional<ScriptRunner> runner_;
    bool pictured_ = false;
};

}  // namespace

void installExportWriters() {
    ui::registerExportWriters();
}

int runShow(const Login& login, const ShowOptions& options, int argc, char** argv) {
    if (!ui::displayAvailable()) {
        explainHeadless(login);
        return 2;
    }
    clsHQReports host;
    host.setAdocon(openLogin(login));
    applyLogin(login, host);

    return ui::runDesktop(argc, argv, [&] {
        if (!options.script.empty())
            if (auto* qt = dynamic_cast<ui::QtDesktop*>(&desktop::current()))
                qt->setModalLoop([show = std::make_shared<ScriptedShow>(options, *qt)](
                                     forms::Form& form, ui::FormWindow& window) { (*show)(form, window); });
        host.Show();
        // A scripted run ends with the window: the previews it opened were pictured and closed already.
        if (!options.script.empty()) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

}  // namespace hq::app
