#pragma once
// A date picker: a date edit, with a check box in front when the picker can hold no date. With the box
// cleared the date stays on show, greyed, as the picker keeps it.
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

protected:
    void applyStyle() override;
    void applyValue() override;

private:
    forms::DatePicker& model() const;
    void userChanged();

    QCheckBox* tick_ = nullptr;
    QDateEdit* edit_ = nullptr;
};

}  // namespace hq::ui
