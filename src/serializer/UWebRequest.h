#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "serializer/OstrelPlugins.h"
#include "serializer/WebTransport.h"

namespace Ostrel {

class WwwObject;

// Takes the session key from a cookie header into Gateway::Key: the last part whose trimmed name
// is Gateway::KeyName; a part without "=" is ignored.
void TakeSessionKey(std::string_view cookie);

enum class WebReqestStat : int32_t { Wait = 0, Work = 1, Error = 2 };

// The arguments of one remote call, as the request steps carry them.
struct RemoteCall {
    core::Value target;     // as given: a text or an object
    std::string classText;  // the "t" field
    std::string method;     // the "m" field
    core::Value parameter;  // encoded into "data" unless null
    RemoteCallback callBack;
    std::string back;  // member of the target that receives the reply, when set
};

// One pooled request of a WwwObject: posts a call and hands its reply to the callback.
class UWebRequest : public std::enable_shared_from_this<UWebRequest> {
public:
    // Keeps the parent; the address gets "http://" unless it has a scheme already.
    UWebRequest(const std::string& url, std::weak_ptr<WwwObject> parent);

    // Forgets the form and the transfer, the error count and the state; keeps the address.
    void Clear();
    WebReqestStat Status() const { return _status; }
    const std::string& Url() const { return _url; }
    const WebForm& Form() const { return _form; }
    bool Loaded() const { return _loaded; }
    int32_t ErrorCount = 0;

    // Stores a reply into the member named backTarget of an object target; nothing for other
    // targets or names; a member that refuses the value is logged.
    static void SetBack(const std::string& backTarget, const core::Value& target,
                        const core::Value& value);

private:
    friend class WwwObject;
    struct Post {
        bool loaded = false;
    };

    // The first step: builds the form (throws EncodeError for a parameter the format cannot
    // carry, before anything is posted). Then the resend watch, then the post.
    WebForm BuildForm(const RemoteCall& call) const;
    void WaitTime(const RemoteCall& call, const std::shared_ptr<Post>& post);
    void StartRequest(const RemoteCall& call, WebForm form);
    void Finish(const RemoteCall& call, const std::shared_ptr<Post>& post, const WebReply& reply);
    void FailurePath();

    std::shared_ptr<UWebRequest> Self() const;

    WebReqestStat _status = WebReqestStat::Wait;
    WebForm _form;
    std::string _url;
    std::weak_ptr<WwwObject> _parent;
    std::map<std::string, std::string> _headers;  // nothing fills it
    bool _loaded = false;
    std::shared_ptr<Post> current_;  // the post this request serves now
};

}  // namespace Ostrel
