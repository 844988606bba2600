/*
 * Runs the desktop without a screen: each user-visible call becomes a JSON event for the optional
 * sink, modal windows sit on a stack of form pointers, and previews sit in a vector ordered bottom
 * to top. Pick dialogs take scripted answers first in, first out. showModal pushes a form before
 * loading it and pops it on every exit, so activeForm and sendTab see only windows inside a
 * running showModal.
 */
#include "platform/desktop/RecordingDesktop.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Form.h"

namespace hq::desktop {

namespace {

// Each char goes through unsigned char because std::tolower is undefined for negative values other
// than EOF.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

RecordingDesktop::RecordingDesktop(Sink sink) : sink_(std::move(sink)) {}

void RecordingDesktop::emit(const nlohmann::json& event) {
    if (sink_) sink_(event);
}

void RecordingDesktop::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
    emit({{"event", "message"},
          {"text", text},
          {"icon", icon == MessageIcon::Critical ? "critical" : "information"},
          {"title", title}});
}

void RecordingDesktop::setFocus(forms::Control& control) {
    control.form().setFocus(control);
    emit({{"event", "focus"}, {"control", control.fullName()}});
}

// Writes a focus event only when focusNext lands on another control; with no active form the key
// press does nothing.
void RecordingDesktop::sendTab() {
    forms::Form* form = activeForm();
    if (!form) return;
    forms::Control* before = form->focused();
    forms::Control* now = form->focusNext();
    if (now && now != before) emit({{"event", "focus"}, {"control", now->fullName()}});
}

void RecordingDesktop::doEvents() {
    if (pending_) pending_();
}

// Innermost first, skipping forms that were unloaded while still on the stack.
forms::Form* RecordingDesktop::activeForm() const {
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it)
        if ((*it)->loaded()) return *it;
    return nullptr;
}

// The Pop guard pops the stack on the early return after a failed load, on a normal return, and
// when Load, Activate or the loop throws.
void RecordingDesktop::showModal(forms::Form& form) {
    struct Pop {
        std::vector<forms::Form*>& stack;
        ~Pop() { stack.pop_back(); }
    };
    modal_.push_back(&form);
    Pop pop{modal_};
    form.load();
    if (!form.loaded()) return;
    form.activate();
    if (modalLoop_ && form.loaded()) modalLoop_(form);
}

WindowId RecordingDesktop::openPreview(const std::string& caption,
                                       std::shared_ptr<const PreviewContent> content) {
    // One window a caption: a report run again within the same second replaces its earlier preview instead
    // of piling up behind it (a long script would otherwise keep every report it ever ran).
    std::erase_if(previews_, [&](const Preview& p) { return p.caption == caption; });
    // Counted after the same-caption removal. With a limit of 3 and 5 previews open, the 3 oldest
    // go, 2 remain, and the new one makes 3.
    if (previewLimit_ > 0 && previews_.size() >= previewLimit_)
        previews_.erase(previews_.begin(), previews_.end() - static_cast<std::ptrdiff_t>(previewLimit_ - 1));
    WindowId id = nextId_++;
    previews_.push_back(Preview{id, caption, std::move(content)});
    return id;
}

WindowId RecordingDesktop::findWindow(const std::string& caption) const {
    // The window on top wins when several share the caption, as a window search finds it first.
    for (auto it = previews_.rbegin(); it != previews_.rend(); ++it)
        if (it->caption == caption) return it->id;
    return 0;
}

bool RecordingDesktop::destroyWindow(WindowId window) {
    auto it =
        std::find_if(previews_.begin(), previews_.end(), [&](const Preview& p) { return p.id == window; });
    if (it == previews_.end()) return false;
    previews_.erase(it);
    return true;
}

bool RecordingDesktop::bringWindowToTop(WindowId window) {
    auto it =
        std::find_if(previews_.begin(), previews_.end(), [&](const Preview& p) { return p.id == window; });
    if (it == previews_.end()) return false;
    // Keeps the others in order: [A, B, C] with A brought up becomes [B, C, A].
    std::rotate(it, it + 1, previews_.end());
    return true;
}

// The pointer refers into the vector, so opening, destroying or raising a preview can invalidate
// it.
const RecordingDesktop::Preview* RecordingDesktop::preview(WindowId id) const {
    for (const auto& p : previews_)
        if (p.id == id) return &p;
    return nullptr;
}

void RecordingDesktop::openBrowser(const std::string& url) {
    emit({{"event", "browser"}, {"url", url}});
}

void RecordingDesktop::queuePick(std::optional<std::string> itemId) {
    picks_.push_back(std::move(itemId));
}

// An empty queue, a queued cancel, or an item id that no row holds all return nothing, as a
// cancelled dialog does.
std::optional<std::size_t> RecordingDesktop::pick(const PickRequest& request) {
    if (picks_.empty()) return std::nullopt;
    auto answer = std::move(picks_.front());
    picks_.pop_front();
    if (!answer) return std::nullopt;
    return pickRowOfItem(request, *answer);
}

// Finds the column ignoring case but compares the item id exactly; the first matching row wins,
// and a row too short for the column is skipped.
std::optional<std::size_t> pickRowOfItem(const PickRequest& request, const std::string& itemId) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < request.fieldNames.size(); ++i)
        if (equalsNoCase(request.fieldNames[i], "ItemId")) {
            column = i;
            break;
        }
    for (std::size_t r = 0; r < request.rows.size(); ++r)
        if (column < request.rows[r].size() && request.rows[r][column] == itemId) return r;
    return std::nullopt;
}

}  // namespace hq::desktop
