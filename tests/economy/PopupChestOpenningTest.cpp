#include "economy/PopupChestOpenning.h"
#include "lobby/LobbyLinksRecorders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pools/PopupSounds.h"
#include "app/shell/GameManager.h"
#include "data/ChestDatas.h"
#include "data/CurrencyBalance.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/PlayerData.h"
#include "economy/PlayerWallets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyLinks.h"
#include "match/api/GameConstants.h"
#include "support/SilentTutorialListeners.h"
#include "tutorial/TutorialMainMenu.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

struct BadgeRecorder : lobbytest::QuietLobbyLinks {
    int newCards = 0;
    int upgradable = 0;
    void IncrNbNewEntityNotifValue() override { ++newCards; }
    void IncrNbEntityUpgradableNotifValue() override { ++upgradable; }
};

// A catalogue of three items: 201 and 202 with tiers needing 2 then 4 copies, 203 with one tier.
class PopupChestOpenningTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        for (int32_t id : {201, 202, 203}) {
            auto entity = std::make_shared<EntityDatas::EntityData>();
            entity->id = id;
            entity->name = "Card " + std::to_string(id);
            entity->rarity = 2;
            entity->tiers.Set(1, {1, 1, 0, {}, {}});
            if (id != 203) {
                entity->tiers.Set(2, {2, 2, 10, {}, {}});
                entity->tiers.Set(3, {3, 4, 20, {}, {}});
            }
            EntityDatas::instance().PutEntity(entity);
        }
        EntityCollectionDatas::instance().AddNewEntityToCollection(201, 1);
        EntityCollectionDatas::instance().AddNewEntityToCollection(203, 5);
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        Gold()->InitBalance(100);
        badges = std::make_shared<BadgeRecorder>();
        LobbyLinks::SetCurrent(badges);
    }

    static CurrencyBalance* Gold() {
        return PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT);
    }
    static CurrencyBalance* Gems() {
        return PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD);
    }
    static int32_t Owned(int32_t id) {
        const auto card = EntityCollectionDatas::instance().GetEntityCollection(id);
        return card ? card->quantity : -1;
    }
    static Value Content(int32_t gold, int32_t gems,
                         std::vector<std::pair<int32_t, int32_t>> cards) {
        Value entities = Value::List();
        for (const auto& [id, n] : cards) {
            entities.AsList()->Add(Value::List({Value(id), Value(std::to_string(n))}));
        }
        return Value::Table(
            {{"chest_type", 1},
             {"currency_reward", Value::Table({{"softCurrency", gold}, {"hardCurrency", gems}})},
             {"entities", entities}});
    }
    void Pop() { Advance(PopupChestOpenning::kChestPopSeconds + 0.1); }
    void Tap(PopupChestOpenning* popup) {
        popup->nextBtn->Press();
        ui.Frame(1);
    }
    static bool IsShowing(PopupChestOpenning* popup) {
        return PopupManager::current().get() == popup;
    }

    PlayerData* player = nullptr;
    std::shared_ptr<BadgeRecorder> badges;
};

TEST_F(PopupChestOpenningTest, GoldThenEachCardThenTheStepAfterTheLastCloses) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    ChestDatas::instance().OpenChest(Content(50, 0, {{201, 3}, {202, 2}, {999, 4}, {203, 1}}));
    EXPECT_EQ(Owned(201), 1);

    Pop();
    // The collection learns the cards when the chest has popped; an id missing from the
    // catalogue is skipped.
    EXPECT_EQ(Owned(201), 4);
    EXPECT_EQ(Owned(202), 2);
    EXPECT_EQ(Owned(203), 6);
    EXPECT_EQ(badges->newCards, 1);
    EXPECT_EQ(popup->nbCardInChestTxt->text(), "3");  // 4 steps, the gold shown
    EXPECT_EQ(popup->amountWon->text(), "+50");
    EXPECT_EQ(Gold()->GetValidatedAmount(), 150);

    const std::vector<std::pair<std::string, std::string>> cards = {
        {"x3", "2"}, {"x2", "1"}, {"x1", "0"}};
    for (const auto& [amount, left] : cards) {
        Tap(popup);
        EXPECT_EQ(popup->amountWon->text(), amount);
        EXPECT_EQ(popup->nbCardInChestTxt->text(), left);
        EXPECT_TRUE(IsShowing(popup));
    }
    // The last card's count has run out by now: the next step closes the pop-up (and destroys
    // it, so nothing of it is read after).
    Tap(popup);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    EXPECT_EQ(Gold()->GetValidatedAmount(), 150);
}

