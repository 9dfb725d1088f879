/*
 * Sends remote calls over pooled requests and tracks where each request stands. The Call overloads
 * that send end in Request, which takes a request from the pool or makes one, builds the form,
 * lists the request as active and starts it. From there a request goes back to the pool, over to
 * the error list, or is dropped in favour of a new send. The lists own the requests through shared
 * pointers, and errorLock_ guards only the error list.
 */
#include "serializer/WwwObject.h"

#include <algorithm>

#include "core/Reflect.h"
#include "core/TextForm.h"
#include "core/TypeName.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {

namespace {

// Removes the first entry that points to the same request; a request not in the list changes
// nothing, so callers need not check first.
void Erase(std::vector<std::shared_ptr<UWebRequest>>& list, const std::shared_ptr<UWebRequest>& r) {
    auto it = std::find(list.begin(), list.end(), r);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

WwwObject::WwwObject(std::shared_ptr<IWebTransport> transport, std::shared_ptr<IGameTimer> timer,
                     std::string name)
    : transport_(std::move(transport)), timer_(std::move(timer)), name_(std::move(name)) {}

std::string WwwObject::ClassText(const core::Value& target) {
    if (target.IsText()) {
        return target.AsText();
    }
    if (!target.IsObject()) {
        return core::ToText(target);
    }
    // The registry's name wins; an unregistered class falls back to its C++ type name. Either is
    // cut after its last dot, so "Game.Units.Hero" gives "Hero" and "Hero" stays whole.
    const core::ReflectClass* cls = core::Reflect::FindByObject(*target.AsObject());
    std::string name =
        cls ? cls->Name() : core::UnqualifiedName(core::DemangledName(typeid(*target.AsObject())));
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void WwwObject::Call(const core::Value& target, const std::string& method,
                     const core::Value& parameter) {
    Request(target, method, parameter, nullptr, "");
}

void WwwObject::Call(const core::Value& target, const std::string& method,
                     const core::Value& parameter, const std::string& backTarget) {
    Request(target, method, parameter, nullptr, backTarget);
}

void WwwObject::Call(const core::Value& target, const std::string& method,
                     const core::Value& parameter, RemoteCallback callBack) {
    Request(target, method, parameter, std::move(callBack), "");
}

std::shared_ptr<UWebRequest> WwwObject::Call(const core::Value& target, const std::string& method,
                                             const core::Value& parameters, RemoteCallback callback,
                                             const std::string& backTarget) {
    return Request(target, method, parameters, std::move(callback), backTarget);
}

void WwwObject::Call(const core::Value&, const std::string&, RemoteCallback,
                     const std::vector<core::Value>&) {
    throw NotImplementedError("WwwObject: a call with a list of arguments is not implemented");
}

std::shared_ptr<UWebRequest> WwwObject::Request(const core::Value& target,
                                                const std::string& method,
                                                const core::Value& parameter,
                                                RemoteCallback callBack, const std::string& back) {
    RemoteCall call{target, ClassText(target), method, parameter, std::move(callBack), back};
    std::shared_ptr<UWebRequest> request;
    if (_requestPool.empty()) {
        // The request gets a weak pointer to its sender, because the sender's lists own the
        // request and a shared one would close an ownership cycle.
        request = std::make_shared<UWebRequest>(host_ + path_ + file_, weak_from_this());
    } else {
        request = _requestPool.front();
        _requestPool.erase(_requestPool.begin());
    }
    WebForm form;
    // The form is built before the request is listed as active. If building throws, the request is
    // cleared and pooled again, so it isn't lost, and the caller gets the exception.
    try {
        form = request->BuildForm(call);
    } catch (...) {
        request->Clear();
        _requestPool.push_back(request);
        throw;
    }
    _activedRequest.push_back(request);
    // Each send gets its own Post, set before the wait starts so that the wait and the request
    // hold the same one.
    request->current_ = std::make_shared<UWebRequest::Post>();
    request->WaitTime(call, request->current_);
    request->StartRequest(call, std::move(form));
    return request;
}

size_t WwwObject::ErrorRequestsCount() const {
    std::lock_guard lock(errorLock_);
    return _errorRequest.size();
}

void WwwObject::PutRequestToError(const std::shared_ptr<UWebRequest>& request) {
    {
        // The lock ends before the event fires: a listener that calls RemoveRequest or
        // ErrorRequestsCount takes the same non-recursive mutex.
        std::lock_guard lock(errorLock_);
        _errorRequest.push_back(request);
    }
    Erase(_activedRequest, request);
    OnRequestError.Invoke(request);
}

void WwwObject::BackRequestToPool(const std::shared_ptr<UWebRequest>& request) {
    request->Clear();
    // A request handed back twice is pooled once; a second entry would let two calls share it.
    if (std::find(_requestPool.begin(), _requestPool.end(), request) == _requestPool.end()) {
        _requestPool.push_back(request);
    }
    Erase(_activedRequest, request);
}

void WwwObject::ResendRequest(const std::shared_ptr<UWebRequest>& request, const RemoteCall& call) {
    // The old request leaves both lists first, so Request can't pick it from the pool for this new
    // send.
    Erase(_requestPool, request);
    Erase(_activedRequest, request);
    Request(call.target, call.method, call.parameter, call.callBack, call.back);
}

void WwwObject::RemoveRequest(const std::shared_ptr<UWebRequest>& request) {
    std::lock_guard lock(errorLock_);
    Erase(_errorRequest, request);
}

}  // namespace Ostrel
