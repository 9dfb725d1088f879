#include "platform/socket/SocketClient.h"

#include <map>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "platform/socket/SocketEventQueue.h"
#include "platform/socket/SocketLink.h"
#include "platform/socket/wire/SocketFrame.h"

namespace platform {

namespace {
constexpr const char* kDomain = "socket";
using E = SocketEventType;
}  // namespace

// The caller-thread side. ProcessEvents holds a reference to it, so a listener that destroys
// the client leaves the loop a live object to find "destroyed" in.
struct SocketClient::Impl {
    bool debug = false;
    bool threadSafe = true;
    bool destroyed = false;
    SocketConfig config;
    std::vector<std::pair<SocketEventType, Listener>> listeners;

    // State as of the events delivered so far (plus Connect, Disconnect and KillConnection,
    // which change it at once).
    bool connected = false;
    bool connecting = false;
    bool httpTunnel = false;
    SocketUser myself;
    std::map<int, SocketRoomPtr> rooms;
    SocketRoomPtr lastJoined;

    std::shared_ptr<SocketEventQueue> queue = std::make_shared<SocketEventQueue>();
    std::unique_ptr<SocketLink> link;  // created at the first Connect

    void ForgetSession() {
        connected = false;
        connecting = false;
        httpTunnel = false;
        myself = SocketUser{};
        rooms.clear();
        lastJoined.reset();
    }

    SocketRoomPtr RoomById(int id) const {
        auto it = rooms.find(id);
        return it == rooms.end() ? nullptr : it->second;
    }

    void Apply(QueuedSocketEvent& queued) {
        SocketEvent& event = queued.event;
        if (queued.roomId >= 0 && !event.room) {
            event.room = RoomById(queued.roomId);
            if (!event.room) {  // a room we were never told about: keep at least its id
                auto stub = std::make_shared<SocketRoom>();
                stub->id = queued.roomId;
                event.room = stub;
            }
        }
        switch (event.type) {
            case E::Connection:
                connecting = false;
                connected = event.success;
                httpTunnel = event.success && event.httpTunnel;
                break;
            case E::ConnectionRetry:
                connected = false;
                connecting = true;
                break;
            case E::ConnectionResume:
                connected = true;
                connecting = false;
                httpTunnel = event.httpTunnel;
                break;
            case E::ConnectionLost:
                ForgetSession();
                break;
            case E::Login:
                myself = event.user;
                break;
            case E::Logout:
                myself = SocketUser{};
                rooms.clear();
                lastJoined.reset();
                break;
            case E::RoomJoin:
                rooms[event.room->id] = event.room;
                lastJoined = event.room;
                break;
            case E::UserExitRoom:
                if (event.user.id == myself.id && event.room) {
                    rooms.erase(event.room->id);
                    if (lastJoined && lastJoined->id == event.room->id)
                        lastJoined.reset();
                }
                break;
            default:
                break;
        }
    }

