#include "economy/MapChest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/PictureComponents.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "economy/EconomyComponents.h"
#include "economy/PopupPack.h"
#include "economy/RaceManager.h"
#include "economy/TestHeroMap.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/curves/CurveComponents.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

// A map whose chests come from ChestDatas: types 1 to 3 have info tables (type 2 counts down
// 10800 s, the others 900 s).
class MapChestTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        datatest::LoadDefines({{"CHEST_NB_SLOT_MAX", "number", 4},
                               {"CHEST_DAILY_NB_STACK_MAX", "number", 3},
                               {"CHEST_UNLOCK_HARD_SECONDE_RATIO", "number", 60}});
        Value infos = Value::List();
        for (int32_t type : {1, 2, 3}) {
            infos.AsList()->Add(Value::Table({{"type", type},
                                              {"open_time", type == 2 ? 10800 : 900},
                                              {"card_number", 3},
                                              {"currency", "soft"}}));
        }
        ChestDatas::instance().LoadChestInfos(Value::Table({{"chest_infos_list", infos}}));
        Load({});
        map = MapChest::Create(canvas->transform());
        ui.Frame(1);
    }
    static void Load(std::vector<Value> chests) {
        Value list = Value::List();
        for (Value& c : chests) {
            list.AsList()->Add(std::move(c));
        }
        ChestDatas::instance().LoadDatas(Value::Table({{"chest_list", list}}));
    }
    // A slotted chest; elapsed < 0: not started.
    static Value Chest(int32_t id, int32_t type, int32_t slot, int32_t elapsed = -1) {
        Value chest = Value::Table({{"id", id},
                                    {"chest_type", type},
                                    {"slot", slot},
                                    {"start_time", elapsed < 0 ? 0 : 1}});
        if (elapsed >= 0) {
            chest.AsTable()->Set("elapsed_time", elapsed);
        }
        return chest;
    }
    static Value Daily(int32_t id) {
        return Value::Table({{"id", id},
                             {"chest_type", 1},
                             {"slot", 0},
                             {"state", "daily_slot"},
                             {"start_time", 0}});
    }
    MapChestItem* Item(int32_t slot) const {
        auto it = map->chestItemsDict.find(slot - 1);
        return it == map->chestItemsDict.end() ? nullptr : it->second.get();
    }

    MapChest* map = nullptr;
};

TEST_F(MapChestTest, EachRecordShowsItsStateAndItsPath) {
    using S = MapChestItem::State;
    struct Case {
        Value record;
        S state;
        int32_t pathKind;
    };
    const std::vector<Case> cases = {
        {Chest(1, 1, 1), S::Iddle, 0},
        {Chest(2, 1, 2, 900), S::InProgress, 0},  // 0 s left still counts down
        {Chest(3, 3, 3, 901), S::Available, 0},   // -1 s: ready at once
        {Chest(4, 2, 4, 0), S::InProgress, 1},    // type 2 takes the slow path
    };
    std::vector<Value> records;
    for (const Case& c : cases) {
        records.push_back(c.record);
    }
    Load(records);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Item(int32_t(i) + 1), nullptr);
        EXPECT_EQ(Item(int32_t(i) + 1)->GetState(), cases[i].state);
        EXPECT_EQ(Item(int32_t(i) + 1)->pathKind, cases[i].pathKind);
    }
    ui.Frame(2);
    EXPECT_EQ(Item(2)->GetState(), S::InProgress);
    wallClock().Set(kWallClockStart + 1.0);
    ui.Frame(1);
    EXPECT_EQ(Item(2)->GetState(), S::Available);  // its countdown from 0 has ended
    EXPECT_EQ(Item(4)->GetState(), S::InProgress);
}

TEST_F(MapChestTest, ANewListKeepsUnchangedSlotsDropsEmptiedOnesAndCountsTheDailyStack) {
    Load({Chest(1, 1, 1), Chest(2, 1, 2), Daily(5), Daily(6)});
    MapChestItem* first = Item(1);
    ASSERT_NE(Item(2), nullptr);
    EXPECT_TRUE(map->dailyQuestSlot->gameObject()->activeSelf());
    EXPECT_EQ(map->dailyQuestSlot->textCounter->text(), "2/3");

    // A chest type without its info table is shown as it is (with a warning), not dropped.
    core::Log::ExpectMessage(core::LogLevel::Warning, "of type 9 has no chest info");
    Load({Chest(1, 1, 1), Chest(7, 9, 3)});
    ui.Frame(1);
    EXPECT_EQ(Item(1), first);
    EXPECT_EQ(Item(2), nullptr);
    ASSERT_NE(Item(3), nullptr);
    EXPECT_EQ(Item(3)->GetState(), MapChestItem::State::Iddle);
    EXPECT_FALSE(map->dailyQuestSlot->gameObject()->activeSelf());
}

