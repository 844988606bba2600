#pragma once
// A date picker. With a check box it can hold no date: value() is then empty while the last date stays on
// show (shownDate()). Assignments that change the date or the tick raise Change.
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/forms/Control.h"

namespace hq::forms {

class DatePicker : public ControlOf<DatePicker> {
  public:
    DatePicker(Form& form, std::string name, int index = -1);

    bool checkBox() const { return checkBox_; }
    void setCheckBox(bool v);

    // The date, or nothing when the check box is cleared.
    std::optional<Date> value() const;
    const Date& shownDate() const { return date_; }
    // Sets the date and ticks the check box. An invalid date is a FormError.
    void setValue(const Date& date);
    // Clears the check box, keeping the date on show; a FormError without a check box.
    void setEmpty();
    // Either of the two above.
    void setValue(const std::optional<Date>& date);

    int year() const { return date_.year; }
    int month() const { return date_.month; }
    int day() const { return date_.day; }

    // Display format: empty for the short date, else a custom pattern such as "dd/mm/yyyy".
    const std::string& customFormat() const { return customFormat_; }
    void setCustomFormat(std::string pattern);
    // The date as the picker shows it (also while its check box is cleared).
    std::string displayText() const;

  private:
    bool checkBox_ = false;
    bool checked_ = true;
    Date date_;
    std::string customFormat_;
};

}  // namespace hq::forms
