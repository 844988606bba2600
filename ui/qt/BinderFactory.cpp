/*
 * Maps each control kind to a binder and casts the control to the model type that binder expects.
 * Check boxes, option buttons and command buttons share one binder, and so do frames and picture
 * boxes. The binder is created with new and handed to the caller.
 */
#include "qt/BinderFactory.h"

#include "qt/ButtonBinders.h"
#include "qt/ChoiceBinders.h"
#include "qt/ContainerBinders.h"
#include "qt/DateBinder.h"
#include "qt/GridBinder.h"
#include "qt/TextBinders.h"
#include "qt/TreeBinder.h"

namespace hq::ui {

ControlBinder* makeBinder(forms::Control& c, FormWindow& w) {
    using forms::Kind;
    switch (c.kind()) {
        case Kind::Combo:
            return new ComboBinder(static_cast<forms::ComboBox&>(c), w);
        case Kind::List:
            return new ListBinder(static_cast<forms::ListBox&>(c), w);
        case Kind::CheckBox:
        case Kind::Option:
        case Kind::Button:
            return new ButtonBinder(c, w);
        case Kind::DatePicker:
            return new DateBinder(static_cast<forms::DatePicker&>(c), w);
        case Kind::TextBox:
            return new TextBinder(static_cast<forms::TextBox&>(c), w);
        case Kind::Label:
            return new LabelBinder(static_cast<forms::Label&>(c), w);
        case Kind::Frame:
        case Kind::PictureBox:
            return new ContainerBinder(c, w);
        case Kind::Tree:
            return new TreeBinder(static_cast<forms::TreeView&>(c), w);
        case Kind::Grid:
            return new GridBinder(static_cast<forms::Grid&>(c), w);
    }
    // Reached only for a kind outside the listed cases. The caller then gets null.
    return nullptr;
}

}  // namespace hq::ui
