/*
 * Top-level window for one form. A scroll area holds a canvas, and each control's widget is placed
 * on the canvas or inside its container's area. As an observer of the form, the window keeps one
 * ControlBinder per control in binders_ and sends each model notification to the binder concerned.
 * Its event filter covers the widgets registered with watch and turns their key presses and focus
 * changes into model actions. Size fitting runs at once in syncAll, or once per event-loop turn
 * through scheduleFit.
 */
#include "qt/FormWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>

#include "platform/forms/ComboBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserActions.h"
#include "qt/BinderFactory.h"
#include "qt/ControlBinder.h"
#include "qt/KeyCodes.h"
#include "qt/ScreenFit.h"
#include "qt/SuitePalette.h"

namespace hq::ui {

// Qt::Window makes this a top-level window even when it has a parent.
FormWindow::FormWindow(forms::Form& form, QWidget* parent) : QWidget(parent, Qt::Window), form_(form) {
    setObjectName(QString::fromStdString(form.name()));
    applySuiteColours(*this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The canvas keeps the size fitCanvas gives it, and scroll bars appear when the window is
    // smaller.
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setMinimumSize(0, 0);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    scroll_->viewport()->setAutoFillBackground(false);  // the window's own colour shows through
    scroll_->setWidget(canvas_);
    fill->addWidget(scroll_);
    // The window registers as an observer before building, so every later change to the form
    // reaches it.
    form_.addObserver(*this);
    syncAll();
}

FormWindow::~FormWindow() {
    form_.removeObserver(*this);
    // Both maps are emptied before the binders are deleted, so events or destroyed signals raised
    // while the widgets go away find no binder.
    const auto binders = binders_.values();
    binders_.clear();
    watched_.clear();
    qDeleteAll(binders);
}

ControlBinder* FormWindow::binderFor(const forms::Control& control) const {
    return binders_.value(&control);
}

QWidget* FormWindow::widgetFor(const forms::Control& control) const {
    ControlBinder* b = binderFor(control);
    return b ? b->widget() : nullptr;
}

QWidget* FormWindow::widgetFor(std::string_view controlName) const {
    forms::Control* c = form_.find(controlName);
    return c ? widgetFor(*c) : nullptr;
}

QWidget* FormWindow::areaFor(const forms::Control* container) const {
    // A null container means the form itself. A container with no binder also falls back to the
    // canvas.
    if (!container) return canvas_;
    ControlBinder* b = binderFor(*container);
    return b ? b->childArea() : canvas_;
}

int FormWindow::toPixels(int twips) const {
    // There are 1440 twips to an inch. At 96 dpi, 2880 twips gives 192 pixels.
    return qRound(twips * logicalDpiX() / 1440.0);
}

void FormWindow::watch(QObject& object, ControlBinder& binder) {
    // A second watch of the same object replaces its binder. The destroyed connection removes the
    // entry once the object is gone.
    watched_.insert(&object, &binder);
    object.installEventFilter(this);
    connect(&object, &QObject::destroyed, this, [this](QObject* gone) { watched_.remove(gone); });
}

void FormWindow::reportUserError(const QString& text) {
    lastUserError_ = text;
    // The last message is kept in lastUserError_ and logged with the window's object name.
    qWarning().noquote() << objectName() << ":" << text;
}

// --- keeping in step with the model ---

void FormWindow::syncAll() {
    const auto controls = form_.controls();
    QSet<const forms::Control*> live;
    for (auto* c : controls) live.insert(c);
    // Binders whose control is no longer in the form are dropped first, then binders are created
    // for any control that lacks one.
    for (const forms::Control* c : binders_.keys())
        if (!live.contains(c)) dropBinder(*c);
    for (auto* c : controls) ensureBinder(*c);
    // Containers first, so a control placed in a frame finds the frame's widget in its final place.
    for (auto* c : controls)
        if (c->isContainer()) binders_.value(c)->applyAll();
    for (auto* c : controls)
        if (!c->isContainer()) binders_.value(c)->applyAll();
    applyWindow();
    // Fits at once rather than scheduling a fit, so the window has its final size straight after a
    // full sync.
    fitNow();
    followFocus();
}

void FormWindow::fitNow() {
    // Clearing the flag also turns a queued fit that is still waiting into a no-op.
    fitPending_ = false;
    fitToScreen(*this);
    fitCanvas();
}

void FormWindow::fitCanvas() {
    constexpr int kMargin = 8;
    QRect covered;
    // Only direct children of the canvas are measured, because controls inside a container lie
    // within it. Hidden controls are skipped.
    for (QWidget* w : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) covered |= w->geometry();
    // With the right edge at 399 and the bottom at 299, the canvas becomes 408x308. With no
    // visible control, the empty QRect gives 8x8.
    const QSize size(covered.right() + 1 + kMargin, covered.bottom() + 1 + kMargin);
    if (canvas_->size() != size) canvas_->resize(size);
    // Every control and the buttons in view at the smallest, unless the screen is smaller still.
    QSize least = size;
    if (const QScreen* s = screen())
        least = least.boundedTo(s->availableSize() - (frameSize() - this->size()));
    if (minimumSize() != least) setMinimumSize(least);
}

void FormWindow::scheduleFit() {
    if (fitPending_) return;
    fitPending_ = true;
    // Several changes handled in one event are fitted once, after control returns to the event
    // loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (fitPending_) fitNow();
        },
        Qt::QueuedConnection);
}

