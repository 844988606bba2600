/*
 * Binds check boxes, option buttons and command buttons to Qt buttons. The constructor picks the
 * widget class from the control's kind and routes its clicked signal to clicked(), which passes
 * the action to the model through userAction. The apply methods copy the caption, value and
 * default state from the model back to the widget.
 */
#include "qt/ButtonBinders.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {

ButtonBinder::ButtonBinder(forms::Control& control, FormWindow& window) : ControlBinder(control, window) {
    QAbstractButton* b = nullptr;
    switch (control.kind()) {
        case forms::Kind::CheckBox:
            b = new QCheckBox;
            break;
        case forms::Kind::Option: {
            auto* radio = new QRadioButton;
            radio->setAutoExclusive(false);
            b = radio;
            break;
        }
        default:
            b = new QPushButton;
            break;
    }
    setWidget(b);
    connect(b, &QAbstractButton::clicked, this, [this] { clicked(); });
}

QAbstractButton* ButtonBinder::button() const {
    return static_cast<QAbstractButton*>(widget());
}

void ButtonBinder::clicked() {
    switch (control_.kind()) {
        case forms::Kind::CheckBox: {
            auto& box = static_cast<forms::CheckBox&>(control_);
            // A grayed box clicked becomes checked, as on the platform.
            const int target = box.value() == 1 ? 0 : 1;
            userAction([&] { forms::user::check(box, target); });
            break;
        }
        default:
            // Option and command buttons both pass a plain click to the model.
            userAction([&] { forms::user::click(control_); });
            break;
    }
}

void ButtonBinder::applyCaption() {
    button()->setText(QString::fromStdString(control_.caption()));
}

void ButtonBinder::applyValue() {
    if (control_.kind() == forms::Kind::CheckBox) {
        auto* box = static_cast<QCheckBox*>(button());
        const int v = static_cast<forms::CheckBox&>(control_).value();
        // Tristate is on only while the model holds 2, so the widget can show the grayed state.
        box->setTristate(v == 2);
        box->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (control_.kind() == forms::Kind::Option) {
        button()->setChecked(static_cast<forms::OptionButton&>(control_).value());
    }
}

void ButtonBinder::applyStyle() {
    // Check boxes and option buttons have no default state to apply.
    if (control_.kind() != forms::Kind::Button) return;
    auto& cmd = static_cast<forms::CommandButton&>(control_);
    auto* push = static_cast<QPushButton*>(button());
    push->setDefault(cmd.isDefault());
    // With auto-default off, focus alone does not make a button the default. Only the model's
    // isDefault does.
    push->setAutoDefault(false);
}

}  // namespace hq::ui
