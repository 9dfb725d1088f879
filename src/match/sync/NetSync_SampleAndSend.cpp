/*
 * Records a move on the deciding client and sends it as one numbered message. Between
 * Sampler_Start and Sampler_Stop, Update samples the hero positions at a fixed period while the
 * Sampler_Add methods file events with their time offsets into fixed tables. Sender_SendRecording
 * then turns the positions into differences, encodes the tables into jsaSent, and sends that under
 * the next message id, keeping a copy for Resend. Records that no longer fit wait in spilled_
 * until Sender_SendSpilled sends them as a short move of their own. Sampler_Init rewinds the
 * shared tables, so a recording has to be sent before the next one starts.
 */
#include "match/sync/NetSync_SampleAndSend.h"

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "core/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace {

// One flat table holds a full row of hero cells for each sample.
constexpr size_t kCells = static_cast<size_t>(MoveRecordFormat::MAX_SAMPLE_POS_PER_ROUND) *
                          static_cast<size_t>(MoveRecordFormat::MAX_MOVABLE_ENTITIES);

// The row width is the maximum number of heroes, not the current one, so Cell(i - 1, j) is the
// same hero one sample earlier even if the hero count changes. With rows of 8, sample 2 and hero 3
// would give 2 * 8 + 3 = 19.
size_t Cell(int32_t sample, int32_t hero) {
    return static_cast<size_t>(sample) *
               static_cast<size_t>(MoveRecordFormat::MAX_MOVABLE_ENTITIES) +
           static_cast<size_t>(hero);
}

// Written as 0 - v so that a record written at (0, 0) travels as (0, 0), not as minus zero.
core::Vector2 Negated(core::Vector2 p) {
    return {0.0f - p.x, 0.0f - p.y};
}

}  // namespace

NetSync_SampleAndSend::NetSync_SampleAndSend() {
    CreateTables();
}

NetSync_SampleAndSend::~NetSync_SampleAndSend() = default;

// The tables are made once and only overwritten afterwards: a recording allocates nothing.
void NetSync_SampleAndSend::CreateTables() {
    arrayToTreat.assign(kCells, SampleToTreat{});
    arrayToSend.assign(kCells, SampleToSend{});
    arrayCollisionInfo.assign(MAX_COLLISION_PER_ROUND, CollisionInfo{});
    arraySpellInfo.assign(MAX_SPELL_PER_ROUND, SpellInfo{});
    arrayItemInfo.assign(MAX_ITEM_PER_ROUND, ItemInfo{});
    arrayPlayerSpellInfo.assign(MAX_PLAYER_SPELL_PER_ROUND, PlayerSpellInfo{});
    arrayEntityInfo.assign(MAX_ENTITY_PER_ROUND, EntityInfo{});
}

void NetSync_SampleAndSend::Start() {
    CopySettings();
    isSamplePickingLaunched = false;
}

void NetSync_SampleAndSend::CopySettings() {
    if (const Network_Synchronizator* hub = Hub()) {
        goHeroesContainer = hub->heroesContainer;
        goTowersContainer = hub->towersContainer;
        SampleTimeRate = hub->sampleTimeRate;
    }
    settingsCopied_ = true;
}

Network_Synchronizator* NetSync_SampleAndSend::Hub() const {
    return Network_Synchronizator::Instance();
}

void NetSync_SampleAndSend::Update() {
    if (!isSamplePickingLaunched) {
        return;
    }
    // With a period of 0.05, a frame of 0.12 takes one sample and leaves 0.07, so the next frame
    // takes another at once.
    globalTimer += engine::Time::deltaTime();
    // One sample a frame at most; the remainder carries over to the next frame.
    if (globalTimer >= SampleTimeRate) {
        Sampler_TakeSample();
        globalTimer -= SampleTimeRate;
    }
}

