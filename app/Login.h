#pragma once
// The login options of the host program: what the suite's host sets on clsHQReports before Show.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace hq {
class clsHQReports;
namespace db {
class Connection;
}
}  // namespace hq

namespace hq::app {

struct Login {
    std::string dbPath;
    int user = 1;
    int company = 1;
    int department = 0;
    Date date = Date::today();
    std::string title = "Inventory Reports";
    // Which of the options that say who works where and when were given.
    bool userGiven = false, companyGiven = false, dateGiven = false;
};

// Parses --db, --user, --company, --department, --date, --title out of args; the rest is returned in
// `rest` in order. A bad value throws std::invalid_argument with a message for the user.
Login parseLogin(const std::vector<std::string>& args, std::vector<std::string>& rest);

// Opens what --db names: an SQLite file, or "odbc:" and a connection string or DSN, with the server password
// and statement time limit from the settings (the password is never taken from the command line).
std::shared_ptr<db::Connection> openDatabase(const std::string& target);

// The host logs nobody in by default: --user, --company and --date must be given. Throws
// std::invalid_argument naming the missing ones.
void requireLoginOptions(const Login& login);

// Opens the suite database for the login and checks that the user may log in. Throws std::runtime_error
// with a message for the user: the path is missing or a directory, the file is not a suite database, the
// user does not exist or is not active.
std::shared_ptr<db::Connection> openLogin(const Login& login);

// Sets the host's login properties (all but the connection, which the caller opens) as the suite's host does.
void applyLogin(const Login& login, clsHQReports& host);

}  // namespace hq::app
