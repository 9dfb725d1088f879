#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "net/WebRequest.h"
#include "platform/Http.h"
#include "serializer/OstrelPlugins.h"

// The game's sender of web commands: an engine component (on the object "QGWwwObject", kept
// across scenes) that posts each call through a pooled WebRequest whose routine it hosts.
// Finished requests go back to the pool, failed ones to the error list, where they stay.
class QGWwwObject : public engine::Behaviour, public Ostrel::IRemoteObject {
public:
    // Limits of one post; the queue itself never resends.
    double connectTimeout = platform::HttpRequest::kDefaultConnectTimeout;
    double requestTimeout = platform::HttpRequest::kDefaultTotalTimeout;

    std::string Host() const override { return _host; }
    void Host(std::string host) override { _host = std::move(host); }
    std::string File() const override { return _file; }
    void File(std::string file) override { _file = std::move(file); }
    std::string Path() const { return _path; }
    void Path(std::string path) { _path = std::move(path); }

    // The web gateway's call.
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              Ostrel::RemoteCallback callBack) override;
    // The form with an argument array is not carried out: throws Ostrel::NotImplementedError.
    void Call(const core::Value& target, const std::string& method, Ostrel::RemoteCallback callBack,
              const std::vector<core::Value>& parameters) override;
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter);
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              const std::string& backTarget);
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              Ostrel::RemoteCallback callBack, bool write);
    std::shared_ptr<WebRequest> Call(const core::Value& target, const std::string& method,
                                     const core::Value& parameters, Ostrel::RemoteCallback callback,
                                     const std::string& backTarget);

    // Takes a pooled request (or a new one), posts the call and returns the request. Throws
    // Ostrel::EncodeError, before anything is posted, for a parameter the format cannot carry.
    std::shared_ptr<WebRequest> Request(const core::Value& target, const std::string& method,
                                        const core::Value& parameter,
                                        Ostrel::RemoteCallback callBack, const std::string& back);

    int32_t ActivedRequestsCount() const { return static_cast<int32_t>(_activedRequest.size()); }
    int32_t RequestCointer = 0;
    int32_t ActivedCointer = 0;
    int32_t ErrorCounter = 0;

    void BackRequestToPool(const std::shared_ptr<WebRequest>& request);
    void PutRequestToError(const std::shared_ptr<WebRequest>& request);
    void ResendRequest(const std::shared_ptr<WebRequest>& request, const core::Value& target,
                       const std::string& method, const core::Value& parameters,
                       Ostrel::RemoteCallback callback, const std::string& back);
    void RemoveRequest(const std::shared_ptr<WebRequest>& request);

    core::Event<const std::shared_ptr<WebRequest>&> OnRequestError;

    const std::vector<std::shared_ptr<WebRequest>>& pool() const { return _requestPool; }
    const std::vector<std::shared_ptr<WebRequest>>& active() const { return _activedRequest; }
    std::vector<std::shared_ptr<WebRequest>> errors() const;

    // Where posts go; null means the platform's HTTP service.
    void SetTransport(std::shared_ptr<platform::HttpTransport> transport) {
        transport_ = std::move(transport);
    }
    std::shared_ptr<platform::HttpTransport> Transport() const;

    // The "t" field: a text target as it is, else the simple class name of the object.
    static std::string TargetText(const core::Value& target);

    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<WebRequest>> _requestPool;
    std::vector<std::shared_ptr<WebRequest>> _activedRequest;
    std::vector<std::shared_ptr<WebRequest>> _errorRequest;
    mutable std::mutex errorLock_;
    std::string _host, _path, _file;
    std::shared_ptr<platform::HttpTransport> transport_;
};
