#pragma once
// Entry points of the Qt front end for the host program.
#include <functional>
#include <string>

namespace hq::forms {
class Form;
}

namespace hq::ui {

// True when windows can be shown: a display (X11 or Wayland) is there, or a Qt platform is named
// explicitly (QT_QPA_PLATFORM, e.g. offscreen).
bool displayAvailable();

// Creates the application, installs the Qt desktop as the library's desktop with the suite's colours,
// and runs `show` (which opens the report window and returns when it closes). Preview windows still open
// then keep the program running until the user closes them. Returns the exit status: 0, 1 when `show`
// threw (the message is shown and printed), 2 when there is no display (printed on stderr, nothing shown).
int runDesktop(int argc, char** argv, const std::function<void()>& show);

// A picture of the form's window as it stands (the bound window when the form is shown, else a binding
// made for the picture). False when it cannot be written or no application runs.
bool saveScreenshot(forms::Form& form, const std::string& path);
// A picture of the preview window on top; false when none is open.
bool saveTopPreviewScreenshot(const std::string& path);

}  // namespace hq::ui
