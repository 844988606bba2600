/*
 * Turns command-line options into a Login, opens and checks the suite database it names, and
 * copies the login onto the report host. parseLogin comes first and leaves unknown arguments to
 * the caller. openLogin goes through openDatabase, then checks for the three suite tables, then
 * checks the user's row. applyLogin then sets the host fields. Bad options throw
 * std::invalid_argument and database problems throw std::runtime_error, each with a message meant
 * for the user.
 */
#include "Login.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <stdexcept>

#include "entry/clsHQReports.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "state/Settings.h"

namespace hq::app {
namespace {

// Accepts only a whole decimal number that fills the value: "12" gives 12, while "12a", " 12", ""
// and "70000" throw. The range check keeps the 16-bit casts in applyLogin from changing the value.
int parseId(const std::string& option, const std::string& value) {
    int id = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    // The login ids are 16-bit in the suite.
    if (ec != std::errc() || ptr != value.data() + value.size() || id < SHRT_MIN || id > SHRT_MAX)
        throw std::invalid_argument(option + " needs a whole number between -32768 and 32767, not '" + value +
                                    "'");
    return id;
}

}  // namespace

Login parseLogin(const std::vector<std::string>& args, std::vector<std::string>& rest) {
    Login login;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Every argument that is not one of these six options goes to rest unchanged and in its
        // order, for the caller's own options.
        const bool takesValue = arg == "--db" || arg == "--user" || arg == "--company" ||
                                arg == "--department" || arg == "--date" || arg == "--title";
        if (!takesValue) {
            rest.push_back(arg);
            continue;
        }
        // An option as the last argument has no value and throws; otherwise the next argument is
        // taken as the value, even if it starts with "--".
        if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
        const std::string& value = args[++i];
        // A repeated option overwrites the earlier value: "--user 2 --user 3" leaves user 3.
        if (arg == "--db") login.dbPath = value;
        if (arg == "--user") {
            login.user = parseId(arg, value);
            login.userGiven = true;
        }
        if (arg == "--company") {
            login.company = parseId(arg, value);
            login.companyGiven = true;
        }
        // --department sets no given flag, so requireLoginOptions never asks for it, and it stays
        // 0 when absent.
        if (arg == "--department") login.department = parseId(arg, value);
        if (arg == "--title") login.title = value;
        if (arg == "--date") {
            auto date = Date::fromIso(value);
            if (!date)
                throw std::invalid_argument("--date needs a date written YYYY-MM-DD, not '" + value + "'");
            login.date = *date;
            login.dateGiven = true;
        }
    }
    return login;
}

std::shared_ptr<db::Connection> openDatabase(const std::string& target) {
    db::OpenOptions options;
    // The password comes only from the settings and never from args.
    options.password = Settings::instance().get(setting::kDbPassword);
    // Every query keeps to the limits the settings give, the login's own included; a server counts whole
    // seconds.
    const db::QueryLimits limits = queryLimitsFromSettings();
    db::setDefaultQueryLimits(limits);
    // Rounds up to whole seconds: a limit of 1.5 seconds becomes 2, and 0.2 seconds becomes 1
    // rather than 0.
    options.queryTimeout = std::chrono::ceil<std::chrono::seconds>(limits.timeLimit);
    return db::Connection::open(target, options);
}

void requireLoginOptions(const Login& login) {
    std::string missing;
    auto need = [&](bool given, const char* option) {
        // Joins the missing options with commas: with no --user and no --date the message lists
        // "--user N, --date YYYY-MM-DD".
        if (!given) missing += (missing.empty() ? "" : ", ") + std::string(option);
    };
    need(login.userGiven, "--user N");
    need(login.companyGiven, "--company N");
    need(login.dateGiven, "--date YYYY-MM-DD");
    if (!missing.empty())
        throw std::invalid_argument("the login needs " + missing + " (nobody is logged in by default)");
}

namespace {

bool isSqlite(const db::Connection& connection) {
    return connection.dialect().kind() == db::DialectKind::Sqlite;
}

bool hasTable(db::Connection& connection, const char* table) {
    // Table names are compared without regard to case on both kinds of database, and on SQLite a
    // view of that name counts as well.
    const char* sql =
        isSqlite(connection)
            ? "select count(*) from sqlite_master where type in ('table', 'view') and name = ? "
              "collate nocase"
            : "select count(*) from information_schema.tables where lower(table_name) = lower(?)";
    return connection.executeNative(sql, db::CursorType::ForwardOnly, {db::Value(std::string(table))})
               ->field(0)
               .toInt() > 0;
}

}  // namespace

std::shared_ptr<db::Connection> openLogin(const Login& login) {
    std::shared_ptr<db::Connection> connection;
    try {
        connection = openDatabase(login.dbPath);
        // An empty or foreign database opens too: say so now, not in the error log of every query.
        for (const char* table : {"aItem", "aUsers", "aReports"}) {
            if (!hasTable(*connection, table))
                throw std::runtime_error((isSqlite(*connection) ? "The file '" : "The database '") +
                                         connection->path() + "' is not a suite database: table " + table +
                                         " is missing.");
        }
    } catch (const db::DbError& e) {
        // Database errors from opening or from the table checks become runtime_error carrying only
        // the driver's description.
        throw std::runtime_error(e.description());
    }
    auto rs =
        connection->execute("select UserName, Active from aUsers where UserID = ?",
                            db::CursorType::ForwardOnly, {db::Value(static_cast<long long>(login.user))});
    // No row for the id means no such user; an Active of 0 refuses the login, and any other value
    // allows it.
    if (rs->eof()) throw std::runtime_error("There is no user " + std::to_string(login.user) + ".");
    if (rs->field("Active").toInt() == 0)
        throw std::runtime_error("User " + std::to_string(login.user) + " (" +
                                 rs->field("UserName").toString() + ") is not active.");
    return connection;
}

void applyLogin(const Login& login, clsHQReports& host) {
    // The casts keep the values, since parseId allows only 16-bit ids and the defaults 1, 1 and 0
    // fit too.
    host.intCompanyID = static_cast<std::int16_t>(login.company);
    host.intuserid = static_cast<std::int16_t>(login.user);
    host.intDepartmentID = static_cast<std::int16_t>(login.department);
    host.ProcessDate = login.date;
    host.MsgBoxTitle = login.title;
}

}  // namespace hq::app
