/*
 * Receives the opponent's or a replay's message stream and plays it strictly in msgID order.
 * Messages are stored by id as they arrive, and Replay_WebReplay takes the one after receiveMsgID
 * whenever nothing is playing, no retrieval is open and no turn switch is under way. A move keeps
 * isReplaying set while Update plays it frame by frame, whereas turn messages are dealt with at
 * once or queued until playback has been idle for a while. Actions outside the stream's own state
 * go through the host, which is set or looked up by Start.
 */
#include "match/sync/NetSync_ReceiveAndPlay.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/sync/Network_Synchronizator.h"

using platform::SocketDataType;
using platform::SocketObject;

namespace {

constexpr const char* kMsgId = "msgID";
constexpr const char* kTurnParam = "turn_param";
constexpr const char* kEndGame = "end_game";

// The getters below are called only after this check, so a field that is missing or of another
// type leads to the fallback.
bool HasType(const SocketObject& object, const char* key, SocketDataType type) {
    return object.ContainsKey(key) && object.GetType(key) == type;
}

int32_t IntOr(const SocketObject& object, const char* key, int32_t fallback) {
    return HasType(object, key, SocketDataType::Int) ? object.GetInt(key) : fallback;
}

// Takes whichever numeric type the sender used: an Int of 5 becomes 5.0f, and a Double is narrowed
// to float. Text is not parsed and gives the fallback.
float NumberOr(const SocketObject& object, const char* key, float fallback) {
    if (HasType(object, key, SocketDataType::Float)) {
        return object.GetFloat(key);
    }
    if (HasType(object, key, SocketDataType::Double)) {
        return static_cast<float>(object.GetDouble(key));
    }
    if (HasType(object, key, SocketDataType::Int)) {
        return static_cast<float>(object.GetInt(key));
    }
    return fallback;
}

// An id is usable only as a non-negative Int. The stream is ordered by it, so a message without
// one has no place and is dropped by the callers.
std::optional<int32_t> MessageId(const SocketObject& message) {
    if (!HasType(message, kMsgId, SocketDataType::Int) || message.GetInt(kMsgId) < 0) {
        return std::nullopt;
    }
    return message.GetInt(kMsgId);
}

}  // namespace

NetSync_ReceiveAndPlay::NetSync_ReceiveAndPlay() {
    BuildDispatchTable();
}

NetSync_ReceiveAndPlay::~NetSync_ReceiveAndPlay() = default;

void NetSync_ReceiveAndPlay::BuildDispatchTable() {
    // Every slot is filled first, so no record type meets an empty entry; the two types that steer
    // the playback itself then replace theirs.
    onCollisionActionsList.fill(&NetSync_ReceiveAndPlay::PlayRecord);
    onCollisionActionsList[static_cast<size_t>(CollisionType::STOP_SAMPLER)] =
        &NetSync_ReceiveAndPlay::OnStopSampler;
    onCollisionActionsList[static_cast<size_t>(CollisionType::SELECTED_HERO)] =
        &NetSync_ReceiveAndPlay::OnHeroSelected;
}

void NetSync_ReceiveAndPlay::Start() {
    // A host set beforehand is kept; the installed one is asked for only when there is none.
    if (host_ == nullptr) {
        host_ = MovePlaybackHost::Required("the move stream's receiver");
    }
    if (const Network_Synchronizator* hub = Network_Synchronizator::Instance()) {
        SampleTimeRate = hub->sampleTimeRate;
    }
    // Only the playing state is reset. Messages already stored and the position receiveMsgID are
    // left as they are.
    isReplaying = false;
    timerReplay = 0.0f;
    currentIndexReplay = 0;
    currentIndexCollisionReplay = currentIndexSpellReplay = currentIndexItemReplay = 0;
    currentIndexPlayerSpellReplay = currentIndexEntityReplay = 0;
}

void NetSync_ReceiveAndPlay::Update() {
    // The switches look before the move's frame, so that a switch always comes at least one
    // poll period after the end of the move.
    TickSwitches(engine::Time::deltaTime());
    if (waitingForSwitch_) {
        // This time feeds the limit on holding a switch for returning heroes, checked in
        // Replay_WebReplay.
        heldForHeroes_ += engine::Time::deltaTime();
        if (host_ == nullptr || !host_->TurnSwitchUnderWay()) {
            // Cleared before the call, because Replay_WebReplay sets it again if the stream still
            // has to wait. While heroes are returning this repeats each frame.
            waitingForSwitch_ = false;
            Replay_WebReplay();
        }
    }
    PlayFrame(engine::Time::deltaTime());
    // Unscaled time, so a slowed or paused game does not stretch the retrieval timeout.
    TickRetrieve(engine::Time::unscaledDeltaTime());
}

