/*
 * Sends remote calls over HTTP and reuses the request objects that carry them. The Call overloads
 * with a single parameter value all lead to Request, which takes an object from the pool or makes
 * one, lists it as active and starts its coroutine. From there a request leaves the active list
 * through BackRequestToPool, PutRequestToError or ResendRequest. Each list has a counter that must
 * change together with it, and the error list is also guarded by a mutex.
 */
#include "net/QGWwwObject.h"

#include <algorithm>

#include "serializer/OstrelExceptions.h"
#include "serializer/WwwObject.h"

namespace {

// Removes the first match and does nothing when the request isn't in the list, so callers that
// adjust a counter must know whether it was there.
void Erase(std::vector<std::shared_ptr<WebRequest>>& list,
           const std::shared_ptr<WebRequest>& request) {
    auto it = std::find(list.begin(), list.end(), request);
    if (it != list.end()) {
        list.erase(it);
    }
}

bool Contains(const std::vector<std::shared_ptr<WebRequest>>& list,
              const std::shared_ptr<WebRequest>& request) {
    return std::find(list.begin(), list.end(), request) != list.end();
}

}  // namespace

std::string QGWwwObject::TargetText(const core::Value& target) {
    return Ostrel::WwwObject::ClassText(target);
}

std::shared_ptr<platform::HttpTransport> QGWwwObject::Transport() const {
    // A transport set on this object wins over the process-wide one.
    return transport_ ? transport_ : platform::Http::SharedTransport();
}

void QGWwwObject::Call(const core::Value& target, const std::string& method,
                       const core::Value& parameter, Ostrel::RemoteCallback callBack) {
    Request(target, method, parameter, std::move(callBack), "");
}

void QGWwwObject::Call(const core::Value&, const std::string&, Ostrel::RemoteCallback,
                       const std::vector<core::Value>&) {
    throw Ostrel::NotImplementedError(
        "QGWwwObject: a call with an argument array is not implemented");
}

void QGWwwObject::Call(const core::Value& target, const std::string& method,
                       const core::Value& parameter) {
    Request(target, method, parameter, nullptr, "");
}

void QGWwwObject::Call(const core::Value& target, const std::string& method,
                       const core::Value& parameter, const std::string& backTarget) {
    Request(target, method, parameter, nullptr, backTarget);
}

// The trailing flag has no effect; this overload behaves like the one without it.
void QGWwwObject::Call(const core::Value& target, const std::string& method,
                       const core::Value& parameter, Ostrel::RemoteCallback callBack, bool) {
    Request(target, method, parameter, std::move(callBack), "");
}

std::shared_ptr<WebRequest> QGWwwObject::Call(const core::Value& target, const std::string& method,
                                              const core::Value& parameters,
                                              Ostrel::RemoteCallback callback,
                                              const std::string& backTarget) {
    return Request(target, method, parameters, std::move(callback), backTarget);
}

std::shared_ptr<WebRequest> QGWwwObject::Request(const core::Value& target,
                                                 const std::string& method,
                                                 const core::Value& parameter,
                                                 Ostrel::RemoteCallback callBack,
                                                 const std::string& back) {
    WebRequest::Call call{target, TargetText(target), method, parameter, std::move(callBack), back};
    // Built first, so that a parameter the format refuses leaves every list as it was.
    platform::HttpForm form = WebRequest::BuildForm(call);

    std::shared_ptr<WebRequest> request;
    // A new object is made only when the pool is empty. Two calls at once from an empty pool
    // create two objects; when both have returned, the pool holds 2, and the next call takes the
    // one that came back first, leaving 1 pooled and 1 active.
    if (_requestPool.empty()) {
        request =
            std::make_shared<WebRequest>(_host + _path + _file, engine::Ref<QGWwwObject>(this));
    } else {
        request = _requestPool.front();
        _requestPool.erase(_requestPool.begin());
        --RequestCointer;
    }
    // Listed before its coroutine starts, so that whichever method ends the request finds it among
    // the active ones.
    _activedRequest.push_back(request);
    ++ActivedCointer;
    StartCoroutine(WebRequest::StartRequest(request, std::move(call), std::move(form)));
    return request;
}

// The request must be active when it gets here, because the active counter drops whether or not
// Erase finds it. Clearing comes first, so nothing of the old call stays on a pooled object.
void QGWwwObject::BackRequestToPool(const std::shared_ptr<WebRequest>& request) {
    request->Clear();
    _requestPool.push_back(request);
    ++RequestCointer;
    Erase(_activedRequest, request);
    --ActivedCointer;
}

void QGWwwObject::PutRequestToError(const std::shared_ptr<WebRequest>& request) {
    {
        // The lock covers only the insertion and is released before the event below. A handler may
        // therefore call RemoveRequest or errors(), which take the same non-recursive mutex and
        // would otherwise block.
        std::lock_guard<std::mutex> lock(errorLock_);
        _errorRequest.push_back(request);
    }
    ++ErrorCounter;
    Erase(_activedRequest, request);
    --ActivedCointer;
    if (OnRequestError.Count() > 0) {
        OnRequestError.Invoke(request);
    }
}

// Withdraws the old request from the pool or the active list, then sends the given call through
// Request, which may pick another object. The error list isn't touched here; RemoveRequest takes a
// request off it.
void QGWwwObject::ResendRequest(const std::shared_ptr<WebRequest>& request,
                                const core::Value& target, const std::string& method,
                                const core::Value& parameters, Ostrel::RemoteCallback callback,
                                const std::string& back) {
    if (Contains(_requestPool, request)) {
        Erase(_requestPool, request);
        --RequestCointer;
    }
    if (Contains(_activedRequest, request)) {
        // The running transfer is cancelled before its request leaves the list, so the old call
        // doesn't go on beside the new one.
        request->CancelTransfer();
        Erase(_activedRequest, request);
        --ActivedCointer;
    }
    Request(target, method, parameters, std::move(callback), back);
}

void QGWwwObject::RemoveRequest(const std::shared_ptr<WebRequest>& request) {
    std::lock_guard<std::mutex> lock(errorLock_);
    // Checked first so that removing the same request twice lowers the counter only once.
    if (Contains(_errorRequest, request)) {
        Erase(_errorRequest, request);
        --ErrorCounter;
    }
}

std::vector<std::shared_ptr<WebRequest>> QGWwwObject::errors() const {
    std::lock_guard<std::mutex> lock(errorLock_);
    // Returns a copy made under the lock, so the caller can walk it while requests are added or
    // removed.
    return _errorRequest;
}

void QGWwwObject::OnDestroy() {
    // The routines stop with this component; their transfers go with them.
    for (const auto& request : _activedRequest) {
        request->CancelTransfer();
    }
}
