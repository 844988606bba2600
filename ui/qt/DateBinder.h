#pragma once
// A date picker: a date edit, with a check box in front when the picker can hold no date. With the box
// cleared the date stays on show, greyed, as the picker keeps it. Dates are typed in the display format,
// section by section; a digit overwrites the section under the cursor and the arrow keys step it; the date
// reaches the model when it is whole (Enter, leaving the box) or at once for an arrow step or a calendar
// pick. Half a date, or one that cannot be (31/02), is dropped on leaving and the held date comes back.
#include <QWidget>

#include "platform/forms/DatePicker.h"
#include "qt/ControlBinder.h"

class QCheckBox;
class QDateEdit;

namespace hq::ui {

// The picker's display pattern (tokens yyyy, mm, dd, m, d) as a Qt date format; the short date when empty.
QString qtDateFormat(const std::string& pattern);

class DateBinder : public ControlBinder {
    Q_OBJECT
  public:
    DateBinder(forms::DatePicker& picker, FormWindow& window);
    QDateEdit* dateEdit() const { return edit_; }
    QCheckBox* checkBox() const { return tick_; }
    QWidget* focusWidget() const override;
    void pressKey(int keyCode, int shift, std::optional<int> ascii) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applyStyle() override;
    void applyValue() override;

  private:
    forms::DatePicker& model() const;
    void userChanged();
    void commitTyped();

    QCheckBox* tick_ = nullptr;
    QDateEdit* edit_ = nullptr;
};

}  // namespace hq::ui
