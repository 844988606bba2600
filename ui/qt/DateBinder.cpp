#include "qt/DateBinder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {

QString qtDateFormat(const std::string& pattern) {
    if (pattern.empty()) return QStringLiteral("dd/MM/yyyy");
    QString out;
    for (std::size_t i = 0; i < pattern.size();) {
        auto starts = [&](std::string_view tok) { return pattern.compare(i, tok.size(), tok) == 0; };
        if (starts("yyyy")) out += "yyyy", i += 4;
        else if (starts("mm")) out += "MM", i += 2;
        else if (starts("dd")) out += "dd", i += 2;
        else if (starts("m")) out += "M", i += 1;
        else if (starts("d")) out += "d", i += 1;
        else {
            // Letters Qt would read as a field are quoted so they show as written.
            const char c = pattern[i++];
            out += QChar::isLetter(c) ? QStringLiteral("'%1'").arg(QChar(c)) : QString(QChar(c));
        }
    }
    return out;
}

DateBinder::DateBinder(forms::DatePicker& picker, FormWindow& window) : ControlBinder(picker, window) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    tick_ = new QCheckBox(w);
    edit_ = new QDateEdit(w);
    edit_->setCalendarPopup(true);
    row->addWidget(tick_);
    row->addWidget(edit_, 1);
    w->setFocusProxy(edit_);
    setWidget(w);
    window.watch(*tick_, *this);
    window.watch(*edit_, *this);
    connect(edit_, &QDateEdit::dateChanged, this, [this] { userChanged(); });
    connect(tick_, &QCheckBox::clicked, this, [this] { userChanged(); });
}

forms::DatePicker& DateBinder::model() const { return static_cast<forms::DatePicker&>(control_); }
QWidget* DateBinder::focusWidget() const { return edit_; }

void DateBinder::userChanged() {
    if (applying()) return;
    const QDate d = edit_->date();
    std::optional<Date> value;
    if (!model().checkBox() || tick_->isChecked()) value = Date{d.year(), d.month(), d.day()};
    userAction([&] { forms::user::setDate(model(), value); });
}

void DateBinder::applyStyle() {
    const QSignalBlocker a(tick_), b(edit_);
    tick_->setVisible(model().checkBox());
    edit_->setDisplayFormat(qtDateFormat(model().customFormat()));
}

void DateBinder::applyValue() {
    const QSignalBlocker a(tick_), b(edit_);
    const Date& shown = model().shownDate();
    const QDate date(shown.year, shown.month, shown.day);
    if (edit_->date() != date) edit_->setDate(date);
    const bool holds = model().value().has_value();
    tick_->setChecked(holds);
    edit_->setEnabled(holds || !model().checkBox());
}

}  // namespace hq::ui
