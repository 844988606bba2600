#pragma once
// Check boxes, option buttons and command buttons. Option buttons are exclusive per container, as the
// model keeps them: Qt's own exclusivity is off so that only the model decides.
#include "platform/forms/Buttons.h"
#include "qt/ControlBinder.h"

class QAbstractButton;

namespace hq::ui {

class ButtonBinder : public ControlBinder {
    Q_OBJECT
  public:
    // Check box, option button or command button: the widget follows the control's kind.
    ButtonBinder(forms::Control& control, FormWindow& window);
    QAbstractButton* button() const;

  protected:
    void applyCaption() override;
    void applyValue() override;
    void applyStyle() override;

  private:
    void clicked();
};

}  // namespace hq::ui