    void Send(SocketMessageKind kind, SocketObject body) {
        // Requests made while a dropped connection is being restored wait for it.
        if (!link || (!connected && !connecting)) {
            core::Log::Info(
                kDomain, std::string("not connected: ") + SocketMessageKindName(kind) + " dropped");
            return;
        }
        link->Send(EncodeFrame({kind, std::move(body)}));
    }
};

SocketClient::SocketClient(bool debug) : impl_(std::make_shared<Impl>()) {
    impl_->debug = debug;
}

SocketClient::~SocketClient() {
    impl_->destroyed = true;
    impl_->queue->NewGeneration();
    if (impl_->link)
        impl_->link->Shutdown();
    impl_->link.reset();
    impl_->listeners.clear();
}

void SocketClient::SetThreadSafeMode(bool enabled) {
    impl_->threadSafe = enabled;
}
bool SocketClient::IsThreadSafeMode() const {
    return impl_->threadSafe;
}

void SocketClient::AddEventListener(SocketEventType type, Listener listener) {
    if (listener)
        impl_->listeners.emplace_back(type, std::move(listener));
}

void SocketClient::RemoveEventListener(SocketEventType type) {
    std::erase_if(impl_->listeners, [type](const auto& entry) { return entry.first == type; });
}

void SocketClient::RemoveAllEventListeners() {
    impl_->listeners.clear();
}

void SocketClient::Connect(const SocketConfig& config) {
    Impl& impl = *impl_;
    if (impl.connected || impl.connecting) {
        core::Log::Info(kDomain, "Connect ignored: already connected or connecting");
        return;
    }
    impl.config = config;
    impl.ForgetSession();
    impl.connecting = true;
    if (!impl.link)
        impl.link = std::make_unique<SocketLink>(impl.queue, impl.debug);
    if (impl.debug) {
        core::Log::Info(kDomain,
                        "connecting to " + config.host + ":" + std::to_string(config.port));
    }
    impl.link->Start(config, impl.queue->NewGeneration());
}

void SocketClient::Disconnect() {
    Impl& impl = *impl_;
    impl.queue->NewGeneration();
    impl.ForgetSession();
    if (impl.link)
        impl.link->Close();
}

void SocketClient::KillConnection() {
    Impl& impl = *impl_;
    if (!impl.link)
        return;
    if (impl.connected) {
        // The retry that follows keeps the client "connecting" until it resumes or is lost.
        impl.connected = false;
        impl.connecting = impl.config.reconnectionSeconds > 0;
    }
    impl.link->Kill();
}

bool SocketClient::IsConnected() const {
    return impl_->connected;
}
bool SocketClient::IsConnecting() const {
    return impl_->connecting;
}
bool SocketClient::IsUsingHttpTunnel() const {
    return impl_->httpTunnel;
}

void SocketClient::Login(const std::string& user, const std::string& password,
                         const std::string& zone, const SocketObject& params) {
    SocketObject body;
    body.PutUtfString("user", user);
    body.PutUtfString("password", password);
    body.PutUtfString("zone", zone.empty() ? impl_->config.zone : zone);
    body.PutSocketObject("params", params);
    if (impl_->debug) {
        core::Log::Info(kDomain, "login into " + body.GetUtfString("zone") + " as \"" + user +
                                     "\", password " + core::Redact(password));
    }
    impl_->Send(SocketMessageKind::Login, std::move(body));
}

void SocketClient::Logout() {
    impl_->Send(SocketMessageKind::Logout, {});
}

void SocketClient::JoinRoom(const std::string& name) {
    SocketObject body;
    body.PutUtfString("name", name);
    impl_->Send(SocketMessageKind::JoinRoom, std::move(body));
}

void SocketClient::LeaveRoom(int roomId) {
    SocketObject body;
    body.PutInt("room", roomId);
    impl_->Send(SocketMessageKind::LeaveRoom, std::move(body));
}

void SocketClient::SendExtension(const std::string& cmd, const SocketObject& params,
                                 SocketRoomPtr room) {
    SocketObject body;
    body.PutUtfString("cmd", cmd);
    body.PutSocketObject("params", params);
    if (room)
        body.PutInt("room", room->id);
    if (impl_->debug)
        core::Log::Info(kDomain, "request \"" + cmd + "\"");
    impl_->Send(SocketMessageKind::Extension, std::move(body));
}

void SocketClient::EnableLagMonitor(bool enabled, double intervalSeconds) {
    if (!impl_->link)
        impl_->link = std::make_unique<SocketLink>(impl_->queue, impl_->debug);
    impl_->link->SetLagMonitor(enabled, intervalSeconds);
}

void SocketClient::ProcessEvents() {
    const std::shared_ptr<Impl> impl = impl_;  // survives a listener destroying the client
    auto batch = impl->queue->TakeAll();
    if (impl->queue->TakeReaderPaused() && impl->link)
        impl->link->ResumeReading();
    for (auto& queued : batch) {
        if (impl->destroyed || queued.generation != impl->queue->Generation())
            return;
        impl->Apply(queued);
        std::vector<Listener> targets;
        for (const auto& [type, listener] : impl->listeners) {
            if (type == queued.event.type)
                targets.push_back(listener);
        }
        const uint64_t generation = queued.generation;
        for (const auto& listener : targets) {
            listener(queued.event);
            if (impl->destroyed || generation != impl->queue->Generation())
                return;
        }
    }
}

SocketRoomPtr SocketClient::LastJoinedRoom() const {
    return impl_->lastJoined;
}
SocketRoomPtr SocketClient::GetRoomById(int id) const {
    return impl_->RoomById(id);
}
SocketUser SocketClient::MySelf() const {
    return impl_->myself;
}
const SocketConfig& SocketClient::Config() const {
    return impl_->config;
}

}  // namespace platform
