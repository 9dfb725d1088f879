#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Value.h"
#include "framework/resources/ResourceManager.h"
#include "serializer/OstrelPlugins.h"
#include "serializer/WebTransport.h"

namespace Ostrel {

// How loads read a URL: a plain request (GET, or a file read for file://) or a form POST; the
// reply comes on the main thread.
class IResourceTransport {
public:
    virtual ~IResourceTransport() = default;
    virtual void Get(const std::string& url, std::function<void(const WebReply&)> done) = 0;
    virtual void Post(const std::string& url, const WebForm& form,
                      std::function<void(const WebReply&)> done) = 0;
};

// Reads file:// URLs at once; other URLs fail unless an HTTP transport is given for them.
class FileResourceTransport : public IResourceTransport {
public:
    explicit FileResourceTransport(std::shared_ptr<IWebTransport> http = nullptr)
        : http_(std::move(http)) {}
    void Get(const std::string& url, std::function<void(const WebReply&)> done) override;
    void Post(const std::string& url, const WebForm& form,
              std::function<void(const WebReply&)> done) override;

private:
    std::shared_ptr<IWebTransport> http_;
};

// One resource load: a local file, or the server's answer (the resource, or a stream name that
// is then downloaded). It stores what arrives with ResourceManager::AddResource, calls the
// requester back and ends; every failure ends it too (logged, reported through
// ResourceManager::LoadFailed).
class ResourceLoader : public std::enable_shared_from_this<ResourceLoader> {
public:
    // Kind variant and folder variant (the folder's number stands for the kind).
    void LoadFromFile(const std::string& path, const std::string& key, const std::string& extension,
                      ResourceManager::OnGetResource callback, bool decode, ResourceType type);
    void LoadFromFile(const std::string& path, const std::string& key, const std::string& extension,
                      ResourceSource resType, ResourceManager::OnGetResource callback, bool decode);
    void LoadFromGateway(ResourceType path, const std::string& key, const std::string& extension,
                         ResourceType resType, ResourceManager::OnGetResource callback);
    void LoadFromGateway(ResourceSource path, const std::string& key, const std::string& extension,
                         ResourceSource resType, ResourceManager::OnGetResource callback);

    void OnGetResources(const core::Value& inData);

    const std::string& key() const { return _key; }
    bool ended() const { return ended_; }

    // The cache entry this load fills: dropped again when the load fails.
    void Waiting(ResourceManager::Cache* cache, core::Value placeholder) {
        cache_ = cache;
        placeholder_ = std::move(placeholder);
    }

private:
    void Start(const std::string& url, const WebForm* form);
    void Arrived(const WebReply& reply, const std::string& url);
    void Fail(const std::string& why);
    void Finish();
    core::Value DecodeBody(const core::Bytes& body) const;
    void ArmTimeout();
    void SendToGateway(int32_t path, const std::string& key, const std::string& extension,
                       int32_t resType, ResourceManager::OnGetResource callback);

    ResourceManager::OnGetResource _callback;
    std::string _key;
    bool _decode = true;
    ResourceType _resourceType = ResourceType::Resource;
    std::shared_ptr<IRemoteObject> _loader;
    ResourceManager::Cache* cache_ = nullptr;
    core::Value placeholder_;
    bool ended_ = false;
    bool started_ = false;
};

}  // namespace Ostrel
