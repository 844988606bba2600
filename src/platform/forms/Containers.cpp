/*
 * Implements BorderStyle for frames and picture boxes, which share one check that accepts only 0
 * and 1.
 */
#include "platform/forms/Containers.h"

#include "platform/forms/Form.h"

namespace hq::forms {

namespace {

void checkBorderStyle(int style, const Control& c) {
    if (style != 0 && style != 1)
        throw FormError("invalid BorderStyle " + std::to_string(style) + " for " + c.fullName());
}

}  // namespace

Frame::Frame(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Frame, std::move(name), index) {}

void Frame::setBorderStyle(int style) {
    // The check runs first, so a rejected value leaves the style unchanged and sends no notice.
    checkBorderStyle(style, *this);
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    changed("BorderStyle");
}

PictureBox::PictureBox(Form& form, std::string name, int index)
    : ControlOf(form, Kind::PictureBox, std::move(name), index) {}

void PictureBox::setBorderStyle(int style) {
    checkBorderStyle(style, *this);
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    changed("BorderStyle");
}

}  // namespace hq::forms
