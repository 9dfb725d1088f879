/*
 * Hands out resources by key from caches split by kind and starts a load when the key is missing.
 * GetResource and TypedRequest follow the same path: look in the cache, else store a placeholder,
 * give it to the callback, then start a ResourceLoader. The loader comes back through AddResource
 * with the real value or through Failed, and leaves the list through LoaderEnded. The placeholder
 * must be stored before the load starts, because a file load can finish inside the call that
 * starts it. The caches are static members, while S() holds the running loaders, gateway mode,
 * transport and timer.
 */
#include "framework/resources/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/files/FileManager.h"
#include "framework/languages/LanguageManager.h"
#include "framework/resources/ResourceLoader.h"
#include "net/FrameworkWebTransport.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

struct State {
    GatewayType gateway = GatewayType::Www;
    std::map<ResourceType, core::Value> placeholders;
    std::vector<std::shared_ptr<ResourceLoader>> loaders;
    std::shared_ptr<IResourceTransport> transport;
    std::shared_ptr<IGameTimer> timer;
};

void FillFolders() {
    ResourceManager::ResourcePaths = DefaultSourceFolders();
    ResourceManager::ResourcesPaths = DefaultTypeFolders();
}

State& S() {
    static State state = [] {
        core::Statics::Register("Ostrel::ResourceManager", [] { ResourceManager::Reset(); });
        return State{};
    }();
    return state;
}

core::Value NewTexturePlaceholder() {
    return core::Value(engine::Texture2D::Create(1, 1));
}

core::Value NewSoundPlaceholder() {
    return core::Value(engine::AudioClip::Create("", 1, 1, 1));
}

// One shared placeholder per type, made on first use; none for the types that cannot load.
const core::Value* Placeholder(ResourceType type) {
    State& s = S();
    auto it = s.placeholders.find(type);
    if (it != s.placeholders.end()) {
        // The pointer goes into a map node, which stays put when other types are added; it holds
        // until Reset replaces the state.
        return &it->second;
    }
    core::Value made;
    switch (type) {
        case ResourceType::Sounds:
        case ResourceType::Music:
            made = NewSoundPlaceholder();
            break;
        case ResourceType::SceneObjects: {
            engine::GameObject* go = engine::GameObject::Create("");
            engine::Object::DontDestroyOnLoad(go);
            made = core::Value(std::static_pointer_cast<engine::Object>(go->shared_from_this()));
            break;
        }
        case ResourceType::Icons:
        case ResourceType::Textures:
            made = NewTexturePlaceholder();
            break;
        case ResourceType::Meshes:
            made = core::Value(std::make_shared<Mesh>());
            break;
        case ResourceType::Translations:
            made = core::Value("languages");
            break;
        default:
            return nullptr;
    }
    return &s.placeholders.emplace(type, made).first->second;
}

// Each type waits in the cache of its own kind.
ResourceManager::Cache& CacheOf(ResourceType type) {
    switch (type) {
        case ResourceType::Sounds:
        case ResourceType::Music:
            return ResourceManager::Sounds;
        case ResourceType::Meshes:
            return ResourceManager::Meshes;
        case ResourceType::SceneObjects:
            return ResourceManager::SceneObjects;
        case ResourceType::Icons:
        case ResourceType::Textures:
            return ResourceManager::Textures;
        // Of the types that have a placeholder, only Translations ends up here.
        default:
            return ResourceManager::UnknowTypes;
    }
}

// Keys and extensions name a file inside its folder: no way out of BasePath.
void CheckInside(const std::string& key, const std::string& extension) {
    auto leaves = [](const std::string& part) {
        // Refuses a NUL, a backslash, a leading slash or a ".." segment. "ui/../x" splits into
        // "ui", ".." and "x" and is refused, while "a..b" is a single segment and passes.
        if (part.find('\0') != std::string::npos || part.find('\\') != std::string::npos ||
            (!part.empty() && part.front() == '/')) {
            return true;
        }
        size_t start = 0;
        for (;;) {
            const size_t slash = part.find('/', start);
            const std::string segment = part.substr(start, slash - start);
            if (segment == "..") {
                return true;
            }
            if (slash == std::string::npos) {
                return false;
            }
            start = slash + 1;
        }
    };
    // A key may name a subfolder, such as "ui/button"; an extension may hold no slash at all.
    if (leaves(key) || leaves(extension) || extension.find('/') != std::string::npos) {
        throw std::invalid_argument("ResourceManager: the key " + key + "." + extension +
                                    " leaves the resource folder");
    }
}

