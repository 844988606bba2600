#pragma once
// A database failure in the shape the error log expects: a number, a source and a description.
#include <stdexcept>
#include <string>

namespace hq::db {

class DbError : public std::runtime_error {
  public:
    DbError(long number, std::string source, std::string description, std::string notice = {})
        : std::runtime_error(description),
          number_(number),
          source_(std::move(source)),
          description_(std::move(description)),
          notice_(std::move(notice)) {}

    long number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }
    // What the user is told about this failure, once, besides the error log; empty when the log is enough.
    const std::string& notice() const { return notice_; }

  private:
    long number_;
    std::string source_;
    std::string description_;
    std::string notice_;
};

// Numbers used by the access layer (the values the suite's data provider reports for the same faults).
inline constexpr long kErrClosedConnection = -2146824584;  // operation on a connection that is not open
inline constexpr long kErrProvider = -2147217900;          // the database refused the statement
inline constexpr long kErrNoSuchField = -2146825023;       // field not found by name or index
inline constexpr long kErrEof = -2146825267;               // read past the last record
inline constexpr long kErrOpen = -2147467259;              // the database file cannot be opened
inline constexpr long kErrTimeout = -2147217871;           // the query ran past its time limit
inline constexpr long kErrBusy = -2147217864;              // the database stayed locked by a writer
inline constexpr long kErrInterrupted = -2147217842;       // the query was stopped on request
inline constexpr long kErrConnectionLost = -2147467260;    // the server went away; the next action reconnects

// A failure that says nothing about the query itself: the database could not answer in time, or at all.
inline bool isBusyOrTimeout(long number) {
    return number == kErrTimeout || number == kErrBusy || number == kErrInterrupted ||
           number == kErrConnectionLost;
}

}  // namespace hq::db
