/*
 * Keeps a table of unanswered chest commands and drives them until a reply or a timeout. Send
 * files a request under its key and Post hands it to the gateway; the reply comes back through
 * OnReply, which removes the entry and calls the handler. Update counts the waits down once a
 * frame, posts again what is due and ends what has run out by feeding OnReply a text of its own.
 */
#include "economy/ChestCommandResender.h"

#include <algorithm>

#include "app/shell/GameManager.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "net/QGateway.h"

ChestCommandResender& ChestCommandResender::Get() {
    engine::GameObject* host = nullptr;
    if (GameManager* manager = GameManager::instance().get()) {
        host = manager->gameObject();
    } else {
        // Without a GameManager, a lookup by name finds the object made by an earlier call, so
        // repeated calls share one resender.
        host = engine::GameObject::Find("ChestCommandResender");
        if (host == nullptr) {
            host = engine::GameObject::Create("ChestCommandResender");
            engine::DontDestroyOnLoad(host);
        }
    }
    if (auto* resender = host->GetComponent<ChestCommandResender>()) {
        return *resender;
    }
    return *host->AddComponent<ChestCommandResender>();
}

namespace {

// A new top-level table with the same entries (the gateway adds its fields to the one it gets).
core::Value ShallowCopy(const core::Value& args) {
    if (!args.IsTable()) {
        return args;
    }
    core::TablePtr copy = core::Table::Make();
    for (const auto& [key, value] : *args.AsTable()) {
        copy->Set(key, value);
    }
    return core::Value(copy);
}

}  // namespace

std::string ChestCommandResender::KeyOf(const std::string& action, const core::Value& args) {
    return action + " " + core::ToJson(args);
}

void ChestCommandResender::Send(const std::string& action, const core::Value& args,
                                Ostrel::RemoteCallback onReply, bool resend) {
    const std::string key = KeyOf(action, args);
    auto it = pending_.find(key);
    if (it != pending_.end()) {
        // The earlier handler is dropped without a call, and the entry keeps its own resend flag
        // and timing.
        it->second.onReply = std::move(onReply);
        return;
    }
    Pending entry;
    entry.action = action;
    entry.args = args;
    entry.onReply = std::move(onReply);
    entry.resend = resend;
    entry.wait = resend ? kFirstDelay : kNoResendTimeout;
    // The number tells this request from a later one with the same key: once number 1 is answered
    // and the request is sent again as number 2, a late second reply to 1 no longer matches.
    entry.generation = nextGeneration_++;
    pending_.emplace(key, std::move(entry));
    Post(key);
}

bool ChestCommandResender::IsPending(const std::string& action, const core::Value& args) const {
    return pending_.count(KeyOf(action, args)) != 0;
}

void ChestCommandResender::Post(const std::string& key) {
    const Pending& entry = pending_.at(key);
    engine::Ref<ChestCommandResender> self(this);
    const uint64_t generation = entry.generation;
    // The gateway fills in its standard fields in the table it is given: send a copy so that
    // every resend carries the same arguments.
    QGateway::ExecuteWithCallback(
        entry.action, ShallowCopy(entry.args),
        Ostrel::RemoteCallback([self, key, generation](const core::Value& reply) {
            if (ChestCommandResender* resender = self.get()) {
                resender->OnReply(key, generation, reply);
            }
        }));
}

void ChestCommandResender::OnReply(const std::string& key, uint64_t generation,
                                   const core::Value& reply) {
    auto it = pending_.find(key);
    if (it == pending_.end() || it->second.generation != generation) {
        return;  // answered already (a late reply of an earlier send)
    }
    // The handler is moved out and the entry erased before the call, so the handler can Send the
    // same request anew.
    Ostrel::RemoteCallback handler = std::move(it->second.onReply);
    pending_.erase(it);
    if (handler) {
        handler(reply);
    }
}

void ChestCommandResender::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // OnReply erases from the map and a handler may add to it, so nothing is posted or ended
    // inside the loop.
    std::vector<std::string> due;
    std::vector<std::string> expired;
    for (auto& [key, entry] : pending_) {
        entry.wait -= dt;
        if (entry.wait > 0.0f) {
            continue;
        }
        if (!entry.resend || entry.resends >= kMaxResends) {
            expired.push_back(key);
            continue;
        }
        ++entry.resends;
        // Doubling from 5 s and capped at 40 s, the resends fall at about 5, 15, 35, 75, 115, 155,
        // 195 and 235 s, and the request expires at about 275 s.
        entry.delay = std::min(entry.delay * 2.0f, kMaxDelay);
        entry.wait = entry.delay;
        due.push_back(key);
    }
    for (const std::string& key : due) {
        if (pending_.count(key) != 0) {
            Post(key);
        }
    }
    for (const std::string& key : expired) {
        auto it = pending_.find(key);
        if (it == pending_.end()) {
            continue;
        }
        core::Log::Warning("economy", "no reply to " + it->second.action + " after " +
                                          std::to_string(it->second.resends) + " resends");
        OnReply(key, it->second.generation, core::Value("no reply"));
    }
}
