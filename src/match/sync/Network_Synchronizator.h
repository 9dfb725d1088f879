#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/session/MoveStreamRoutes.h"
#include "match/sync/MoveSyncHost.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"
#include "match/sync/NetSync_SampleAndSend.h"
#include "match/sync/record/RecordArgs.h"

class GoColliderIndexed;

// The recorder hub of the match scene: every gameplay component starts and stops the move
// recording here and writes its records through the five adders. It owns the synchronised
// object list (an object's index in a record is its position in goList) and the list of
// sampled heroes, and arms a watchdog that ends a recording that never stops by itself.
class Network_Synchronizator : public engine::Behaviour, public MoveStreamRoutes {
public:
    using CollisionType = NetSync_SampleAndSend::CollisionType;

    static constexpr int32_t MAX_MOVABLE_ENTITIES = MoveRecordFormat::MAX_MOVABLE_ENTITIES;
    static float MAX_SAMPLER_DURATION;  // 3.5 s

    Network_Synchronizator();
    ~Network_Synchronizator() override;

    static engine::Ref<Network_Synchronizator> instance;
    static Network_Synchronizator* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Not owned; the host clears it (SetHost(nullptr)) before it goes away.
    void SetHost(MoveSyncHost* host) { host_ = host; }
    MoveSyncHost* Host() const { return host_; }

    // Starts a recording when none runs and the local side may record (never in replays,
    // online only in the local side's turn). Every call outside replays re-arms the watchdog.
    // The label names the cause in the log only.
    void Start_Sampler(const std::string& debug);
    // Ends the recording, adds STOP_SAMPLER and sends the move.
    void Stop_Sampler(const std::string& debug);

    // Why the move under way ends. Every end of a move in the game comes through EndMove with
    // one of these: the recorder owns the move's end, the others name theirs.
    enum class MoveEnd {
        // The control's end-of-motion check found the board at rest after a launch.
        BoardAtRest,
        // The pushes stored in a turn were released and the board came to rest after them.
        StoredPushesReleased,
        // The turn ends: its last move closes before the switch.
        TurnEnds,
        // The match ends: a move still recording is closed and sent (the other side has to
        // play it to end); no recording, nothing happens, and the watchdog stays as it is.
        MatchEnds,
        // The watchdog ran out with no host to bring the board to rest.
        Watchdog,
    };
    static const char* MoveEndName(MoveEnd end);
    // Ends the move under way for the given reason; the detail names the caller in the log.
    void EndMove(MoveEnd end, const std::string& detail);

    // Source and target by their index (-1 without an object); a target whose index is -1
    // cancels the record. The position is stored negated. A launch writes
    // (hero, nullptr, velocity, SELECTED_HERO, nullptr) right after Start_Sampler.
    void AddCollisionInfo_Sampler(const GoColliderIndexed* src, const GoColliderIndexed* target,
                                  core::Vector2 position, CollisionType type,
                                  RecordArgsRef args = nullptr);
    void AddSpellInfo_Sampler(const GoColliderIndexed* src, int32_t idSpell,
                              const GoColliderIndexed* target, RecordArgsRef args = nullptr);
    void AddItemInfo_Sampler(int32_t owner, int32_t idItem, int32_t upgrade, int32_t index,
                             RecordArgsRef args = nullptr);
    void AddPlayerSpellInfo_Sampler(int32_t idSpell, RecordArgsRef args = nullptr);
    void AddEntityInfo_Sampler(int32_t owner, int32_t idEntity, RecordArgsRef args = nullptr);

    // Numbers, keeps and sends a move-stream message (the sender does it).
    void SendMove(const platform::SocketObject& message);
    // The match session's dispatcher hands these on: "13" to Resend (the sender answers with
    // "11"), "4" and a replay's messages to RouteJSONToReceiver, the retrieval's answer "11" to
    // RouteJSONToRetrieve; LaunchRetrieve after a reconnection sends "9" once.
    // The hub is the session's route for them while the match scene runs.
    void Resend(const platform::SocketObject& param) override;
    void RouteJSONToReceiver(const platform::SocketObject& message) override;
    void RouteJSONToRetrieve(const platform::SocketObject& answer) override;
    void LaunchRetrieve() override;
    // The opponent's switch of turn ("1"): played once the move before it has played back.
    void Replay_WaitForEndReplayToSwitchTurn(const platform::SocketObject& param) override;
    // The connection to the match server dropped: a pending retrieval is asked again later.
    void OnConnectionLost();

    // The indexed part of the object at that index; none outside the list or when gone.
    GoColliderIndexed* GetCollider(int32_t index) const;
    bool isColliderInGoList(const engine::GameObject* object) const;
    // Appends a vision collider created during the match, with the list's length as index.
    void InsertIntoGoList_NewVisionCollider(GoColliderIndexed* collider);
    // The same, only when expectedIndex is the list's length (so that both clients put it at
    // the same index); otherwise nothing.
    void InsertIntoGoList_NewVisionCollider_WithIndexCheck(GoColliderIndexed* collider,
                                                           int32_t expectedIndex);

    // Runs the watchdog for one frame of dt scaled seconds (Update calls it).
    void TickWatchdog(float dt);

    // Scene settings.
    float sampleTimeRate = 0.05f;
    engine::Ref<NetSync_SampleAndSend> netSync_SampleSend;
    engine::Ref<NetSync_ReceiveAndPlay> netSync_ReceivePlay;
    engine::Ref<engine::GameObject> heroesContainer;
    engine::Ref<engine::GameObject> heroesDeadContainer;
    engine::Ref<engine::GameObject> towersContainer;
    engine::Ref<engine::GameObject> arrowLightPlayer;
    std::vector<engine::Ref<engine::GameObject>> goList;
    std::vector<engine::Ref<engine::GameObject>> goHeroesList;

    bool isSamplerActive = false;
    float timeToForceStopSampler = -1.0f;
    // Delayed stops under way: the end-of-motion check found everything at rest and closes the
    // move after its short delay. The watchdog leaves such a move to close by itself; it ends
    // the move at once if the stop is given up (something moved again).
    int32_t closingStops = 0;
    // What opened the recording under way and what last armed its watchdog again (the labels
    // given to Start_Sampler), named when the watchdog has to close it.
    std::string openedBy;
    std::string lastArmedBy;

    // The local side (1 or 2) and whether it may record now.
    int32_t LocalSide() const;
    bool IsRecordingSide() const;

    // Notes the heroes' places as they stand, those of the last sample of the move this client
    // has just recorded or played back: the turn passes with them (KeepRecordedPlaces).
    void NoteMoveEndPlaces();
    // Puts back at the places noted at the end of the last move every hero that slid since (a
    // body pushed out of an overlap after the last sample, such as a saved hero back against a
    // wall): the recording client and the one playing the move back, a replay included, each
    // do so at the switch of turn, so that both pass the turn with the recorded places. Nothing
    // once a new move has started recording; the places are used once.
    void KeepRecordedPlaces();

    static void Register();

private:
    // Gives every goList entry its position as index, up to the first one without an
    // indexed part (logged).
    void AssignIndices();

    MoveSyncHost* host_ = nullptr;
    // The heroes' places in the last sample of the move this client last recorded or played.
    struct RecordedPlace {
        engine::Ref<engine::GameObject> hero;
        core::Vector2 place;
    };
    std::vector<RecordedPlace> recordedPlaces_;
};