// Only the counters are rewound; old contents stay in the tables, and readers must stop at the
// counters. Clearing hasOffset_ lets the offsets start again from the new round's beginning.
void NetSync_SampleAndSend::Sampler_Init() {
    globalTimer = 0.0f;
    currentSample_Index = 0;
    currentCollisionInfo_Index = 0;
    currentSpellInfo_Index = 0;
    currentItemInfo_Index = 0;
    currentPlayerSpellInfo_Index = 0;
    currentEntityInfo_Index = 0;
    hasOffset_ = false;
}

void NetSync_SampleAndSend::Sampler_Start() {
    // Covers a recording that begins before Start has run.
    if (!settingsCopied_) {
        CopySettings();
    }
    // A move left without its end (the scene closing) leaves nothing for the next one.
    spilled_.clear();
    Sampler_Init();
    // Sample 0 and roundStartTime are taken in the same call, so sample times and record offsets
    // count from the same moment.
    Sampler_TakeSample();
    roundStartTime = engine::Time::time();
    isSamplePickingLaunched = true;
}

// Returns 0 without a hub, which keeps the loops over heroes from touching a null hub. Heroes
// beyond the table's row width are not recorded.
int32_t NetSync_SampleAndSend::HeroCount() const {
    const Network_Synchronizator* hub = Hub();
    if (!hub) {
        return 0;
    }
    const auto n = static_cast<int32_t>(hub->goHeroesList.size());
    return n < MAX_MOVABLE_ENTITIES ? n : MAX_MOVABLE_ENTITIES;
}

void NetSync_SampleAndSend::Sampler_TakeSample() {
    // Once the table is full the positions stop being recorded, and the last sample that fitted
    // becomes the closing one.
    if (currentSample_Index >= MAX_SAMPLE_POS_PER_ROUND) {
        return;
    }
    const Network_Synchronizator* hub = Hub();
    const int32_t heroes = HeroCount();
    const int32_t i = currentSample_Index;
    for (int32_t j = 0; j < heroes; ++j) {
        SampleToTreat& cell = arrayToTreat[Cell(i, j)];
        // The id is the index in goHeroesList, which the playing side uses to look the hero up in
        // its own list.
        cell.idHero = j;
        if (const engine::GameObject* hero = hub->goHeroesList[static_cast<size_t>(j)].get()) {
            const core::Vector3 p = hero->transform()->localPosition();
            cell.posHero = core::Vector2(p);
        } else {
            // A hero gone mid-move stands still where it was last seen.
            cell.posHero = i > 0 ? arrayToTreat[Cell(i - 1, j)].posHero : core::Vector2{};
        }
    }
    ++currentSample_Index;
}

// Takes a closing sample whatever the timer says, so the move ends on the heroes' final positions;
// it may come less than a full period after the one before.
void NetSync_SampleAndSend::Sampler_Stop() {
    isSamplePickingLaunched = false;
    roundEndTime = engine::Time::time();
    Sampler_TakeSample();
}

// Only stores the value; the gold in the message comes from the argument given to
// Sender_CreateJSONArray.
void NetSync_SampleAndSend::SaveGolds(int32_t gold) {
    golds = gold;
}

// Run it after Sampler_Stop, since the last sample is treated as the final one. For raw x values
// 2.0, 2.4, 2.4 and 3.0 the cells become 2.0 absolute, 0.4, 0 (not sent) and 3.0 absolute. With no
// samples, last is -1 and nothing is done.
void NetSync_SampleAndSend::Sender_TreatSamples() {
    const int32_t heroes = HeroCount();
    const int32_t last = currentSample_Index - 1;
    for (int32_t i = 0; i <= last; ++i) {
        for (int32_t j = 0; j < heroes; ++j) {
            const SampleToTreat& raw = arrayToTreat[Cell(i, j)];
            SampleToSend& out = arrayToSend[Cell(i, j)];
            out.idHero = raw.idHero;
            if (i == 0 || i == last) {
                out.diffPositionX = raw.posHero.x;
                out.diffPositionY = raw.posHero.y;
                // Cells are reused between moves, so the flag must be written here as well, or an
                // old true would drop an end position.
                out.DoNotSend = false;
                continue;
            }
            // Against the previous raw sample, never the last one sent.
            const SampleToTreat& prev = arrayToTreat[Cell(i - 1, j)];
            const float dx = raw.posHero.x - prev.posHero.x;
            const float dy = raw.posHero.y - prev.posHero.y;
            out.diffPositionX = dx;
            out.diffPositionY = dy;
            // A hero creeping by steps within EPSILON_MOVEMENT on both axes sends nothing for
            // them; the absolute closing sample makes up the difference.
            out.DoNotSend = !(std::fabs(dx) > EPSILON_MOVEMENT || std::fabs(dy) > EPSILON_MOVEMENT);
        }
    }
}

