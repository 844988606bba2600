#pragma once
// What the library asks of the screen. The host program installs one Desktop for the process (setCurrent);
// the library reaches it through current(). Until a host installs one, current() is a RecordingDesktop that
// writes nowhere.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/PageModel.h"

namespace hq::forms {
class Control;
class Form;
}  // namespace hq::forms

namespace hq::desktop {

enum class MessageIcon { Information, Critical };
enum class MousePointer { Default, Hourglass };

// The pick (lookup) dialog: the rows of a query with their field names, the captions and widths of the
// columns (width 0 hides a column), the column searched first, and the dialog's caption.
struct PickRequest {
    std::vector<std::string> fieldNames;
    std::vector<std::string> captions;
    std::vector<int> widths;
    int defaultField = 0;
    std::string caption;
    std::vector<std::vector<std::string>> rows;  // one text per field, in fieldNames order
};

// What a preview window shows: the rendered report, page by page, laid out when asked for.
class PreviewContent {
  public:
    virtual ~PreviewContent() = default;
    virtual std::size_t pageCount() const = 0;
    // Page `page`, counted from 0. Throws std::out_of_range past the last page.
    virtual engine::LaidOutPage page(std::size_t page) const = 0;
    // Pages first..last (counted from 0) in one pass; the visitor returns false to stop.
    virtual void forEachPage(std::size_t first, std::size_t last,
                             const std::function<bool(const engine::LaidOutPage&)>& visit) const {
        for (std::size_t p = first; p <= last && p < pageCount(); ++p)
            if (!visit(page(p))) return;
    }
    // Writes the report to the file by its extension (.pdf, .xlsx, .csv, .html). Throws with a message for
    // the user; a failed or cancelled export leaves any earlier file as it was.
    virtual void exportTo(const std::string& path, const engine::ExportProgress& progress) const = 0;
    // Lays the pages out again on other paper.
    virtual void setPageSetup(const engine::PageSetup& setup) const { (void)setup; }
    virtual engine::PageSetup pageSetup() const { return {}; }
};

using WindowId = std::uint64_t;  // 0 is "no window"

class Desktop {
  public:
    virtual ~Desktop() = default;

    // A modal message box with one OK button.
    virtual void messageBox(const std::string& text, MessageIcon icon, const std::string& title) = 0;
    // Puts the input focus in a control (the control's window raises LostFocus / GotFocus).
    virtual void setFocus(forms::Control& control) = 0;
    virtual void setMousePointer(MousePointer pointer) = 0;
    // Sends a Tab key press to the active window: the focus moves on in tab order.
    virtual void sendTab() = 0;
    // Lets pending user-interface events run once.
    virtual void doEvents() = 0;
    // Loads (if needed) and shows the window modally; returns when it is unloaded.
    virtual void showModal(forms::Form& form) = 0;

    // Preview windows of the report engine, found by their exact caption.
    virtual WindowId openPreview(const std::string& caption,
                                 std::shared_ptr<const PreviewContent> content) = 0;
    virtual WindowId findWindow(const std::string& caption) const = 0;
    virtual bool destroyWindow(WindowId window) = 0;
    virtual bool bringWindowToTop(WindowId window) = 0;

    // Opens a browser window on the URL.
    virtual void openBrowser(const std::string& url) = 0;

    // Shows the pick dialog modally; the chosen row's index, or nothing when the user cancelled.
    virtual std::optional<std::size_t> pick(const PickRequest& request) = 0;
};

// The process's desktop. setCurrent(nullptr) goes back to the silent recording desktop.
Desktop& current();
void setCurrent(std::shared_ptr<Desktop> desktop);

// Installs a desktop for the life of the scope (tests, the script driver), restoring the previous one.
class ScopedDesktop {
  public:
    explicit ScopedDesktop(std::shared_ptr<Desktop> desktop);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

  private:
    std::shared_ptr<Desktop> previous_;
};

}  // namespace hq::desktop
