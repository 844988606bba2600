// The recording desktop: events in order, scripted pick answers, preview registry, modal windows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/desktop/RecordingDesktop.h"
#include "platform/forms/Controls.h"

namespace hq::desktop {
namespace {

using nlohmann::json;

// events is declared before desktop, so it exists when the desktop's callback is built. The
// callback captures this, so events belongs to the Recorded object it was built in.
struct Recorded {
    std::vector<json> events;
    std::shared_ptr<RecordingDesktop> desktop =
        std::make_shared<RecordingDesktop>([this](const json& e) { events.push_back(e); });
};

// A pick answer is matched against the ItemId column: "42" names the second row, index 1.
PickRequest items() {
    PickRequest r;
    r.fieldNames = {"ItemId", "ItemCode", "ItemDescription"};
    r.rows = {{"11", "A-1", "Hammer"}, {"42", "B-7", "Saw"}};
    return r;
}

TEST(RecordingDesktop, WritesMessagesFocusAndBrowserEventsInOrder) {
    Recorded r;
    forms::Form form("frmInventrotyReports");
    auto& shop = form.add<forms::ComboBox>("cboinvshop");
    auto& box = form.add<forms::CheckBox>("chkLocWise", nullptr, 0);
    // The form is loaded so that focus can be given to shop.
    form.load();
    r.desktop->messageBox("Select Shop ", MessageIcon::Information, "Suite");
    r.desktop->setFocus(shop);
    r.desktop->messageBox("Invalid file name.", MessageIcon::Critical, "Suite");
    // The URL is recorded exactly as given, including its percent escape.
    r.desktop->openBrowser("http://srv/Reports?user=a%20b");
    EXPECT_EQ(form.focused(), &shop);
    EXPECT_EQ(
        r.events,
        (std::vector<json>{
            {{"event", "message"}, {"text", "Select Shop "}, {"icon", "information"}, {"title", "Suite"}},
            {{"event", "focus"}, {"control", "cboinvshop"}},
            {{"event", "message"}, {"text", "Invalid file name."}, {"icon", "critical"}, {"title", "Suite"}},
            {{"event", "browser"}, {"url", "http://srv/Reports?user=a%20b"}}}));
    box.setVisible(false);
    EXPECT_THROW(r.desktop->setFocus(box), forms::FormError);  // focus cannot go to a hidden control
    // A refused focus writes no event, so the count stays at 4.
    EXPECT_EQ(r.events.size(), 4u);
}

TEST(RecordingDesktop, AnswersPicksFromTheQueue) {
    Recorded r;
    // Answers are consumed first in, first out: "42" gives row 1, the empty answer is a cancel,
    // and "99" matches no ItemId. After that the queue is empty.
    r.desktop->queuePick("42");
    r.desktop->queuePick(std::nullopt);
    r.desktop->queuePick("99");
    EXPECT_EQ(r.desktop->pick(items()), std::optional<std::size_t>(1));
    EXPECT_EQ(r.desktop->pick(items()), std::nullopt);  // pick cancel
    EXPECT_EQ(r.desktop->pick(items()), std::nullopt);  // no row with that item id
    EXPECT_EQ(r.desktop->pick(items()), std::nullopt);  // nothing queued
    EXPECT_EQ(r.desktop->queuedPicks(), 0u);
}

TEST(RecordingDesktop, FindsRaisesAndDestroysPreviewsByCaption) {
    Recorded r;
    WindowId a = r.desktop->openPreview("Stock - Printed on 13/12/2026", nullptr);
    WindowId b = r.desktop->openPreview("Other", nullptr);
    EXPECT_EQ(r.desktop->findWindow("Stock - Printed on 13/12/2026"), a);
    EXPECT_EQ(r.desktop->findWindow("stock - printed on 13/12/2026"), 0u);  // exact caption only
    // Raising a window moves it to the back of previews(), so the last entry is the topmost.
    EXPECT_TRUE(r.desktop->bringWindowToTop(a));
    EXPECT_EQ(r.desktop->previews().back().id, a);
    EXPECT_TRUE(r.desktop->destroyWindow(a));
    // Destroying the same window a second time finds nothing and returns false.
    EXPECT_FALSE(r.desktop->destroyWindow(a));
    EXPECT_EQ(r.desktop->findWindow("Stock - Printed on 13/12/2026"), 0u);
    EXPECT_EQ(r.desktop->previews().size(), 1u);
    EXPECT_EQ(r.desktop->previews().front().id, b);
}

// A report run again under the same caption replaces its preview; a session with a limit keeps the newest.
TEST(RecordingDesktop, PreviewsDoNotPileUp) {
    Recorded r;
    r.desktop->openPreview("Stock", nullptr);
    // Opening a second preview under a caption already in use replaces the first, so the count
    // stays at 1 and the caption finds the new id.
    const WindowId again = r.desktop->openPreview("Stock", nullptr);
    ASSERT_EQ(r.desktop->previews().size(), 1u);
    EXPECT_EQ(r.desktop->findWindow("Stock"), again);
    // With a limit of 2, opening A and then B drops the oldest, "Stock", and leaves B as the
    // newest, at the back.
    r.desktop->setPreviewLimit(2);
    r.desktop->openPreview("A", nullptr);
    const WindowId b = r.desktop->openPreview("B", nullptr);
    ASSERT_EQ(r.desktop->previews().size(), 2u);
    EXPECT_EQ(r.desktop->findWindow("Stock"), 0u);
    EXPECT_EQ(r.desktop->previews().back().id, b);
}

TEST(RecordingDesktop, ShowModalLoadsActivatesAndRunsTheLoopWhereTabsGo) {
    Recorded r;
    forms::Form form("frmInventrotyReports");
    auto& tree = form.add<forms::TreeView>("tvwReport");
    auto& ok = form.add<forms::CommandButton>("cmdOk");
    std::vector<std::string> log;
    form.on.load = [&] { log.push_back("load"); };
    form.on.activate = [&] { log.push_back("activate"); };
    // showModal runs this loop after load and activate. Focusing the tree through the form records
    // nothing, while sendTab moves focus on to cmdOk and records the only event.
    r.desktop->setModalLoop([&](forms::Form& shown) {
        log.push_back("loop");
        shown.setFocus(tree);
        r.desktop->sendTab();
        EXPECT_EQ(r.desktop->activeForm(), &shown);
        shown.unload();
    });
    // ScopedDesktop makes r.desktop what current() returns until the end of this scope.
    ScopedDesktop scoped(r.desktop);
    current().showModal(form);
    EXPECT_EQ(log, (std::vector<std::string>{"load", "activate", "loop"}));
    // Unloading the window inside the loop clears its focus, and once showModal returns there is
    // no active form.
    EXPECT_EQ(form.focused(), nullptr);  // unloaded
    EXPECT_EQ(r.events, (std::vector<json>{{{"event", "focus"}, {"control", "cmdOk"}}}));
    EXPECT_EQ(r.desktop->activeForm(), nullptr);
    (void)ok;
}

TEST(RecordingDesktop, CurrentFallsBackToASilentDesktop) {
    Recorded r;
    {
        ScopedDesktop scoped(r.desktop);
        current().openBrowser("http://a");
    }
    current().openBrowser("http://b");  // goes nowhere
    EXPECT_EQ(r.events.size(), 1u);
}

}  // namespace
}  // namespace hq::desktop
