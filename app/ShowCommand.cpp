/*
 * Runs the show command. It parses the login and show options and, when no database is named, uses
 * a demo database under the user's data directory, writing it on first use. It then hands over to
 * runShow. It also builds the preview screenshot path and the message printed when no display is
 * available.
 */
#include "ShowCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "db/generator/DemoBuilder.h"
#include "db/generator/DemoGenerator.h"

namespace hq::app {

std::string previewScreenshotPath(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot counts only in the last path part: "out/shot.png" gives "out/shot-preview.png", while
    // "out.d/shot" gives "out.d/shot-preview".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-preview";
    return path.substr(0, dot) + "-preview" + path.substr(dot);
}

void explainHeadless(const Login& login) {
    std::cerr
        << "hqreports: no display to open the report window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
           "Run reports headless with a script instead, for example:\n"
           "  printf 'print tree\\nselect inv7\\nchoose cboGodown #0\\nok\\nexport out.html\\n' |\n"
           "    hqreports script --db "
        << (login.dbPath.empty() ? "demo.db" : login.dbPath)
        << " --user 1 --company 1 --department 0 --date 2024-03-31 -\n"
           "or open the window on a virtual display: xvfb-run -a scripts/run.sh\n";
}

std::string demoDatabasePath() {
    std::filesystem::path data;
    // XDG_DATA_HOME is used first, then HOME/.local/share, then the current directory; a set but
    // empty variable counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local/share";
    else
        data = std::filesystem::current_path();
    return (data / "hqreports" / "demo.db").string();
}

int showCommand(int argc, char** argv, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    Login login = parseLogin(args, rest);
    ShowOptions options;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // An option with no following value, such as a trailing --script, falls to the error
        // below.
        if ((rest[i] == "--script" || rest[i] == "--screenshot") && i + 1 < rest.size()) {
            (rest[i] == "--script" ? options.script : options.screenshot) = rest[i + 1];
            ++i;
        } else {
            throw std::invalid_argument("unknown option for show: " + rest[i]);
        }
    }
    // A named database is a real login: who, where and when must be given. The demo opened from the desktop
    // logs in as its own administrator.
    if (!login.dbPath.empty()) requireLoginOptions(login);
    if (login.dbPath.empty()) {
        // Opened from the desktop with no database named: the demo, written on first use, at its own date.
        login.dbPath = demoDatabasePath();
        // The demo is written only when the file is missing; an existing file is used as it is.
        if (!std::filesystem::exists(login.dbPath)) {
            std::filesystem::create_directories(std::filesystem::path(login.dbPath).parent_path());
            std::cerr << "hqreports: writing the demo database to " << login.dbPath << "\n";
            demo::writeDemoDatabase(login.dbPath);
        }
        // args is searched because parseLogin took --date out of rest; a date given explicitly
        // keeps its value.
        if (std::find(args.begin(), args.end(), "--date") == args.end())
            login.date = *Date::fromIso(demo::DemoBuilder::kPackageDate);
    }
    return runShow(login, options, argc, argv);
}

}  // namespace hq::app
