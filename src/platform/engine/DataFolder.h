#pragma once
// Where the program's own files are (the Reports folder with the report files, db/procedures with the
// procedure sources, db/schema.sql): found from the running program's place, so the same build works
// installed and in its build tree.
//
//   <program folder>/../share/hqreports   installed (bin/hqreports, share/hqreports), and the build
//                                         tree's test and benchmark programs one folder below it
//   <program folder>/share/hqreports      the build tree's own programs (the build links it to the checkout)
//
// The first of these that holds a Reports folder is the data folder; when none does, the installed place
// (so a message about a missing report file names where it was looked for). A setting overrides it.
#include <filesystem>

namespace hq::engine {

std::filesystem::path defaultDataFolder();

// The data folder for a program in `programFolder`, by the rule above.
std::filesystem::path dataFolderFor(const std::filesystem::path& programFolder);

}  // namespace hq::engine