void NetSync_ReceiveAndPlay::ClearReplay() {
    // Forgets the stored messages but not receiveMsgID, so the stream still expects the next id.
    list_ZippedJSONReceived.clear();
}

// --- the stream ---------------------------------------------------------------------------

void NetSync_ReceiveAndPlay::Receiver_ReceiveJSON(const SocketObject& message) {
    const std::optional<int32_t> id = MessageId(message);
    if (!id) {
        core::Log::Warning("sync", "stream message without a usable msgID dropped");
        return;
    }
    // Taken messages stay in the map, so a late copy of one already played is caught here too.
    if (list_ZippedJSONReceived.count(*id) != 0) {
        return;  // a duplicate: stored once, acknowledged once
    }
    list_ZippedJSONReceived.emplace(*id, message);
    SocketObject ack;
    // Carries the last message taken, not the one just stored. With 4 taken, the arrival of 5 or
    // of 6 is answered with 4, since this is sent before the loop below moves on.
    ack.PutInt("receiveMsgID", receiveMsgID);
    if (host_ != nullptr) {
        host_->SendRequestToServer(GameConstants::RQ_MOVE_HERO_RECEIVED, ack);
    }
    Replay_WebReplay();
}

// Stores a whole batch, then plays it. Bad entries are skipped one by one and do not spoil the
// rest, and even an answer without the list ends the retrieval, so the stream is not left blocked.
void NetSync_ReceiveAndPlay::Receiver_ReceiveJSONRetrieve(const SocketObject& answer) {
    if (HasType(answer, "retrieve_requests", SocketDataType::Array)) {
        const platform::SocketArray messages = answer.GetSocketArray("retrieve_requests");
        for (size_t i = 0; i < messages.Size(); ++i) {
            if (messages.GetType(i) != SocketDataType::Object) {
                core::Log::Warning("sync", "retrieved entry that is not a message dropped");
                continue;
            }
            const SocketObject message = messages.GetSocketObject(i);
            const std::optional<int32_t> id = MessageId(message);
            if (!id) {
                core::Log::Warning("sync", "retrieved message without a usable msgID dropped");
                continue;
            }
            list_ZippedJSONReceived.emplace(*id, message);  // keeps one already held
        }
    } else {
        core::Log::Warning("sync", "retrieval answer without \"retrieve_requests\"");
    }
    // Has to be cleared before the call below, as the taking loop does not run while a retrieval
    // is open.
    isReplayingRetrieve = false;
    retrieveWaited_ = 0.0f;
    Replay_WebReplay();
}

// Asks for what follows the last message taken. One request is open at a time, and until it is
// answered, times out or the connection is lost, new messages are stored but not taken.
void NetSync_ReceiveAndPlay::RetrieveReplay() {
    if (isReplayingRetrieve) {
        return;
    }
    isReplayingRetrieve = true;
    retrieveWaited_ = 0.0f;
    SocketObject args;
    args.PutInt("msgIDLast", receiveMsgID);
    if (host_ != nullptr) {
        host_->SendRequestToServer(GameConstants::RQ_REPLAY_RETRIEVE, args);
    }
}

void NetSync_ReceiveAndPlay::OnConnectionLost() {
    // Drops the open request; otherwise RetrieveReplay would return early when asked again after
    // the loss.
    isReplayingRetrieve = false;
    retrieveWaited_ = 0.0f;
}

void NetSync_ReceiveAndPlay::TickRetrieve(float unscaledDt) {
    if (!isReplayingRetrieve) {
        return;
    }
    retrieveWaited_ += unscaledDt;
    if (retrieveWaited_ >= kRetrieveTimeout) {
        core::Log::Warning("sync", "retrieval unanswered, asked again");
        // RetrieveReplay refuses while the flag is set, so it is cleared first. The call sets it
        // again and restarts the wait, so an unanswered request is repeated after each timeout.
        isReplayingRetrieve = false;
        RetrieveReplay();
    }
}

// --- the taking loop ------------------------------------------------------------------------

