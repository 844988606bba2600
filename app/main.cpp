// hqreports: the host program of the inventory-reports module.
//   hqreports show [login options]            opens the report window (what the suite's host does)
//   hqreports script [login options] FILE|-   drives the window headless, one JSON event per line
//   hqreports demo-db PATH [--scale N]        writes the demo suite database (PATH "odbc:...": to PostgreSQL)
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Login.h"
#include "ScriptRunner.h"
#include "ShowCommand.h"
#include "db/generator/DemoGenerator.h"
#include "db/generator/ServerLoader.h"
#include "entry/Settings.h"

namespace {

void usage() {
    std::cerr << "usage:\n"
                 "  hqreports show [--db PATH --user N --company N --department N --date YYYY-MM-DD --title TEXT]\n"
                 "                 [--script FILE --screenshot PNG]\n"
                 "  hqreports script [login options] FILE|-\n"
                 "  hqreports demo-db PATH|odbc:CONNECTION [--scale N] [--force]\n"
                 "  (--db and demo-db take odbc: and an ODBC connection string or DSN; the password comes from\n"
                 "   HQ_DB_PASSWORD or db_password in the settings file)\n";
}

int demoDb(const std::vector<std::string>& args) {
    std::string path;
    int scale = 1;
    bool force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            scale = std::stoi(args[++i]);
        } else if (args[i] == "--force") {
            force = true;
        } else if (path.empty()) {
            path = args[i];
        } else {
            usage();
            return 2;
        }
    }
    if (path.empty() || scale < 1) {
        usage();
        return 2;
    }
    if (path.rfind("odbc:", 0) == 0) {
        hq::demo::writeDemoServer(path.substr(5), hq::Settings::instance().get(hq::setting::kDbPassword), scale,
                                  force, [](const std::string& line) { std::cerr << line << "\n"; });
        std::cerr << "demo database written to the server (scale " << scale << ")\n";
        return 0;
    }
    hq::demo::writeDemoDatabase(path, scale, force);
    std::cerr << "demo database written to " << path << " (scale " << scale << ")\n";
    return 0;
}

int script(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    const hq::app::Login login = hq::app::parseLogin(args, rest);
    if (rest.size() != 1 || login.dbPath.empty()) {
        usage();
        return 2;
    }
    hq::app::ScriptRunner runner(std::cout);
    if (rest[0] == "-") return runner.run(login, std::cin);
    std::ifstream file(rest[0]);
    if (!file) {
        std::cerr << "hqreports: cannot read the script " << rest[0] << "\n";
        return 2;
    }
    return runner.run(login, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    hq::app::installExportWriters();
    try {
        if (command == "demo-db") return demoDb(args);
        if (command == "script") return script(args);
        if (command == "show") return hq::app::showCommand(argc, argv, args);
    } catch (const std::exception& e) {
        std::cerr << "hqreports: " << e.what() << "\n";
        return 2;
    }
    usage();
    return 2;
}
