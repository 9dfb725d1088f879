/*
 * Keeps the loader and saver tables that file plug-ins fill, and empties them with the resource
 * path on a statics reset.
 */
#include "serializer/FrameworkManagers.h"

#include "core/Statics.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {

std::map<std::string, FilePlugins::Loader> FilePlugins::Loaders;
std::map<std::string, FilePlugins::Saver> FilePlugins::Savers;
std::string ResourcePaths::BasePath;

namespace {
const bool kRegistered = [] {
    core::Statics::Register("Ostrel::FrameworkManagers", [] {
        FilePlugins::Loaders.clear();
        FilePlugins::Savers.clear();
        ResourcePaths::BasePath.clear();
    });
    return true;
}();
}  // namespace

bool FilePlugins::PluginHandler(const PluginPtr& plugin) {
    (void)kRegistered;
    if (!plugin) {
        return true;
    }
    auto* files = dynamic_cast<IFilesPlugin*>(plugin.get());
    if (!files) {
        throw InvalidCastError("Unable to cast the plug-in " + plugin->ToString() +
                               " to IFilesPlugin.");
    }
    const std::string type = files->FileType();
    // Both tables are checked before either changes, so a refused plug-in leaves them as they
    // were.
    if (Loaders.contains(type) || Savers.contains(type)) {
        throw DuplicateKeyError("An item with the same key has already been added. Key: " + type);
    }
    // files is a raw pointer into the plug-in, so each closure also captures the shared pointer to
    // keep that object alive. The plug-in lives at least until its entries are removed from both
    // tables.
    Loaders.emplace(type, [plugin, files](const std::string& path) { return files->Load(path); });
    Savers.emplace(type, [plugin, files](const std::string& path, const core::Value& data) {
        return files->Save(path, data);
    });
    return true;
}

bool LanguagePlugins::PluginHandler(const PluginPtr& /*plugin*/) {
    return true;
}

bool QualityPlugins::PluginHandler(const PluginPtr& /*plugin*/) {
    return true;
}

}  // namespace Ostrel
