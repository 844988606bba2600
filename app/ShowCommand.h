#pragma once
// `hqreports show`: the report window on the desktop. With --script FILE the script drives the real window
// (as `hqreports script` drives the headless one) and --screenshot PNG saves a picture of the window, and
// of the preview on top as PNG with "-preview" before the extension, before the window closes. Without
// --db it opens the demo database kept in the user's data folder (what the desktop entry runs).
#include <string>
#include <vector>

#include "Login.h"

namespace hq::app {

struct ShowOptions {
    std::string script;
    std::string screenshot;
};

int showCommand(int argc, char** argv, const std::vector<std::string>& args);

// Opens the window for the login: on the desktop when the program has a front end and a display, otherwise
// it explains how to run reports headless. Defined by the front end the program is linked with.
int runShow(const Login& login, const ShowOptions& options, int argc, char** argv);

// Where `show` without --db keeps the demo database: $XDG_DATA_HOME (or ~/.local/share)/hqreports/demo.db.
std::string demoDatabasePath();

// Gives the report engine the front end's file writers (PDF, XLSX); nothing without a front end.
void installExportWriters();

// "shot.png" -> "shot-preview.png".
std::string previewScreenshotPath(const std::string& path);

// The message for a machine without a display.
void explainHeadless(const Login& login);

}  // namespace hq::app
