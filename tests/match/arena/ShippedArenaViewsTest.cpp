// What the shipped match shows of its heroes and map objects: the tooltips of a hero (with its
// spells' trigger lines), a jungle spawn point and a camp, the aiming line's bubble, a launch's
// fluid trace and the shop buttons' replay copies, read in a local match of the shipped scene
// and content at side 1's first turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "data/SpellsDatas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/arena/Bush.h"
#include "match/arena/Jungle.h"
#include "match/arena/ShippedHeroes.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/InformationPopup.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/LocalMatch.h"
#include "match/session/Round_Manager.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/ReplayUI.h"
#include "ui/effects/FluidLayer.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class ShippedArenaViewsTest : public matchtest::MatchFixture {
protected:
    // Runs `look` once at side 1's first idle moment of the local match of that seed.
    void AtFirstTurn(uint32_t seed, const std::function<void(PlayerControl&)>& look) {
        game_.reset();
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed;
        options.rotateRosters = true;
        options.personPlayer1 = true;
        options.maxGameSeconds = 300.0;
        bool looked = false;
        options.afterFrame = [&]() -> bool {
            const Round_Manager* rounds = Round_Manager::instance.get();
            PlayerControl* control = PlayerControl::Instance();
            const Network_Synchronizator* sync = Network_Synchronizator::Instance();
            if (rounds == nullptr || control == nullptr || sync == nullptr || !rounds->isPlaying ||
                rounds->player_turn != PLAYER_ID::PLAYER_1 || control->isBeginningTurn ||
                sync->isSamplerActive) {
                return true;
            }
            look(*control);
            looked = true;
            return false;
        };
        LocalMatch::Play(options, [](const std::string&) {});
        ASSERT_TRUE(looked);
    }

    static HeroScript* Hero(const PlayerControl& control, int32_t heroID, PLAYER_ID side) {
        for (const auto& hero : control.globalHeroesScriptList) {
            if (hero && hero->heroID == heroID && hero->owner == side) {
                return hero.get();
            }
        }
        return nullptr;
    }
    static HeroScript* AnyOf(const PlayerControl& control, PLAYER_ID side) {
        for (const auto& hero : control.globalHeroesScriptList) {
            if (hero && hero->owner == side && hero->deadNbRound <= 0) {
                return hero.get();
            }
        }
        return nullptr;
    }
    static std::string Label(const engine::Ref<engine::Text>& text) {
        return text ? text->text() : std::string("(no label)");
    }
    static const SpellsDatas::SpellData& Row(int32_t clientId) {
        const auto row = SpellsDatas::instance().GetSpellByClientId(clientId);
        EXPECT_NE(row, nullptr) << clientId;
        static const SpellsDatas::SpellData none;
        return row ? *row : none;
    }
    static InformationPopup& Bubble() {
        InformationPopup* bubble = engine::Object::FindObjectOfType<InformationPopup>(true);
        EXPECT_NE(bubble, nullptr);
        return *bubble;
    }
};

TEST_F(ShippedArenaViewsTest, TheHeroTooltipShowsEachSpellsTriggerLine) {
    // Seed 2: Clover (lucky day, two face) plays on side 1.
    AtFirstTurn(2, [](PlayerControl& control) {
        HeroScript* clover = Hero(control, matchtest::kClover, PLAYER_ID::PLAYER_1);
        ASSERT_NE(clover, nullptr);
        ToolTips_Manager* tips = ToolTips_Manager::instance.get();
        ASSERT_NE(tips, nullptr);
        // Hero tooltips are the tutorials' to switch on (they are off in other matches).
        GameFunctionsController::instance->SetHeroTooltipsActives(true);
        tips->ShowToolTipHero(clover);
        const ToolTipHero& view = *tips->toolTipHero;
        const auto& lucky = Row(20);
        const auto& twoFace = Row(19);
        ASSERT_TRUE(lucky.trigger_condition.has_value());
        EXPECT_FALSE(lucky.trigger_condition->empty());
        EXPECT_EQ(Label(view.txtTrigger1), *lucky.trigger_condition);
        EXPECT_EQ(Label(view.txtTitle1), lucky.trigger_type.value_or(""));
        EXPECT_EQ(Label(view.txtSpell1), lucky.description_short.value_or(""));
        EXPECT_EQ(Label(view.txtTrigger2), twoFace.trigger_condition.value_or(""));
        EXPECT_FALSE(Label(view.txtTrigger2).empty());
    });
}

