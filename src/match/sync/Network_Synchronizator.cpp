/*
 * Brackets the recording of a move and stands between the gameplay code, the sender that records
 * and the receiver that plays back. Start_Sampler arms a time limit and starts the sender; the
 * adders turn objects into their goList indices and pass records on; EndMove leads to
 * Stop_Sampler, which writes the closing record, takes the last sample and has the move sent.
 * Update runs the time limit, which closes a move that does not end by itself. The heroes' places
 * noted at the end of a move can be restored later, until a new recording clears them.
 */
#include "match/sync/Network_Synchronizator.h"

#include "app/pools/SynchronizedObjects.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"

engine::Ref<Network_Synchronizator> Network_Synchronizator::instance;
// Writable, so a changed limit has to be undone: the reset handler registered in the constructor
// repeats this value, and the two must stay equal.
float Network_Synchronizator::MAX_SAMPLER_DURATION = 3.5f;

namespace {

bool InReplay() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
}

// -1 stands for "no object" in a record. An object that has no index yet also gives -1, so the
// result alone does not tell the two apart.
int32_t IndexOf(const GoColliderIndexed* object) {
    return object ? object->GetIndex() : -1;
}

}  // namespace

Network_Synchronizator::Network_Synchronizator() {
    // A function-local static is initialised once per process, so the reset handler is registered
    // a single time however many hubs are constructed.
    static const bool registered = [] {
        core::Statics::Register("Network_Synchronizator::instance", [] {
            Network_Synchronizator::instance.reset();
            Network_Synchronizator::MAX_SAMPLER_DURATION = 3.5f;
        });
        return true;
    }();
    (void)registered;
}

Network_Synchronizator::~Network_Synchronizator() = default;

void Network_Synchronizator::Awake() {
    // The instance is there from the scene's load on, so that components starting before the
    // hub can already reach it.
    instance = this;
    MoveStreamRoutes::Install(this);
    // The pool finds its indexed objects (the tower missiles) in the synchronised list.
    engine::Ref<Network_Synchronizator> self(this);
    // Both lambdas hold a Ref rather than the bare pointer and test it on each call: with the hub
    // gone, the pool sees a count of 0 and null objects. An index outside the list or an emptied
    // entry gives null too.
    SynchronizedObjects::SetSource(
        [self] { return self ? static_cast<int32_t>(self->goList.size()) : 0; },
        [self](int32_t index) -> engine::Transform* {
            if (!self || index < 0 || static_cast<size_t>(index) >= self->goList.size()) {
                return nullptr;
            }
            engine::GameObject* object = self->goList[static_cast<size_t>(index)].get();
            return object != nullptr ? object->transform() : nullptr;
        });
}

// Each global is released only if it still points at this hub. When another hub has awakened in
// the meantime, its routes, instance and object source stay in place.
void Network_Synchronizator::OnDestroy() {
    if (MoveStreamRoutes::Get() == this) {
        MoveStreamRoutes::Install(nullptr);
    }
    if (instance == this) {
        instance.reset();
        SynchronizedObjects::SetSource(nullptr, nullptr);
    }
}

void Network_Synchronizator::Replay_WaitForEndReplayToSwitchTurn(
    const platform::SocketObject& param) {
    if (NetSync_ReceiveAndPlay* receiver = netSync_ReceivePlay.get()) {
        receiver->Replay_WaitForEndReplayToSwitchTurn(param);
    } else {
        core::Log::Warning("sync", "switch of turn dropped: no receiver in the scene");
    }
}

void Network_Synchronizator::Start() {
    instance = this;
    isSamplerActive = false;
    AssignIndices();
}

// An entry without the component ends the numbering, it is not skipped. With five entries and the
// third one lacking it, entries 0 and 1 get their index, index 2 is logged, and entries 3 and 4
// keep whatever index they had.
void Network_Synchronizator::AssignIndices() {
    for (size_t i = 0; i < goList.size(); ++i) {
        const engine::GameObject* object = goList[i].get();
        GoColliderIndexed* indexed = object ? object->GetComponent<GoColliderIndexed>() : nullptr;
        if (!indexed) {
            core::Log::Error("sync",
                             "No component GoColliderIndexed in element of goList : index = " +
                                 std::to_string(i) + " " +
                                 (object ? object->name() : std::string("(none)")));
            return;
        }
        indexed->SetIndex(static_cast<int32_t>(i));
    }
}

int32_t Network_Synchronizator::LocalSide() const {
    return host_ ? host_->LocalSide() : 1;
}