std::string Flag(bool b) {
    return b ? "True" : "False";
}

}  // namespace

ResourceManager& ResourceManager::Instance() {
    static ResourceManager instance;
    return instance;
}

GatewayType ResourceManager::resourceGateway() {
    return S().gateway;
}

void ResourceManager::resourceGateway(GatewayType type) {
    S().gateway = type;
}

std::string ResourceManager::FolderPath(const std::string& folder) {
    return BasePath + "/" + folder;
}

// A load must be in the list before it starts: its own pending callbacks hold weak pointers and
// would not keep it alive while it waits.
std::shared_ptr<ResourceLoader> ResourceManager::NewLoader() {
    auto loader = std::make_shared<ResourceLoader>();
    S().loaders.push_back(loader);
    return loader;
}

// Found by address. A loader that Reset has already dropped is not in the list, and nothing
// happens. The erase may destroy the loader, which is why Finish and Fail hold a reference of
// their own.
void ResourceManager::LoaderEnded(const ResourceLoader* loader) {
    auto& loaders = S().loaders;
    loaders.erase(std::remove_if(loaders.begin(), loaders.end(),
                                 [&](const auto& l) { return l.get() == loader; }),
                  loaders.end());
}

// The cache is null for loads that never had Waiting called, such as those of LoadTextures by
// folder.
void ResourceManager::Failed(Cache* cache, const std::string& key, const core::Value& placeholder,
                             const std::string& why) {
    // Only the placeholder this load left is dropped; a resource stored meanwhile stays.
    if (cache) {
        auto it = cache->find(key);
        if (it != cache->end() && it->second == placeholder) {
            cache->erase(it);
        }
    }
    // Comes after the erase, so a listener that asks for the key again starts a new load instead
    // of finding the old placeholder.
    LoadFailed.Invoke(key, why);
}

// typeForPath chooses the folder; resourceTypes chooses the placeholder, the cache and the default
// extension. decode counts for file loads only, since a gateway load is not given it.
core::Value ResourceManager::GetResource(const std::string& key, const std::string& extension,
                                         bool decode, ResourceType typeForPath,
                                         ResourceType resourceTypes, OnGetResource callback) {
    const core::Value* placeholder = Placeholder(resourceTypes);
    if (!placeholder) {
        throw KeyNotFoundError(ResourceName(resourceTypes));
    }
    // A missing extension becomes textureExtension, and for sounds and music textureExtension
    // becomes audioExtension. With the values set in Reset, a sound asked for with no extension or
    // with "png" is read as "ogg", and "wav" stays "wav".
    std::string ext = extension.empty() ? textureExtension : extension;
    if ((resourceTypes == ResourceType::Sounds || resourceTypes == ResourceType::Music) &&
        ext == textureExtension) {
        ext = audioExtension;
    }
    CheckInside(key, ext);
    Cache& cache = CacheOf(resourceTypes);
    auto it = cache.find(key);
    if (it != cache.end()) {
        // Copied, because the callback may change the cache and make the iterator invalid. The
        // value may still be the placeholder of a running load; this callback then hears of it
        // once and is not joined to that load.
        const core::Value cached = it->second;
        if (callback) {
            callback(key, cached);
        }
        return cached;
    }
    // From here on, another request for the same key, even from inside the callback, finds this
    // entry and starts no second load.
    cache[key] = *placeholder;
    const core::Value result = *placeholder;
    if (Gateway::Debug() && ULog::UseDebug) {
        ULog::Log("ResourceManager.GetResource:( " + key + "," + extension + "," + Flag(decode) +
                  "," + ResourceName(typeForPath) + "," + ResourceName(resourceTypes) + "," +
                  (callback ? "callback" : "null") + ")");
    }
    // The requester hears of the placeholder before the load can end (a file may be read at
    // once). Every load has a loader of its own, so overlapping loads keep their keys apart.
    if (callback) {
        callback(key, result);
    }
    // The local reference keeps the loader alive through a file load that ends, and leaves the
    // list, before LoadFromFile returns.
    std::shared_ptr<ResourceLoader> loader = NewLoader();
    // Must come before the start, or a load that fails at once would not know which entry to drop.
    loader->Waiting(&cache, result);
    if (S().gateway == GatewayType::File) {
        loader->LoadFromFile(FolderPath(ResourcesPaths[typeForPath]), key, ext, callback, decode,
                             resourceTypes);
    } else {
        loader->LoadFromGateway(typeForPath, key, ext, resourceTypes, callback);
    }
    // Still the placeholder, even when a file load has already succeeded; the real value went to
    // the callback and the cache.
    return result;
}