ControlBinder* FormWindow::ensureBinder(forms::Control& control) {
    if (ControlBinder* b = binders_.value(&control)) return b;
    ControlBinder* b = makeBinder(control, *this);
    binders_.insert(&control, b);
    watch(*b->widget(), *b);
    // The focus widget is also watched when it differs from the widget, for example a date
    // picker's edit, so its keys reach the binder.
    if (b->focusWidget() != b->widget()) watch(*b->focusWidget(), *b);
    return b;
}

void FormWindow::dropBinder(const forms::Control& control) {
    ControlBinder* b = binders_.take(&control);
    // Every entry that points to this binder is removed, including child widgets the binder
    // registered itself.
    for (auto it = watched_.begin(); it != watched_.end();)
        it = it.value() == b ? watched_.erase(it) : std::next(it);
    delete b;
}

void FormWindow::applyWindow() {
    setWindowTitle(QString::fromStdString(form_.caption()));
    resize(toPixels(form_.width()), toPixels(form_.height()));
}

void FormWindow::followFocus() {
    forms::Control* focused = form_.focused();
    ControlBinder* b = focused ? binderFor(*focused) : nullptr;
    if (!b || !b->focusWidget()) return;
    // OtherFocusReason is the reason eventFilter ignores, so focus set here is not sent back to
    // the model.
    b->focusWidget()->setFocus(Qt::OtherFocusReason);
    // Scrolls the control into view with a 4-pixel margin, but only for controls on the canvas.
    if (canvas_->isAncestorOf(b->widget())) scroll_->ensureWidgetVisible(b->widget(), 4, 4);
}

void FormWindow::propertyChanged(const forms::PropertyChange& change) {
    if (ControlBinder* b = binderFor(change.control)) b->applyProperty(change.property);
    const auto& p = change.property;
    // Only these properties change the area the controls cover, so only they trigger a fit.
    if (p == "Visible" || p == "Caption" || p == "Left" || p == "Top" || p == "Width" || p == "Height" ||
        p == "Container" || p == "BorderStyle")
        scheduleFit();
}

void FormWindow::entriesChanged(forms::Control& control, bool) {
    if (ControlBinder* b = binderFor(control)) b->applyEntries();
}

void FormWindow::treeChanged(forms::TreeView& tree, bool) {
    if (ControlBinder* b = binderFor(tree)) b->applyTree();
}

void FormWindow::controlLoaded(forms::Control& control) {
    ensureBinder(control)->applyAll();
    scheduleFit();
}

void FormWindow::controlUnloaded(forms::Control& control) {
    dropBinder(control);
    scheduleFit();
}

void FormWindow::formChanged(forms::Form&, std::string_view property) {
    if (property == "Caption" || property == "Width" || property == "Height") {
        applyWindow();
    } else if (property == "Focus") {
        followFocus();
    } else if (property == "Loaded") {
        // A form that is loaded again gets every binder rebuilt and re-applied.
        if (form_.loaded()) {
            syncAll();
            return;
        }
        // The window is hidden rather than deleted, and unloaded is emitted after hide() has
        // returned.
        closingFromModel_ = true;
        hide();
        closingFromModel_ = false;
        Q_EMIT unloaded();
    }
}

// --- what the user does ---

