#pragma once
// The library's desktop on a Qt screen: message boxes, focus, the busy pointer, Tab, pending events, modal
// windows bound from the form model, the registry of preview windows, the browser and the pick dialog.
//
// A window shown modally blocks the others, so preview windows opened while one is up are made its
// children (they stay usable and above it); when it closes they are handed over to the desktop and stay
// open on their own.
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"

class QWidget;

namespace hq::ui {

class FormWindow;
class PreviewWindow;

class QtDesktop : public desktop::Desktop {
  public:
    // Runs in place of the user's event loop while a window is shown modally, after Load and Activate
    // (`hqreports show --script` drives the real window from a script there); showModal returns when it
    // does. Without one the window runs until the model unloads it.
    using ModalLoop = std::function<void(forms::Form&, FormWindow&)>;

    QtDesktop();
    ~QtDesktop() override;

    void messageBox(const std::string& text, desktop::MessageIcon icon, const std::string& title) override;
    void setFocus(forms::Control& control) override;
    void setMousePointer(desktop::MousePointer pointer) override;
    void sendTab() override;
    void doEvents() override;
    void showModal(forms::Form& form) override;

    desktop::WindowId openPreview(const std::string& caption,
                                  std::shared_ptr<const desktop::PreviewContent> content) override;
    desktop::WindowId findWindow(const std::string& caption) const override;
    bool destroyWindow(desktop::WindowId window) override;
    bool bringWindowToTop(desktop::WindowId window) override;

    void openBrowser(const std::string& url) override;
    std::optional<std::size_t> pick(const desktop::PickRequest& request) override;

    void setModalLoop(ModalLoop loop) { modalLoop_ = std::move(loop); }
    // Answers the next pick dialog from a script: it opens, the row whose item id is given is chosen and
    // OK pressed (cancelled for nothing, or an id no row holds).
    void queuePick(std::optional<std::string> itemId) { scriptedPicks_.push_back(std::move(itemId)); }
    // The windows shown modally now, the first opened first.
    std::vector<FormWindow*> modalWindows() const;
    // The bound window of a form shown modally now, or nullptr.
    FormWindow* windowOf(const forms::Form& form) const;
    forms::Form* activeForm() const;
    PreviewWindow* preview(desktop::WindowId id) const;
    // The preview brought to the top last (or opened last), or nullptr.
    PreviewWindow* topPreview() const;
    std::size_t openPreviews() const;

  private:
    QWidget* dialogParent() const;
    void dropClosed() const;

    struct Shown {
        forms::Form* form;
        FormWindow* window;
    };
    std::vector<Shown> modal_;
    mutable std::map<desktop::WindowId, QPointer<PreviewWindow>> previews_;
    std::vector<desktop::WindowId> zOrder_;  // oldest first, the top last
    desktop::WindowId nextId_ = 1;
    bool busy_ = false;
    ModalLoop modalLoop_;
    std::deque<std::optional<std::string>> scriptedPicks_;
};

}  // namespace hq::ui
