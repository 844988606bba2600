#pragma once
// Text boxes and labels. A label's caption marks its access key with "&" ("&&" is a plain ampersand): the
// key is drawn underlined, and Alt with it puts the focus in the next control after the label in the
// window's tab order that can take it, as the platform's labels do.
#include <QLabel>

#include "platform/forms/TextControls.h"
#include "qt/ControlBinder.h"

class QLineEdit;
class QShortcut;

namespace hq::ui {

class TextBinder : public ControlBinder {
    Q_OBJECT
  public:
    TextBinder(forms::TextBox& box, FormWindow& window);
    QLineEdit* lineEdit() const;

  protected:
    void applyValue() override;
};

// The caption in rich text with the access key underlined, and the key itself (0 when none).
struct AccessKeyText {
    QString html;
    QString plain;
    QChar key;
};
AccessKeyText parseAccessKey(const QString& caption);

class LabelBinder : public ControlBinder {
    Q_OBJECT
  public:
    LabelBinder(forms::Label& label, FormWindow& window);
    QLabel* label() const;
    QChar accessKey() const { return key_; }
    // The control the access key leads to now: the next one after the label in tab order that can take
    // the focus (nullptr when none).
    forms::Control* buddyControl() const;

  protected:
    void applyCaption() override;

  private:
    void activateKey();

    QChar key_;
    QShortcut* shortcut_ = nullptr;
};

}  // namespace hq::ui
