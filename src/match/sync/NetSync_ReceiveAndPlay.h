#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "match/sync/MovePlaybackHost.h"
#include "match/sync/record/MoveMessage.h"
#include "platform/socket/wire/SocketObject.h"

// The receiving end of the move stream: it stores the opponent's messages by id, acknowledges
// them, asks for what it missed after a reconnection, and plays the messages back strictly in
// id order. A move is played over time: the heroes glide between the recorded samples and the
// records fire at their time offsets through the host's replay hooks; turn messages apply at
// once, a switch of turn waits for the end of the move being played.
class NetSync_ReceiveAndPlay : public engine::Behaviour {
public:
    using CollisionInfo = MoveRecordFormat::CollisionInfo;
    using CollisionType = MoveRecordFormat::CollisionType;
    using Handler = void (NetSync_ReceiveAndPlay::*)(const CollisionInfo&);

    static constexpr int32_t kKindCount = 32;
    // A retrieval unanswered for this long (unscaled seconds) is asked again.
    static constexpr float kRetrieveTimeout = 10.0f;
    // The switch of turn looks for the end of playback at this period (scaled seconds).
    static constexpr float kSwitchPollPeriod = 0.01f;

    NetSync_ReceiveAndPlay();
    ~NetSync_ReceiveAndPlay() override;

    void Start() override;
    void Update() override;

    // Not owned; the host clears it (SetHost(nullptr)) before it goes away. A receiver without
    // one takes the installed MovePlaybackHost as it starts.
    void SetHost(MovePlaybackHost* host) { host_ = host; }
    MovePlaybackHost* Host() const { return host_; }

    // A relayed message ("4") or a replay's: stored under its "msgID" and acknowledged with "8"
    // {"receiveMsgID": the last id taken}, then everything due is taken. A message already
    // held is ignored and not acknowledged; one without a usable "msgID" is dropped.
    void Receiver_ReceiveJSON(const platform::SocketObject& message);
    // The answer "11" to a retrieval: the messages of "retrieve_requests" not held yet are
    // stored (no acknowledgement), the retrieval ends, everything due is taken.
    void Receiver_ReceiveJSONRetrieve(const platform::SocketObject& answer);
    // After a reconnection: "9" {"msgIDLast": receiveMsgID}, unless a retrieval is pending.
    void RetrieveReplay();
    // The connection dropped: a pending retrieval will not be answered; the next reconnection
    // asks again.
    void OnConnectionLost();

    // The taking loop: while no move plays and no retrieval is pending, takes the message with
    // the next id, applies turn messages at once and starts a move.
    void Replay_WebReplay();
    static bool IsSwitchOfTurn(const platform::SocketObject& message);
    // One frame of move playback of dt scaled seconds (Update calls it).
    void PlayFrame(float dt);
    // A switch of turn ("turn_param" "0", or the server's "1" with the same keys) applied once
    // no move plays, at least one poll period later.
    void Replay_WaitForEndReplayToSwitchTurn(const platform::SocketObject& param);
    // One frame of the switches of turn waiting for the end of playback.
    void TickSwitches(float dt);
    // One frame of the retrieval's time-out, in unscaled seconds.
    void TickRetrieve(float unscaledDt);
    // Advances the selection blink by one frame; true while it goes on.
    bool ProcessHeroBlink(float dt);

    void StopReplay() { isReplaying = false; }
    void ClearReplay();

    // The play clock of the move being played.
    float PlayClock() const;

    // Scene settings.
    float heroBlinkDurationInSeconds = 1.0f;
    float heroBlinkFrequencyInBlinkPerSeconds = 5.0f;

    float _currentHeroBlinkDurationInSeconds = 0.0f;
    bool _isHeroBlinking = false;
    bool isReplaying = false;
    bool isReplayingRetrieve = false;
    // The stream stopped for a switch of turn still under way (see the host's
    // TurnSwitchUnderWay).
    bool waitingForSwitch_ = false;
    // How long the stream has held a switch of turn for heroes still on their way back (game
    // seconds), and the longest it holds one before it goes on regardless.
    float heldForHeroes_ = 0.0f;
    static constexpr float kMaxHoldForHeroes = 5.0f;
    float SampleTimeRate = 0.05f;
    std::array<core::Vector2, MoveRecordFormat::MAX_MOVABLE_ENTITIES> arrayOldPos{};
    std::array<core::Vector2, MoveRecordFormat::MAX_MOVABLE_ENTITIES> arrayNextPos{};
    // Whether arrayNextPos holds a position in this move (a hero may really be at (0, 0)).
    std::array<bool, MoveRecordFormat::MAX_MOVABLE_ENTITIES> hasNextPos{};
    float timerReplay = 0.0f;
    int32_t currentIndexReplay = 0;
    int32_t currentIndexCollisionReplay = 0;
    int32_t currentIndexSpellReplay = 0;
    int32_t currentIndexItemReplay = 0;
    int32_t currentIndexPlayerSpellReplay = 0;
    int32_t currentIndexEntityReplay = 0;
    platform::SocketObject ZippedJsonReceived;
    // The move being played, as read (checked) from the message taken.
    std::optional<MoveMessage> UnzippedJsaReceived;
    std::array<Handler, kKindCount> onCollisionActionsList{};
    std::map<int32_t, platform::SocketObject> list_ZippedJSONReceived;
    int32_t receiveMsgID = -1;
    // Object index of the hero selected by the last SELECTED_HERO played; -1 for none.
    int32_t selectedHero = -1;

    static void Register();

private:
    struct PendingSwitch {
        platform::SocketObject message;
        float waited = 0.0f;
    };

    void BuildDispatchTable();
    // Reads the message taken as a move; none when its frame is broken.
    std::optional<MoveMessage> ReadMove(const platform::SocketObject& message) const;
    void EndOfGame(const platform::SocketObject& message);
    void PlaceHero(int32_t id, core::Vector2 position);
    // Whether the record of that kind and offset is due at the play clock.
    bool IsDue(float offset, CollisionType kind) const;
    // Fires the records that are due, in offset order across the sections (as the deciding
    // client wrote them); equal offsets go by section order: collisions, spells, items,
    // powers. Player-spell records are passed over.
    void FireDueRecords();
    // Fires every record left, in the same order (the move's last sample is placed).
    void FireRemainingRecords();
    // Fires the earliest record left (due ones only with `dueOnly`); false when none is.
    bool FireNextRecord(bool dueOnly);
    void FireCollision(const CollisionInfo& record);
    // The selection pre-scan; true when a blink started.
    bool ScanForSelection();
    void EndOfMove();
    void ApplySwitch(const platform::SocketObject& message);
    // The turn passes with the heroes where the last move played left them.
    void KeepMoveEndPlaces();
    bool InReplay() const { return host_ != nullptr && host_->IsReplayMode(); }

    // Every kind but the two below: the hook of the component the record names.
    void PlayRecord(const CollisionInfo& record);
    void OnStopSampler(const CollisionInfo& record);
    void OnHeroSelected(const CollisionInfo& record);

    MovePlaybackHost* host_ = nullptr;
    std::vector<PendingSwitch> pendingSwitches_;
    float retrieveWaited_ = 0.0f;
    // The collision record whose selection blink has run (a record blinks once).
    int32_t blinkedCollision_ = -1;
};