TEST_F(MapChestTest, ALockedChestOpensItsPopupWithTheDurationAndAStartMarksIt) {
    Load({Chest(11, 2, 1)});
    Item(1)->OnClick();
    ui.Frame(1);
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtTimer->text(), "3 h ");
    EXPECT_TRUE(popup->panelTimer->gameObject()->activeSelf());
    EXPECT_FALSE(popup->panelUnlock->gameObject()->activeSelf());

    Messenger::Broadcast(MapChest::START_UNLOCK, 11);
    EXPECT_TRUE(Item(1)->predictUnlock);

    // Another chest counting down: the pop-up offers only the unlock for gems.
    popup->Close();
    ui.Frame(1);
    Load({Chest(11, 2, 1), Chest(12, 1, 2, 300)});
    Item(1)->OnClick();
    ui.Frame(1);
    popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->panelTimer->gameObject()->activeSelf());
    EXPECT_EQ(popup->textLocked->text(), "There already is a chest in progress");
    EXPECT_EQ(popup->txtHardUnlockAmount->text(), "180");
}

// An animator whose default state "Idle" goes to `to` on `trigger` (none: a state `to` that is
// only played).
engine::Animator* AddMapAnimator(engine::GameObject* on, const std::string& trigger,
                                 const std::string& to) {
    auto* animator = on->AddComponent<engine::Animator>();
    const std::string transition = trigger.empty() ? std::string()
                                                   : R"(, "transitions": [{"to": ")" + to +
                                                         R"(", "conditions": [{"parameter": ")" +
                                                         trigger + R"(", "mode": "If"}]}])";
    const std::string parameters =
        trigger.empty() ? std::string()
                        : R"("parameters": [{"name": ")" + trigger + R"(", "type": "Trigger"}],)";
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(
        "map", "{" + parameters +
                   R"("layers": [{"name": "Base Layer", "states": [{"name": "Idle")" + transition +
                   R"(}, {"name": ")" + to + R"("}]}]})"));
    return animator;
}

