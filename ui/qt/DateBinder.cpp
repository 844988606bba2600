#include "qt/DateBinder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/forms/Events.h"
#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {
namespace {

// A date written whole in the format: as many digits as the format's day, month and year fields hold.
bool writtenWhole(const QString& text, const QString& format) {
    int digits = 0, fields = 0;
    for (QChar c : text) digits += c.isDigit();
    for (QChar c : format) fields += (c == 'd' || c == 'M' || c == 'y');
    return digits == fields;
}

// The platform's date edit would turn 31/02 into 28/02 as the month is typed; a date that cannot be is
// left as typed instead (not acceptable), so that leaving the box brings back the date held before.
class TypedDateEdit : public QDateEdit {
  public:
    using QDateEdit::QDateEdit;
    QValidator::State validate(QString& input, int& pos) const override {
        if (writtenWhole(input, displayFormat()) && !QDate::fromString(input, displayFormat()).isValid())
            return QValidator::Intermediate;
        return QDateEdit::validate(input, pos);
    }
};

}  // namespace

QString qtDateFormat(const std::string& pattern) {
    if (pattern.empty()) return QStringLiteral("dd/MM/yyyy");
    QString out;
    for (std::size_t i = 0; i < pattern.size();) {
        auto starts = [&](std::string_view tok) { return pattern.compare(i, tok.size(), tok) == 0; };
        if (starts("yyyy"))
            out += "yyyy", i += 4;
        else if (starts("mm"))
            out += "MM", i += 2;
        else if (starts("dd"))
            out += "dd", i += 2;
        else if (starts("m"))
            out += "M", i += 1;
        else if (starts("d"))
            out += "d", i += 1;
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
    edit_ = new TypedDateEdit(w);
    edit_->setCalendarPopup(true);
    // A date is typed section by section (day, month, year) and reaches the model when it is whole: on
    // Enter, when the focus leaves, or at once for an arrow step or a pick from the calendar. A date that
    // cannot be (31/02) goes back to the value held before.
    edit_->setKeyboardTracking(false);
    edit_->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    row->addWidget(tick_);
    row->addWidget(edit_, 1);
    w->setFocusProxy(edit_);
    setWidget(w);
    window.watch(*tick_, *this);
    window.watch(*edit_, *this);
    edit_->installEventFilter(this);
    connect(edit_, &QDateEdit::dateChanged, this, [this] { userChanged(); });
    connect(tick_, &QCheckBox::clicked, this, [this] { userChanged(); });
}

forms::DatePicker& DateBinder::model() const {
    return static_cast<forms::DatePicker&>(control_);
}
QWidget* DateBinder::focusWidget() const {
    return edit_;
}

void DateBinder::userChanged() {
    if (applying()) return;
    const QDate d = edit_->date();
    std::optional<Date> value;
    if (!model().checkBox() || tick_->isChecked()) value = Date{d.year(), d.month(), d.day()};
    if (value == model().value()) return;
    userAction([&] { forms::user::setDate(model(), value); });
}

void DateBinder::commitTyped() {
    const QString format = edit_->displayFormat();
    if (QDate::fromString(edit_->text(), format).isValid() && writtenWhole(edit_->text(), format)) {
        edit_->interpretText();
        return;
    }
    // Half a date, or one that cannot be: the picker keeps what it held.
    const QSignalBlocker quiet(edit_);
    const Date& shown = model().shownDate();
    edit_->setDate(QDate(shown.year, shown.month, shown.day));
}

void DateBinder::pressKey(int keyCode, int shift, std::optional<int> ascii) {
    // Enter takes the model's key path (it moves on): the date typed so far is handed over first.
    if (keyCode == forms::kKeyReturn) commitTyped();
    ControlBinder::pressKey(keyCode, shift, ascii);
}

bool DateBinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return false;
    if (event->type() == QEvent::KeyPress) {
        // A digit typed into a section that is already whole (day, month or year under the cursor) starts it
        // afresh, where the platform's edit would refuse it; a section being typed goes on as typed.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto section = edit_->currentSection();
        const qsizetype whole = section == QDateTimeEdit::YearSection ? 4 : 2;
        if (key->text().size() == 1 && key->text().at(0).isDigit() &&
            !edit_->findChild<QLineEdit*>()->hasSelectedText() && edit_->sectionText(section).size() >= whole)
            edit_->setSelectedSection(section);
    } else if (event->type() == QEvent::FocusOut) {
        commitTyped();
    }
    return false;
}

void DateBinder::applyStyle() {
    const QSignalBlocker a(tick_), b(edit_);
    tick_->setVisible(model().checkBox());
    // Setting the format again would reset the section being typed in: only a change is applied.
    const QString format = qtDateFormat(model().customFormat());
    if (edit_->displayFormat() != format) edit_->setDisplayFormat(format);
}

void DateBinder::applyValue() {
    const QSignalBlocker a(tick_), b(edit_);
    const Date& shown = model().shownDate();
    const QDate date(shown.year, shown.month, shown.day);
    if (edit_->date() != date) edit_->setDate(date);
    const bool holds = model().value().has_value();
    if (tick_->isChecked() != holds) tick_->setChecked(holds);
    const bool editable = holds || !model().checkBox();
    if (edit_->isEnabled() != editable) edit_->setEnabled(editable);
}

}  // namespace hq::ui
