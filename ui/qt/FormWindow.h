#pragma once
// A window of the form model shown as a Qt window: one widget per control, kept in step with the model
// through FormObserver, and the user's clicks, choices, keys and focus turned into the model's user actions.
//
// Keys: the model's key path sees Enter, Escape and the function keys in every control, and every key
// that types at the end of a text box or editable combo box (the model's handlers may change or swallow
// the character). Tab moves the focus in the model's tab order. Closing the window asks the model to unload
// (QueryUnload may refuse); when the model unloads, the window hides and `unloaded` is emitted.
#include <QHash>
#include <QWidget>

class QScrollArea;
#include <functional>
#include <memory>

#include "platform/forms/Form.h"
#include "platform/forms/FormObserver.h"

namespace hq::ui {

class ControlBinder;

class FormWindow : public QWidget, public forms::FormObserver {
    Q_OBJECT
  public:
    explicit FormWindow(forms::Form& form, QWidget* parent = nullptr);
    ~FormWindow() override;

    forms::Form& form() const { return form_; }
    ControlBinder* binderFor(const forms::Control& control) const;
    QWidget* widgetFor(const forms::Control& control) const;
    QWidget* widgetFor(std::string_view controlName) const;
    // Where a control held by `container` goes (the window itself for nullptr).
    QWidget* areaFor(const forms::Control* container) const;
    int toPixels(int twips) const;

    // Routes the object's keys and focus to the binder's control (binders call it for inner widgets).
    void watch(QObject& object, ControlBinder& binder);
    // A user action the model refused or that failed: shown on the status of the window and logged.
    void reportUserError(const QString& text);
    void reportUserError(const char* text) { reportUserError(QString::fromUtf8(text)); }
    const QString& lastUserError() const { return lastUserError_; }

    // Re-reads every control from the model, adding and dropping widgets to match its controls.
    void syncAll();
    // Fits the captions and holders to the font in use (ScreenFit) now; changes of the model ask for it
    // once the event loop runs again.
    void fitNow();

  Q_SIGNALS:
    void unloaded();
    // The window became the active one again after another window had been (the model's later Activate).
    void reactivated();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    // FormObserver
    void propertyChanged(const forms::PropertyChange& change) override;
    void entriesChanged(forms::Control& control, bool echo) override;
    void treeChanged(forms::TreeView& tree, bool echo) override;
    void controlLoaded(forms::Control& control) override;
    void controlUnloaded(forms::Control& control) override;
    void formChanged(forms::Form& form, std::string_view property) override;

  private:
    ControlBinder* ensureBinder(forms::Control& control);
    void dropBinder(const forms::Control& control);
    void applyWindow();
    void followFocus();
    bool handleKey(QObject* watched, ControlBinder& binder, QKeyEvent& event);
    bool moveFocus(bool backwards);
    void scheduleFit();

    void fitCanvas();

    forms::Form& form_;
    // The window's controls stand on a canvas the size of what they cover: a larger window leaves them
    // where they are, and a window smaller than that (the screen allowing no more) scrolls.
    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    QHash<const forms::Control*, ControlBinder*> binders_;
    QHash<QObject*, ControlBinder*> watched_;
    QString lastUserError_;
    bool closingFromModel_ = false;
    bool activatedOnce_ = false;
    bool wasDeactivated_ = false;
    bool fitPending_ = false;
};

}  // namespace hq::ui
