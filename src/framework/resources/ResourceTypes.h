#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Ostrel {

// Where a resource is read from, and what kind it is: the same members and numbers.
enum class ResourceSource : int32_t {
    Resource = 0,
    Assets = 1,
    Sounds = 2,
    SceneObjects = 3,
    Gui = 4,
    Icons = 5,
    Meshes = 6,
    Movies = 7,
    Music = 8,
    Textures = 9,
    Text = 10,
    Translations = 11,
};

enum class ResourceType : int32_t {
    Resource = 0,
    Assets = 1,
    Sounds = 2,
    SceneObjects = 3,
    Gui = 4,
    Icons = 5,
    Meshes = 6,
    Movies = 7,
    Music = 8,
    Textures = 9,
    Text = 10,
    Translations = 11,
};

// The member name ("Textures"); the number for a value outside the enumeration.
std::string ResourceName(int32_t value);
inline std::string ResourceName(ResourceType t) {
    return ResourceName(static_cast<int32_t>(t));
}
inline std::string ResourceName(ResourceSource s) {
    return ResourceName(static_cast<int32_t>(s));
}
// The folder each member names.
std::string ResourceFolder(int32_t value);
std::map<ResourceSource, std::string> DefaultSourceFolders();
std::map<ResourceType, std::string> DefaultTypeFolders();

}  // namespace Ostrel
