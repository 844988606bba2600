#pragma once
// Reactions that other parts of the module attach to the report window's controls (the criteria cascades,
// the item fetch buttons, the OK action). A wiring is registered once per process, usually from a static
// registrar in the file that defines the reactions, and runs on every report window when it is created:
// handlers must be in place before the window's first load records its design state.
#include <functional>
#include <string>

namespace hq {

class frmInventrotyReports;

using WindowWiring = std::function<void(frmInventrotyReports&)>;

// Registers a wiring under a name; a second registration under the same name replaces the first.
void registerWindowWiring(const std::string& name, WindowWiring wiring);
void applyWindowWirings(frmInventrotyReports& window);

// Static registrar: `const WindowWiringRegistrar cascades("cascades", &wireCascades);`
struct WindowWiringRegistrar {
    WindowWiringRegistrar(const std::string& name, WindowWiring wiring) {
        registerWindowWiring(name, std::move(wiring));
    }
};

}  // namespace hq