namespace {
// Entries past count are defaults or leftovers of earlier moves and must not be encoded.
template <typename T>
platform::SocketArray EncodeFilled(const std::vector<T>& table, int32_t count) {
    platform::SocketArray a;
    for (int32_t i = 0; i < count; ++i) {
        a.AddSocketObject(MoveMessage::Encode(table[static_cast<size_t>(i)]));
    }
    return a;
}
}  // namespace

// The sections carry no names, so their order is the format: samples, collisions, spells, items,
// player spells, entities, gold. Changing it here means changing the reader too. The result is
// also left in jsaSent, where Sender_SendJSONZipped picks it up.
platform::SocketArray NetSync_SampleAndSend::Sender_CreateJSONArray(int32_t localSide,
                                                                    int32_t gold) {
    const int32_t heroes = HeroCount();
    platform::SocketArray samples;
    for (int32_t i = 0; i < currentSample_Index; ++i) {
        platform::SocketArray sample;
        for (int32_t j = 0; j < heroes; ++j) {
            const SampleToSend& cell = arrayToSend[Cell(i, j)];
            if (!cell.DoNotSend) {
                sample.AddSocketObject(MoveMessage::Encode(
                    MoveMessage::SampleEntry{cell.idHero, cell.diffPositionX, cell.diffPositionY}));
            }
        }
        // A sample in which nobody moved is still added as an empty array: the playing side
        // derives time from the sample's index, so leaving it out would make all later movement
        // run early.
        samples.AddSocketArray(sample);
    }
    platform::SocketArray sections;
    sections.AddSocketArray(samples);
    sections.AddSocketArray(EncodeFilled(arrayCollisionInfo, currentCollisionInfo_Index));
    sections.AddSocketArray(EncodeFilled(arraySpellInfo, currentSpellInfo_Index));
    sections.AddSocketArray(EncodeFilled(arrayItemInfo, currentItemInfo_Index));
    sections.AddSocketArray(EncodeFilled(arrayPlayerSpellInfo, currentPlayerSpellInfo_Index));
    sections.AddSocketArray(EncodeFilled(arrayEntityInfo, currentEntityInfo_Index));
    // Any side other than 1 is written as player 2.
    sections.AddSocketObject(MoveMessage::Encode(MoveMessage::Gold{localSide == 1 ? 1 : 2, gold}));
    jsaSent = sections;
    return sections;
}

void NetSync_SampleAndSend::Sender_SendJSONZipped() {
    platform::SocketObject message;
    message.PutSocketArray(MoveMessage::kZippedKey, jsaSent);
    SendMove(std::move(message));
}

// The id goes in before the copy is kept, so a resent message bears its first number. One entry is
// added and the id raised by one on each call; Resend relies on list position and id staying in
// step.
void NetSync_SampleAndSend::SendMove(platform::SocketObject message) {
    message.PutInt(MoveMessage::kMsgIdKey, sendMsgID);
    jsaSentList.push_back(message);
    // Without a host the move still uses up its id and stays in the list, so a later Resend can
    // deliver it.
    MoveSyncHost* host = Hub() ? Hub()->Host() : nullptr;
    if (host) {
        host->SendRequestToServer("2", message);
    } else {
        core::Log::Warning(
            "sync", "move " + std::to_string(sendMsgID) + " kept but not sent: no match session");
    }
    ++sendMsgID;
}

