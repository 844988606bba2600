/*
 * Holds the state that every control shares and passes each change to its form. The setters
 * compare first and report only a real change: changed() hands the property name to the form's
 * notifyProperty, while the tab position is kept and moved by the form itself. Visibility and
 * enablement checks walk up the container chain, and setContainer keeps that chain free of cycles
 * and on one form.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"

namespace hq::forms {

Control::Control(Form& form, Kind kind, std::string name, int index)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index) {}

std::string_view Control::kindName() const {
    switch (kind_) {
        case Kind::Combo:
            return "combo";
        case Kind::List:
            return "list";
        case Kind::CheckBox:
            return "checkBox";
        case Kind::Option:
            return "option";
        case Kind::DatePicker:
            return "datePicker";
        case Kind::TextBox:
            return "textBox";
        case Kind::Label:
            return "label";
        case Kind::Frame:
            return "frame";
        case Kind::PictureBox:
            return "pictureBox";
        case Kind::Button:
            return "button";
        case Kind::Tree:
            return "tree";
        case Kind::Grid:
            return "grid";
    }
    // Reached only if kind_ holds a value outside the listed cases.
    return "control";
}

std::string Control::fullName() const {
    // A control array element carries its index, so name Text1 with index 2 gives "Text1(2)"; a
    // negative index gives the bare name.
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    changed("Visible");
}

void Control::setEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    changed("Enabled");
}

bool Control::isShown() const {
    // One hidden level anywhere up the chain is enough to hide this control.
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::isEffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::setCaption(std::string text) {
    // Kinds whose hasCaption() is false throw here even when the text would not change.
    if (!hasCaption()) throw FormError("control " + fullName() + " has no caption");
    if (caption_ == text) return;
    caption_ = std::move(text);
    changed("Caption");
}

void Control::setLeft(int v) {
    if (left_ == v) return;
    left_ = v;
    changed("Left");
}

void Control::setTop(int v) {
    if (top_ == v) return;
    top_ = v;
    changed("Top");
}

void Control::setWidth(int v) {
    // Sizes must not be negative; positions may be.
    if (v < 0) throw FormError("invalid width for " + fullName());
    if (width_ == v) return;
    width_ = v;
    changed("Width");
}

void Control::setHeight(int v) {
    if (v < 0) throw FormError("invalid height for " + fullName());
    if (height_ == v) return;
    height_ = v;
    changed("Height");
}

// Each part is set and reported on its own, so up to four notices go out, and a negative width
// throws after Left and Top have already changed.
void Control::move(int left, int top, int width, int height) {
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

void Control::setContainer(Control* container) {
    if (container_ == container) return;
    if (container) {
        if (!container->isContainer()) throw FormError(container->fullName() + " cannot hold controls");
        if (&container->form() != form_) throw FormError(container->fullName() + " is on another window");
        // A frame moved into one of its own children would hang in the air.
        for (const Control* c = container; c; c = c->container_)
            if (c == this) throw FormError(fullName() + " cannot be placed inside itself");
    }
    // A null container skips the checks and leaves no chain, so isShown and isEffectivelyEnabled
    // then look at this control's own flags only.
    container_ = container;
    changed("Container");
}

int Control::tabIndex() const {
    return form_->tabPosition(*this);
}

void Control::setTabIndex(int position) {
    if (position < 0) throw FormError("invalid tab index for " + fullName());
    // The position is asked of the form, which also does the move; no changed() notice is sent
    // from here.
    if (tabIndex() == position) return;
    form_->moveInTabOrder(*this, position);
}

void Control::setTabStop(bool v) {
    if (tabStop_ == v) return;
    tabStop_ = v;
    changed("TabStop");
}

bool Control::canTakeFocus() const {
    // Focus needs the kind to allow it, and every level of the container chain must be visible and
    // enabled.
    return canTakeFocusKind() && isShown() && isEffectivelyEnabled();
}

void Control::setToolTipText(std::string text) {
    if (toolTip_ == text) return;
    toolTip_ = std::move(text);
    changed("ToolTipText");
}

void Control::changed(std::string_view property) {
    form_->notifyProperty(*this, property);
}

void Control::entriesChanged() {
    form_->notifyEntries(*this);
}

// Becoming an array element sets the index and hides the control without any change notice.
void Control::becomeElement(int index) {
    index_ = index;
    visible_ = false;
}

void Control::nested(const std::function<void()>& body) {
    form_->runHandler(body);
}

}  // namespace hq::forms
