/*
 * Provides the set-up for tests of the match's message stream: a hub with its sender and receiver,
 * and two hosts that record instead of talking to a server or playing effects. A test builds
 * messages with Move, Turn or RetrievalAnswer, gives them to the receiver, lets time pass with
 * PlayFrames, and then reads the playback host's logs directly or through Acks and Count. The
 * hosts are members of the fixture and the components are given their addresses, so SetUp attaches
 * them and TearDown detaches them before the base cleans up.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/support/SilentMatchHosts.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"
#include "support/EngineFixture.h"

namespace testsupport {

// The recorder's match session: keeps every request.
class RecordingSyncHost : public SilentSyncHost {
public:
    // Both start at 1, so by default the local side is the one whose turn it is. A test sets them
    // apart to play the waiting side.
    int32_t local = 1;
    int32_t turn = 1;
    std::vector<std::string> codes;
    std::vector<platform::SocketObject> sent;

    int32_t LocalSide() const override { return local; }
    int32_t TurnSide() const override { return turn; }
    int32_t LocalGold() const override { return 0; }
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override {
        // The two lists grow together: sent[i] holds the arguments of the request codes[i].
        codes.push_back(rqName);
        sent.push_back(args);
    }
    void ForceStopSampler() override {}
};

// The playback's match: keeps every request and every hook it was asked to run, in order.
class RecordingPlaybackHost : public SilentPlaybackHost {
public:
    // The defaulted comparison lets a test compare an entry with an expected one in a single
    // check. It is exact, for the float bonus too.
    struct Switch {
        int32_t nextSide;
        float bonus;
        int32_t levelUps;
        int32_t gold;
        friend bool operator==(const Switch&, const Switch&) = default;
    };
    struct End {
        int32_t winner;
        bool left;
        bool surrendered;
        friend bool operator==(const End&, const End&) = default;
    };

    int32_t local = 1;
    bool replay = false;
    bool replayEnded = false;
    bool canBlink = true;
    bool switchUnderWay = false;
    // Paired by index with sent; Acks relies on that.
    std::vector<std::string> codes;
    std::vector<platform::SocketObject> sent;
    // Sources of the collision records played (every kind but the stop and the launch).
    std::vector<int32_t> playedSources;
    // Every record fired, by name: "collision:KIND", "spell", "item", "entity", "stop",
    // "launch", with the replay session's "turn", "select", "deselect".
    std::vector<std::string> fired;
    std::vector<Switch> switches;
    std::vector<End> ends;
    std::vector<std::pair<int32_t, int32_t>> golds;
    int launches = 0;
    int blinkFrames = 0;
    int damageShown = 0;

    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override {
        codes.push_back(rqName);
        sent.push_back(args);
    }
    int32_t LocalSide() const override { return local; }
    bool IsReplayMode() const override { return replay; }
    // Run as the session or the match hears of a turn message or a switch.
    std::function<void()> onTurn;
    void OnReceiveTurn(const platform::SocketObject& message) override {
        (void)message;
        fired.emplace_back("turn");
        // The hook runs after the entry is logged, so it already finds its own "turn" in fired. It
        // may be left empty.
        if (onTurn) {
            onTurn();
        }
    }
    bool IsReplayEnded() const override { return replayEnded; }
    bool TurnSwitchUnderWay() const override { return switchUnderWay; }
    void EndGame(int32_t winner, bool left, bool surrendered) override {
        ends.push_back({winner, left, surrendered});
    }
    void UpdatePlayerGolds(int32_t side, int32_t gold) override { golds.emplace_back(side, gold); }
    // Counted here and not logged in fired; the "launch" entries there come from HeroLaunchEffect.
    void OnLaunchRound() override { ++launches; }
    void OnSwitchTurn(int32_t nextSide, float bonus, int32_t levelUps, int32_t gold) override {
        // A switch goes to its own list and not to fired. As with a turn message, the hook runs
        // once the entry is in place.
        switches.push_back({nextSide, bonus, levelUps, gold});
        if (onTurn) {
            onTurn();
        }
    }
    void PlayCollision(const CollisionInfo& record) override {
        playedSources.push_back(record.idSrc);
        // The kind is written as the enum's number, not its name, so an expected entry has to be
        // built with the same cast.
        fired.push_back("collision:" + std::to_string(static_cast<int>(record.type)));
    }
    void PlaySpell(const MoveRecordFormat::SpellInfo&) override { fired.emplace_back("spell"); }
    void PlayItem(const MoveRecordFormat::ItemInfo&) override { fired.emplace_back("item"); }
    void PlayEntity(const MoveRecordFormat::EntityInfo&) override { fired.emplace_back("entity"); }
    void ReleaseHeroesWaitingEndMove() override { fired.emplace_back("stop"); }
    void HeroSelected(int32_t) override { fired.emplace_back("select"); }
    void HeroLaunchEffect(const CollisionInfo&) override { fired.emplace_back("launch"); }
    bool ShowHeroBlink(int32_t, float) override {
        // Only the frames in which the blink was allowed are counted; with canBlink false the
        // count stands still and the caller is told no.
        blinkFrames += canBlink ? 1 : 0;
        return canBlink;
    }
    void ShowDamage(engine::GameObject*) override { ++damageShown; }
    void HeroDeselected(int32_t) override { fired.emplace_back("deselect"); }
};

// The hub of a match scene with its sender and receiver, three heroes and a tower.
class StreamFixture : public EngineFixture {
protected:
    static constexpr int kHeroes = 3;

    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the components are added, so that they find the mode in place from their
        // first moment.
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        engine::GameObject* sync = engine::GameObject::Create("Sync");
        hub = sync->AddComponent<Network_Synchronizator>();
        sender = sync->AddComponent<NetSync_SampleAndSend>();
        receiver = sync->AddComponent<NetSync_ReceiveAndPlay>();
        // The hub and its two halves are linked by hand, as there is no scene here whose stored
        // links would do it.
        hub->netSync_SampleSend = sender;
        hub->netSync_ReceivePlay = receiver;
        hub->sampleTimeRate = 0.1f;
        hub->SetHost(&syncHost);
        receiver->SetHost(&host);
        // The place in goList serves as the object's index: heroes get 0, 1 and 2 in both lists,
        // and the tower added after them gets 3 in goList alone. Adding the tower first would
        // shift the heroes and make the two lists disagree.
        for (int i = 0; i < kHeroes; ++i) {
            engine::GameObject* h = engine::GameObject::Create("Hero" + std::to_string(i));
            h->AddComponent<GoColliderIndexed>();
            hub->goList.emplace_back(h);
            hub->goHeroesList.emplace_back(h);
        }
        engine::GameObject* tower = engine::GameObject::Create("Tower");
        tower->AddComponent<GoColliderIndexed>();
        hub->goList.emplace_back(tower);
        // A frame of zero length lets the new components run once without using up any playing
        // time.
        Step(0.0);
    }

    void TearDown() override {
        // The hosts are detached before the base's TearDown, so that nothing the components do
        // during the clean-up reaches them.
        hub->SetHost(nullptr);
        receiver->SetHost(nullptr);
        EngineFixture::TearDown();
    }

    // A move of three samples whose one record names object `marker` as its source, so that
    // the order of playing shows in the host's log.
    static platform::SocketObject Move(int32_t id, int32_t marker) {
        MoveMessage m;
        // Object 0 has an entry in the first sample and in the third, with 0 and then 5, and none
        // in the second, so the playback also meets an empty sample.
        m.samples = {{{0, 0.0f, 0.0f}}, {}, {{0, 5.0f, 0.0f}}};
        MoveRecordFormat::CollisionInfo r;
        r.idSrc = marker;
        r.type = MoveRecordFormat::CollisionType::HERO_OPPHERO;
        m.collisions = {r};
        m.gold = MoveMessage::Gold{1, 0};
        platform::SocketObject o = m.ToSocketObject();
        // The id is added after the conversion and chosen by the caller, so messages can be given
        // out of order, twice or with a gap.
        o.PutInt("msgID", id);
        return o;
    }
    static platform::SocketObject Turn(int32_t id, const std::string& param) {
        platform::SocketObject o;
        // The parameter goes in unchecked, so malformed text can be sent as well.
        o.PutUtfString("turn_param", param);
        o.PutInt("msgID", id);
        return o;
    }
    void PlayFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Twenty frames make one second of playing time.
            Step(0.05);
        }
    }
    std::vector<int32_t> Acks() const {
        std::vector<int32_t> acks;
        for (size_t i = 0; i < host.codes.size(); ++i) {
            // Keeps the order of sending and any repeats: with codes "8", "5", "8" the ids come
            // from sent[0] and sent[2].
            if (host.codes[i] == "8") {
                acks.push_back(host.sent[i].GetInt("receiveMsgID"));
            }
        }
        return acks;
    }
    int Count(const std::string& code) const {
        int n = 0;
        // Looks at the playback host's requests; those of syncHost are not included.
        for (const std::string& c : host.codes) {
            n += c == code ? 1 : 0;
        }
        return n;
    }
    static platform::SocketObject RetrievalAnswer(
        const std::vector<platform::SocketObject>& messages) {
        // The messages keep the order given. An empty list still yields the key, with an empty
        // array under it.
        platform::SocketArray array;
        for (const platform::SocketObject& m : messages) {
            array.AddSocketObject(m);
        }
        platform::SocketObject answer;
        answer.PutSocketArray("retrieve_requests", array);
        return answer;
    }

    RecordingSyncHost syncHost;
    RecordingPlaybackHost host;
    Network_Synchronizator* hub = nullptr;
    NetSync_SampleAndSend* sender = nullptr;
    NetSync_ReceiveAndPlay* receiver = nullptr;
};

}  // namespace testsupport