bool Plays(const engine::Animator* animator, const std::string& state) {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

float MapDistance(const core::Vector3& a, const core::Vector3& b) {
    return core::Vector3::Distance(a, b);
}

// The runners' side of the map: each runner walks its slot's path as the countdown runs.
class MapChestRunnerTest : public MapChestTest {
protected:
    void SetUp() override {
        MapChestTest::SetUp();
        map->redPointPrecision = 12.0f;
        for (size_t k = 0; k < map->raceHeroesList.size(); ++k) {
            TestHeroMap* runner = map->raceHeroesList[k].get();
            runner->image = AddPicture(runner->gameObject());
            runner->image->Element()->material = engine::Material::Create("Grey");
            falling.push_back(AddMapAnimator(runner->gameObject(), "", "Falling"));
        }
    }
    static AsyncImage* AddPicture(engine::GameObject* on) {
        engine::GameObject* picture = engine::GameObject::CreateUI("Image", on->transform());
        picture->AddComponent<engine::RawImage>();
        return picture->AddComponent<AsyncImage>();
    }
    TestHeroMap* Runner(int32_t slot) const { return map->raceHeroesList[size_t(slot - 1)].get(); }
    size_t Dots(int32_t slot) const {
        auto it = map->redPointsByWay.find(slot - 1);
        return it == map->redPointsByWay.end() ? 0 : it->second.size();
    }
    bool Grey(int32_t slot) const { return Runner(slot)->image->Element()->material != nullptr; }

    std::vector<engine::Animator*> falling;
};

// Slot 2's speed path runs (x, 160) -> (x, 100) -> (x + 40, 60): 60 + 56.57 units, a dot every
// 12 units (9 along the whole path). Its runner is drawn facing back along the path.
TEST_F(MapChestRunnerTest, ARunnerWalksItsPathAsTheCountdownRunsAndStandsAtTheEndWhenReady) {
    Load({Chest(1, 1, 2, 0)});  // 900 s to go
    TestHeroMap* runner = Runner(2);
    RaceManager* race = map->raceSpeedMapList[1].get();
    ASSERT_EQ(runner->raceManager.get(), race);
    EXPECT_TRUE(race->gameObject()->activeSelf());
    EXPECT_FALSE(map->raceSlowMapList[1]->gameObject()->activeSelf());
    const float length = race->getRaceDistance();
    ASSERT_NEAR(length, 60.0f + std::sqrt(3200.0f), 1e-3f);
    struct Case {
        double at;  // wall-clock seconds after the list
        float progress;
        size_t dots;
        core::Vector2 facing;  // the runner's x axis
        bool grey;
    };
    const float r = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {0.0, 0.0f, 0, {0, 1}, true},      // arrives at the start
        {450.0, 0.5f, 4, {0, 1}, true},    // 58.3 units in: still the first segment
        {720.0, 0.8f, 7, {-r, r}, true},   // the second segment, reversed
        {900.0, 1.0f, 9, {-r, r}, true},   // the countdown is over: at the end
        {901.0, 1.0f, 9, {-r, r}, false},  // the chest is ready: the runner gets its colours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        wallClock().Set(kWallClockStart + c.at);
        // The countdown, then the runner's progress, then its facing: a frame each at most.
        ui.Frame(3);
        EXPECT_TRUE(runner->gameObject()->activeSelf());
        EXPECT_NEAR(runner->percentProgress, c.progress, 1e-4f);
        const core::Vector3 at = race->getRacePosition(length * c.progress);
        EXPECT_LT(MapDistance(runner->transform()->position(), at), 1e-3f);
        EXPECT_EQ(Dots(2), c.dots);
        const core::Vector3 x = runner->transform()->rotation() * core::Vector3{1, 0, 0};
        EXPECT_NEAR(x.x, c.facing.x, 1e-4f);
        EXPECT_NEAR(x.y, c.facing.y, 1e-4f);
        EXPECT_EQ(Grey(2), c.grey);
    }
    // The dots lie every ninth of the path from its start.
    const auto& dots = map->redPointsByWay.at(1);
    EXPECT_LT(
        MapDistance(dots.front()->transform()->position(), race->getRacePosition(length / 9.0f)),
        1e-3f);
    EXPECT_LT(MapDistance(dots.back()->transform()->position(), race->getRacePosition(length)),
              1e-3f);
    EXPECT_EQ(map->pointContainer->childCount(), 9);
    // The runner fell in once, when it first showed; the other slots have no runner.
    EXPECT_TRUE(Plays(falling[1], "Falling"));
    falling[1]->Play("Idle");
    wallClock().Set(kWallClockStart + 1000.0);
    ui.Frame(2);
    EXPECT_TRUE(Plays(falling[1], "Idle"));
    for (int32_t slot : {1, 3, 4}) {
        EXPECT_FALSE(Runner(slot)->gameObject()->activeSelf());
        EXPECT_EQ(Dots(slot), 0u);
    }
}

