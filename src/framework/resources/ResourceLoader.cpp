/*
 * Carries one resource load from its request to the value handed to the callback. A file load goes
 * straight to Start, while a gateway load first calls the server, whose reply either holds the
 * value or names a stream that Start then downloads. A downloaded body passes through Arrived and
 * DecodeBody and comes back to OnGetResources as a table with a result, so storing and calling
 * back happen in one place. Pending callbacks hold weak pointers; the list in ResourceManager owns
 * the loader until Finish or Fail takes it off.
 */
#include "framework/resources/ResourceLoader.h"

#include <filesystem>

#include "core/TextForm.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "framework/files/FileManager.h"
#include "serializer/Gateway.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

constexpr const char* kFileScheme = "file://";

bool Debug() {
    return Gateway::Debug() && ULog::UseDebug;
}

std::string FileUrl(const std::string& path, const std::string& key, const std::string& ext) {
    return std::string(kFileScheme) + path + "/" + key + "." + ext;
}

}  // namespace

void FileResourceTransport::Get(const std::string& url, std::function<void(const WebReply&)> done) {
    WebReply reply;
    if (url.rfind(kFileScheme, 0) == 0) {
        const std::string path = url.substr(std::string(kFileScheme).size());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            reply.error = "File not found: " + path;
        } else {
            reply.body = FileManager::LoadBytes(path);
        }
    } else if (http_) {
        // Even a plain request goes out as a POST with an empty form here. done has been moved
        // away, so the return must keep it from the call at the end.
        http_->Post(url, WebForm{}, std::move(done));
        return;
    } else {
        reply.error = "No transport for " + url;
    }
    done(reply);
}

void FileResourceTransport::Post(const std::string& url, const WebForm& form,
                                 std::function<void(const WebReply&)> done) {
    if (!http_) {
        WebReply reply;
        reply.error = "No transport for " + url;
        done(reply);
        return;
    }
    http_->Post(url, form, std::move(done));
}

void ResourceLoader::LoadFromFile(const std::string& path, const std::string& key,
                                  const std::string& extension,
                                  ResourceManager::OnGetResource callback, bool decode,
                                  ResourceType type) {
    _callback = std::move(callback);
    _key = key;
    _resourceType = type;
    _decode = decode;
    Start(FileUrl(path, key, extension), nullptr);
}

void ResourceLoader::LoadFromFile(const std::string& path, const std::string& key,
                                  const std::string& extension, ResourceSource resType,
                                  ResourceManager::OnGetResource callback, bool decode) {
    LoadFromFile(path, key, extension, std::move(callback), decode,
                 static_cast<ResourceType>(resType));
}

void ResourceLoader::LoadFromGateway(ResourceType path, const std::string& key,
                                     const std::string& extension, ResourceType resType,
                                     ResourceManager::OnGetResource callback) {
    SendToGateway(static_cast<int32_t>(path), key, extension, static_cast<int32_t>(resType),
                  std::move(callback));
}

void ResourceLoader::LoadFromGateway(ResourceSource path, const std::string& key,
                                     const std::string& extension, ResourceSource resType,
                                     ResourceManager::OnGetResource callback) {
    SendToGateway(static_cast<int32_t>(path), key, extension, static_cast<int32_t>(resType),
                  std::move(callback));
}

void ResourceLoader::SendToGateway(int32_t path, const std::string& key,
                                   const std::string& extension, int32_t resType,
                                   ResourceManager::OnGetResource callback) {
    if (Debug()) {
        ULog::Log("LoadFromGateway ResourceSource: " + ResourceName(resType) +
                  "  path: " + ResourceName(path) + " , key " + key + " , ext: " + extension);
    }
    // Set before the call goes out, because OnGetResources and DecodeBody read them. _decode
    // matters only when the reply names a stream, and that reply then sets it again.
    _callback = std::move(callback);
    _key = key;
    _decode = true;
    _resourceType = static_cast<ResourceType>(resType);
    if (!_loader) {
        _loader = Gateway::GetSender();
    }
    // Start skips its own timer once started_ is set, so one time limit covers the server call and
    // the download that may follow.
    started_ = true;
    ArmTimeout();
    std::weak_ptr<ResourceLoader> self = weak_from_this();
    _loader->Call(
        core::Value(ResourceManager::serverClassName), ResourceManager::resourceLoadMethod,
        core::Value::Table({{"path", path}, {"key", key}, {"type", resType}, {"ext", extension}}),
        RemoteCallback([self](const core::Value& reply) {
            if (auto loader = self.lock()) {
                loader->OnGetResources(reply);
            }
        }));
}

