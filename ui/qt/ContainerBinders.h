#pragma once
// Frames (a captioned group box, or a plain area when the border is off) and picture boxes. Controls in a
// container are placed relative to its top-left corner, as in the model.
#include "platform/forms/Containers.h"
#include "qt/ControlBinder.h"

namespace hq::ui {

class ContainerBinder : public ControlBinder {
    Q_OBJECT
  public:
    ContainerBinder(forms::Control& frameOrPicture, FormWindow& window);

  protected:
    void applyCaption() override;
    void applyStyle() override;

  private:
    int borderStyle() const;
};

}  // namespace hq::ui
