#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "serializer/OstrelPlugins.h"

// Sends the chest commands that must reach the server even when the screen that asked for them
// is gone, and resends them while no reply comes. It lives on the long-lived GameManager object
// (or an object of its own kept across scenes), so a map slot destroyed by a new chest list or a
// closed chest pop-up never owns a pending resend.
//
// A request is keyed by its command and arguments: sending the same request again while one is
// pending sends nothing more and replaces its reply handler. Any reply, a refusal or a transport
// failure included, ends the resending and reaches the handler once. Resends back off from
// kFirstDelay, doubling up to kMaxDelay, and give up after kMaxResends (the handler then gets
// the text "no reply"). A request sent with resend false goes out once, and its handler gets
// "no reply" after kNoResendTimeout without an answer.
class ChestCommandResender : public engine::Behaviour {
public:
    static constexpr float kFirstDelay = 5.0f;  // seconds of real time
    static constexpr float kMaxDelay = 40.0f;
    static constexpr int32_t kMaxResends = 8;
    static constexpr float kNoResendTimeout = 30.0f;

    // The resender of the GameManager's object, made on first use.
    static ChestCommandResender& Get();

    void Send(const std::string& action, const core::Value& args, Ostrel::RemoteCallback onReply,
              bool resend = true);
    bool IsPending(const std::string& action, const core::Value& args) const;
    size_t PendingCount() const { return pending_.size(); }

    void Update() override;

private:
    struct Pending {
        std::string action;
        core::Value args;
        Ostrel::RemoteCallback onReply;
        float wait = kFirstDelay;  // before the next resend
        float delay = kFirstDelay;
        int32_t resends = 0;
        bool resend = true;
        uint64_t generation = 0;
    };

    static std::string KeyOf(const std::string& action, const core::Value& args);
    void Post(const std::string& key);
    void OnReply(const std::string& key, uint64_t generation, const core::Value& reply);

    std::map<std::string, Pending> pending_;
    uint64_t nextGeneration_ = 1;
};
