#pragma once
// Writes the demo suite database: one realistic company with departments, shops, godowns, items, parties,
// currencies, user groups, the report catalogue with rights, and two years of stock movements.
#include <string>

namespace hq::demo {

// scale 1 is a small database for tests and the demo; each unit of scale adds about 30,000 movements.
// The same scale always gives the same content. An existing file is refused unless overwrite is set.
void writeDemoDatabase(const std::string& path, int scale = 1, bool overwrite = false);

}  // namespace hq::demo