// Sends in one request everything after the last id the other side reports. With ids 0 to 6 kept
// and lastMsgId 4, the stack holds 5 and 6; with lastMsgId 6 it is sent empty.
void NetSync_SampleAndSend::Resend(const platform::SocketObject& param) {
    int64_t from = 0;
    if (param.ContainsKey("lastMsgId") &&
        param.GetType("lastMsgId") == platform::SocketDataType::Int) {
        // Widened before adding one, so the largest 32-bit id does not overflow.
        from = static_cast<int64_t>(param.GetInt("lastMsgId")) + 1;
    } else {
        core::Log::Warning("sync", "resend request without an integer lastMsgId: all resent");
    }
    platform::SocketArray stack;
    // A negative id, such as the -1 of a receiver that has taken nothing, starts from the first
    // message.
    for (auto i = static_cast<size_t>(std::max<int64_t>(from, 0)); i < jsaSentList.size(); ++i) {
        stack.AddSocketObject(jsaSentList[i]);
    }
    platform::SocketObject args;
    args.PutSocketArray("stack", stack);
    if (MoveSyncHost* host = Hub() ? Hub()->Host() : nullptr) {
        host->SendRequestToServer("11", args);
    }
}

// Gives strictly rising offsets over all record types. Two records made in one frame read the same
// time, say 1.2; the second gets the next float above it, so playback, which merges the sections
// by offset, keeps the order of the calls.
float NetSync_SampleAndSend::NextOffset() {
    float offset = engine::Time::time() - roundStartTime;
    if (hasOffset_ && !(offset > lastOffset_)) {
        offset = std::nextafter(lastOffset_, std::numeric_limits<float>::infinity());
    }
    lastOffset_ = offset;
    hasOffset_ = true;
    return offset;
}

// Once one record has spilled, all later ones follow it, even those whose own table has room.
// Otherwise a spell recorded after a spilled collision would travel in the earlier message and
// play before it.
template <typename Record>
void NetSync_SampleAndSend::Put(std::vector<Record>& table, int32_t& count, int32_t limit,
                                const char* name, Record record) {
    if (spilled_.empty() && count < limit) {
        table[static_cast<size_t>(count)] = std::move(record);
        ++count;
        return;
    }
    // Reported for the first spilled record only, as the list is no longer empty after that.
    if (spilled_.empty()) {
        core::Log::Info("sync", std::string("the move's ") + name + " table is full (" +
                                    std::to_string(limit) +
                                    " records): the records after it go in a move of their own");
    }
    spilled_.emplace_back(std::move(record));
}

// The Store overloads pick the table, counter and limit by record type, which lets
// Sender_SendSpilled file a variant's record without knowing its kind.
void NetSync_SampleAndSend::Store(CollisionInfo record) {
    Put(arrayCollisionInfo, currentCollisionInfo_Index, MAX_COLLISION_PER_ROUND, "collision",
        std::move(record));
}

void NetSync_SampleAndSend::Store(SpellInfo record) {
    Put(arraySpellInfo, currentSpellInfo_Index, MAX_SPELL_PER_ROUND, "spell", std::move(record));
}

void NetSync_SampleAndSend::Store(ItemInfo record) {
    Put(arrayItemInfo, currentItemInfo_Index, MAX_ITEM_PER_ROUND, "item", std::move(record));
}

void NetSync_SampleAndSend::Store(PlayerSpellInfo record) {
    Put(arrayPlayerSpellInfo, currentPlayerSpellInfo_Index, MAX_PLAYER_SPELL_PER_ROUND,
        "player-spell", std::move(record));
}

void NetSync_SampleAndSend::Store(EntityInfo record) {
    Put(arrayEntityInfo, currentEntityInfo_Index, MAX_ENTITY_PER_ROUND, "entity",
        std::move(record));
}

