#pragma once

#include <string>

#include "core/Value.h"

namespace server {

// The "image_versions" section of the start-up download: one row {"category", "name",
// "version"} for every picture under picturesDir that the picture page serves (plain segments,
// regular files, not the files at the top of the folder), sorted by category then name. Each
// is at version 1 unless picturesDir/versions.json ({"<category>/<name>": version, ...}) gives
// another (a positive integer). Null when the folder does not exist; a versions.json that is
// not such an object is logged and ignored.
core::Value ImageVersionsSection(const std::string& picturesDir);

}  // namespace server
