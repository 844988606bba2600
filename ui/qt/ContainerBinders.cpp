/*
 * Shows frames as QGroupBox widgets and picture boxes as QFrame widgets. The border style, read
 * from the model's concrete type, decides whether the border line is drawn and, for frames,
 * whether the caption shows.
 */
#include "qt/ContainerBinders.h"

#include <QFrame>
#include <QGroupBox>

#include "qt/FormWindow.h"

namespace hq::ui {

ContainerBinder::ContainerBinder(forms::Control& control, FormWindow& window)
    : ControlBinder(control, window) {
    if (control.kind() == forms::Kind::Frame)
        setWidget(new QGroupBox);
    else
        setWidget(new QFrame);
}

int ContainerBinder::borderStyle() const {
    // Any kind other than Frame is read as a PictureBox, which matches the widget choice made in
    // the constructor.
    if (control_.kind() == forms::Kind::Frame) return static_cast<forms::Frame&>(control_).borderStyle();
    return static_cast<forms::PictureBox&>(control_).borderStyle();
}

void ContainerBinder::applyCaption() {
    if (auto* box = qobject_cast<QGroupBox*>(widget()))
        box->setTitle(borderStyle() ? QString::fromStdString(control_.caption()) : QString());
}

void ContainerBinder::applyStyle() {
    if (auto* box = qobject_cast<QGroupBox*>(widget())) {
        // A frame without border shows neither its line nor its caption.
        box->setFlat(borderStyle() == 0);
        // The style sheet strips the group box's border and spacing. An empty sheet brings back
        // the normal look.
        box->setStyleSheet(borderStyle() ? QString()
                                         : QStringLiteral("QGroupBox{border:0;margin:0;padding:0}"));
        // The caption depends on the border, so it is re-applied whenever the style changes.
        applyCaption();
    } else if (auto* frame = qobject_cast<QFrame*>(widget())) {
        frame->setFrameShape(borderStyle() ? QFrame::Box : QFrame::NoFrame);
    }
}

}  // namespace hq::ui
