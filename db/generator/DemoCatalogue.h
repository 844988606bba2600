#pragma once

#include <span>

namespace hq::demo {

// One report of the demo's catalogue: its constant and the name the tree shows.
struct DemoReport {
    const char* constant;
    const char* name;
};

// Every report constant the window acts on, in the order the demo writes them.
std::span<const DemoReport> demoReports();

}  // namespace hq::demo
