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

// The framework's file service: loaders and savers by file type.
class FileManager {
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
class LanguageManager {
public:
    static bool PluginHandler(const PluginPtr& plugin);
};

class QualityManager {
public:
    static bool PluginHandler(const PluginPtr& plugin);
};

// The framework's resource service: only its base path, set by Gateway::Init(path).
class ResourceManager {
public:
    static std::string BasePath;
};

}  // namespace Ostrel
