#include "ShowCommand.h"

#include <cstdlib>
#include <iostream>

#include "Login.h"

namespace hq::app {

// The desktop entry point lives with the Qt front end; without it the program explains the headless road.
int showCommandHeadless(const Login& login) {
    std::cerr << "hqreports: this build has no desktop front end.\n"
                 "Run reports headless with a script, for example:\n"
                 "  printf 'print tree\\nselect inv7\\nchoose cboGodown #0\\nok\\n' | hqreports script --db "
              << login.dbPath << " -\n";
    return 1;
}

int showCommand(int argc, char** argv, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    const Login login = parseLogin(args, rest);
    return showCommandHeadless(login);
}

}  // namespace hq::app