// Replay mode also gets true here, since it is not PVP; Start_Sampler and Stop_Sampler therefore
// test InReplay first. An online game without a host counts as the recording side.
bool Network_Synchronizator::IsRecordingSide() const {
    if (GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::PVP) {
        return true;  // local and computer games record in either side's turn
    }
    return !host_ || host_->LocalSide() == host_->TurnSide();
}

void Network_Synchronizator::Update() {
    TickWatchdog(engine::Time::deltaTime());
}

// -1 means disarmed. The exact comparison works because that value is assigned and never reached
// by counting: an armed timer starts at 0 and adds dt. Time counts from the last arming, so a move
// opened at 0 s and armed again at 2 s is forced to end once 5.5 s have passed, not 3.5 s.
void Network_Synchronizator::TickWatchdog(float dt) {
    if (timeToForceStopSampler == -1.0f) {
        return;
    }
    timeToForceStopSampler += dt;
    // The timer keeps growing while a delayed stop is pending. If that stop is given up after the
    // limit has passed, the next tick fires straight away.
    if (timeToForceStopSampler > MAX_SAMPLER_DURATION && closingStops <= 0) {
        // Disarmed before the host is called, so the expiry is handled once and not again on each
        // following frame.
        timeToForceStopSampler = -1.0f;
        core::Log::Info("sync", "the move ran past the longest a move may last (opened by " +
                                    openedBy + ", last armed by " + lastArmedBy +
                                    "): forcing its end");
        if (host_) {
            host_->ForceStopSampler();
        } else {
            EndMove(MoveEnd::Watchdog, "watchdog");
        }
    }
}

void Network_Synchronizator::Start_Sampler(const std::string& debug) {
    if (InReplay()) {
        return;
    }
    // Online, the other side's move is this client's to play back, not to record: its end is
    // the stream's, and nothing here stops a recording that never ran, so an armed watchdog
    // fired 3.5 s on and reset this client's heroes, towers and cores mid-playback, apart from
    // the client that recorded the move.
    if (!IsRecordingSide()) {
        return;
    }
    // Re-armed on every call, also when a recording already runs.
    timeToForceStopSampler = 0.0f;
    recordedPlaces_.clear();
    lastArmedBy = debug;
    // A further call during a recording just renews the time limit and lastArmedBy. Starting the
    // sender again would set its counters to 0 and lose the records written so far in the move.
    if (isSamplerActive) {
        return;
    }
    openedBy = debug;
    NetSync_SampleAndSend* sender = netSync_SampleSend.get();
    if (!sender) {
        core::Log::Error("sync", "Start_Sampler (" + debug + "): no sender in the scene");
        return;
    }
    isSamplerActive = true;
    sender->Sampler_Start();
}

const char* Network_Synchronizator::MoveEndName(MoveEnd end) {
    switch (end) {
        case MoveEnd::BoardAtRest:
            return "the board at rest";
        case MoveEnd::StoredPushesReleased:
            return "the stored pushes released";
        case MoveEnd::TurnEnds:
            return "the end of the turn";
        case MoveEnd::MatchEnds:
            return "the end of the match";
        case MoveEnd::Watchdog:
            return "the watchdog";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns in the switch.
    return "?";
}

// A match end without a recording must return before Stop_Sampler, which would disarm the
// watchdog. The other reasons go through even when nothing is recording, and then disarming is all
// that happens.
void Network_Synchronizator::EndMove(MoveEnd end, const std::string& detail) {
    if (end == MoveEnd::MatchEnds && !isSamplerActive) {
        return;
    }
    if (isSamplerActive && !InReplay()) {
        core::Log::Info("sync",
                        std::string("the move ends: ") + MoveEndName(end) + " (" + detail + ")");
    }
    Stop_Sampler(detail);
}

// The order of the steps matters: heroes released, closing record, last sample, places noted, move
// sent.
void Network_Synchronizator::Stop_Sampler(const std::string& debug) {
    if (InReplay()) {
        return;
    }
    timeToForceStopSampler = -1.0f;
    if (!isSamplerActive) {
        return;
    }
    // The release runs while isSamplerActive is still true, so a Start_Sampler call made from it
    // joins this move instead of opening a new recording. Coming before STOP_SAMPLER, it also puts
    // the records of the returning heroes ahead of the closing one.
    if (host_) {
        host_->ReleaseHeroesWaitingEndMove();
    }
    NetSync_SampleAndSend* sender = netSync_SampleSend.get();
    if (sender) {
        sender->Sampler_AddCollisionInfo(-1, -1, {0.0f, 0.0f}, CollisionType::STOP_SAMPLER,
                                         nullptr);
    }
    if (!IsRecordingSide()) {
        return;
    }
    isSamplerActive = false;
    // A hero the release above brought back may have written its items' records, which re-armed
    // the watchdog: they belong to this move, and an armed watchdog with no recording left would
    // force this client's pieces idle 3.5 s on, in a later move or the other side's playback.
    timeToForceStopSampler = -1.0f;
    if (!sender) {
        core::Log::Error("sync", "Stop_Sampler (" + debug + "): no sender in the scene");
        return;
    }
    sender->Sampler_Stop();
    // Must directly follow Sampler_Stop, which takes the last sample: a hero moved in between
    // would be noted at a place that differs from the one sent.
    NoteMoveEndPlaces();
    // Read once, so the main move and the moves that carry the waiting records state the same
    // amount. Without a host it is 0.
    const int32_t gold = host_ ? host_->LocalGold() : 0;
    sender->Sender_SendRecording(LocalSide(), gold);
    // Records past a full table go right after, in moves of their own.
    while (sender->HasSpilledRecords()) {
        sender->Sender_SendSpilled(LocalSide(), gold);
    }
    if (host_) {
        for (const engine::Ref<engine::GameObject>& hero : goHeroesList) {
            if (engine::GameObject* h = hero.get()) {
                host_->ShowDamage(h);
            }
        }
    }
}

// A null target is valid and recorded as -1, while an existing target whose index is -1 drops the
// whole record. The source has no such test and may go out as -1. None of the adders looks at
// isSamplerActive, so a record reaches the sender whether or not a recording runs.
void Network_Synchronizator::AddCollisionInfo_Sampler(const GoColliderIndexed* src,
                                                      const GoColliderIndexed* target,
                                                      core::Vector2 position, CollisionType type,
                                                      RecordArgsRef args) {
    // A target that cannot be named would be read as "no target": leave the record out.
    if (target && target->GetIndex() == -1) {
        return;
    }
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->Sampler_AddCollisionInfo(IndexOf(src), IndexOf(target), position, type,
                                         std::move(args));
    }
}

