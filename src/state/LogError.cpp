/*
 * Turns an error into a log entry. errorParts takes the number, source, description and notice
 * from the exception. LogError looks up the user's name and shortens the number before handing
 * everything to the error-log component. logCurrentError joins both for the exception in flight,
 * then shows its notice.
 */
#include "state/LogError.h"

#include <cstdlib>

#include "components/FaultDetails.h"
#include "components/clsCoreDB.h"
#include "platform/db/DbError.h"
#include "platform/desktop/Desktop.h"
#include "state/BasHQReports.h"

namespace hq {

// 1234567 gives 34567; a number of five characters or fewer, such as -123, stays as it is.
long lastFiveDigits(long number) {
    const std::string text = std::to_string(number);
    const std::string tail = text.size() > 5 ? text.substr(text.size() - 5) : text;
    return std::strtol(tail.c_str(), nullptr, 10);
}

ErrorParts errorParts(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        return {e.number(), e.source(), e.description(), e.notice()};
    } catch (const std::exception& e) {
        return {-1, "rq7hx205", e.what(), {}};
    } catch (...) {
        return {-1, "rq7hx205", "Unknown error", {}};
    }
}

void LogError(const std::string& form, long userId, const std::string& procedure, long number,
              const std::string& source, const std::string& description, const std::string& note, bool flag) {
    components::FaultDetails log;
    const long shortNumber = lastFiveDigits(number);
    std::string userName;
    // A failing name look-up must not raise a second error out of an error trap: the entry is still written,
    // with an empty user name. A database that was just found locked is not asked again.
    if (!db::isBusyOrTimeout(number)) {
        try {
            // The look-up uses a separate component on the module connection, so it does not touch
            // the load's data-access component.
            components::clsCoreDB data;
            data.adocon = moduleConnection();
            data.strTableName = "ausers where userid=" + std::to_string(userId);
            userName = data.fnreturnfield("username").toString();
        } catch (...) {
            userName.clear();
        }
    }
    log.ErrorTrack(form, userName, procedure, shortNumber, source, description, note, flag);
}

void logCurrentError(const std::string& form, const std::string& procedure, const std::string& note,
                     bool flag) {
    const ErrorParts parts = errorParts(std::current_exception());
    LogError(form, module().intuserid, procedure, parts.number, parts.source, parts.description, note, flag);
    if (!parts.notice.empty())
        desktop::current().messageBox(parts.notice, desktop::MessageIcon::Critical, module().MsgBoxTitle);
}

}  // namespace hq