// The card won reads on the pop-up's light panel: its name and counts in dark ink under the
// card, its background behind it, and the step button over the lower half not seen. Before,
// the texts were white on white and the button a white block over the card's lower half.
TEST_F(PopupChestOpenningTest, TheCardWonIsNamedUnderItAndNothingCoversIt) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    ChestDatas::instance().OpenChest(Content(0, 0, {{201, 3}}));
    Pop();
    Advance(1.0);
    ASSERT_TRUE(popup->entityPanel->activeInHierarchy());
    const core::Color panel = popup->GetComponent<engine::Image>()->color;
    const auto luminance = [](core::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (engine::Text* text : {popup->entityName, popup->entityLevel, popup->entityCounterText,
                               popup->nbCardInChestTxt}) {
        SCOPED_TRACE(text->gameObject()->name() + " \"" + text->text() + "\"");
        EXPECT_FALSE(text->text().empty());
        EXPECT_GT(std::abs(luminance(text->color) - luminance(panel)), 0.5f);
    }
    EXPECT_EQ(popup->entityName->text(), "Card 201");
    const std::string root = "Canvas/" + popup->gameObject()->name();
    const core::Rect card = ui.ScreenRectOf(root + "/ChestAndCard/Card/Picture");
    const core::Rect name = ui.ScreenRectOf(root + "/EntityPanel/Name");
    EXPECT_FALSE(card.Overlaps(name)) << "the name over the card";
    EXPECT_EQ(popup->nextBtn->GetComponent<engine::Image>()->color.a, 0.0f);
    // The card's background is drawn before the chest and the card.
    const engine::Transform* stage = popup->entityImg->transform()->parent()->parent();
    EXPECT_LT(popup->entityPanel->transform()->GetSiblingIndex(), stage->GetSiblingIndex());
}

// The chest's animator is told when the chest pops (once, at its first activation) and when
// each card comes out; the card shows 0.135 s after it came out.
TEST_F(PopupChestOpenningTest, TheAnimatorHearsTheChestPopAndEachCardComingOut) {
    PopupAlert* before = PopupAlert::Show("Before", "a pop-up shown first");
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    ASSERT_FALSE(IsShowing(popup));  // waits behind the first one
    engine::GameObject* chest = engine::GameObject::CreateUI("Chest", popup->transform());
    auto* animator = chest->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("chest", R"({
      "parameters": [{"name": "ChestPop", "type": "Trigger"},
                     {"name": "EntityGetOutOfChest", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "states": [
        {"name": "Closed", "transitions": [{"to": "Popped",
          "conditions": [{"parameter": "ChestPop", "mode": "If"}]}]},
        {"name": "Popped", "transitions": [{"to": "CardOut",
          "conditions": [{"parameter": "EntityGetOutOfChest", "mode": "If"}]}]},
        {"name": "CardOut", "transitions": [{"to": "Popped", "hasExitTime": true,
          "exitTime": 0.5}]}]}]})"));
    popup->cardAndChestAnimator = animator;
    const auto state = [animator] { return animator->GetCurrentAnimatorStateInfo(0).name; };
    ui.Frame(1);
    EXPECT_NE(state(), "Popped");
    before->Close();
    ui.Frame(2);
    ASSERT_TRUE(IsShowing(popup));
    EXPECT_EQ(state(), "Popped");

    ChestDatas::instance().OpenChest(Content(0, 0, {{201, 1}, {202, 1}}));
    Advance(PopupChestOpenning::kChestPopSeconds);
    ui.Frame(2);
    EXPECT_EQ(state(), "CardOut");  // the first card
    EXPECT_FALSE(popup->entityPanel->activeSelf());
    Advance(0.15);
    EXPECT_TRUE(popup->entityPanel->activeSelf());
    Advance(1.5);
    EXPECT_EQ(state(), "Popped");
    Tap(popup);  // the second card
    EXPECT_EQ(state(), "CardOut");
}

