// Both clients agree on what is hidden: a second registry that plays one scripted turn from
// its records alone (the last sample's positions, then the bush records) reaches the same
// visibility of every hero, and of every jungle camp, as the client that played it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Transform.h"
#include "match/arena/Bush.h"
#include "match/arena/Jungle.h"
#include "match/arena/VisionArena.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class VisionReplayTest : public matchtest::VisionFixture {
protected:
    struct HeroView {
        bool inBush = false;
        int32_t seers = 0;
        bool visibleToOpponent = false;
        friend bool operator==(const HeroView&, const HeroView&) = default;
    };
    struct View {
        std::vector<HeroView> heroes;
        std::vector<size_t> bushes;  // heroes hidden in Bush_P1, Bush_P2
        // Each camp: how many circles see it, whether side 1 and side 2 see it, whether it
        // stands and whether it is shown.
        std::vector<std::tuple<size_t, bool, bool, bool, bool>> camps;
        friend bool operator==(const View&, const View&) = default;
    };

    View Read() {
        View view;
        for (int32_t id = 0; id < 8; ++id) {
            HeroScript& h = hero(id);
            view.heroes.push_back({h.isInBush, h.v_NumberOfColliders,
                                   h.CheckVisibility_WithoutCheckingPlayerControlOwner()});
        }
        for (const char* spot : {"Bush_P1", "Bush_P2"}) {
            view.bushes.push_back(bush(spot).heroList.size());
        }
        for (Jungle* camp : Jungle::GetAllJungles()) {
            const JungleVision* vision =
                camp->jungleVisionLinked ? camp->jungleVisionLinked->GetComponent<JungleVision>()
                                         : nullptr;
            if (vision == nullptr) {
                view.camps.emplace_back(0, false, false, camp->isActivated,
                                        camp->gameObject()->activeSelf());
                continue;
            }
            view.camps.emplace_back(vision->goWhoSeeThis.size(),
                                    vision->CheckVisibility(PLAYER_ID::PLAYER_1),
                                    vision->CheckVisibility(PLAYER_ID::PLAYER_2), camp->isActivated,
                                    camp->gameObject()->activeSelf());
        }
        return view;
    }

    // The sent move's last sample: every hero's position relative to its parent.
    std::vector<MoveMessage::SampleEntry> LastSample() const {
        std::vector<std::string> warnings;
        const std::optional<MoveMessage> move = MoveMessage::Read(Moves().back(), {}, warnings);
        return move ? move->samples.back() : std::vector<MoveMessage::SampleEntry>{};
    }
};

TEST_F(VisionReplayTest, TheRecordsAloneBringTheSameVisibilityOfEveryHero) {
    StartVision(PLAYER_ID::PLAYER_1);
    sync().Start_Sampler("scripted turn");
    Put(0, {-540.0f, -140.0f});  // into its own bush
    Put(5, {-420.0f, -140.0f});  // an opponent through the same bush: not hidden, seen by 0
    Put(1, {480.0f, 150.0f});    // into the opponent's bush: not hidden
    Put(6, {-560.0f, -480.0f});  // in side 1's tower circle
    Put(5, {0.0f, -150.0f});     // out of the bush again
    const std::vector<Record> records = FinishMove();
    const std::vector<MoveMessage::SampleEntry> last = LastSample();
    const View live = Read();
    ASSERT_TRUE(live.heroes[0].inBush);
    ASSERT_FALSE(live.heroes[0].visibleToOpponent);
    ASSERT_GT(live.heroes[6].seers, 0);
    ASSERT_EQ(CountKind(records, CollisionType::BUSH_COLLIDER_ENTER), 3);
    ASSERT_EQ(CountKind(records, CollisionType::BUSH_COLLIDER_EXIT), 1);
    ASSERT_EQ(last.size(), 8u);
    // Some camps are in sight of one side only: the comparison below means something.
    ASSERT_EQ(live.camps.size(), 6u);
    const auto seenBy = [&live](bool side1, bool side2) {
        return std::any_of(live.camps.begin(), live.camps.end(), [&](const auto& camp) {
            return std::get<1>(camp) == side1 && std::get<2>(camp) == side2;
        });
    };
    ASSERT_TRUE(seenBy(true, false));
    ASSERT_TRUE(seenBy(false, true));

    TearDown();
    SetUp();
    StartVision(PLAYER_ID::PLAYER_2);
    // The heroes go where the samples put them (the triggers on this client fire as they
    // arrive), then the records apply: the live trigger and the record give one entry.
    for (const MoveMessage::SampleEntry& sample : last) {
        engine::Transform* moved = sync().goHeroesList[static_cast<size_t>(sample.id)]->transform();
        moved->SetLocalPosition({sample.x, sample.y, 0.0f});
    }
    Frames(2);
    for (const Record& record : records) {
        Bush::PlayRecord(record);
    }
    EXPECT_EQ(Read(), live);
}

TEST_F(VisionReplayTest, BushRecordsNamingMissingObjectsOrOtherKindsAreRefused) {
    StartVision(PLAYER_ID::PLAYER_2);
    Record record;
    record.type = CollisionType::BUSH_COLLIDER_ENTER;
    record.idSrc = bush("Bush_P1").GetIndex();
    record.idTarget = 99;
    EXPECT_FALSE(Bush::PlayRecord(record));
    record.idTarget = hero(0).GetIndex();
    record.idSrc = hero(1).GetIndex();  // not a bush
    EXPECT_FALSE(Bush::PlayRecord(record));
    record.idSrc = bush("Bush_P1").GetIndex();
    record.type = CollisionType::HERO_OPPHERO;
    EXPECT_FALSE(Bush::PlayRecord(record));
    record.type = CollisionType::BUSH_COLLIDER_ENTER;
    EXPECT_TRUE(Bush::PlayRecord(record));
    EXPECT_TRUE(hero(0).isInBush);
    record.type = CollisionType::BUSH_COLLIDER_EXIT;
    EXPECT_TRUE(Bush::PlayRecord(record));
    EXPECT_FALSE(hero(0).isInBush);
}

}  // namespace
