#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace content {

// True when `dir` holds a content's defines.json.
bool IsContentFolder(const std::filesystem::path& dir);

// The game content folder a program uses: `override` when given (it must hold defines.json),
// else the first "content" folder with a defines.json found next to the running executable or
// up to four folders above it (a build folder inside the source tree), then in the working
// folder, then in `sourceDir` (the source tree the program was built from). None when there is
// no such folder. The client's local server and `arena-server` both look this way.
std::optional<std::filesystem::path> FindContentFolder(const std::string& override,
                                                       const std::filesystem::path& sourceDir);

}  // namespace content