TEST_F(ShippedArenaViewsTest, AJungleSpawnPointAndACampShowTheirTooltips) {
    AtFirstTurn(1, [](PlayerControl&) {
        ToolTips_Manager* tips = ToolTips_Manager::instance.get();
        ASSERT_NE(tips, nullptr);
        Jungle* campA = nullptr;
        for (Jungle* camp : Jungle::GetAllJungles()) {
            if (camp->gameObject()->name() == "Jungle_B_A") {
                campA = camp;
            }
        }
        ASSERT_NE(campA, nullptr);
        ASSERT_TRUE(campA->spawnPointLinked);

        tips->ShowToolTipTeleport(campA->spawnPointLinked.get());
        const ToolTipTeleport& teleport = *tips->toolTipTeleport;
        EXPECT_FALSE(Label(teleport.TextTimeToTeleport).empty());
        EXPECT_FALSE(Label(teleport.TextDescription).empty());
        ASSERT_TRUE(teleport.TextRemainingTime);
        // A camp's spawn point tells how long until the camp comes back.
        EXPECT_TRUE(teleport.TextRemainingTime->transform()->parent()->gameObject()->activeSelf());
        EXPECT_FALSE(Label(teleport.TextRemainingTime).empty());

        // Camp A's value: the take's own rule on the shipped defines.
        tips->ShowToolTipJungle(campA);
        const float v =
            Jungle::CalculateBuffValue(Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MIN"),
                                       Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MAX"));
        ASSERT_GT(v, 0.0f);
        const std::string value = Label(tips->toolTipJungle->TextBuffValue);
        EXPECT_NE(value.find(std::to_string(static_cast<int64_t>(std::ceil(v)))), std::string::npos)
            << value;
        EXPECT_FALSE(Label(tips->toolTipJungle->TextBuffDescription).empty());
    });
}

TEST_F(ShippedArenaViewsTest, TheBubbleTellsWhatAStrikeOrARollWouldTrigger) {
    // Seed 2: Clover aims at an opponent.
    AtFirstTurn(2, [](PlayerControl& control) {
        HeroScript* clover = Hero(control, matchtest::kClover, PLAYER_ID::PLAYER_1);
        HeroScript* opponent = AnyOf(control, PLAYER_ID::PLAYER_2);
        ASSERT_NE(clover, nullptr);
        ASSERT_NE(opponent, nullptr);
        control.goSelectedHero = clover->gameObject();
        InformationPopup& bubble = Bubble();
        ASSERT_TRUE(
            bubble.ShowInformation(opponent->transform()->position(), opponent->gameObject()));
        EXPECT_EQ(Label(bubble.informationText), Row(20).description_tooltip.value_or("?"));
        EXPECT_FALSE(Label(bubble.informationText).empty());
    });
    // Seed 7: Sylva aims at a bare grow spot.
    AtFirstTurn(7, [](PlayerControl& control) {
        HeroScript* sylva = Hero(control, matchtest::kSylva, PLAYER_ID::PLAYER_1);
        ASSERT_NE(sylva, nullptr);
        control.goSelectedHero = sylva->gameObject();
        engine::GameObject* bare = engine::GameObject::Find("Bush_Bare_South");
        ASSERT_NE(bare, nullptr);
        engine::GameObject* bush = bare->transform()->Find("BushGroup/Bush")->gameObject();
        InformationPopup& bubble = Bubble();
        ASSERT_TRUE(bubble.ShowInformation(bare->transform()->position(), bush));
        EXPECT_EQ(Label(bubble.informationText), Row(37).description_tooltip.value_or("?"));
    });
    // Seed 1: Ember aims at a terraforming spot whose rock is down.
    AtFirstTurn(1, [](PlayerControl& control) {
        HeroScript* ember = Hero(control, matchtest::kEmber, PLAYER_ID::PLAYER_1);
        ASSERT_NE(ember, nullptr);
        control.goSelectedHero = ember->gameObject();
        engine::GameObject* spot = engine::GameObject::Find("TerraformingSpot_South");
        ASSERT_NE(spot, nullptr);
        InformationPopup& bubble = Bubble();
        ASSERT_TRUE(bubble.ShowInformation(spot->transform()->position(), spot));
        EXPECT_EQ(Label(bubble.informationText), Row(18).description_tooltip.value_or("?"));
    });
}

}  // namespace

