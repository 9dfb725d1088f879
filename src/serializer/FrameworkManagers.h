#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/Value.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

// A plug-in of the type "UFile": loads and saves one kind of file.
class IFilesPlugin {
public:
    virtual ~IFilesPlugin() = default;
    virtual std::string FileType() const = 0;
    virtual core::Value Load(const std::string& path) = 0;
    virtual bool Save(const std::string& path, const core::Value& data) = 0;
};

// The plug-in side of the framework's file service (Ostrel::FileManager, in the framework
// library, reads and writes through these tables): loaders and savers by file type.
class FilePlugins {
public:
    using Loader = std::function<core::Value(const std::string& path)>;
    using Saver = std::function<bool(const std::string& path, const core::Value& data)>;

    static std::map<std::string, Loader> Loaders;
    static std::map<std::string, Saver> Savers;

    // A null plug-in changes nothing; one that is not an IFilesPlugin fails with
    // InvalidCastError; a file type already registered fails with DuplicateKeyError.
    static bool PluginHandler(const PluginPtr& plugin);
};

// The translation and quality services accept their plug-ins and register nothing.
class LanguagePlugins {
public:
    static bool PluginHandler(const PluginPtr& plugin);
};

class QualityPlugins {
public:
    static bool PluginHandler(const PluginPtr& plugin);
};

// The root folder of local resources, set by Gateway::Init(path); the framework's
// ResourceManager::BasePath is this text.
class ResourcePaths {
public:
    static std::string BasePath;
};

}  // namespace Ostrel
