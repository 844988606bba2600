#pragma once
// A formula that cannot be compiled. The position is 1-based in the formula text, so that the user can
// count to it; the offending text is what stands there.
#include <stdexcept>
#include <string>

namespace hq::engine::formula {

class FormulaError : public std::runtime_error {
  public:
    FormulaError(std::string message, std::size_t position, std::string offending)
        : std::runtime_error(describe(message, position, offending)),
          message_(std::move(message)),
          position_(position),
          offending_(std::move(offending)) {}

    const std::string& message() const { return message_; }
    std::size_t position() const { return position_; }
    const std::string& offending() const { return offending_; }

  private:
    static std::string describe(const std::string& message, std::size_t position, const std::string& text) {
        std::string out = message + " (at position " + std::to_string(position);
        if (!text.empty()) out += ": '" + text + "'";
        return out + ")";
    }

    std::string message_;
    std::size_t position_;
    std::string offending_;
};

}  // namespace hq::engine::formula
