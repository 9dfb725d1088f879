#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Value.h"
#include "serializer/OstrelPlugins.h"
#include "serializer/UWebRequest.h"
#include "serializer/WebTransport.h"

namespace Ostrel {

// The framework's own sender for the web gateway: posts each call through a pooled request
// over the transport, resends a call that has no reply after 5 seconds of game time, and keeps
// failed requests apart. Must be owned by a shared_ptr (replies arrive later).
class WwwObject : public IRemoteObject, public std::enable_shared_from_this<WwwObject> {
public:
    static constexpr double kResendSeconds = 5.0;

    WwwObject(std::shared_ptr<IWebTransport> transport, std::shared_ptr<IGameTimer> timer,
              std::string name = "WwwGateway");

    const std::string& Name() const { return name_; }

    std::string Host() const override { return host_; }
    void Host(std::string host) override { host_ = std::move(host); }
    std::string File() const override { return file_; }
    void File(std::string file) override { file_ = std::move(file); }
    std::string Path() const { return path_; }
    void Path(std::string path) { path_ = std::move(path); }

    void Call(const core::Value& target, const std::string& method, const core::Value& parameter);
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              const std::string& backTarget);
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              RemoteCallback callBack) override;
    std::shared_ptr<UWebRequest> Call(const core::Value& target, const std::string& method,
                                      const core::Value& parameters, RemoteCallback callback,
                                      const std::string& backTarget);
    // The list form is not carried out: throws NotImplementedError.
    void Call(const core::Value& target, const std::string& method, RemoteCallback callBack,
              const std::vector<core::Value>& parameters) override;

    std::shared_ptr<UWebRequest> Request(const core::Value& target, const std::string& method,
                                         const core::Value& parameter, RemoteCallback callBack,
                                         const std::string& back);

    size_t ActivedRequestsCount() const { return _activedRequest.size(); }
    size_t PooledRequestsCount() const { return _requestPool.size(); }
    size_t ErrorRequestsCount() const;

    void PutRequestToError(const std::shared_ptr<UWebRequest>& request);
    void BackRequestToPool(const std::shared_ptr<UWebRequest>& request);
    void ResendRequest(const std::shared_ptr<UWebRequest>& request, const RemoteCall& call);
    void RemoveRequest(const std::shared_ptr<UWebRequest>& request);

    core::Event<const std::shared_ptr<UWebRequest>&> OnRequestError;

    // The "t" field of a call: a text target as is, else the simple class name of the object.
    static std::string ClassText(const core::Value& target);

private:
    friend class UWebRequest;

    std::shared_ptr<IWebTransport> transport_;
    std::shared_ptr<IGameTimer> timer_;
    std::string name_;
    std::string host_, path_, file_;
    std::vector<std::shared_ptr<UWebRequest>> _requestPool;
    std::vector<std::shared_ptr<UWebRequest>> _activedRequest;
    std::vector<std::shared_ptr<UWebRequest>> _errorRequest;
    mutable std::mutex errorLock_;
};

}  // namespace Ostrel