std::vector<core::Value> ResourceManager::GetResources(
    const std::vector<std::string>& keys, const std::vector<std::string>& extensions,
    const std::vector<bool>& decodes, const std::vector<ResourceType>& typeForPaths,
    const std::vector<ResourceType>& resourceTypes, OnGetResource callback) {
    // The lists run side by side and keys sets the length; extra items elsewhere are ignored.
    // Checking before the loop means a short list starts no loads at all. Results come in the
    // order of keys.
    const size_t n = keys.size();
    if (extensions.size() < n || decodes.size() < n || typeForPaths.size() < n ||
        resourceTypes.size() < n) {
        throw std::out_of_range("ResourceManager.GetResources: an array is shorter than keys");
    }
    std::vector<core::Value> results;
    results.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        results.push_back(GetResource(keys[i], extensions[i], decodes[i], typeForPaths[i],
                                      resourceTypes[i], callback));
    }
    return results;
}

void ResourceManager::LoadTexture(const std::string& key) {
    GetTexture(key, OnGetResource());
}

void ResourceManager::LoadTextures(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        GetTexture(key, OnGetResource());
    }
}

void ResourceManager::LoadTextures(const std::string& extension, OnGetResource callback,
                                   bool decode, ResourceSource path) {
    if (S().gateway != GatewayType::File) {
        NewLoader()->LoadFromGateway(path, "", extension.empty() ? textureExtension : extension,
                                     ResourceSource::Textures, callback);
        return;
    }
    const std::string folder = FolderPath(ResourcePaths[path]);
    for (const std::string& file : FileManager::GetFiles(folder, false, "", extension)) {
        const std::string name = std::filesystem::path(file).filename().string();
        const std::string dotted = std::filesystem::path(file).extension().string();
        std::string key = name;
        if (!dotted.empty()) {
            for (size_t at = key.find(dotted); at != std::string::npos; at = key.find(dotted)) {
                key.erase(at, dotted.size());
            }
        }
        // FileUrl adds the dot again, so it is cut here: "hero.png" gives the key "hero" and the
        // extension "png".
        const std::string ext =
            extension.empty() ? (dotted.empty() ? "" : dotted.substr(1)) : extension;
        // The cache is not looked at: each file found is read again, and its value takes the place
        // of an entry with the same key. The callback runs once per loaded file, with no
        // placeholder first.
        NewLoader()->LoadFromFile(folder, key, ext, ResourceSource::Textures, callback, decode);
    }
}

// This form and the one with only a path go through GetResource, with the folders of
// ResourcesPaths and the shared placeholder. The forms that take decode go through TypedRequest,
// with ResourcePaths and a fresh placeholder.
core::Value ResourceManager::GetTexture(const std::string& key, OnGetResource callback) {
    return GetResource(key, textureExtension, textureEncoded, ResourceType::Textures,
                       ResourceType::Textures, callback);
}

core::Value ResourceManager::GetTexture(const std::string& key, OnGetResource callback,
                                        ResourceSource path) {
    return GetResource(key, textureExtension, textureEncoded, static_cast<ResourceType>(path),
                       ResourceType::Textures, callback);
}

core::Value ResourceManager::GetTexture(const std::string& key, OnGetResource callback,
                                        bool decode) {
    return GetTexture(key, textureExtension, callback, decode, ResourceSource::Textures);
}

core::Value ResourceManager::GetTexture(const std::string& key, OnGetResource callback, bool decode,
                                        ResourceSource path) {
    return GetTexture(key, textureExtension, callback, decode, path);
}