void NetSync_SampleAndSend::Sampler_AddCollisionInfo(int32_t idSrc, int32_t idTarget,
                                                     core::Vector2 position, CollisionType type,
                                                     RecordArgsRef args) {
    CollisionInfo r;
    // The position is stored with both signs flipped: (1.5, -2) is kept as (-1.5, 2).
    r.collisionPosition = Negated(position);
    r.type = type;
    r.timeOffset = NextOffset();
    r.idSrc = idSrc;
    r.idTarget = idTarget;
    r.args = std::move(args);
    Store(std::move(r));
}

void NetSync_SampleAndSend::Sampler_AddSpellInfo(int32_t idSrc, int32_t idSpell, int32_t idTarget,
                                                 RecordArgsRef args) {
    SpellInfo r;
    r.idSrc = idSrc;
    r.idSpell = idSpell;
    r.idTarget = idTarget;
    r.args = std::move(args);
    // The offset is taken at the time of the call, so callers must add records in the order in
    // which they should play.
    r.timeOffset = NextOffset();
    Store(std::move(r));
}

void NetSync_SampleAndSend::Sampler_AddItemInfo(int32_t owner, int32_t idItem, int32_t upgrade,
                                                int32_t index, RecordArgsRef args) {
    ItemInfo r;
    r.owner = owner;
    r.idItem = idItem;
    r.upgrade = upgrade;
    r.index = index;
    r.args = std::move(args);
    r.timeOffset = NextOffset();
    Store(std::move(r));
}

void NetSync_SampleAndSend::Sampler_AddPlayerSpellInfo(int32_t idSpell, RecordArgsRef args) {
    PlayerSpellInfo r;
    r.idSpell = idSpell;
    r.args = std::move(args);
    // Playback steps over these records, yet they draw from the same offset sequence as the others
    // and can spill like them.
    r.timeOffset = NextOffset();
    Store(std::move(r));
}

void NetSync_SampleAndSend::Sampler_AddEntityInfo(int32_t owner, int32_t idEntity,
                                                  RecordArgsRef args) {
    EntityInfo r;
    r.owner = owner;
    r.idEntity = idEntity;
    r.args = std::move(args);
    r.timeOffset = NextOffset();
    Store(std::move(r));
}

// Call it after the recording that overflowed has been stopped and sent, because Sampler_Init
// gives up what the tables hold.
void NetSync_SampleAndSend::Sender_SendSpilled(int32_t localSide, int32_t gold) {
    // The list is emptied before the records are filed again: Put diverts everything to it while
    // it holds anything. Records that overflow a table this time too end up back in spilled_ and
    // are not part of this message.
    std::vector<SpilledRecord> waiting = std::move(spilled_);
    spilled_.clear();
    Sampler_Init();
    Sampler_TakeSample();
    roundStartTime = engine::Time::time();
    roundEndTime = roundStartTime;
    // Offsets of their own, in the order written: the other client fires them all as the
    // move's last sample is placed.
    for (SpilledRecord& record : waiting) {
        std::visit(
            [this](auto& r) {
                // The old offsets belong to the previous move's clock. The new ones start at the
                // time since roundStartTime, set just above, and rise by the smallest float step.
                r.timeOffset = NextOffset();
                Store(std::move(r));
            },
            record);
    }
    // The second sample makes the move exactly a first and a last one, both absolute, with no
    // differences between.
    Sampler_TakeSample();
    Sender_SendRecording(localSide, gold);
}

// The order matters: the differences must be computed before they are encoded, and encoding fills
// the jsaSent that the last call sends. Records waiting in spilled_ are not included.
void NetSync_SampleAndSend::Sender_SendRecording(int32_t localSide, int32_t gold) {
    SaveGolds(gold);
    Sender_TreatSamples();
    Sender_CreateJSONArray(localSide, gold);
    Sender_SendJSONZipped();
}

void NetSync_SampleAndSend::Register() {
    engine::ComponentRegistry::Register<NetSync_SampleAndSend>("NetSync_SampleAndSend");
}