std::optional<MoveMessage> NetSync_ReceiveAndPlay::ReadMove(const SocketObject& message) const {
    MoveMessage::Limits limits;
    if (const Network_Synchronizator* hub = Network_Synchronizator::Instance()) {
        limits.objectCount = static_cast<int32_t>(hub->goList.size());
        // The hero limit is the smaller of the scene's hero count and what the format can carry,
        // so a move is read against both.
        limits.heroCount = std::min<int32_t>(static_cast<int32_t>(hub->goHeroesList.size()),
                                             MoveRecordFormat::MAX_MOVABLE_ENTITIES);
    }
    std::vector<std::string> warnings;
    std::optional<MoveMessage> move = MoveMessage::Read(message, limits, warnings);
    for (const std::string& warning : warnings) {
        core::Log::Warning("sync", "move " + std::to_string(receiveMsgID) + ": " + warning);
    }
    return move;
}

// Ends a replayed match. The player named in the message is the one who gave up: player_id 1 makes
// side 2 the winner, and any other value makes it side 1. Endings other than "surrender" and
// "leave" are not reported to the host, but the stored stream is cleared all the same.
void NetSync_ReceiveAndPlay::EndOfGame(const SocketObject& message) {
    const std::string how =
        HasType(message, kEndGame, SocketDataType::Text) ? message.GetUtfString(kEndGame) : "";
    const int32_t leaver = IntOr(message, "player_id", 0);
    const int32_t winner = leaver == 1 ? 2 : 1;
    if (host_ != nullptr && (how == "surrender" || how == "leave")) {
        host_->EndGame(winner, how == "leave", how == "surrender");
    }
    isReplaying = false;
    ClearReplay();
}

bool NetSync_ReceiveAndPlay::IsSwitchOfTurn(const SocketObject& message) {
    return HasType(message, kTurnParam, SocketDataType::Text) &&
           message.GetUtfString(kTurnParam) == "0";
}

// Takes messages until a move starts, an id is missing or something makes the stream wait. With
// receiveMsgID 4 and messages 5 and 7 stored, 5 is taken and 7 stays until 6 arrives.
void NetSync_ReceiveAndPlay::Replay_WebReplay() {
    while (!isReplaying && !isReplayingRetrieve) {
        // The next id would overflow, so the stream stops here.
        if (receiveMsgID == std::numeric_limits<int32_t>::max()) {
            return;
        }
        if (host_ != nullptr && host_->TurnSwitchUnderWay()) {
            waitingForSwitch_ = true;  // Update takes the stream up again
            return;
        }
        const auto it = list_ZippedJSONReceived.find(receiveMsgID + 1);
        if (it == list_ZippedJSONReceived.end()) {
            return;
        }
        // A switch of turn waits for the heroes of the move before it that are still coming
        // back (a respawn or a saved hero's return takes a few frames): the deciding client
        // switched on a still board, and the turn is told from that board.
        if (IsSwitchOfTurn(it->second) && host_ != nullptr && host_->HeroesReturning()) {
            // The hold has a limit, so a hero that never finishes returning cannot stop the stream
            // for good.
            if (heldForHeroes_ < kMaxHoldForHeroes) {
                waitingForSwitch_ = true;  // Update takes the stream up again
                return;
            }
            core::Log::Warning("sync", "a switch of turn goes on with a hero still coming back");
        }
        // Back to zero with each message taken, so the next switch has the full hold available.
        heldForHeroes_ = 0.0f;
        // Set before any host call: if a handler leads back into this method, the nested call
        // finds the flag and returns instead of taking the next message out of turn.
        isReplaying = true;
        // A copy, because EndOfGame empties the map while the message is still in use.
        ZippedJsonReceived = it->second;
        receiveMsgID = it->first;
        const SocketObject& message = ZippedJsonReceived;

        if (InReplay() && message.ContainsKey(kEndGame)) {
            EndOfGame(message);
            return;
        }
        if (!message.ContainsKey(kTurnParam)) {
            // host_ is used without a test in the replay branches, so InReplay() must be false
            // when there is no host.
            if (InReplay()) {
                host_->OnReceiveTurn(message);
            }
            UnzippedJsaReceived.reset();
            if (MoveMessage::IsMove(message)) {
                UnzippedJsaReceived = ReadMove(message);
            }
            timerReplay = 0.0f;
            currentIndexReplay = 0;
            currentIndexCollisionReplay = currentIndexSpellReplay = currentIndexItemReplay = 0;
            currentIndexPlayerSpellReplay = currentIndexEntityReplay = 0;
            blinkedCollision_ = -1;
            // A move that could not be read does not take over the heroes, so their bodies are
            // left as they were.
            if (host_ != nullptr && UnzippedJsaReceived) {
                host_->OnMoveTaken();
            }
            return;  // the frame routine plays it
        }
        if (InReplay()) {
            // In a replay the switch goes straight to the replay session and skips the queue, so
            // the places are kept here; in a live match ApplySwitch does it.
            if (IsSwitchOfTurn(message)) {
                KeepMoveEndPlaces();
            }
            host_->OnReceiveTurn(message);
        } else {
            const std::string param = HasType(message, kTurnParam, SocketDataType::Text)
                                          ? message.GetUtfString(kTurnParam)
                                          : "";
            if (param == "3") {
                if (host_ != nullptr) {
                    host_->OnLaunchRound();
                }
            } else {
                // Any turn message other than "3" is queued as a switch; ApplySwitch later ignores
                // it if it names no valid side.
                Replay_WaitForEndReplayToSwitchTurn(message);
            }
        }
        // A turn message is finished at once, so the loop goes on to the next one. A queued switch
        // may thus be followed by a move, and then waits for that move to end.
        UnzippedJsaReceived.reset();
        isReplaying = false;
    }
}

