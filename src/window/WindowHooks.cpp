#include "window/WindowHooks.h"

#include <map>

namespace hq {
namespace {

// Ordered by name, so windows are wired the same way whatever the order of static initialisation.
std::map<std::string, WindowWiring>& wirings() {
    static std::map<std::string, WindowWiring> registry;
    return registry;
}

}  // namespace

void registerWindowWiring(const std::string& name, WindowWiring wiring) {
    wirings()[name] = std::move(wiring);
}

void applyWindowWirings(frmInventrotyReports& window) {
    for (auto& [name, wiring] : wirings())
        if (wiring) wiring(window);
}

}  // namespace hq
