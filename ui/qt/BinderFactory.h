#pragma once
#include "platform/forms/Control.h"

namespace hq::ui {

class ControlBinder;
class FormWindow;

// The binder (and so the widget) for a control, by its kind.
ControlBinder* makeBinder(forms::Control& control, FormWindow& window);

}  // namespace hq::ui