// --- the switch of turn ---------------------------------------------------------------------

void NetSync_ReceiveAndPlay::Replay_WaitForEndReplayToSwitchTurn(const SocketObject& param) {
    pendingSwitches_.push_back({param, 0.0f});
}

// Applies a queued switch once playback has been idle for a full kSwitchPollPeriod without a
// break. A move that starts meanwhile sets the wait back to zero.
void NetSync_ReceiveAndPlay::TickSwitches(float dt) {
    for (size_t i = 0; i < pendingSwitches_.size();) {
        PendingSwitch& pending = pendingSwitches_[i];
        if (isReplaying) {
            pending.waited = 0.0f;
            ++i;
            continue;
        }
        pending.waited += dt;
        if (pending.waited < kSwitchPollPeriod) {
            ++i;
            continue;
        }
        // Copied out before the erase, which invalidates the reference; removing the entry before
        // ApplySwitch also keeps the queue consistent if a handler adds another switch. The index
        // stays put, as the next entry has moved into its place.
        const SocketObject message = pending.message;
        pendingSwitches_.erase(pendingSwitches_.begin() + static_cast<std::ptrdiff_t>(i));
        ApplySwitch(message);
    }
}

void NetSync_ReceiveAndPlay::ApplySwitch(const SocketObject& message) {
    if (host_ == nullptr || (InReplay() && host_->IsReplayEnded())) {
        return;
    }
    const int32_t nextSide = IntOr(message, "player_turn", 0);
    const float bonus = NumberOr(message, "timer_bonus", 0.0f);
    const int32_t levelUps = IntOr(message, "nblevelUp", 0);
    // The opponent's gold is its own report; absent, it is left as it stands (-1).
    const int32_t local = host_->LocalSide();
    // On side 2 only "p1_gold" is read, and on side 1 only "p2_gold". A field of the wrong type
    // also gives -1, which the host takes as no report.
    int32_t gold = -1;
    if (local == 2 && message.ContainsKey("p1_gold")) {
        gold = IntOr(message, "p1_gold", -1);
    } else if (local == 1 && message.ContainsKey("p2_gold")) {
        gold = IntOr(message, "p2_gold", -1);
    }
    // A missing player_turn reads as 0 and is refused here too, before anything in the match has
    // changed.
    if (nextSide != 1 && nextSide != 2) {
        core::Log::Warning("sync",
                           "switch of turn to side " + std::to_string(nextSide) + " ignored");
        return;
    }
    // Done before the host begins the new turn, so the places kept are those of the finished move
    // and not ones altered by the turn's handlers.
    KeepMoveEndPlaces();
    host_->OnSwitchTurn(nextSide, bonus, levelUps, gold);
}

void NetSync_ReceiveAndPlay::KeepMoveEndPlaces() {
    if (Network_Synchronizator* hub = Network_Synchronizator::Instance()) {
        hub->KeepRecordedPlaces();
    }
}

void NetSync_ReceiveAndPlay::Register() {
    // The strings are the names under which the registry knows the component and its two blink
    // settings; they are separate from the C++ identifiers and do not follow a rename.
    engine::ComponentRegistry::Register<NetSync_ReceiveAndPlay>("NetSync_ReceiveAndPlay")
        .Member("heroBlinkDurationInSeconds", &NetSync_ReceiveAndPlay::heroBlinkDurationInSeconds)
        .Member("heroBlinkFrequencyInBlinkPerSeconds",
                &NetSync_ReceiveAndPlay::heroBlinkFrequencyInBlinkPerSeconds);
}
