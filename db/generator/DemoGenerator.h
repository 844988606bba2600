#pragma once
// Writes the demo suite database: one realistic company with departments, shops, godowns, items, parties,
// currencies, user groups, the report catalogue with rights, and two years of stock movements (or as many
// years as asked).
#include <string>

namespace hq::demo {

// scale 1 is a small database for tests and the demo; each unit of scale adds about 30,000 movements over
// two years. years: the length of the movement history, which always ends on the package date
// (2024-03-31); each year adds about 15,000 movements per unit of scale to the same items and places. The
// same scale and years always give the same content. An existing file is refused unless overwrite is set.
constexpr int kMaxDemoYears = 50;
void writeDemoDatabase(const std::string& path, int scale = 1, bool overwrite = false, int years = 2);

}  // namespace hq::demo
