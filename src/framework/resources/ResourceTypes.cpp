/*
 * Both resource enumerations share one constant table of names and folders, which the lookups read
 * by number behind a range check and the Default functions expand into the maps ResourceManager
 * starts with.
 */
#include "framework/resources/ResourceTypes.h"

#include <array>

namespace Ostrel {

namespace {
struct Member {
    const char* name;
    const char* folder;
};
// The position in the array is the enumerator's number, so entry 9 must stay Textures; an entry
// put in the middle would shift the names and folders after it. Being constexpr, the table is
// ready before ResourceManager's static maps are filled from it at start-up.
constexpr std::array<Member, 12> kMembers{{{"Resource", "assets"},
                                           {"Assets", "assets"},
                                           {"Sounds", "sound"},
                                           {"SceneObjects", "assets"},
                                           {"Gui", "gui"},
                                           {"Icons", "icons"},
                                           {"Meshes", "assets"},
                                           {"Movies", "movies"},
                                           {"Music", "music"},
                                           {"Textures", "textures"},
                                           {"Text", "assets"},
                                           {"Translations", "languages"}}};
}  // namespace

std::string ResourceName(int32_t value) {
    return value >= 0 && value < static_cast<int32_t>(kMembers.size())
               ? kMembers[static_cast<size_t>(value)].name
               : std::to_string(value);
}

// An out-of-range value gives an empty folder, where ResourceName gives the number as text: 12
// yields nothing here and "12" there.
std::string ResourceFolder(int32_t value) {
    return value >= 0 && value < static_cast<int32_t>(kMembers.size())
               ? kMembers[static_cast<size_t>(value)].folder
               : std::string();
}

std::map<ResourceSource, std::string> DefaultSourceFolders() {
    std::map<ResourceSource, std::string> folders;
    for (int32_t i = 0; i < static_cast<int32_t>(kMembers.size()); ++i) {
        folders[static_cast<ResourceSource>(i)] = kMembers[static_cast<size_t>(i)].folder;
    }
    return folders;
}

std::map<ResourceType, std::string> DefaultTypeFolders() {
    std::map<ResourceType, std::string> folders;
    for (int32_t i = 0; i < static_cast<int32_t>(kMembers.size()); ++i) {
        folders[static_cast<ResourceType>(i)] = kMembers[static_cast<size_t>(i)].folder;
    }
    return folders;
}

}  // namespace Ostrel