TEST_F(MapChestRunnerTest, ALockedChestsRunnerShowsAtTheStartOnlyOnceItsCountdownIsAsked) {
    Load({Chest(21, 2, 3)});
    ui.Frame(2);
    TestHeroMap* runner = Runner(3);
    EXPECT_EQ(runner->raceManager.get(), map->raceSlowMapList[2].get());  // type 2: slow path
    EXPECT_FALSE(runner->gameObject()->activeSelf());
    EXPECT_FALSE(Plays(falling[2], "Falling"));

    Messenger::Broadcast(MapChest::START_UNLOCK, 21);
    ui.Frame(2);
    EXPECT_TRUE(runner->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(runner->percentProgress, 0.0f);
    EXPECT_FALSE(Grey(3));
    EXPECT_TRUE(Plays(falling[2], "Falling"));
    EXPECT_EQ(Dots(3), 0u);
    const core::Vector3 start = map->raceSlowMapList[2]->getRacePosition(0.0f);
    EXPECT_LT(MapDistance(runner->transform()->position(), start), 1e-3f);
}

// A slot emptied by an opening loses its chest, runner and trail; the next chest in it starts
// its runner and trail again from the start of the path.
TEST_F(MapChestRunnerTest, TrailDotsGoWithTheirChestAndRegrowForTheNextOne) {
    Load({Chest(1, 1, 1, 901)});  // ready at once
    ui.Frame(2);
    EXPECT_EQ(Dots(1), 9u);
    EXPECT_FLOAT_EQ(Runner(1)->percentProgress, 1.0f);

    Load({});
    ui.Frame(2);
    EXPECT_EQ(Item(1), nullptr);
    EXPECT_EQ(Dots(1), 0u);
    EXPECT_EQ(map->pointContainer->childCount(), 0);
    EXPECT_FALSE(Runner(1)->gameObject()->activeSelf());

    Load({Chest(2, 1, 1, 450)});  // half-way
    ui.Frame(2);
    EXPECT_NEAR(Runner(1)->percentProgress, 0.5f, 1e-4f);
    EXPECT_EQ(Dots(1), 4u);
    EXPECT_TRUE(Runner(1)->gameObject()->activeSelf());
}

// Runners already counting down when the lobby first shows do not fall in again; after a
// return from a match they do.
TEST_F(MapChestRunnerTest, OnlyBuildsAfterTheFirstReplayTheArrivalOfRunnersUnderWay) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        engine::Object::Destroy(map->gameObject());
        ui.Frame(1);
        MapChest::firstInit = first;
        Load({Chest(1, 1, 1, 300)});
        map = MapChest::Create(canvas->transform());
        engine::Animator* animator =
            AddMapAnimator(map->raceHeroesList[0]->gameObject(), "", "Falling");
        ui.Frame(2);
        EXPECT_TRUE(map->raceHeroesList[0]->gameObject()->activeSelf());
        EXPECT_EQ(Plays(animator, "Falling"), !first);
        EXPECT_FALSE(MapChest::firstInit);
    }
}

// A new chest flies along its slot's curve by `speed` a frame up to 0.99 of it; the frame after,
// the home screen is told and the new slot is forgotten.
TEST_F(MapChestRunnerTest, ANewChestFliesAlongItsSlotsCurveBeforeTheHomeScreenIsTold) {
    int ends = 0;
    Messenger::AddListener(MapChest::CHEST_NEW_ANIM_END, [&ends] { ++ends; });
    map->speed = 0.25f;
    Load({Chest(1, 1, 1), Chest(2, 1, 3)});
    ASSERT_EQ(ChestDatas::instance().GetNewSlot(), 0);  // slot 1 is new (0-based)
    QGCurveInstance* curve = map->chestCurves[0].get();
    MapChestItem* chest = Item(1);
    const std::vector<float> steps = {0.25f, 0.5f, 0.75f, 0.99f, 0.99f};
    for (size_t frame = 0; frame < steps.size(); ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0) {
            ui.Frame(1);
        }
        EXPECT_LT(MapDistance(chest->transform()->position(), curve->GetPoint(steps[frame])),
                  1e-3f);
        EXPECT_EQ(ends, frame + 1 < steps.size() ? 0 : 1);
    }
    EXPECT_EQ(ChestDatas::instance().GetNewSlot(), -1);
    // Slot 3 was new too but only the first new slot flies; a rebuild flies nothing.
    Load({Chest(1, 1, 1), Chest(2, 1, 3)});
    ui.Frame(10);
    EXPECT_EQ(ends, 1);

    // A slot without a flight curve shows its new chest in place at once.
    map->chestCurves[1] = nullptr;
    Load({Chest(1, 1, 1), Chest(2, 1, 3), Chest(3, 1, 2)});
    EXPECT_EQ(ChestDatas::instance().GetNewSlot(), -1);
    ui.Frame(10);
    EXPECT_EQ(ends, 1);
    EXPECT_LT(MapDistance(Item(2)->transform()->position(), map->slotList[1]->position()), 1e-3f);
}

