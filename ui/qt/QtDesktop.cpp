/*
 * Implements the Qt desktop: message boxes, the busy pointer, Tab, modal form windows run in
 * nested event loops, a registry of preview windows, the browser and the pick dialog. Modal
 * windows form a stack (modal_) whose top owns new dialogs and previews; showModal pushes onto it
 * and a scope guard pops it on every exit. Previews are held by QPointer under increasing ids, so
 * a window deleted by Qt leaves a null entry that dropClosed erases before lookups. zOrder_ keeps
 * ids in raise order for findWindow and topPreview. The busy flag pairs each wait cursor with
 * exactly one restore.
 */
#include "qt/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/Form.h"
#include "qt/FormWindow.h"
#include "qt/PickDialog.h"
#include "qt/PreviewWindow.h"

namespace hq::ui {

QtDesktop::QtDesktop() = default;

// The busy pointer is an override cursor on Qt's stack; popping it here keeps the application from
// being left with a wait cursor.
QtDesktop::~QtDesktop() {
    if (busy_) QApplication::restoreOverrideCursor();
}

QWidget* QtDesktop::dialogParent() const {
    // A Qt modal widget now shown (a message box, a pick dialog) comes first, then the top form
    // window of the stack, then whatever window is active, else nullptr.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (!modal_.empty()) return modal_.back().window;
    return QApplication::activeWindow();
}

void QtDesktop::messageBox(const std::string& text, desktop::MessageIcon icon, const std::string& title) {
    QMessageBox box(icon == desktop::MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    dialogParent());
    // A busy pointer left on by the code that shows the message must not hide the OK button's use.
    const bool wasBusy = busy_;
    // Pushes the arrow above the wait cursor on Qt's override stack and pops it afterwards, so the
    // wait cursor is back once the box closes.
    if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (wasBusy) QApplication::restoreOverrideCursor();
}

void QtDesktop::setFocus(forms::Control& control) {
    control.form().setFocus(control);
}

void QtDesktop::setMousePointer(desktop::MousePointer pointer) {
    const bool busy = pointer == desktop::MousePointer::Hourglass;
    // Only Hourglass counts as busy. Returning when nothing changes keeps at most one wait cursor
    // on Qt's stack, so repeated Hourglass calls need only one restore.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

forms::Form* QtDesktop::activeForm() const {
    // Newest first, skipping forms still on the stack that are no longer loaded.
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it)
        if (it->form->loaded()) return it->form;
    return nullptr;
}

FormWindow* QtDesktop::windowOf(const forms::Form& form) const {
    for (const auto& s : modal_)
        if (s.form == &form) return s.window;
    return nullptr;
}

void QtDesktop::sendTab() {
    if (forms::Form* form = activeForm()) {
        form->focusNext();
    } else if (QWidget* w = QApplication::focusWidget()) {
        w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    }
}

void QtDesktop::doEvents() {
    QCoreApplication::processEvents();
}

void QtDesktop::showModal(forms::Form& form) {
    if (!form.loaded()) form.load();
    // If loading leaves the form unloaded, no window is shown and the stack is untouched.
    if (!form.loaded()) return;
    FormWindow* owner = modal_.empty() ? nullptr : modal_.back().window;
    auto window = std::make_unique<FormWindow>(form, owner);
    // Makes the owner's child a top-level window of its own rather than a widget drawn inside the
    // owner.
    window->setWindowFlag(Qt::Window);
    // A dialog opens centred over the window it was opened from.
    if (owner) window->move(owner->frameGeometry().center() - window->rect().center());
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(window.get(), &FormWindow::unloaded, &loop, &QEventLoop::quit);
    // Activate runs again when the window is reactivated; an exception is shown to the user
    // instead of escaping into Qt's event dispatch.
    QObject::connect(window.get(), &FormWindow::reactivated, window.get(), [&form, w = window.get()] {
        if (!form.loaded()) return;
        try {
            form.activate();
        } catch (const std::exception& e) {
            w->reportUserError(e.what());
        }
    });
    // Pushed before show and Activate so activeForm and dialogParent already see this form; Pop
    // restores the stack on every exit, exceptions included.
    modal_.push_back({&form, window.get()});
    struct Pop {
        QtDesktop& d;
        FormWindow* w;
        ~Pop() {
            // Previews opened from the window outlive it, as the engine's windows do.
            for (auto& [id, p] : d.previews_) {
                if (!p || p->parentWidget() != w) continue;
                // A preview parented to this window would be deleted with it; setParent hides a
                // widget, so it is shown again.
                p->setParent(nullptr, Qt::Window);
                p->show();
            }
            d.modal_.pop_back();
        }
    } pop{*this, window.get()};
    window->show();
    form.activate();
    // A scripted loop replaces exec. Without one, exec runs only if the form is still loaded,
    // since an unload during Activate has already sent its quit and nothing would end the loop.
    if (modalLoop_)
        modalLoop_(form, *window);
    else if (form.loaded())
        loop.exec();
}

desktop::WindowId QtDesktop::openPreview(const std::string& caption,
                                         std::shared_ptr<const desktop::PreviewContent> content) {
    // A preview opened under a modal window becomes its child; Pop in showModal releases it when
    // that window closes.
    QWidget* owner = modal_.empty() ? nullptr : modal_.back().window;
    auto* window = new PreviewWindow(QString::fromStdString(caption), std::move(content), owner);
    // Ids start at 1 and only grow, so 0 can mean no window in findWindow.
    const desktop::WindowId id = nextId_++;
    previews_[id] = window;
    zOrder_.push_back(id);
    window->show();
    return id;
}

void QtDesktop::dropClosed() const {
    // QPointer becomes null once the window object is deleted; those entries are erased here,
    // which is why previews_ is mutable for the const lookups.
    for (auto it = previews_.begin(); it != previews_.end();)
        it = it->second ? std::next(it) : previews_.erase(it);
}

desktop::WindowId QtDesktop::findWindow(const std::string& caption) const {
    dropClosed();
    const QString wanted = QString::fromStdString(caption);
    // The newest window of that caption, as a search of the desktop's windows from the top finds it.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        auto found = previews_.find(*it);
        if (found != previews_.end() && found->second->windowTitle() == wanted) return *it;
    }
    // No open preview carries that caption.
    return 0;
}

