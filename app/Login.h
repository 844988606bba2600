#pragma once
// The login options of the host program: what the suite's host sets on clsHQReports before Show.
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace hq {
class clsHQReports;
}

namespace hq::app {

struct Login {
    std::string dbPath;
    int user = 1;
    int company = 1;
    int department = 0;
    Date date = Date::today();
    std::string title = "Inventory Reports";
};

// Parses --db, --user, --company, --department, --date, --title out of args; the rest is returned in
// `rest` in order. A bad value throws std::invalid_argument with a message for the user.
Login parseLogin(const std::vector<std::string>& args, std::vector<std::string>& rest);

// Sets the host's login properties (all but the connection, which the caller opens) as the suite's host does.
void applyLogin(const Login& login, clsHQReports& host);

}  // namespace hq::app
