#pragma once
// The desktop of tests and of `hqreports script`: every call that a user would see becomes one JSON event
// handed to the sink, in the order it happens:
//   {"event":"message","text":..,"icon":"information"|"critical","title":..}
//   {"event":"focus","control":..}        (setFocus, and where a Tab key moved the focus)
//   {"event":"browser","url":..}
// Pick dialogs are answered from a queue of scripted answers (an item id, or cancel); with no answer queued
// the dialog is cancelled. Preview windows are kept in a registry by caption. showModal loads and activates
// the window and then runs the modal loop (by default none: it returns at once, the window staying loaded).
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"

namespace hq::desktop {

class RecordingDesktop : public Desktop {
  public:
    using Sink = std::function<void(const nlohmann::json&)>;
    using ModalLoop = std::function<void(forms::Form&)>;

    explicit RecordingDesktop(Sink sink = {});

    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
    void setFocus(forms::Control& control) override;
    void setMousePointer(MousePointer pointer) override { pointer_ = pointer; }
    void sendTab() override;
    void doEvents() override;
    void showModal(forms::Form& form) override;

    WindowId openPreview(const std::string& caption, std::shared_ptr<const PreviewContent> content) override;
    WindowId findWindow(const std::string& caption) const override;
    bool destroyWindow(WindowId window) override;
    bool bringWindowToTop(WindowId window) override;

    void openBrowser(const std::string& url) override;
    std::optional<std::size_t> pick(const PickRequest& request) override;

    // --- scripting and inspection ---
    // Queues the answer to the next pick dialog: the row whose "ItemId" field (any letter case; the first
    // field when there is none) equals itemId, or cancel (nullopt). An item id that no row holds cancels.
    void queuePick(std::optional<std::string> itemId);
    std::size_t queuedPicks() const { return picks_.size(); }
    // Runs while a window is shown modally (the script driver reads commands there); called after Load and
    // Activate, and showModal returns when it does.
    void setModalLoop(ModalLoop loop) { modalLoop_ = std::move(loop); }
    // At most this many previews stay open; opening one more closes the one at the bottom. A headless
    // session has nobody to close them, and only the newest can be exported.
    void setPreviewLimit(std::size_t most) { previewLimit_ = most; }
    // Called by doEvents (the pending events of a headless session).
    void setPendingEvents(std::function<void()> run) { pending_ = std::move(run); }

    MousePointer mousePointer() const { return pointer_; }
    // The window that Tab keys go to: the innermost window shown modally and still loaded.
    forms::Form* activeForm() const;

    struct Preview {
        WindowId id;
        std::string caption;
        std::shared_ptr<const PreviewContent> content;
    };
    // Open previews, oldest first; the last brought to the top is last.
    const std::vector<Preview>& previews() const { return previews_; }
    const Preview* preview(WindowId id) const;

  private:
    void emit(const nlohmann::json& event);

    Sink sink_;
    MousePointer pointer_ = MousePointer::Default;
    std::deque<std::optional<std::string>> picks_;
    ModalLoop modalLoop_;
    std::function<void()> pending_;
    std::vector<forms::Form*> modal_;
    std::vector<Preview> previews_;
    WindowId nextId_ = 1;
    std::size_t previewLimit_ = 0;  // 0: no limit
};

// The row of a pick request whose "ItemId" field (any letter case; the first field when there is none)
// equals itemId; nothing when no row holds it.
std::optional<std::size_t> pickRowOfItem(const PickRequest& request, const std::string& itemId);

}  // namespace hq::desktop
