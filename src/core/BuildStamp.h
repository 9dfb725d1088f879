#pragma once

#include <string>

namespace core {

// The identity of the build of the module (executable or library) that holds this code: its
// linker's build id ("GNU" note), or empty when it has none. Caches of what code worked out from
// data (a checked scene, say) key their entries by it, so that a new build works it out again.
const std::string& BuildStamp();

}  // namespace core