void ResourceLoader::OnGetResources(const core::Value& inData) {
    // A reply can come after the timeout has already failed the load; it must neither store nor
    // call back.
    if (ended_) {
        return;
    }
    if (!inData.IsTable()) {
        // The sender's transport-error text, or anything else that is not a reply.
        Fail("ResourceLoader.OnGetResources : not a reply: " + core::ToText(inData));
        return;
    }
    const core::Table& reply = *inData.AsTable();
    if (Debug()) {
        ULog::Log("ResourceLoader.OnGetResource(key:" + _key + ") " + core::ToText(inData));
    }
    // Without a url the reply carries the value itself; a downloaded body takes this branch too,
    // wrapped by Arrived.
    if (!reply.Contains("url")) {
        const core::Value result = reply.Get("result");
        if (result.IsNull()) {
            Fail("ResourceLoader.OnGetResources : no result for " + _key);
            return;
        }
        const core::Value stored = ResourceManager::AddResource(_key, result);
        // Set before the callback runs, so a timeout or second reply that comes in meanwhile is
        // dropped.
        ended_ = true;
        if (_callback) {
            _callback(_key, stored);
        }
        Finish();
        return;
    }
    const core::Value decode = reply.Get("decode");
    if (!decode.IsBool()) {
        Fail("ResourceLoader.OnGetResources : a stream without its decode flag for " + _key);
        return;
    }
    _decode = decode.AsBool();
    std::string file = Gateway::File;
    // The download address is the gateway file with each ".php" turned into ".ogg": "gate.php"
    // becomes "gate.ogg". Both are four characters long, and the search goes on from the replaced
    // spot, where it no longer matches.
    for (size_t at = file.find(".php"); at != std::string::npos; at = file.find(".php", at)) {
        file.replace(at, 4, ".ogg");
    }
    WebForm form;
    form.AddField("r", ResourceName(_resourceType));
    form.AddField("n", core::ToText(reply.Get("url")));
    Start(Gateway::Host + Gateway::Path + file, &form);
}

void ResourceLoader::Start(const std::string& url, const WebForm* form) {
    if (Debug()) {
        ULog::Log("WaitLoadResource: " + url + " " + ResourceName(_resourceType));
    }
    if (!started_) {
        started_ = true;
        ArmTimeout();
    }
    // A weak pointer keeps a transport that holds done from keeping the loader alive: once
    // ResourceManager lets go of it, a late answer does nothing.
    std::weak_ptr<ResourceLoader> self = weak_from_this();
    auto done = [self, url](const WebReply& reply) {
        if (auto loader = self.lock()) {
            loader->Arrived(reply, url);
        }
    };
    if (form && !form->fields.empty()) {
        WebForm withKey = *form;
        if (!Gateway::Key.empty()) {
            withKey.AddField(Gateway::KeyName, Gateway::Key);
        }
        ResourceManager::Transport()->Post(url, withKey, done);
    } else {
        ResourceManager::Transport()->Get(url, done);
    }
}

void ResourceLoader::Arrived(const WebReply& reply, const std::string& url) {
    if (ended_) {
        return;
    }
    if (!reply.error.empty()) {
        Fail("ResourceLoader.WaitLoadResources : " + reply.error);
        return;
    }
    if (Debug()) {
        ULog::Log("ResourceLoader " + url + " is OK.");
    }
    core::Value result;
    // A body that cannot be decoded must end the load like other failures; an exception let
    // through would leave the loader listed and its placeholder cached until the timeout, if one
    // is set.
    try {
        result = DecodeBody(reply.body);
    } catch (const std::exception& e) {
        Fail("ResourceLoader.WaitLoadResources : " + url + " : " + e.what());
        return;
    }
    if (Debug()) {
        ULog::Log("ResourceLoader " + url + "  to " + core::ToText(result) + " is OK");
    }
    // There is no url key, so this goes to the storing branch. A body that decodes to null fails
    // there as having no result.
    OnGetResources(core::Value::Table({{"result", result}}));
}

core::Value ResourceLoader::DecodeBody(const core::Bytes& body) const {
    if (_decode) {
        Serializer serializer;
        serializer.AllowSceneKinds(true);
        return serializer.Decode(body);
    }
    switch (_resourceType) {
        case ResourceType::Sounds:
            // The engine keeps a clip's shape only; the silent backend decodes no audio.
            return core::Value(engine::AudioClip::Create(_key, 1, 1, 1));
        case ResourceType::Textures:
            return core::Value(engine::Texture2D::Decode(body, _key));
        case ResourceType::Text:
            return core::Value(std::string(body.begin(), body.end()));
        default:
            return core::Value(body);
    }
}

void ResourceLoader::ArmTimeout() {
    const std::shared_ptr<IGameTimer>& timer = ResourceManager::Timer();
    // A LoadTimeout of zero or less lets the load wait without limit. It is read when the load
    // starts, so a later change does not touch loads under way.
    if (!timer || ResourceManager::LoadTimeout <= 0) {
        return;
    }
    std::weak_ptr<ResourceLoader> self = weak_from_this();
    timer->After(ResourceManager::LoadTimeout, [self] {
        // The timer is not cancelled when a load ends, so it must check ended_ itself.
        if (auto loader = self.lock(); loader && !loader->ended_) {
            loader->Fail("ResourceLoader: no answer for " + loader->_key);
        }
    });
}

// The requester's callback is not called here; failures are told through LoadFailed.
void ResourceLoader::Fail(const std::string& why) {
    ended_ = true;
    ULog::Log(why, ULogType::Error);
    // LoaderEnded may drop the last reference to this loader, and its fields are still read on the
    // line after; keep holds it until the return.
    auto keep = shared_from_this();
    ResourceManager::LoaderEnded(this);
    ResourceManager::Failed(cache_, _key, placeholder_, why);
}

void ResourceLoader::Finish() {
    auto keep = shared_from_this();
    ResourceManager::LoaderEnded(this);
}

}  // namespace Ostrel