TEST_F(ShippedArenaViewsTest, ALaunchLeavesAFluidImpulseAgainstSideOnesAimScaledByItsSpeed) {
    AtFirstTurn(1, [](PlayerControl& control) {
        FluidLayer* layer = control._fluidLayer.get();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->FluidPlane(), nullptr);
        HeroScript* hero = AnyOf(control, PLAYER_ID::PLAYER_1);
        ASSERT_NE(hero, nullptr);
        const core::Vector2 aim = core::Vector2{3.0f, 4.0f}.normalized();
        const float at = hero->transform()->position().x;
        struct Case {
            PLAYER_ID side;
            float sign;  // of the impulse's forward against the aim
        };
        // The launch itself on side 1, then the trace alone as side 2 would leave it.
        for (const Case& c : {Case{PLAYER_ID::PLAYER_1, -1.0f}, Case{PLAYER_ID::PLAYER_2, 1.0f}}) {
            const int32_t before = layer->transform()->childCount();
            float speed = 0.0f;
            if (c.side == PLAYER_ID::PLAYER_1) {
                ASSERT_TRUE(control.MoveHero(hero->gameObject(), aim,
                                             GDDefines::GetFloat("MOVE_MAX_AMPLITUDE"), false,
                                             true));
                speed = hero->RigidbodyHero()->velocity().magnitude();
            } else {
                speed = 500.0f;
                control.player_owner = PLAYER_ID::PLAYER_2;
                control.LeaveFluidTrace(*hero, aim, speed);
                control.player_owner = PLAYER_ID::PLAYER_1;
            }
            ASSERT_EQ(layer->transform()->childCount(), before + 1);
            engine::Transform* impulse = layer->transform()->GetChild(before);
            auto* pushes = impulse->gameObject()->GetComponent<FluidVelocityEmitter>();
            auto* pours = impulse->gameObject()->GetComponent<FluidParticleEmitter>();
            ASSERT_NE(pushes, nullptr);
            ASSERT_NE(pours, nullptr);
            EXPECT_EQ(pushes->fluid.get(), layer->FluidPlane());
            EXPECT_EQ(pours->simulation.get(), layer->FluidPlane());
            EXPECT_NEAR(pushes->speed, speed / 100.0f, 1e-3f);
            EXPECT_GT(speed, 100.0f);
            const core::Vector3 forward = impulse->forward();
            EXPECT_NEAR(forward.x, c.sign * aim.x, 1e-3f);
            EXPECT_NEAR(forward.y, c.sign * aim.y, 1e-3f);
            EXPECT_NEAR(impulse->position().x, at, 1e-2f);
            EXPECT_NEAR(impulse->localPosition().y, FluidLayer::kLayerHeight, 1e-3f);
        }
    });
}

TEST_F(ShippedArenaViewsTest, EveryShopButtonFillsAndMarksItsReplayCopy) {
    AtFirstTurn(3, [](PlayerControl&) {
        SubMenuPanel* shop = SubMenuPanel::instance.get();
        ASSERT_NE(shop, nullptr);
        std::set<const ItemReplayUI*> copies;
        int filled = 0;
        for (const SubMenuPanel::Row* row :
             {&shop->itemsByCost, &shop->opponentItemsByCost, &shop->opponentLocalItemsByCost}) {
            for (const auto& entry : *row) {
                MenuItem_Item* button = entry.get();
                ASSERT_NE(button, nullptr);
                ItemReplayUI* copy = button->itemReplayClone.get();
                ASSERT_NE(copy, nullptr) << button->gameObject()->name();
                copies.insert(copy);
                if (button->iconName.empty()) {
                    continue;  // a row the local match has not filled
                }
                ++filled;
                EXPECT_EQ(copy->pictureFile, button->iconName) << button->gameObject()->name();
                if (button->item_clientID < 0) {
                    continue;
                }
                ASSERT_NE(copy->indicator.get(), nullptr);
                EXPECT_TRUE(copy->isGrey);
                button->OnActivation();
                EXPECT_TRUE(copy->indicator->isOn());
                EXPECT_FALSE(copy->isGrey);
                button->OnEndActivation();
                EXPECT_FALSE(copy->indicator->isOn());
                EXPECT_TRUE(copy->isGrey);
            }
        }
        // Side 1's row has its own four copies; both rows of side 2 share side 2's four.
        EXPECT_EQ(copies.size(), 8u);
        EXPECT_GE(filled, 8);
    });
}
