/*
 * Keeps one shared Desktop in a static slot; current() falls back to a static RecordingDesktop
 * while the slot is empty, and ScopedDesktop installs one until it is destroyed.
 */
#include "platform/desktop/Desktop.h"

#include "platform/desktop/RecordingDesktop.h"

namespace hq::desktop {

namespace {

std::shared_ptr<Desktop>& slot() {
    static std::shared_ptr<Desktop> desktop;
    return desktop;
}

Desktop& silent() {
    static RecordingDesktop nowhere;
    return nowhere;
}

}  // namespace

Desktop& current() {
    return slot() ? *slot() : silent();
}

void setCurrent(std::shared_ptr<Desktop> desktop) {
    slot() = std::move(desktop);
}

// The slot is copied before it is replaced, so nested scopes restore their predecessors in reverse
// order.
ScopedDesktop::ScopedDesktop(std::shared_ptr<Desktop> desktop) : previous_(slot()) {
    slot() = std::move(desktop);
}

ScopedDesktop::~ScopedDesktop() {
    slot() = std::move(previous_);
}

}  // namespace hq::desktop
