#pragma once
// `hqreports show`: the report window on the desktop (Qt), or, on a machine without a display, a clear
// message that says how to run reports headless.
#include <string>
#include <vector>

namespace hq::app {

int showCommand(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace hq::app
