#include "serializer/UWebRequest.h"

#include <exception>

#include "core/Log.h"
#include "core/Reflect.h"
#include "serializer/Gateway.h"
#include "serializer/Serializer.h"
#include "serializer/UError.h"
#include "serializer/WwwObject.h"

namespace Ostrel {

namespace {

std::string Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t a = 0;
    size_t b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

void TakeSessionKey(std::string_view cookie) {
    size_t start = 0;
    while (start <= cookie.size()) {
        const size_t end = std::min(cookie.find(';', start), cookie.size());
        const std::string_view part = cookie.substr(start, end - start);
        const size_t eq = part.find('=');
        if (eq != std::string_view::npos && Trimmed(part.substr(0, eq)) == Gateway::KeyName) {
            Gateway::Key = Trimmed(part.substr(eq + 1));
        }
        start = end + 1;
    }
}

UWebRequest::UWebRequest(const std::string& url, std::weak_ptr<WwwObject> parent)
    : _parent(std::move(parent)) {
    const bool hasScheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    _url = hasScheme ? url : "http://" + url;
}

void UWebRequest::Clear() {
    _form = WebForm{};
    _headers.clear();
    ErrorCount = 0;
    _status = WebReqestStat::Wait;
}

std::shared_ptr<UWebRequest> UWebRequest::Self() const {
    return std::const_pointer_cast<UWebRequest>(shared_from_this());
}

WebForm UWebRequest::BuildForm(const RemoteCall& call) const {
    WebForm form;
    if (!Gateway::AppName.empty()) {
        form.AddField(Gateway::AppParameter, Gateway::AppName);
    }
    form.AddField(Gateway::ClassKey, call.classText);
    form.AddField(Gateway::MethodKey, call.method);
    form.AddField(Gateway::AppParameter, Gateway::AppName);
    if (!call.parameter.IsNull()) {
        Serializer serializer;
        form.AddBinaryData("data", serializer.Encode(call.parameter));
    }
    return form;
}

void UWebRequest::WaitTime(const RemoteCall& call, const std::shared_ptr<Post>& post) {
    auto parent = _parent.lock();
    if (!parent || !parent->timer_) {
        return;
    }
    // The watch follows this post, not the request object: the pool may hand the object to
    // another call before the 5 seconds are over.
    std::weak_ptr<WwwObject> weakParent = _parent;
    parent->timer_->After(WwwObject::kResendSeconds, [self = Self(), weakParent, call, post] {
        if (post->loaded) {
            return;
        }
        if (auto owner = weakParent.lock()) {
            owner->ResendRequest(self, call);
        }
    });
}

void UWebRequest::StartRequest(const RemoteCall& call, WebForm form) {
    auto parent = _parent.lock();
    if (!parent || !parent->transport_) {
        return;
    }
    _loaded = false;
    _status = WebReqestStat::Work;
    _form = std::move(form);
    parent->transport_->Post(_url, _form,
                             [self = Self(), call, post = current_](const WebReply& reply) {
                                 self->Finish(call, post, reply);
                             });
}

void UWebRequest::Finish(const RemoteCall& call, const std::shared_ptr<Post>& post,
                         const WebReply& reply) {
    post->loaded = true;
    if (current_ == post) {
        _loaded = true;
    }
    if (!reply.error.empty()) {
        core::Log::Error("Ostrel", "UWebRequest: loader ERROR " + reply.error);
        if (call.callBack) {
            call.callBack(core::Value(reply.error));
        }
        FailurePath();
        return;
    }
    for (const std::string& cookie : reply.Headers("SET-COOKIE")) {
        TakeSessionKey(cookie);
    }
    core::Value value;
    if (reply.Header("NODECODE")) {
        value = core::Value(reply.BodyText());
    } else {
        try {
            Serializer serializer;
            value = serializer.Decode(reply.body);
        } catch (const std::exception& e) {
            // A reply that does not decode is a failed call that the caller learns of.
            const std::string text =
                std::string("UWebRequest: the reply does not decode: ") + e.what();
            core::Log::Error("Ostrel", text);
            if (call.callBack) {
                call.callBack(core::Value(text));
            }
            FailurePath();
            return;
        }
        if (value.IsNull()) {
            value = core::Value(reply.BodyText());
        }
    }
    if (UError::From(value)) {
        FailurePath();
        return;
    }
    SetBack(call.back, call.target, value);
    if (call.callBack) {
        call.callBack(value);
    }
    _status = WebReqestStat::Wait;
    if (auto parent = _parent.lock()) {
        parent->BackRequestToPool(Self());
    }
}

void UWebRequest::FailurePath() {
    _status = WebReqestStat::Error;
    if (auto parent = _parent.lock()) {
        parent->PutRequestToError(Self());
    }
    ++ErrorCount;
}

void UWebRequest::SetBack(const std::string& backTarget, const core::Value& target,
                          const core::Value& value) {
    if (backTarget.empty() || !target.IsObject()) {
        return;
    }
    const core::ReflectClass* cls = core::Reflect::FindByObject(*target.AsObject());
    const core::ReflectMember* member = cls ? cls->FindMember(backTarget) : nullptr;
    if (!member || !member->set) {
        return;
    }
    try {
        member->set(*target.AsObject(), value);
    } catch (const std::exception& e) {
        core::Log::Error("Ostrel", std::string("UWebRequest: SetBack ") + e.what());
    }
}

}  // namespace Ostrel
