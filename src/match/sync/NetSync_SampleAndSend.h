#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "platform/socket/wire/SocketObject.h"

class Network_Synchronizator;

// The recorder of the turn owner's moves: fixed tables of samples and records, filled while a
// move runs, coded and sent as one move message when it ends. The record kinds, the key
// enumerations and the record types are its nested names (from MoveRecordFormat).
class NetSync_SampleAndSend : public engine::Behaviour, public MoveRecordFormat {
public:
    NetSync_SampleAndSend();
    ~NetSync_SampleAndSend() override;

    void Start() override;
    void Update() override;

    // Timer and the six counters to 0.
    void Sampler_Init();
    // Sampler_Init, the first sample, the start time, periodic sampling on.
    void Sampler_Start();
    void Sampler_TakeSample();
    // Periodic sampling off, the end time, the last sample.
    void Sampler_Stop();
    void SaveGolds(int32_t gold);
    void Sender_TreatSamples();
    // The seven sections of the current recording (kept in jsaSent); localSide is 1 or 2.
    platform::SocketArray Sender_CreateJSONArray(int32_t localSide, int32_t gold);
    // {"zipped": jsaSent} handed to SendMove.
    void Sender_SendJSONZipped();
    // The recording's end: the gold kept, the samples treated, the sections made and sent.
    void Sender_SendRecording(int32_t localSide, int32_t gold);
    // Whether records of the move just sent wait for a move of their own (its tables filled).
    bool HasSpilledRecords() const { return !spilled_.empty(); }
    // The move that carries them: two samples of the heroes where they stand and the waiting
    // records in the order they were written (as many as the tables hold; the rest wait for
    // the next such move), sent at once.
    void Sender_SendSpilled(int32_t localSide, int32_t gold);
    // Puts "msgID" = sendMsgID into the message, keeps it in jsaSentList, hands it to the
    // match session as request "2", then counts the id up.
    void SendMove(platform::SocketObject message);
    // The server's "13" {"lastMsgId"}: request "11" {"stack": every kept message after that
    // id, in order}; empty when the id is at or past the last message, all from -1.
    void Resend(const platform::SocketObject& param);

    void Sampler_AddCollisionInfo(int32_t idSrc, int32_t idTarget, core::Vector2 position,
                                  CollisionType type, RecordArgsRef args);
    void Sampler_AddSpellInfo(int32_t idSrc, int32_t idSpell, int32_t idTarget, RecordArgsRef args);
    void Sampler_AddItemInfo(int32_t owner, int32_t idItem, int32_t upgrade, int32_t index,
                             RecordArgsRef args);
    void Sampler_AddPlayerSpellInfo(int32_t idSpell, RecordArgsRef args);
    void Sampler_AddEntityInfo(int32_t owner, int32_t idEntity, RecordArgsRef args);

    int32_t sendMsgID = 0;
    float roundStartTime = 0.0f;
    float roundEndTime = 0.0f;
    float globalTimer = 0.0f;
    float SampleTimeRate = 0.0f;
    engine::Ref<engine::GameObject> goHeroesContainer;
    engine::Ref<engine::GameObject> goTowersContainer;

    // Row-major: cell (sample i, hero j) at i * MAX_MOVABLE_ENTITIES + j.
    std::vector<SampleToTreat> arrayToTreat;
    std::vector<SampleToSend> arrayToSend;
    std::vector<CollisionInfo> arrayCollisionInfo;
    std::vector<SpellInfo> arraySpellInfo;
    std::vector<ItemInfo> arrayItemInfo;
    std::vector<PlayerSpellInfo> arrayPlayerSpellInfo;
    std::vector<EntityInfo> arrayEntityInfo;

    int32_t golds = 0;
    int32_t currentSample_Index = 0;
    int32_t currentCollisionInfo_Index = 0;
    int32_t currentSpellInfo_Index = 0;
    int32_t currentItemInfo_Index = 0;
    int32_t currentPlayerSpellInfo_Index = 0;
    int32_t currentEntityInfo_Index = 0;
    bool isSamplePickingLaunched = false;
    platform::SocketArray jsaSent;
    std::vector<platform::SocketObject> jsaSentList;

    static void Register();

private:
    // The hub this sender belongs to (the scene's instance).
    Network_Synchronizator* Hub() const;
    void CreateTables();
    // Copies the containers and the sample period from the hub (before the first frame, or
    // at the first recording when that comes first).
    void CopySettings();
    // Sampled heroes: the hub's list, at most MAX_MOVABLE_ENTITIES.
    int32_t HeroCount() const;
    // The offset of the record written now: scaled game time since the first sample, and
    // always later than the record written before it in any table. Records written in one
    // frame share its time; each after the first is put one float step later, so that the
    // playback, which merges the tables by offset, plays them in the order they were written
    // (a shot that kills a hero written after the hit of that hero's crystal in the same
    // frame must not take the crystal away before its hit on the other client).
    float NextOffset();
    // A record into its table; once a table of the move is full, this record and every one
    // written after it in the move, whatever its table, wait in order for the moves that
    // follow (Sender_SendSpilled), so that none is lost and the other client plays them in the
    // order they were written.
    template <typename Record>
    void Put(std::vector<Record>& table, int32_t& count, int32_t limit, const char* name,
             Record record);
    void Store(CollisionInfo record);
    void Store(SpellInfo record);
    void Store(ItemInfo record);
    void Store(PlayerSpellInfo record);
    void Store(EntityInfo record);
    using SpilledRecord =
        std::variant<CollisionInfo, SpellInfo, ItemInfo, PlayerSpellInfo, EntityInfo>;
    std::vector<SpilledRecord> spilled_;
    float lastOffset_ = 0.0f;
    bool hasOffset_ = false;
    bool settingsCopied_ = false;
};
