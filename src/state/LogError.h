#pragma once
// The module's error report: every event handler and window routine traps its errors and hands them here
// with its own procedure name. The user's name is looked up, the number shortened to its last five digits,
// and the entry goes to the error-log component.
#include <exception>
#include <string>

namespace hq {

void LogError(const std::string& form, long userId, const std::string& procedure, long number,
              const std::string& source, const std::string& description, const std::string& note, bool flag);

// The number, source and description of an exception as the log records them.
struct ErrorParts {
    long number = 0;
    std::string source;
    std::string description;
    std::string notice;  // what the user is told besides the log (a busy database, a query cut off)
};
ErrorParts errorParts(const std::exception_ptr& error);

// For use inside a catch block: logs the exception in flight for the module's login user, and shows its
// notice, if it has one, in a message box.
void logCurrentError(const std::string& form, const std::string& procedure, const std::string& note = "",
                     bool flag = true);

// Integer value of the last five characters of the number's decimal text ("-2147217900" gives 17900).
long lastFiveDigits(long number);

}  // namespace hq