core::Value ResourceManager::GetTexture(const std::string& key, const std::string& extension,
                                        OnGetResource callback, bool decode, ResourceSource path) {
    return TypedRequest(key, extension.empty() ? textureExtension : extension, callback, decode,
                        path, ResourceType::Textures, S().gateway == GatewayType::File);
}

void ResourceManager::RemoveTexture(const std::string& key) {
    auto it = Textures.find(key);
    if (it == Textures.end()) {
        return;
    }
    if (auto texture = it->second.AsObjectOf<engine::Object>()) {
        engine::Object::DestroyImmediate(texture.get());
    }
    Textures.erase(it);
}

core::Value ResourceManager::GetSound(const std::string& key, OnGetResource callback) {
    return TypedRequest(key, audioExtension, callback, audioEncoded, ResourceSource::Sounds,
                        ResourceType::Sounds, Gateway::DefaultGateway() == GatewayType::File);
}

core::Value ResourceManager::GetSound(const std::string& key, OnGetResource callback,
                                      ResourceSource path) {
    return GetSound(key, audioExtension, callback, audioEncoded, path);
}

core::Value ResourceManager::GetSound(const std::string& key, OnGetResource callback, bool decode) {
    return GetSound(key, audioExtension, callback, decode, ResourceSource::Sounds);
}

core::Value ResourceManager::GetSound(const std::string& key, OnGetResource callback, bool decode,
                                      ResourceSource path) {
    return GetSound(key, audioExtension, callback, decode, path);
}

core::Value ResourceManager::GetSound(const std::string& key, const std::string& extension,
                                      OnGetResource callback, bool decode, ResourceSource path) {
    return TypedRequest(key, extension, callback, decode, path, ResourceType::Sounds,
                        S().gateway == GatewayType::File);
}

// Only the cache's reference goes; a clip held elsewhere lives on. A missing key changes nothing.
void ResourceManager::RemoveSound(const std::string& key) {
    Sounds.erase(key);
}

// Meant for textures and sounds: a type other than Sounds is treated as a texture. The caller
// decides between file and gateway mode through fileMode.
core::Value ResourceManager::TypedRequest(const std::string& key, const std::string& extension,
                                          OnGetResource callback, bool decode, ResourceSource path,
                                          ResourceType type, bool fileMode) {
    CheckInside(key, extension);
    Cache& cache = type == ResourceType::Sounds ? Sounds : Textures;
    auto it = cache.find(key);
    if (it != cache.end()) {
        const core::Value cached = it->second;
        if (callback) {
            callback(key, cached);
        }
        return cached;
    }
    // Made anew for each miss, not shared as in GetResource, so Failed compares against a
    // placeholder that belongs to this load alone.
    const core::Value placeholder =
        type == ResourceType::Sounds ? NewSoundPlaceholder() : NewTexturePlaceholder();
    cache[key] = placeholder;
    if (type == ResourceType::Textures && Gateway::Debug() && ULog::UseDebug) {
        ULog::Log("GetTexture key: " + key + "  path: count " + ResourceName(path));
    }
    if (callback) {
        callback(key, placeholder);
    }
    std::shared_ptr<ResourceLoader> loader = NewLoader();
    loader->Waiting(&cache, placeholder);
    if (fileMode) {
        loader->LoadFromFile(FolderPath(ResourcePaths[path]), key, extension,
                             static_cast<ResourceSource>(type), callback, decode);
    } else {
        loader->LoadFromGateway(path, key, extension, static_cast<ResourceSource>(type), callback);
    }
    return placeholder;
}

