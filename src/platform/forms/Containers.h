#pragma once
// Frame and picture box: controls that hold other controls. Hiding or disabling one hides or disables
// what it holds for the user (isShown / isEffectivelyEnabled), without changing their own properties.
#include <string>

#include "platform/forms/Control.h"

namespace hq::forms {

class Frame : public ControlOf<Frame> {
  public:
    Frame(Form& form, std::string name, int index = -1);
    bool hasCaption() const override { return true; }
    bool canTakeFocusKind() const override { return false; }

    int borderStyle() const { return borderStyle_; }  // 0 none, 1 single
    void setBorderStyle(int style);

  private:
    int borderStyle_ = 1;
};

class PictureBox : public ControlOf<PictureBox> {
  public:
    PictureBox(Form& form, std::string name, int index = -1);
    bool canTakeFocusKind() const override { return false; }

    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

  private:
    int borderStyle_ = 0;
};

}  // namespace hq::forms