bool QtDesktop::destroyWindow(desktop::WindowId window) {
    dropClosed();
    auto it = previews_.find(window);
    if (it == previews_.end()) return false;
    PreviewWindow* w = it->second;
    // Dropped from the registry and z-order first; deleteLater frees the window from the event
    // loop, not while a caller may still be inside its handlers.
    previews_.erase(it);
    std::erase(zOrder_, window);
    w->hide();
    w->deleteLater();
    return true;
}

bool QtDesktop::bringWindowToTop(desktop::WindowId window) {
    PreviewWindow* w = preview(window);
    if (!w) return false;
    // Moving the id to the end makes it the newest for findWindow and topPreview.
    std::erase(zOrder_, window);
    zOrder_.push_back(window);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

PreviewWindow* QtDesktop::preview(desktop::WindowId id) const {
    // Sweeping first makes a deleted window give nullptr rather than a stale pointer.
    dropClosed();
    auto it = previews_.find(id);
    return it == previews_.end() ? nullptr : it->second.data();
}

PreviewWindow* QtDesktop::topPreview() const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
        if (PreviewWindow* w = preview(*it)) return w;
    return nullptr;
}

std::size_t QtDesktop::openPreviews() const {
    dropClosed();
    return previews_.size();
}

void QtDesktop::openBrowser(const std::string& url) {
    const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
    // Only a well-formed http or https URL goes to the system; anything else, or a failed open,
    // gives the error box titled with the application's name.
    const bool web = target.isValid() && (target.scheme() == "http" || target.scheme() == "https");
    if (web && QDesktopServices::openUrl(target)) return;
    messageBox("The browser could not be opened on " + url, desktop::MessageIcon::Critical,
               QApplication::applicationDisplayName().toStdString());
}

std::vector<FormWindow*> QtDesktop::modalWindows() const {
    std::vector<FormWindow*> out;
    for (const auto& s : modal_) out.push_back(s.window);
    return out;
}

std::optional<std::size_t> QtDesktop::pick(const desktop::PickRequest& request) {
    PickDialog dialog(request, dialogParent());
    // Queued answers are used first in, first out: the real dialog is shown and events processed,
    // then the row holding the item is selected and OK pressed, so chosenRow comes from the dialog
    // as for a user. A null answer or an id no row holds cancels.
    if (!scriptedPicks_.empty()) {
        const auto answer = std::move(scriptedPicks_.front());
        scriptedPicks_.pop_front();
        dialog.show();
        QCoreApplication::processEvents();
        const auto row = answer ? desktop::pickRowOfItem(request, *answer) : std::nullopt;
        if (!row) {
            dialog.reject();
            return std::nullopt;
        }
        dialog.table()->selectRow(static_cast<int>(*row));
        QCoreApplication::processEvents();
        dialog.accept();
        return dialog.chosenRow();
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosenRow();
}

}  // namespace hq::ui
