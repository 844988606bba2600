#pragma once
// One control of a bound window: the widget that shows it, kept in step with the model's properties, and
// the road from what the user does in the widget back to the model's user actions.
//
// Model changes are applied with the widget's signals blocked and the binder marked busy, so an assignment
// made by the program never comes back as a user action. After a user action the widget is read back from
// the model, which puts it right when the model refused or a handler changed the value in reaction.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/forms/Control.h"

namespace hq::ui {

class FormWindow;

class ControlBinder : public QObject {
    Q_OBJECT
  public:
    ControlBinder(forms::Control& control, FormWindow& window);
    ~ControlBinder() override;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the controls this one holds are placed (containers only).
    virtual QWidget* childArea() const { return widget_; }
    // The widget that takes the keyboard focus for the control.
    virtual QWidget* focusWidget() const { return widget_; }

    // Reads every property from the model.
    void applyAll();
    void applyProperty(std::string_view property);
    void applyEntries();
    void applyTree();
    // A key the user pressed in the control, on the model's key path.
    virtual void pressKey(int keyCode, int shift, std::optional<int> ascii);

  protected:
    // Called once by the kind's constructor with its widget (owned by the window from then on).
    void setWidget(QWidget* widget);
    virtual void applyCaption() {}
    virtual void applyValue() {}    // value, text, choice, date: whatever the kind holds
    virtual void applyContent() {}  // entries, nodes, cells
    virtual void applyStyle() {}    // kind-specific looks: border, combo style, check box of a picker

    // Runs a user action on the control unless the model is being applied; errors it raises are reported
    // and the widget goes back to the model's state.
    void userAction(const std::function<void()>& action);
    bool applying() const { return applying_ > 0; }

    FormWindow& window_;
    forms::Control& control_;

  private:
    class Applying;
    void applyGeometry();
    void applyParent();

    QPointer<QWidget> widget_;
    int applying_ = 0;
};

}  // namespace hq::ui