TEST_F(MapChestRunnerTest, ChestsComeAliveWhenACountdownMayStartAndCalmDownWhenOneRuns) {
    Load({Chest(1, 1, 1, 901), Chest(2, 1, 2)});
    engine::Animator* ready = nullptr;
    engine::Animator* locked = nullptr;
    for (int32_t slot : {1, 2}) {
        Item(slot)->image = AddPicture(Item(slot)->gameObject());
        engine::GameObject* picture = Item(slot)->image->gameObject();
        engine::Animator* a = AddMapAnimator(picture, slot == 1 ? "CanOpen" : "CanStartUnlock",
                                             slot == 1 ? "Ready" : "Unlockable");
        (slot == 1 ? ready : locked) = a;
    }
    Messenger::Broadcast(MapChest::CHEST_CAN_START_UNLOCK, true);
    EXPECT_FALSE(Item(1)->tapToOpenTxt->activeSelf());
    EXPECT_TRUE(Item(2)->tapToOpenTxt->activeSelf());
    ui.Frame(1);
    EXPECT_FALSE(Plays(locked, "Unlockable"));  // not before 0.1 s
    Advance(2.1);
    EXPECT_TRUE(Plays(ready, "Ready"));
    EXPECT_TRUE(Plays(locked, "Unlockable"));
    EXPECT_TRUE(locked->enabled());
    // Caught mid-pulse and mid-wobble when they stop.
    for (int32_t slot : {1, 2}) {
        engine::Transform* picture = Item(slot)->image->transform();
        picture->SetLocalScale({1.1f, 1.1f, 1.0f});
        picture->SetLocalEulerAngles({0.0f, 0.0f, 6.0f});
    }

    // A countdown starts: the hint goes and the pictures stop, upright at their size. The
    // rebuild asks for each chest's picture (no picture cache here).
    core::LogCapture capture;
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    Load({Chest(1, 1, 1, 901), Chest(2, 2, 2, 0)});
    EXPECT_EQ(Item(2)->image->GetCategoryName(), "shop/chest_packs/close");
    EXPECT_EQ(Item(2)->image->GetFileName().value_or(""), "Runes_pack_2.png");
    EXPECT_FALSE(Item(2)->tapToOpenTxt->activeSelf());
    EXPECT_FALSE(locked->enabled());
    EXPECT_FALSE(ready->enabled());
    for (int32_t slot : {1, 2}) {
        SCOPED_TRACE(slot);
        const engine::Transform* picture = Item(slot)->image->transform();
        EXPECT_EQ(picture->localScale(), (core::Vector3{1.0f, 1.0f, 1.0f}));
        EXPECT_LT(core::Quaternion::Angle(picture->localRotation(), core::Quaternion::identity()),
                  1e-3f);
    }
}

// The lobby's chest picture controller against the order in which the map sends its triggers.
TEST_F(MapChestRunnerTest, TheShippedChestPictureControllerFollowsTheMapsTriggers) {
    struct Case {
        std::vector<std::string> triggers;
        std::string state;
    };
    const std::vector<Case> cases = {
        {{}, "Idle"},
        {{"CanOpen"}, "CanOpen"},
        {{"CanStartUnlock"}, "CanStartUnlock"},
        {{"CanStartUnlock", "CanOpen"}, "CanOpen"},  // the chest turned ready while waiting
        {{"CanOpen", "CanStartUnlock"}, "CanOpen"},  // a late wait's trigger: it stays ready
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + " after " + std::to_string(c.triggers.size()) + " triggers");
        engine::GameObject* picture = engine::GameObject::CreateUI("Picture", canvas->transform());
        auto* animator = picture->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::AnimatorController::Load("ChestPicture"));
        ui.Frame(1);
        for (const std::string& trigger : c.triggers) {
            animator->SetTrigger(trigger);
            ui.Frame(2);
        }
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << info.name;
        EXPECT_TRUE(info.loop);
        engine::Object::Destroy(picture);
    }
}