core::Value ResourceManager::AddResource(const std::string& key, const core::Value& resource) {
    (void)S();  // registers the reset of the caches
    Cache* cache = &UnknowTypes;
    if (resource.IsObject()) {
        const core::Reflectable& object = *resource.AsObject();
        // typeid on a reference gives the object's actual class, and the match is exact: a
        // subclass of Texture2D would go to UnknowTypes. So do values that are not objects, such
        // as plain text.
        const std::type_info& kind = typeid(object);
        if (kind == typeid(engine::AudioClip)) {
            cache = &Sounds;
        } else if (kind == typeid(engine::Texture2D)) {
            cache = &Textures;
        } else if (kind == typeid(engine::Material)) {
            cache = &Materials;
        } else if (kind == typeid(Mesh)) {
            cache = &Meshes;
        } else if (kind == typeid(engine::GameObject)) {
            cache = &SceneObjects;
        }
        if (cache != &UnknowTypes) {
            if (auto* go = dynamic_cast<engine::GameObject*>(resource.AsObject().get())) {
                engine::Object::DontDestroyOnLoad(go);
            }
        }
    }
    (*cache)[key] = resource;
    return resource;
}

std::shared_ptr<Mesh> ResourceManager::CreatePlane() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->uv = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    // Both triangles turn clockwise with x to the right and y up, which matches the normals along
    // -z: for 3, 2, 0 the edges (-1, 0) and (0, 1) have a cross product of z = -1.
    mesh->triangles = {3, 2, 0, 0, 2, 1};
    mesh->normals.assign(4, core::Vector3{0, 0, -1});
    return mesh;
}

std::shared_ptr<Mesh> ResourceManager::CreatePlane9() {
    auto mesh = std::make_shared<Mesh>();
    // The grid lines leave borders 0.3 wide around a middle of 0.4, and each uv is the position
    // plus 0.5.
    const float at[4] = {-0.5f, -0.2f, 0.2f, 0.5f};
    const float uv[4] = {0.0f, 0.3f, 0.7f, 1.0f};
    // Rows run from the bottom up and a vertex has the number row * 4 + col: number 6 is row 1,
    // column 2, at (0.2, -0.2) with uv (0.7, 0.3).
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            mesh->vertices.push_back({at[col], at[row], 0});
            mesh->uv.push_back({uv[col], uv[row]});
        }
    }
    // Nine cells of two triangles each, 54 indices in all: the right column, then the left, then
    // the middle. They turn the same way as in CreatePlane.
    mesh->triangles = {14, 15, 10, 10, 15, 11, 10, 11, 6, 6, 11, 7, 6, 7, 2,  2,  7, 3,
                       1,  0,  5,  5,  0,  4,  5,  4,  9, 9, 4,  8, 9, 8, 13, 13, 8, 12,
                       13, 14, 9,  9,  14, 10, 9,  10, 5, 5, 10, 6, 5, 6, 1,  1,  6, 2};
    return mesh;
}

// Passing null brings back the default, which Transport() makes on next use.
void ResourceManager::SetTransport(std::shared_ptr<IResourceTransport> transport) {
    S().transport = std::move(transport);
}

void ResourceManager::SetTimer(std::shared_ptr<IGameTimer> timer) {
    S().timer = std::move(timer);
}

const std::shared_ptr<IResourceTransport>& ResourceManager::Transport() {
    State& s = S();
    if (!s.transport) {
        s.transport =
            std::make_shared<FileResourceTransport>(std::make_shared<FrameworkWebTransport>());
    }
    return s.transport;
}

const std::shared_ptr<IGameTimer>& ResourceManager::Timer() {
    State& s = S();
    if (!s.timer) {
        s.timer = std::make_shared<EngineGameTimer>();  // waits in game time, on the frame loop
    }
    return s.timer;
}

// This is the live list, which changes as loads start and end; copy it before doing either in a
// loop over it.
const std::vector<std::shared_ptr<ResourceLoader>>& ResourceManager::ActiveLoaders() {
    return S().loaders;
}

void ResourceManager::Reset() {
    // Dropping the loaders abandons running loads without a report: once nothing else holds them,
    // their weak pointers find nothing, so late answers and timeouts pass by.
    S() = State{};
    FillFolders();
    textureExtension = "png";
    textureEncoded = false;
    serverClassName = "ResourceManager";
    resourceLoadMethod = "LoadResource";
    audioExtension = "ogg";
    audioEncoded = false;
    for (Cache* c : {&AssetBundles, &Textures, &Sounds, &Meshes, &SceneObjects, &Materials,
                     &UiSkins, &UnknowTypes}) {
        c->clear();
    }
    LoadFailed.RemoveAllListeners();
    LoadTimeout = 30.0;
}

}  // namespace Ostrel