TEST_F(PopupChestOpenningTest, ATapDuringACountShowsTheCardsFinalStateAndBadgesOnlyACrossing) {
    struct Case {
        int32_t id;
        int32_t won;
        const char* counter;
        const char* level;
        float fill;
        int upgradable;
    };
    const std::vector<Case> cases = {
        {201, 1, "2 / 2", "LEVEL 1", 1.0f, 1},  // 1 held, reaches the 2 required
        {201, 1, "3 / 2", "LEVEL 1", 1.5f, 0},  // already enough before: no new badge
        {203, 4, "9", "LEVEL MAX", 1.0f, 0},    // one tier only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        badges->upgradable = 0;
        PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
        ChestDatas::instance().OpenChest(Content(0, 0, {{c.id, c.won}}));
        Pop();
        EXPECT_EQ(popup->nbCardInChestTxt->text(), "0");
        popup->ShowNextEntityWon();  // mid-count: the final state at once, then the close
        EXPECT_EQ(popup->entityCounterText->text(), c.counter);
        EXPECT_EQ(popup->entityLevel->text(), c.level);
        EXPECT_FLOAT_EQ(popup->entityCounterImage->fillAmount(), std::min(1.0f, c.fill));
        EXPECT_EQ(badges->upgradable, c.upgradable);
        ui.Frame(1);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
    }
}

TEST_F(PopupChestOpenningTest, CurrencyOnlyContentCountsItsStepsAndCreditsBothWallets) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    Pop();  // popped before the content: it waits
    EXPECT_TRUE(popup->nbCardInChestTxt->text().empty());
    ChestDatas::instance().OpenChest(Content(30, 7, {}));
    ui.Frame(1);
    EXPECT_EQ(popup->nbCardInChestTxt->text(), "1");
    EXPECT_EQ(popup->amountWon->text(), "+30");
    Tap(popup);
    EXPECT_EQ(popup->amountWon->text(), "+7");
    EXPECT_EQ(popup->nbCardInChestTxt->text(), "0");
    EXPECT_EQ(Gems()->GetValidatedAmount(), 7);
    Tap(popup);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    EXPECT_EQ(Gold()->GetValidatedAmount(), 130);
}

TEST_F(PopupChestOpenningTest, StepsWaitForTheContentAndLateContentStillReachesTheCollection) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    Pop();
    // Neither the next button nor the back key closes an empty-looking chest.
    Tap(popup);
    popup->CloseWithBackButton();
    ui.Frame(1);
    EXPECT_TRUE(IsShowing(popup));

    popup->Close();  // the player gives up before the reply
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    ChestDatas::instance().OpenChest(Content(10, 0, {{202, 2}}));
    EXPECT_EQ(Owned(202), 2);
    ChestDatas::instance().OpenChest(Content(10, 0, {{202, 2}}));  // caught once only
    EXPECT_EQ(Owned(202), 2);
}

}  // namespace

namespace {

struct ChestOpenedCounter : testsupport::SilentTutorialMainMenuListener {
    int opened = 0;
    void OnChestOpened() override { ++opened; }
};

TEST_F(PopupChestOpenningTest, DuringTheTutorialTheClosingStepTellsTheLobbyHubOnce) {
    auto* hub = engine::GameObject::CreateUI("TutorialMainMenu")->AddComponent<TutorialMainMenu>();
    ChestOpenedCounter counter;
    hub->RegisterListener(&counter);
    for (const bool tutorial : {false, true}) {
        GameConstants::isTutorial = tutorial;
        PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
        ChestDatas::instance().OpenChest(Content(0, 0, {{201, 1}, {203, 1}}));
        Pop();
        Tap(popup);
        EXPECT_EQ(counter.opened, 0) << "not before the last step";
        Tap(popup);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
        EXPECT_EQ(counter.opened, tutorial ? 1 : 0);
    }
}

}  // namespace