void FormWindow::closeEvent(QCloseEvent* event) {
    // A close while the form is unloaded is accepted without asking the model.
    if (closingFromModel_ || !form_.loaded()) return event->accept();
    bool unloaded = false;
    try {
        // The model can refuse to unload. The close is then ignored, and the window stays open.
        unloaded = form_.unload();
    } catch (const std::exception& e) {
        reportUserError(e.what());
    }
    if (unloaded)
        event->accept();
    else
        event->ignore();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    const auto stroke = keyStroke(*event);
    // Keys that have no model code, or that arrive while the form is unloaded, get Qt's normal
    // handling.
    if (!stroke || !form_.loaded()) return QWidget::keyPressEvent(event);
    try {
        forms::user::pressKey(form_, stroke->keyCode, stroke->shift, stroke->ascii);
    } catch (const std::exception& e) {
        reportUserError(e.what());
    }
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        // reactivated is emitted only after the window has lost activation, so the first
        // activation emits nothing.
        wasDeactivated_ = true;
    } else if (wasDeactivated_) {
        wasDeactivated_ = false;
        Q_EMIT reactivated();
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    ControlBinder* b = watched_.value(watched);
    if (!b) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) return handleKey(watched, *b, *static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        forms::Control& c = b->control();
        // Focus the model moved itself, or that comes back with the window, is not the user's doing.
        if (reason != Qt::OtherFocusReason && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason && form_.loaded() && form_.focused() != &c && c.canTakeFocus()) {
            try {
                form_.setFocus(c);
            } catch (const std::exception& e) {
                reportUserError(e.what());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

QLineEdit* editOf(QObject* watched) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) return edit;
    // A combo box that is not editable has no line edit, so it yields null.
    if (auto* combo = qobject_cast<QComboBox*>(watched)) return combo->lineEdit();
    return nullptr;
}

bool isTextControl(const forms::Control& c) {
    if (c.kind() == forms::Kind::TextBox) return true;
    return c.kind() == forms::Kind::Combo &&
           static_cast<const forms::ComboBox&>(c).style() == forms::ComboStyle::Editable;
}

}  // namespace

bool FormWindow::handleKey(QObject* watched, ControlBinder& binder, QKeyEvent& event) {
    const auto stroke = keyStroke(event);
    if (!stroke || !form_.loaded()) return false;
    // With Ctrl or Alt held, Tab is left to the widget.
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) && plain)
        return moveFocus(event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier));
    const int code = stroke->keyCode;
    // Return, Escape and key codes 112 to 135 always go down the model's key path.
    const bool special =
        code == forms::kKeyReturn || code == forms::kKeyEscape || (code >= 112 && code <= 135);
    bool typesAtEnd = false;
    if (isTextControl(binder.control()) && (stroke->ascii || code == forms::kKeyBack)) {
        // Typing at the end goes through the model, which appends or deletes; an edit elsewhere in the text
        // is left to the edit and reaches the model as the new text.
        QLineEdit* edit = editOf(watched);
        // For example, with text "abc", the cursor at 3 and nothing selected, the model types the
        // key. With the cursor at 1 the edit handles it.
        typesAtEnd = edit && !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size();
    }
    // Returning false lets the watched widget handle the key itself.
    if (!special && !typesAtEnd) return false;
    // Returning true after this keeps the key from the widget, and the binder's userAction writes
    // the result back.
    binder.pressKey(code, stroke->shift, stroke->ascii);
    return true;
}

bool FormWindow::moveFocus(bool backwards) {
    try {
        if (!backwards) {
            form_.focusNext();
            return true;
        }
        auto order = form_.tabOrder();
        std::reverse(order.begin(), order.end());
        auto start = std::find(order.begin(), order.end(), form_.focused());
        const std::size_t n = order.size();
        // Backwards means walking the reversed order from just after the focused control, wrapping
        // around. For example, with A,B,C and B focused, the walk over C,B,A starts at A. Without
        // a focused control it starts at the last control in tab order.
        const std::size_t from = start == order.end() ? 0 : std::size_t(start - order.begin()) + 1;
        for (std::size_t i = 0; i < n; ++i) {
            forms::Control* c = order[(from + i) % n];
            // Controls that cannot take focus, or that have tabStop off, are skipped. An empty
            // order does nothing.
            if (c->canTakeFocus() && c->tabStop()) {
                form_.setFocus(*c);
                break;
            }
        }
    } catch (const std::exception& e) {
        reportUserError(e.what());
    }
    // Tab is consumed even when the model threw.
    return true;
}

}  // namespace hq::ui
