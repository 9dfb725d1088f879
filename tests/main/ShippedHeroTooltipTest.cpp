// The hero tooltip of a training match started from the lobby, with the shipped templates, content
// and pictures: each spell block's icon arrives through the picture cache. The frame is kept as
// arena-hero-tooltip-icons.png in the test's folder.

#include <gtest/gtest.h>

#include "app/pictures/AsyncImage.h"
#include "engine/raster/SoftwareRasterizer.h"
#include "engine/ui/RawImage.h"
#include "main/ClientWindow.h"
#include "main/ShippedGameFixture.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

class ShippedHeroTooltipTest : public shippedtest::ShippedGameFixture {};

TEST_F(ShippedHeroTooltipTest, TheSpellIconsOfATrainingMatchsHeroArrive) {
    ASSERT_TRUE(BootNewPlayer("looker"));
    ASSERT_TRUE(Pressable("LobbyCanvas/Home/ModesButton"));
    Press("LobbyCanvas/Home/ModesButton");
    MatchLog log;
    Press("LobbyCanvas/GameModes/Computer");
    ASSERT_TRUE(InMatch());
    // The local side's (side 2's) first turn, once its opening is over and nothing moves.
    ASSERT_TRUE(PumpFor(30, [] {
        const Round_Manager* rounds = Round_Manager::Instance();
        const Network_Synchronizator* sync = Network_Synchronizator::Instance();
        return rounds != nullptr && rounds->isPlaying && rounds->isStarted &&
               rounds->Turn() == GameConstants::PLAYER_ID::PLAYER_2 && sync != nullptr &&
               !sync->isSamplerActive;
    }));

    // One of the computer's heroes (side 1) with its two spells.
    HeroScript* hero = nullptr;
    for (const auto& each : PlayerControl::Instance()->globalHeroesScriptList) {
        if (each && each->owner == GameConstants::PLAYER_ID::PLAYER_1) {
            hero = each.get();
            break;
        }
    }
    ASSERT_NE(hero, nullptr);
    ToolTips_Manager* tips = ToolTips_Manager::instance.get();
    ASSERT_NE(tips, nullptr);
    // Hero tooltips are the tutorials' to switch on.
    GameFunctionsController::instance->SetHeroTooltipsActives(true);
    tips->ShowToolTipHero(hero);
    ToolTipHero& view = *tips->toolTipHero;
    EXPECT_TRUE(view.gameObject()->activeInHierarchy());
    const auto loaded = [](const engine::Ref<AsyncImage>& icon) {
        const auto* raw = icon ? icon->GetComponent<engine::RawImage>() : nullptr;
        return raw != nullptr && raw->texture != nullptr && raw->isActiveAndEnabled();
    };
    ASSERT_TRUE(PumpFor(10, [&] { return loaded(view.imgSpell1) && loaded(view.imgSpell2); }));
    const auto& icon = *view.imgSpell1->GetComponent<engine::RawImage>()->texture;
    EXPECT_GT(icon.width(), 0);
    EXPECT_GT(icon.height(), 0);

    EXPECT_TRUE(engine::SaveFrameScreenshot("arena-hero-tooltip-icons.png",
                                            ClientWindow::MakeRasterizer()));
    tips->HideToolTips();
    log.ExpectNoWarnings();
}

}  // namespace