namespace {

struct ChestSoundsRecorder : PopupSounds {
    std::vector<std::string> played;
    void Play(const std::string& name) override { played.push_back(name); }
};

// The reveal's moves, on the frame clock: the chest's pictures, the amount label's pulse and the
// balance's count, then each card coming out with its effects and the colour of its bar.
class ChestRevealTimingTest : public PopupChestOpenningTest {
protected:
    void SetUp() override {
        PopupChestOpenningTest::SetUp();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // No download starts (there is no picture root to load from): a download that failed
        // would free its picture, and when it fails depends on the loader's thread.
        engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
        auto legendary = std::make_shared<EntityDatas::EntityData>();
        legendary->id = 204;
        legendary->name = "Card 204";
        legendary->image_name = "legend";
        legendary->rarity = GameConstants::LEGENDARY_HERO_RARITY;
        legendary->tiers.Set(1, {1, 1, 0, {}, {}});
        legendary->tiers.Set(2, {2, 3, 10, {}, {}});
        EntityDatas::instance().PutEntity(legendary);
        auto rare = std::make_shared<EntityDatas::EntityData>(*legendary);
        rare->id = 205;
        rare->rarity = 3;
        EntityDatas::instance().PutEntity(rare);
        sounds = std::make_shared<ChestSoundsRecorder>();
        PopupSounds::SetCurrent(sounds);
    }
    std::shared_ptr<ChestSoundsRecorder> sounds;
    // The live effects of the card on show, by name.
    static std::vector<std::string> Effects(PopupChestOpenning* popup) {
        std::vector<std::string> names;
        const engine::Transform* card = popup->entityImg->transform()->parent();
        for (int32_t i = 0; i < card->childCount(); ++i) {
            const engine::GameObject* child = card->GetChild(i)->gameObject();
            const std::string& name = child->name();
            if (name.rfind("Particle", 0) == 0 && !child->IsDestroyPending() &&
                child->activeSelf()) {
                names.push_back(name);
            }
        }
        return names;
    }
    static std::string Picture(const AsyncImage* picture) {
        return picture->GetCategoryName() + "/" + picture->GetFileName().value_or("");
    }
};

TEST_F(ChestRevealTimingTest, TheGoldStepOpensTheChestPulsesItsAmountThenCountsTheBalance) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(3, {}, {}, false);
    ui.Frame(1);
    EXPECT_EQ(Picture(popup->chestImg), "shop/chest_packs/close/Runes_pack_3.png");
    ChestDatas::instance().OpenChest(Content(60, 0, {{201, 1}}));
    popup->ShowChestContent();  // the chest's animation has popped it
    // The content names the chest it comes from.
    EXPECT_EQ(Picture(popup->chestImg), "shop/chest_packs/open/Runes_pack_1.png");
    EXPECT_EQ(Picture(popup->currencyPackImage), "shop/soft_packs/SoftCurrencyPack2.png");
    EXPECT_EQ(Effects(popup), std::vector<std::string>{"ParticleChestOpenned"});
    EXPECT_EQ(Gold()->GetValidatedAmount(), 160);  // credited when the step shows
    engine::Transform* burst =
        popup->entityImg->transform()->parent()->Find("ParticleChestOpenned");
    ASSERT_NE(burst, nullptr);
    const auto* particles = burst->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(particles->main.loop);  // one burst

    // Seconds since the step began (frames of 1/60 s: a phase may end a frame late).
    struct Moment {
        double at;
        float scale;
        int32_t balance;
    };
    const std::vector<Moment> moments = {
        {0.1, 1.08f, 100},   // growing over 0.25 s
        {0.25, 1.2f, 100},   // at its largest
        {0.35, 1.12f, 100},  // shrinking over 0.25 s
        {0.5, 1.0f, 100},    // back: the count starts
        {0.8, 1.0f, 130},    // half of 0.6 s
        {1.2, 1.0f, 160},    // counted
    };
    double done = 0.0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        Advance(m.at - done);
        done = m.at;
        EXPECT_NEAR(popup->amountWon->transform()->localScale().x, m.scale, 0.02f);
        EXPECT_NEAR(std::stoi(popup->currencyBalance->text()), m.balance, 2);
    }
    EXPECT_EQ(popup->currencyBalance->text(), "160");

    // A tap mid-pulse puts the label back at once; the chest bursts again for the gem step.
    PopupChestOpenning* second = PopupChestOpenning::Show(3, {}, {}, false);
    Tap(popup);  // the card
    Tap(popup);  // closes: the second pop-up comes
    ChestDatas::instance().OpenChest(Content(0, 9, {}));
    second->ShowChestContent();
    Advance(0.15);
    EXPECT_GT(second->amountWon->transform()->localScale().x, 1.05f);
    second->ShowNextEntityWon();
    EXPECT_FLOAT_EQ(second->amountWon->transform()->localScale().x, 1.0f);
}

