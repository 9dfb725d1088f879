/*
 * Carries one call from form fields to posted request to answer. StartRequest posts the form and
 * suspends until the transfer completes or CancelTransfer runs; Finish then decodes the reply,
 * stores it through SetBack and calls the callback. The completion and the routine meet in a
 * shared Pending, which outlives the request's own hold on it. Success hands the request to the
 * parent's pool, failure to its error list, and both need the request to be owned by a shared_ptr.
 */
#include "net/WebRequest.h"

#include <exception>

#include "core/Log.h"
#include "core/TextForm.h"
#include "net/QGWwwObject.h"
#include "serializer/Gateway.h"
#include "serializer/Serializer.h"
#include "serializer/UError.h"
#include "serializer/UWebRequest.h"

namespace {

constexpr const char* kDomain = "net";

}  // namespace

// The answer of one post, shared between the transfer's completion and the waiting routine.
struct WebRequest::Pending {
    // Either flag ends the routine's wait; when both are set, cancelled wins and the response is
    // dropped.
    bool done = false;
    bool cancelled = false;
    platform::HttpResponse response;
};

WebRequest::WebRequest(const std::string& url, engine::Ref<QGWwwObject> parent) : _parent(parent) {
    // Searching from position 0 matches only at the start, so a scheme later in the text, say in a
    // query, does not count.
    const bool hasScheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    _url = hasScheme ? url : "http://" + url;
}

// Letting go of pending_ neither stops the transfer nor wakes its routine, which holds its own
// reference; that takes CancelTransfer, called first.
void WebRequest::Clear() {
    _form = platform::HttpForm{};
    transfer_ = 0;
    transport_.reset();
    pending_.reset();
    _headers.clear();
    ErrorCount = 0;
    _status = WebStatus::Wait;
}

platform::HttpForm WebRequest::BuildForm(const Call& call) {
    platform::HttpForm form;
    if (!Ostrel::Gateway::AppName.empty()) {
        form.AddField(Ostrel::Gateway::AppParameter, Ostrel::Gateway::AppName);
    }
    form.AddField(Ostrel::Gateway::ClassKey, call.classText);
    form.AddField(Ostrel::Gateway::MethodKey, call.method);
    form.AddField(Ostrel::Gateway::AppParameter, Ostrel::Gateway::AppName);
    if (!call.parameter.IsNull()) {
        Ostrel::Serializer serializer;
        form.AddBinaryData("data", serializer.Encode(call.parameter), "data.dat",
                           "application/octet-stream");
    }
    return form;
}

void WebRequest::CancelTransfer() {
    if (transport_ && transfer_ != 0) {
        transport_->Cancel(transfer_);
    }
    // The waiting routine shares this object, so it sees the mark after pending_ is reset, wakes
    // and ends without calling the callback.
    if (pending_) {
        pending_->cancelled = true;
    }
    transfer_ = 0;
    pending_.reset();
}

engine::Routine WebRequest::StartRequest(std::shared_ptr<WebRequest> self, Call call,
                                         platform::HttpForm form) {
    self->_loaded = false;
    self->_status = WebStatus::Work;
    self->_form = form;

    QGWwwObject* parent = self->_parent.get();
    platform::HttpRequest request = platform::HttpRequest::Post(self->_url, std::move(form));
    if (parent) {
        request.connectTimeout = parent->connectTimeout;
        request.totalTimeout = parent->requestTimeout;
    }
    auto pending = std::make_shared<Pending>();
    self->pending_ = pending;
    self->transport_ = parent ? parent->Transport() : platform::Http::SharedTransport();
    platform::Http::AttachToFrameLoop();
    self->transfer_ =
        self->transport_->Send(std::move(request), [pending](const platform::HttpResponse& r) {
            pending->response = r;
            pending->done = true;
        });
    // A named wait: g++ 12 destroys a lambda made inside a co_await expression twice, which
    // would drop a reference to the shared state its capture holds.
    engine::WaitUntil answered([pending] { return pending->done || pending->cancelled; });
    co_await answered;
    // Tested before self's fields are touched: a resend may already have put its own transfer_ and
    // pending_ there.
    if (pending->cancelled) {
        co_return;  // resent or dropped: another routine, or nobody, answers this call
    }
    self->transfer_ = 0;
    self->pending_.reset();
    self->Finish(call, pending->response);
}

void WebRequest::Fail(const Call& call, const std::string& error) {
    core::Log::Error(kDomain, "UWebRequest: loader ERROR " + error);
    // The error arrives as plain text through the same callback as a result. An exception from it
    // is caught so that FailurePath still runs.
    if (call.callback) {
        try {
            call.callback(core::Value(error));
        } catch (const std::exception& e) {
            core::Log::Error(kDomain,
                             std::string("WebRequest: the failure's handling failed: ") + e.what());
        }
    }
    FailurePath();
}

void WebRequest::Finish(const Call& call, const platform::HttpResponse& response) {
    _loaded = true;
    if (!response.error.empty()) {
        Fail(call, response.error);
        return;
    }
    // Cookies are taken before the body is looked at, so a session key counts even when the reply
    // turns out to be an error.
    for (const std::string& cookie : response.Headers("SET-COOKIE")) {
        Ostrel::TakeSessionKey(cookie);
    }
    core::Value result;
    if (response.Header("NODECODE")) {
        result = core::Value(response.text());
    } else {
        try {
            Ostrel::Serializer serializer;
            result = serializer.Decode(response.body);
        } catch (const std::exception& e) {
            // Not left waiting for ever: the caller learns that the reply was unreadable.
            Fail(call, std::string("Bad server response: ") + e.what());
            return;
        }
        // A body that decodes to null is passed on as its raw text.
        if (result.IsNull()) {
            result = core::Value(response.text());
        }
    }
    if (auto error = Ostrel::UError::From(result)) {
        Fail(call, "Server error " + std::to_string(error->code) + ": " + error->message);
        return;
    }
    // The member is stored first, so the callback can already read it.
    SetBack(call.back, call.target, result);
    if (call.callback) {
        try {
            call.callback(result);
        } catch (const std::exception& e) {
            // The reply reached its callback; what the callback did with it failed. The request
            // ends in the error list rather than staying in the working state.
            core::Log::Error(kDomain,
                             std::string("WebRequest: the reply's handling failed: ") + e.what());
            _status = WebStatus::Error;
            FailurePath();
            return;
        }
    }
    _status = WebStatus::Wait;
    if (auto* parent = _parent.get()) {
        parent->BackRequestToPool(shared_from_this());
    }
}

void WebRequest::FailurePath() {
    _status = WebStatus::Error;
    // The parent receives the request before the count rises, so on entry it sees only earlier
    // failures.
    if (auto* parent = _parent.get()) {
        parent->PutRequestToError(shared_from_this());
    }
    ++ErrorCount;
}

void WebRequest::SetBack(const std::string& backTarget, const core::Value& targetObject,
                         const core::Value& val) {
    Ostrel::UWebRequest::SetBack(backTarget, targetObject, val);
}
