#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Value.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/Http.h"
#include "serializer/OstrelPlugins.h"

class QGWwwObject;

enum class WebStatus : int32_t { Wait = 0, Work = 1, Error = 2 };

// One pooled request of QGWwwObject: posts a command as a multipart form and turns the answer
// into the one result its callback receives. Every ending reaches the callback: a decoded value
// or the body's text on success; an error text for a transport failure or HTTP status from 400,
// for a body that does not decode and for a reply that decodes to the framework's error object.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // What one post carries, kept by the routine for its answer.
    struct Call {
        core::Value target;     // as given: the class text, or an object
        std::string classText;  // the "t" field
        std::string method;     // the "m" field
        core::Value parameter;  // encoded into "data" unless null
        Ostrel::RemoteCallback callback;
        std::string back;  // member of the target that receives the reply, when set
    };

    // The address gets "http://" unless it starts with "http://" or "https://".
    WebRequest(const std::string& url, engine::Ref<QGWwwObject> parent);

    // Forgets the form and the transfer, the extra headers, the error count and the state; the
    // address stays.
    void Clear();
    WebStatus Status() const { return _status; }
    const std::string& Url() const { return _url; }
    bool Loaded() const { return _loaded; }
    int32_t ErrorCount = 0;

    // The form of a call, with the application name read now. Throws Ostrel::EncodeError for a
    // parameter the binary format cannot carry.
    static platform::HttpForm BuildForm(const Call& call);

    // Posts once and hands the answer over; the first step (the post) runs when it is started.
    static engine::Routine StartRequest(std::shared_ptr<WebRequest> self, Call call,
                                        platform::HttpForm form);

    // Stores a reply into the registered member named backTarget of an object target; nothing
    // for other targets, unknown names or an empty name; a member that refuses it is logged.
    static void SetBack(const std::string& backTarget, const core::Value& targetObject,
                        const core::Value& val);

    // Drops the transfer in flight (its routine then never resumes).
    void CancelTransfer();

private:
    struct Pending;

    void Finish(const Call& call, const platform::HttpResponse& response);
    void Fail(const Call& call, const std::string& error);
    void FailurePath();

    WebStatus _status = WebStatus::Wait;
    platform::HttpForm _form;
    std::string _url;
    engine::Ref<QGWwwObject> _parent;
    std::map<std::string, std::string> _headers;  // nothing fills it
    bool _loaded = false;
    platform::HttpRequestId transfer_ = 0;
    std::shared_ptr<platform::HttpTransport> transport_;
    std::shared_ptr<Pending> pending_;
};
