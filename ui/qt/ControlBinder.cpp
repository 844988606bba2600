/*
 * Base binder that keeps one control's widget in step with the model. Every apply entry point runs
 * inside an Applying guard, which blocks the widget's signals and raises a busy count. userAction
 * does nothing while that count is above zero, so programmatic updates never come back as user
 * actions. After a user action the binder re-reads every property, provided the binder still
 * exists.
 */
#include "qt/ControlBinder.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>
#include <exception>

#include "platform/forms/FormError.h"
#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {

class ControlBinder::Applying {
  public:
    // A count rather than a flag lets guards nest; QSignalBlocker puts back the widget's previous
    // blocking state when it ends.
    explicit Applying(ControlBinder& b) : binder_(b), blocker_(b.widget_) { ++binder_.applying_; }
    ~Applying() { --binder_.applying_; }

  private:
    ControlBinder& binder_;
    QSignalBlocker blocker_;
};

ControlBinder::ControlBinder(forms::Control& control, FormWindow& window)
    : QObject(&window), window_(window), control_(control) {}

ControlBinder::~ControlBinder() {
    // widget_ is a QPointer, so if the widget was already deleted, for example with its parent,
    // data() is null and nothing is deleted twice.
    delete widget_.data();
}

void ControlBinder::setWidget(QWidget* widget) {
    widget_ = widget;
    // The widget carries the control's full name both as its object name and as the hqControl
    // property.
    widget_->setObjectName(QString::fromStdString(control_.fullName()));
    widget_->setProperty("hqControl", QString::fromStdString(control_.fullName()));
}

void ControlBinder::applyAll() {
    // The order matters. The parent comes before the geometry, which is relative to it. The style
    // comes before the caption, which can depend on the border. The content comes before the
    // value, whose index refers to the entries. Visibility comes last, once the widget is placed.
    Applying busy(*this);
    applyParent();
    applyStyle();
    applyGeometry();
    applyCaption();
    applyContent();
    applyValue();
    widget_->setEnabled(control_.enabled());
    widget_->setToolTip(QString::fromStdString(control_.toolTipText()));
    widget_->setVisible(control_.visible());
}

void ControlBinder::applyProperty(std::string_view property) {
    Applying busy(*this);
    if (property == "Visible") {
        widget_->setVisible(control_.visible());
    } else if (property == "Enabled") {
        widget_->setEnabled(control_.enabled());
    } else if (property == "Caption") {
        applyCaption();
    } else if (property == "Left" || property == "Top" || property == "Width" || property == "Height") {
        applyGeometry();
    } else if (property == "Container") {
        // Qt hides a widget whose parent changes, so the visibility is set again after the move.
        applyParent();
        applyGeometry();
        widget_->setVisible(control_.visible());
    } else if (property == "ToolTipText") {
        widget_->setToolTip(QString::fromStdString(control_.toolTipText()));
    } else if (property == "TabStop" || property == "TabIndex") {
        // The window follows the model's tab order itself.
    } else if (property == "Style" || property == "BorderStyle" || property == "CheckBox" ||
               property == "CustomFormat" || property == "Default" || property == "Cancel") {
        // These properties change how the value is shown, so the value is applied again after the
        // style.
        applyStyle();
        applyValue();
    } else {
        // Any property not named above is taken to affect the value.
        applyValue();
    }
}

void ControlBinder::applyEntries() {
    Applying busy(*this);
    applyContent();
    applyValue();
}

void ControlBinder::applyTree() {
    Applying busy(*this);
    applyContent();
}

void ControlBinder::pressKey(int keyCode, int shift, std::optional<int> ascii) {
    userAction([&] { forms::user::pressKey(control_, keyCode, shift, ascii); });
}

void ControlBinder::applyGeometry() {
    widget_->setGeometry(window_.toPixels(control_.left()), window_.toPixels(control_.top()),
                         window_.toPixels(control_.width()), window_.toPixels(control_.height()));
}

void ControlBinder::applyParent() {
    QWidget* area = window_.areaFor(control_.container());
    if (widget_->parentWidget() != area) widget_->setParent(area);
}

void ControlBinder::userAction(const std::function<void()>& action) {
    if (applying()) return;
    // A user action can delete this binder, so the QPointer is checked before the binder touches
    // itself again.
    QPointer<ControlBinder> self(this);
    try {
        // Errors thrown by the action are reported to the window rather than passed on to Qt's
        // event loop.
        action();
    } catch (const forms::ActionRefused& e) {
        window_.reportUserError(e.what());
    } catch (const std::exception& e) {
        window_.reportUserError(e.what());
    }
    // The handler may have unloaded the element this binder shows; the binder is then gone.
    if (self) applyAll();
}

}  // namespace hq::ui
