// hqreports: the host program of the inventory-reports module.
//   hqreports show [login options]            opens the report window (what the suite's host does)
//   hqreports script [login options] FILE|-   drives the window headless, one JSON event per line
//   hqreports demo-db PATH [--scale N] [--years Y]   writes the demo suite database (PATH "odbc:...": to
//   PostgreSQL)
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Login.h"
#include "ScriptRunner.h"
#include "ShowCommand.h"
#include "db/generator/DemoGenerator.h"
#include "db/generator/ServerLoader.h"
#include "state/Settings.h"

namespace {

void usage() {
    std::cerr
        << "usage:\n"
           "  hqreports show [--db PATH --user N --company N --department N --date YYYY-MM-DD --title TEXT]\n"
           "                 [--script FILE --screenshot PNG]\n"
           "  hqreports script [login options] FILE|-\n"
           "  hqreports demo-db PATH|odbc:CONNECTION [--scale N] [--years Y] [--force]\n"
           "  (--db and demo-db take odbc: and an ODBC connection string or DSN; the password comes from\n"
           "   HQ_DB_PASSWORD or db_password in the settings file)\n";
}

// Scale 100 writes millions of rows; far beyond it the demo would fill the disk.
constexpr int kMaxScale = 10000;

// A whole number from 1 to max into `out`; false (and a message) for anything else.
bool wholeNumber(const std::string& option, const std::string& text, int max, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || out < 1 || out > max) {
        std::cerr << "hqreports: " << option << " needs a whole number from 1 to " << max << ", not '" << text
                  << "'\n";
        return false;
    }
    return true;
}

int demoDb(const std::vector<std::string>& args) {
    std::string path;
    int scale = 1;
    int years = 2;
    bool force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            if (!wholeNumber("--scale", args[++i], kMaxScale, scale)) return 2;
        } else if (args[i] == "--years" && i + 1 < args.size()) {
            if (!wholeNumber("--years", args[++i], hq::demo::kMaxDemoYears, years)) return 2;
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
        hq::demo::writeDemoServer(
            path.substr(5), hq::Settings::instance().get(hq::setting::kDbPassword), scale, force,
            [](const std::string& line) { std::cerr << line << "\n"; }, years);
        std::cerr << "demo database written to the server (scale " << scale << ", " << years << " years)\n";
        return 0;
    }
    hq::demo::writeDemoDatabase(path, scale, force, years);
    std::cerr << "demo database written to " << path << " (scale " << scale << ", " << years << " years)\n";
    return 0;
}

int script(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    const hq::app::Login login = hq::app::parseLogin(args, rest);
    if (rest.size() != 1 || login.dbPath.empty()) {
        usage();
        return 2;
    }
    hq::app::requireLoginOptions(login);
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
    // Unsound settings would put the built-in password and paths in force without a word.
    if (command == "show" || command == "script") {
        if (const std::string& problem = hq::Settings::instance().problem(); !problem.empty()) {
            std::cerr << "hqreports: " << problem << "\n";
            return 2;
        }
    }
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
