#include "ShowCommand.h"

#include <iostream>
#include <stdexcept>

namespace hq::app {

std::string previewScreenshotPath(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-preview";
    return path.substr(0, dot) + "-preview" + path.substr(dot);
}

void explainHeadless(const Login& login) {
    std::cerr << "hqreports: no display to open the report window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                 "Run reports headless with a script instead, for example:\n"
                 "  printf 'print tree\\nselect inv7\\nchoose cboGodown #0\\nok\\nexport out.html\\n' |\n"
                 "    hqreports script --db "
              << (login.dbPath.empty() ? "demo.db" : login.dbPath)
              << " --user 1 --company 1 --department 0 -\n"
                 "or open the window on a virtual display: xvfb-run -a scripts/run.sh\n";
}

int showCommand(int argc, char** argv, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    const Login login = parseLogin(args, rest);
    ShowOptions options;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if ((rest[i] == "--script" || rest[i] == "--screenshot") && i + 1 < rest.size()) {
            (rest[i] == "--script" ? options.script : options.screenshot) = rest[i + 1];
            ++i;
        } else {
            throw std::invalid_argument("unknown option for show: " + rest[i]);
        }
    }
    if (login.dbPath.empty()) throw std::invalid_argument("show needs --db PATH");
    return runShow(login, options, argc, argv);
}

}  // namespace hq::app