// The lobby's runner controller: "Falling" drops the figure in from above and leaves it at its
// rest pose, back in the idle state.
TEST_F(MapChestRunnerTest, TheShippedRunnerControllerDropsTheFigureIntoItsRestPose) {
    engine::GameObject* runner = engine::GameObject::CreateUI("Runner", canvas->transform());
    engine::GameObject* figure = engine::GameObject::CreateUI("Image", runner->transform());
    auto* animator = runner->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::Load("MapRunner"));
    ui.Frame(1);
    EXPECT_TRUE(Plays(animator, "Idle"));
    animator->Play(MapChest::FALLING_STATE);
    ui.Frame(1);
    ASSERT_TRUE(Plays(animator, "Falling"));
    const auto* rect = dynamic_cast<const engine::RectTransform*>(figure->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_GT(rect->anchoredPosition().y, 20.0f);
    EXPECT_LT(runner->transform()->localScale().x, 1.0f);
    Advance(1.0);
    EXPECT_TRUE(Plays(animator, "Idle"));
    EXPECT_EQ(rect->anchoredPosition(), (core::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(runner->transform()->localScale(), (core::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(MapChestRunnerTest, ARunnerShowsItsDeckHeroWithTheOrnamentOfItsTier) {
    struct Case {
        int32_t tier;
        bool ornament;
    };
    const std::vector<Case> cases = {{0, false}, {1, false}, {2, true}, {3, true}};
    core::LogCapture capture;  // no picture server here
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    TestHeroMap* runner = Runner(1);
    runner->shadow = AddPicture(runner->gameObject());
    runner->spikeTemplates = {"economy/MapTrailPoint", "ui/ListRow"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        EntityCollectionDatas::instance().LoadExternal(
            Value::List({Value::Table({{"id_entity", 111}, {"tier", c.tier}, {"quantity", 1}})}));
        auto hero = std::make_shared<EntityDatas::EntityData>();
        hero->id = 111;
        hero->image_name = "Knight";
        runner->SetHero(hero);
        for (const AsyncImage* picture : {runner->image.get(), runner->shadow.get()}) {
            EXPECT_EQ(picture->GetCategoryName(), "entity/icon");
            EXPECT_EQ(picture->GetFileName().value_or(""), "B_Knight.png");
        }
        ui.Frame(1);
        ASSERT_EQ(bool(runner->currentSpike), c.ornament);
        if (c.ornament) {
            EXPECT_EQ(runner->currentSpike->name(), c.tier == 2 ? "TrailPoint" : "Row");
            EXPECT_EQ(runner->currentSpike->transform()->parent(),
                      runner->spikesContainer->transform());
        }
    }
    runner->SetHero(nullptr);
    EXPECT_FALSE(runner->currentSpike);
}

// The lobby's map template: every slot has both paths, a runner and a flight curve ending at the
// slot, and a chest put in it starts its runner on the path of its kind.
TEST_F(MapChestRunnerTest, TheLobbyMapTemplateGivesEverySlotItsPathsRunnerAndCurve) {
    RegisterPictureComponents();
    RegisterCurveComponents();
    RegisterEconomyComponents();
    engine::RegisterMediaComponents();
    core::LogCapture capture;  // the chests ask for their pictures; no picture server here
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    engine::Object::Destroy(map->gameObject());
    ui.Frame(1);
    Load({Chest(1, 1, 1, 450), Chest(2, 2, 2, 450), Chest(3, 1, 3, 450), Chest(4, 3, 4, 450)});
    map = engine::Instantiate("economy/MapChest", canvas->transform())->GetComponent<MapChest>();
    ASSERT_NE(map, nullptr);
    ui.Frame(3);
    ASSERT_EQ(map->raceHeroesList.size(), 4u);
    ASSERT_EQ(map->raceSpeedMapList.size(), 4u);
    ASSERT_EQ(map->raceSlowMapList.size(), 4u);
    ASSERT_EQ(map->chestCurves.size(), 4u);
    for (int32_t slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        const size_t s = size_t(slot - 1);
        ASSERT_NE(map->raceSpeedMapList[s].get(), nullptr);
        ASSERT_NE(map->raceSlowMapList[s].get(), nullptr);
        RaceManager* expected =
            slot == 2 ? map->raceSlowMapList[s].get() : map->raceSpeedMapList[s].get();
        EXPECT_GT(expected->getRaceDistance(), 0.0f);
        EXPECT_FLOAT_EQ(expected->racePoints.back()->getRaceDistance(),
                        expected->getRaceDistance());
        TestHeroMap* runner = map->raceHeroesList[s].get();
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->raceManager.get(), expected);
        EXPECT_TRUE(expected->gameObject()->activeSelf());
        EXPECT_TRUE(runner->gameObject()->activeSelf());
        EXPECT_NEAR(runner->percentProgress, 450.0f / (slot == 2 ? 10800.0f : 900.0f), 1e-4f);
        EXPECT_EQ(Dots(slot), slot == 2 ? 0u : 4u);
        // Every runner stands upright: the middle paths run the other way.
        const core::Vector3 x = runner->transform()->rotation() * core::Vector3{1, 0, 0};
        EXPECT_GT(x.x, 0.0f);
        ASSERT_NE(Item(slot), nullptr);
        EXPECT_NE(Item(slot)->image.get(), nullptr);  // the slot's chest from its template
        ASSERT_NE(map->chestCurves[s].get(), nullptr);
        EXPECT_LT(
            MapDistance(map->chestCurves[s]->GetPoint(0.99999f), map->slotList[s]->position()),
            1.0f);
    }
}

}  // namespace