TEST_F(ChestRevealTimingTest, EachCardComesOutThenShowsItsEffectsAndEndsWithItsBarsMaterial) {
    struct Case {
        const char* what;
        int32_t id;
        int32_t won;
        std::vector<std::string> shownEffects;  // 0.135 s after it came out
        std::vector<std::string> endEffects;    // once counted
        bool upgradeMaterial;
        const char* sound;  // as the card comes out
    };
    constexpr const char* kSimple = "AudioS SimpleReward";
    constexpr const char* kNew = "AudioS NewReward";
    constexpr const char* kLegendary = "ParticleLegendaryHero";
    const std::vector<Case> cases = {
        {"held, short of its need", 201, 0, {}, {}, false, kSimple},
        {"held, reaches its need", 201, 1, {}, {"ParticleNew"}, true, kSimple},
        {"new and enough", 202, 2, {"ParticleNew"}, {"ParticleNew"}, true, kNew},
        {"at its top tier", 203, 3, {}, {}, false, kSimple},
        {"new, of rarity 3", 205, 1, {"ParticleNew"}, {"ParticleNew"}, false, kSimple},
        {"new legendary",
         204,
         1,
         {kLegendary, "ParticleNew"},
         {kLegendary, "ParticleNew"},
         false,
         kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
        ui.Frame(1);
        ChestDatas::instance().OpenChest(Content(0, 0, {{c.id, c.won}}));
        sounds->played.clear();
        popup->ShowChestContent();
        EXPECT_EQ(sounds->played, (std::vector<std::string>{"AudioS ChestReward", c.sound}));
        EXPECT_EQ(Effects(popup), std::vector<std::string>{"ParticleChestOpenned"});
        Advance(0.1);  // the card is still coming out
        EXPECT_FALSE(popup->entityPanel->activeSelf());
        Advance(0.05);
        EXPECT_TRUE(popup->entityPanel->activeSelf());
        ui.Frame(1);  // effects spawned last frame are live now
        std::vector<std::string> effects = Effects(popup);
        std::erase(effects, "ParticleChestOpenned");
        std::sort(effects.begin(), effects.end());
        EXPECT_EQ(effects, c.shownEffects);
        Advance(1.0);  // 0.265 s, then the 0.6 s count
        effects = Effects(popup);
        std::erase(effects, "ParticleChestOpenned");
        std::sort(effects.begin(), effects.end());
        EXPECT_EQ(effects, c.endEffects);
        EXPECT_EQ(popup->entityCounterImage->material != nullptr, c.upgradeMaterial);
        if (c.upgradeMaterial) {
            EXPECT_EQ(popup->entityCounterImage->material, popup->upgradeMaterial);
        }
        Tap(popup);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
    }
}

// A scene's chest animation decides when the chest has popped: its event, not a timer.
TEST_F(ChestRevealTimingTest, ASceneAnimationEndsThePopThroughItsEvent) {
    PopupAlert* before = PopupAlert::Show("Before", "a pop-up shown first");
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    engine::GameObject* chest = engine::GameObject::CreateUI("SceneChest", popup->transform());
    auto* animator = chest->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("slow", R"({
      "parameters": [{"name": "ChestPop", "type": "Trigger"}],
      "clips": {"Pop": {"length": 1.5, "events": [{"time": 1.5, "function": "ShowChestContent"}]}},
      "layers": [{"states": [
        {"name": "Closed", "transitions": [{"to": "Pop",
          "conditions": [{"parameter": "ChestPop", "mode": "If"}]}]},
        {"name": "Pop", "clip": "Pop"}]}]})"));
    chest->AddComponent<ChestPopEnd>()->popupChestOpenning = popup;
    popup->cardAndChestAnimator = animator;
    ChestDatas::instance().OpenChest(Content(20, 0, {}));
    before->Close();
    ui.Frame(1);
    ASSERT_TRUE(IsShowing(popup));
    Advance(1.3);
    EXPECT_TRUE(popup->nbCardInChestTxt->text().empty()) << "still popping";
    Advance(0.4);
    EXPECT_EQ(popup->amountWon->text(), "+20");
}

}  // namespace
