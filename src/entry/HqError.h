#pragma once
// A failure of the module itself (not of the database) in the shape the error log records.
#include <stdexcept>
#include <string>

namespace hq {

class HqError : public std::runtime_error {
public:
    HqError(long number, std::string source, std::string description)
        : std::runtime_error(description), number_(number), source_(std::move(source)),
          description_(std::move(description)) {}
    long number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    long number_;
    std::string source_;
    std::string description_;
};

}  // namespace hq
