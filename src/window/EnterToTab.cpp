/*
 * Turns an Enter key press into an extra Tab sent through the desktop.
 */
#include "window/EnterToTab.h"

#include "platform/desktop/Desktop.h"
#include "platform/forms/Events.h"

namespace hq {

void EnterToTab(int& keyCode) {
    if (keyCode == forms::kKeyReturn) desktop::current().sendTab();
}

}  // namespace hq
