/*
 * Binds the form model's text boxes and labels to Qt widgets. A text box passes each user edit to
 * the model as a user action and takes the model's text back only when it differs. A label shows
 * its caption as rich text with the access key underlined; an Alt+key shortcut on the window moves
 * focus to the next control in tab order that can take it.
 */
#include "qt/TextBinders.h"

#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {

// --- text box ---

TextBinder::TextBinder(forms::TextBox& box, FormWindow& window) : ControlBinder(box, window) {
    auto* edit = new QLineEdit;
    setWidget(edit);
    // textEdited fires for user edits but not for setText, so applyValue never loops back into the
    // model.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        userAction([&] { forms::user::type(control_, text.toStdString()); });
    });
}

QLineEdit* TextBinder::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

void TextBinder::applyValue() {
    const QString text = QString::fromStdString(static_cast<forms::TextBox&>(control_).text());
    // Skipping equal text keeps setText from moving the cursor under the user's typing.
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

// --- label ---

AccessKeyText parseAccessKey(const QString& caption) {
    AccessKeyText out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption.at(i);
        // "&&" gives one literal "&"; the first other marked character becomes the key,
        // upper-cased and underlined; a trailing "&" stays. "Sa&ve && close" gives plain "Save &
        // close" and key V.
        if (c == '&' && i + 1 < caption.size()) {
            c = caption.at(++i);
            if (c != '&' && out.key.isNull()) {
                out.key = c.toUpper();
                out.html += "<u>" + QString(c).toHtmlEscaped() + "</u>";
                out.plain += c;
                continue;
            }
        }
        out.html += QString(c).toHtmlEscaped();
        out.plain += c;
    }
    return out;
}

LabelBinder::LabelBinder(forms::Label& label, FormWindow& window) : ControlBinder(label, window) {
    auto* w = new QLabel;
    w->setTextFormat(Qt::RichText);
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(w);
}

QLabel* LabelBinder::label() const {
    return static_cast<QLabel*>(widget());
}

void LabelBinder::applyCaption() {
    const AccessKeyText text = parseAccessKey(QString::fromStdString(control_.caption()));
    label()->setText(text.html);
    label()->setAccessibleName(text.plain);
    // The shortcut is remade only when the key changes; a caption without a key removes it.
    if (text.key == key_) return;
    key_ = text.key;
    delete shortcut_;
    shortcut_ = nullptr;
    if (key_.isNull()) return;
    shortcut_ = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key_), &window_);
    shortcut_->setContext(Qt::WindowShortcut);
    connect(shortcut_, &QShortcut::activated, this, [this] { activateKey(); });
}

forms::Control* LabelBinder::buddyControl() const {
    const auto order = control_.form().tabOrder();
    // The buddy is the first control after the label in tab order that can take focus; none when
    // the label is not in the order or nothing follows it.
    auto it = std::find(order.begin(), order.end(), &control_);
    if (it == order.end()) return nullptr;
    for (auto next = std::next(it); next != order.end(); ++next)
        if ((*next)->canTakeFocus()) return *next;
    return nullptr;
}

void LabelBinder::activateKey() {
    // A hidden or disabled label ignores its key.
    if (!control_.isShown() || !control_.isEffectivelyEnabled()) return;
    if (forms::Control* target = buddyControl()) {
        try {
            control_.form().setFocus(*target);
        } catch (const std::exception& e) {
            window_.reportUserError(e.what());
        }
    }
}

}  // namespace hq::ui
