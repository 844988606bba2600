#include "Login.h"

#include <charconv>
#include <climits>
#include <stdexcept>

#include "entry/Settings.h"
#include "entry/clsHQReports.h"
#include "platform/db/Connection.h"

namespace hq::app {
namespace {

int parseId(const std::string& option, const std::string& value) {
    int id = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    // The login ids are 16-bit in the suite.
    if (ec != std::errc() || ptr != value.data() + value.size() || id < SHRT_MIN || id > SHRT_MAX)
        throw std::invalid_argument(option + " needs a whole number between -32768 and 32767, not '" + value + "'");
    return id;
}

}  // namespace

Login parseLogin(const std::vector<std::string>& args, std::vector<std::string>& rest) {
    Login login;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--db" || arg == "--user" || arg == "--company" || arg == "--department" ||
                                arg == "--date" || arg == "--title";
        if (!takesValue) {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--db") login.dbPath = value;
        if (arg == "--user") login.user = parseId(arg, value);
        if (arg == "--company") login.company = parseId(arg, value);
        if (arg == "--department") login.department = parseId(arg, value);
        if (arg == "--title") login.title = value;
        if (arg == "--date") {
            auto date = Date::fromIso(value);
            if (!date) throw std::invalid_argument("--date needs a date written YYYY-MM-DD, not '" + value + "'");
            login.date = *date;
        }
    }
    return login;
}

std::shared_ptr<db::Connection> openDatabase(const std::string& target) {
    const Settings& settings = Settings::instance();
    db::OpenOptions options;
    options.password = settings.get(setting::kDbPassword);
    const std::string timeout = settings.get(setting::kDbQueryTimeout);
    int seconds = 0;
    const auto [ptr, ec] = std::from_chars(timeout.data(), timeout.data() + timeout.size(), seconds);
    if (ec != std::errc() || ptr != timeout.data() + timeout.size() || seconds < 1)
        throw std::invalid_argument("the setting db_query_timeout needs a whole number of seconds, not '" + timeout +
                                    "'");
    options.queryTimeout = std::chrono::seconds(seconds);
    return db::Connection::open(target, options);
}

void applyLogin(const Login& login, clsHQReports& host) {
    host.intCompanyID = static_cast<std::int16_t>(login.company);
    host.intuserid = static_cast<std::int16_t>(login.user);
    host.intDepartmentID = static_cast<std::int16_t>(login.department);
    host.ProcessDate = login.date;
    host.MsgBoxTitle = login.title;
}

}  // namespace hq::app
