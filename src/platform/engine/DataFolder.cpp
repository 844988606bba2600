/*
 * Picks the program's data folder by probing for a Reports subfolder above or beside the program,
 * and computes it once per process.
 */
#include "platform/engine/DataFolder.h"

#include <system_error>

namespace hq::engine {
namespace fs = std::filesystem;

fs::path dataFolderFor(const fs::path& programFolder) {
    const fs::path installed = (programFolder / ".." / "share" / "hqreports").lexically_normal();
    const fs::path beside = programFolder / "share" / "hqreports";
    std::error_code ec;
    for (const fs::path& candidate : {installed, beside})
        if (fs::is_directory(candidate / "Reports", ec)) return candidate;
    return installed;
}

fs::path defaultDataFolder() {
    static const fs::path folder = [] {
        std::error_code ec;
        // When /proc/self/exe cannot be read, the current directory stands in as the program
        // folder.
        const fs::path program = fs::read_symlink("/proc/self/exe", ec);
        return dataFolderFor(ec ? fs::current_path(ec) : program.parent_path());
    }();
    return folder;
}

}  // namespace hq::engine
