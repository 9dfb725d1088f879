#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Event.h"
#include "core/Value.h"
#include "framework/resources/ResourceTypes.h"
#include "framework/serializer_codecs/SceneData.h"
#include "serializer/FrameworkManagers.h"
#include "serializer/Gateway.h"
#include "serializer/WebTransport.h"

namespace Ostrel {

class ResourceLoader;
class IResourceTransport;

// The process-wide cache of resources fetched by key: a request answers at once with the
// cached value or a placeholder, and a new key starts a load that stores the resource and calls
// the requester back again.
class ResourceManager {
public:
    using OnGetResource = core::Callback<const std::string&, const core::Value&>;
    using Cache = std::map<std::string, core::Value>;

    static ResourceManager& Instance();
    static ResourceManager& GetInstance() { return Instance(); }

    static inline std::string textureExtension = "png";
    static inline bool textureEncoded = false;
    static inline std::string serverClassName = "ResourceManager";
    static inline std::string resourceLoadMethod = "LoadResource";
    static inline std::string audioExtension = "ogg";
    static inline bool audioEncoded = false;
    // The root of local resources, the text Gateway::Init(path) sets.
    static inline std::string& BasePath = ::Ostrel::ResourcePaths::BasePath;
    static inline std::map<ResourceSource, std::string> ResourcePaths = DefaultSourceFolders();
    static inline std::map<ResourceType, std::string> ResourcesPaths = DefaultTypeFolders();

    // Caches by kind.
    static inline Cache AssetBundles, Textures, Sounds, Meshes, SceneObjects, Materials, UiSkins,
        UnknowTypes;

    // A load that ended without a resource: the key and why. The key's placeholder is dropped
    // so that a later request loads it again.
    static inline core::Event<const std::string&, const std::string&> LoadFailed;
    // Seconds of game time after which a load that has not ended fails; 0 waits for ever.
    static inline double LoadTimeout = 30.0;

    static GatewayType resourceGateway();
    static void resourceGateway(GatewayType type);

    static core::Value GetResource(const std::string& key, const std::string& extension,
                                   bool decode, ResourceType typeForPath,
                                   ResourceType resourceTypes, OnGetResource callback = nullptr);
    static std::vector<core::Value> GetResources(const std::vector<std::string>& keys,
                                                 const std::vector<std::string>& extensions,
                                                 const std::vector<bool>& decodes,
                                                 const std::vector<ResourceType>& typeForPaths,
                                                 const std::vector<ResourceType>& resourceTypes,
                                                 OnGetResource callback);

    static void LoadTexture(const std::string& key);
    static void LoadTextures(const std::vector<std::string>& keys);
    static void LoadTextures(const std::string& extension, OnGetResource callback, bool decode,
                             ResourceSource path);
    static core::Value GetTexture(const std::string& key, OnGetResource callback);
    static core::Value GetTexture(const std::string& key, OnGetResource callback,
                                  ResourceSource path);
    static core::Value GetTexture(const std::string& key, OnGetResource callback, bool decode);
    static core::Value GetTexture(const std::string& key, OnGetResource callback, bool decode,
                                  ResourceSource path);
    static core::Value GetTexture(const std::string& key, const std::string& extension,
                                  OnGetResource callback, bool decode, ResourceSource path);
    static void RemoveTexture(const std::string& key);

    static core::Value GetSound(const std::string& key, OnGetResource callback);
    static core::Value GetSound(const std::string& key, OnGetResource callback,
                                ResourceSource path);
    static core::Value GetSound(const std::string& key, OnGetResource callback, bool decode);
    static core::Value GetSound(const std::string& key, OnGetResource callback, bool decode,
                                ResourceSource path);
    static core::Value GetSound(const std::string& key, const std::string& extension,
                                OnGetResource callback, bool decode, ResourceSource path);
    static void RemoveSound(const std::string& key);

    static core::Value AddResource(const std::string& key, const core::Value& resource);

    static std::shared_ptr<Mesh> CreatePlane();
    static std::shared_ptr<Mesh> CreatePlane9();

    // How loads read URLs and wait for time-outs: by default file:// URLs are read directly and
    // others through the client's HTTP service, and time-outs count game time.
    static void SetTransport(std::shared_ptr<IResourceTransport> transport);
    static void SetTimer(std::shared_ptr<IGameTimer> timer);
    static const std::shared_ptr<IResourceTransport>& Transport();
    static const std::shared_ptr<IGameTimer>& Timer();

    // The loads that have not ended yet.
    static const std::vector<std::shared_ptr<ResourceLoader>>& ActiveLoaders();

    static void Reset();

private:
    friend class ResourceLoader;
    ResourceManager() = default;
    static std::shared_ptr<ResourceLoader> NewLoader();
    static void LoaderEnded(const ResourceLoader* loader);
    static void Failed(Cache* cache, const std::string& key, const core::Value& placeholder,
                       const std::string& why);
    static core::Value TypedRequest(const std::string& key, const std::string& extension,
                                    OnGetResource callback, bool decode, ResourceSource path,
                                    ResourceType type, bool fileMode);
    static std::string FolderPath(const std::string& folder);
};

}  // namespace Ostrel