// A target without an index does not cancel a spell record, unlike a collision record: it is
// written as -1, the same as no target.
void Network_Synchronizator::AddSpellInfo_Sampler(const GoColliderIndexed* src, int32_t idSpell,
                                                  const GoColliderIndexed* target,
                                                  RecordArgsRef args) {
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->Sampler_AddSpellInfo(IndexOf(src), idSpell, IndexOf(target), std::move(args));
    }
}

void Network_Synchronizator::AddItemInfo_Sampler(int32_t owner, int32_t idItem, int32_t upgrade,
                                                 int32_t index, RecordArgsRef args) {
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->Sampler_AddItemInfo(owner, idItem, upgrade, index, std::move(args));
    }
}

void Network_Synchronizator::AddPlayerSpellInfo_Sampler(int32_t idSpell, RecordArgsRef args) {
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->Sampler_AddPlayerSpellInfo(idSpell, std::move(args));
    }
}

void Network_Synchronizator::AddEntityInfo_Sampler(int32_t owner, int32_t idEntity,
                                                   RecordArgsRef args) {
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->Sampler_AddEntityInfo(owner, idEntity, std::move(args));
    }
}

// A missing sender is logged here, whereas the adders and Resend do nothing in that case.
void Network_Synchronizator::SendMove(const platform::SocketObject& message) {
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->SendMove(message);
    } else {
        core::Log::Error("sync", "SendMove: no sender in the scene");
    }
}

void Network_Synchronizator::Resend(const platform::SocketObject& param) {
    if (NetSync_SampleAndSend* sender = netSync_SampleSend.get()) {
        sender->Resend(param);
    }
}

void Network_Synchronizator::RouteJSONToReceiver(const platform::SocketObject& message) {
    if (NetSync_ReceiveAndPlay* receiver = netSync_ReceivePlay.get()) {
        receiver->Receiver_ReceiveJSON(message);
    } else {
        core::Log::Warning("sync", "stream message dropped: no receiver in the scene");
    }
}

void Network_Synchronizator::RouteJSONToRetrieve(const platform::SocketObject& answer) {
    if (NetSync_ReceiveAndPlay* receiver = netSync_ReceivePlay.get()) {
        receiver->Receiver_ReceiveJSONRetrieve(answer);
    }
}

void Network_Synchronizator::LaunchRetrieve() {
    if (NetSync_ReceiveAndPlay* receiver = netSync_ReceivePlay.get()) {
        receiver->RetrieveReplay();
    }
}

void Network_Synchronizator::OnConnectionLost() {
    if (NetSync_ReceiveAndPlay* receiver = netSync_ReceivePlay.get()) {
        receiver->OnConnectionLost();
    }
}

// Callers have to test the result: -1, the "no object" index of a record, gives null, as does an
// entry that is gone or has no indexed component. With 12 entries, 11 is the last index that can
// give a collider.
GoColliderIndexed* Network_Synchronizator::GetCollider(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= goList.size()) {
        return nullptr;
    }
    const engine::GameObject* object = goList[static_cast<size_t>(index)].get();
    return object ? object->GetComponent<GoColliderIndexed>() : nullptr;
}

bool Network_Synchronizator::isColliderInGoList(const engine::GameObject* object) const {
    // Needed before the search: an emptied goList entry also yields null and would otherwise match
    // a null argument.
    if (!object) {
        return false;
    }
    for (const engine::Ref<engine::GameObject>& entry : goList) {
        if (entry.get() == object) {
            return true;
        }
    }
    return false;
}

// Appending leaves the indices already given out unchanged. With 12 entries the new collider gets
// index 12 and the list grows to 13. Duplicates are not looked for: inserting an object twice adds
// a second entry and gives it the later index.
void Network_Synchronizator::InsertIntoGoList_NewVisionCollider(GoColliderIndexed* collider) {
    if (!collider || !collider->gameObject()) {
        return;
    }
    const auto index = static_cast<int32_t>(goList.size());
    goList.emplace_back(collider->gameObject());
    collider->SetIndex(index);
}

// With 12 entries only an expected index of 12 is accepted; 11 or 13 changes nothing. Repeating a
// successful call is harmless, as the list has grown past the expected index.
void Network_Synchronizator::InsertIntoGoList_NewVisionCollider_WithIndexCheck(
    GoColliderIndexed* collider, int32_t expectedIndex) {
    if (expectedIndex != static_cast<int32_t>(goList.size())) {
        return;
    }
    InsertIntoGoList_NewVisionCollider(collider);
}

// Scene settings are bound here by name. Running state such as isSamplerActive, the watchdog timer
// and the noted places is left out and set by the code.
void Network_Synchronizator::Register() {
    engine::ComponentRegistry::Register<Network_Synchronizator>("Network_Synchronizator")
        .Member("sampleTimeRate", &Network_Synchronizator::sampleTimeRate)
        .Member("netSync_SampleSend", &Network_Synchronizator::netSync_SampleSend)
        .Member("netSync_ReceivePlay", &Network_Synchronizator::netSync_ReceivePlay)
        .Member("heroesContainer", &Network_Synchronizator::heroesContainer)
        .Member("heroesDeadContainer", &Network_Synchronizator::heroesDeadContainer)
        .Member("towersContainer", &Network_Synchronizator::towersContainer)
        .Member("arrowLightPlayer", &Network_Synchronizator::arrowLightPlayer)
        .Member("goList", &Network_Synchronizator::goList)
        .Member("goHeroesList", &Network_Synchronizator::goHeroesList);
}

// Places are local to each hero's parent, and KeepRecordedPlaces compares and restores them in the
// same space. Each is stored with its hero, not by list position, so a later change to
// goHeroesList cannot mismatch them.
void Network_Synchronizator::NoteMoveEndPlaces() {
    recordedPlaces_.clear();
    for (const engine::Ref<engine::GameObject>& hero : goHeroesList) {
        if (engine::GameObject* h = hero.get()) {
            const core::Vector3 p = h->transform()->localPosition();
            recordedPlaces_.push_back({hero, core::Vector2(p)});
        }
    }
}

void Network_Synchronizator::KeepRecordedPlaces() {
    for (const RecordedPlace& recorded : recordedPlaces_) {
        engine::GameObject* hero = recorded.hero.get();
        if (hero == nullptr) {
            continue;
        }
        engine::Transform* t = hero->transform();
        const core::Vector3 now = t->localPosition();
        // Exact comparison is intended: the place was copied from this same position without
        // arithmetic, so a hero that has not moved compares equal and its body is left alone.
        if (now.x == recorded.place.x && now.y == recorded.place.y) {
            continue;
        }
        core::Log::Info(
            "sync", hero->name() + " slid after the last sample: put back where the move left it");
        // The current z is kept, since only x and y were noted.
        t->SetLocalPosition({recorded.place.x, recorded.place.y, now.z});
        // The body would otherwise carry on with its old motion from its old place. It takes world
        // coordinates, so the position is read back from the transform after the local one is set:
        // under an unrotated, unscaled parent at (2, 0), a noted place of (1, 3) gives the body
        // (3, 3).
        if (auto* body = hero->GetComponent<engine::Rigidbody2D>()) {
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
            const core::Vector3 world = t->position();
            body->SetPosition(core::Vector2(world));
        }
    }
    recordedPlaces_.clear();
}
