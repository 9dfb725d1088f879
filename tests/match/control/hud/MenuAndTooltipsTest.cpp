// The in-match menu (hold to open, pages, exit) and the tooltips (placement, refusals, core).
#include <gtest/gtest.h>

#include <vector>

#include "core/Callback.h"

#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "data/SpellsDatas.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/TowerScript.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/HudFixture.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace hudtest {
namespace {

// Paths for the UI driver. Pages, tabs and buttons are named by appending to the panel's path.
constexpr const char* kMenuButton = "HUD/MenuButton";
constexpr const char* kMenuPanel = "HUD/MenuPanel";

// The screen stack of the back key, as the lobby keeps it.
std::vector<core::Callback<>>& BackStack() {
    // The vector is static and outlives each test, which is why SetUp empties it: a leftover
    // function could point into an arena that is gone.
    static std::vector<core::Callback<>> stack;
    return stack;
}

// Puts a back-key stack in place of the lobby's, so that tests can count its entries and press the
// key themselves. The hooks go in before a test starts its arena, and the menu reaches BackStack()
// only through them.
class MenuTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        BackStack().clear();
        // The three functions push, pop and clear. A push is dropped when the same function is
        // already on top: A, A leaves one entry, while A, B, A leaves three. The last function
        // ignores its argument and empties the whole stack.
        MatchEntry::InstallBackKeyStack({[](const core::Callback<>& f) {
                                             // The test for empty comes first, because back() on
                                             // an empty vector is undefined.
                                             if (BackStack().empty() ||
                                                 !(BackStack().back() == f)) {
                                                 BackStack().push_back(f);
                                             }
                                         },
                                         [] {
                                             // A pop on an empty stack is allowed: BackKey has
                                             // already taken the entry off when the function runs,
                                             // and closing the menu may ask for a pop as well.
                                             if (!BackStack().empty()) {
                                                 BackStack().pop_back();
                                             }
                                         },
                                         [](const void*) { BackStack().clear(); }});
    }
    void TearDown() override {
        // The hooks are taken out before the base class tears down, the reverse of the order in
        // SetUp.
        MatchEntry::InstallBackKeyStack({});
        HudFixture::TearDown();
    }
    // The back key: the top function runs and leaves the stack.
    static void BackKey() {
        // A failed assertion returns from this helper only; the calling test is marked as failed
        // but goes on.
        ASSERT_FALSE(BackStack().empty());
        // The function is copied and removed before it is called, because it may change the stack
        // itself, and a reference into the vector might then no longer hold.
        core::Callback<> top = BackStack().back();
        BackStack().pop_back();
        top();
    }
    Menu_Manager& menu() const { return *Menu_Manager::instance; }
    // Like menu(), this reads the live scene without a null check, so it is of use only once the
    // arena has started.
    MenuPanel& pages() const { return *menu().menuPanel->GetComponent<MenuPanel>(); }
};

TEST_F(MenuTest, HoldingTheMenuButtonForThreeTenthsOpensTheHeroesPageWithoutARelease) {
    StartArena();
    const core::Vector2 at = ui.ScreenCenterOf(kMenuButton);
    ui.PointerDownAt(at);
    Advance(0.2);
    EXPECT_FALSE(menu().IsOpen());
    // 0.2 + 0.15 = 0.35 s, just past the 0.3 s of the hold. The pointer is still down, so the
    // clock and not the release opens the menu.
    Advance(0.15);
    EXPECT_TRUE(menu().IsOpen());
    EXPECT_TRUE(ui.IsActive(std::string(kMenuPanel) + "/Heroes"));
    EXPECT_EQ(pages().currentIndex, MenuPanel::MENU_HEROES);
    ui.PointerUpAt(at);
    EXPECT_TRUE(menu().IsOpen());
    EXPECT_EQ(BackStack().size(), 1u);  // the release did not open it a second time
}

TEST_F(MenuTest, AShortTapOnTheMenuButtonOpensTheHeroesPage) {
    StartArena();
    // Press and release come without the hold time in between, so here it is the release that
    // opens the page.
    ui.Press(kMenuButton);
    EXPECT_TRUE(menu().IsOpen());
    EXPECT_TRUE(ui.IsActive(std::string(kMenuPanel) + "/Heroes"));
    ui.Press(std::string(kMenuPanel) + "/Btn_Close");
    EXPECT_FALSE(menu().IsOpen());
    // A second tap opens it again, and the hold's clock started over.
    ui.Press(kMenuButton);
    EXPECT_TRUE(menu().IsOpen());
    // Longer than the 0.3 s of the hold, so a clock left over from either tap would have run out
    // by now and could have disturbed the open menu.
    Advance(0.5);
    EXPECT_TRUE(menu().IsOpen());
}

// After a tap on MENU the pointer leaves the button for a tab: the leave must not arm the hold,
// whose 0.3 s brought the heroes page back over the chosen tab (the tabs seemed dead in the
// window, and surrender could not be reached from the menu).
TEST_F(MenuTest, ATabChosenAfterATapOnMenuStaysChosenAndItsSurrenderGivesUp) {
    StartArena();
    ui.Press(kMenuButton);
    ASSERT_TRUE(menu().IsOpen());
    // Surrender comes last on purpose: its page is still on show when the exit button is pressed
    // after the loop.
    for (const auto& [tab, page] :
         {std::pair{"/Btn_Settings", "/Settings"}, std::pair{"/Btn_Surrend", "/Surrend"}}) {
        ui.Press(std::string(kMenuPanel) + tab);
        // One second is more than three times the hold, so a hold armed by mistake would have
        // brought the heroes page back by the time of the checks.
        Advance(1.0);
        EXPECT_TRUE(ui.IsActive(std::string(kMenuPanel) + page)) << page;
        EXPECT_FALSE(ui.IsActive(std::string(kMenuPanel) + "/Heroes")) << page;
    }
    ui.Press(std::string(kMenuPanel) + "/Surrend/Btn_Exit");
    // The end of the match is the proof that the button was reached and did its work.
    EXPECT_TRUE(Base_Manager::IsGameEnded());
}

TEST_F(MenuTest, TheHeroesPageTitlesItsColumnsAndTheSurrenderPageSaysSurrender) {
    StartArena();
    menu().Btn_Menu(-1);
    Frames(1);
    const std::string titles = std::string(kMenuPanel) + "/Heroes/List/Titles/";
    // The title objects have the same names as their texts, so one string serves as the path and
    // as the expected value.
    for (const char* column : {"Name", "Attack", "HP", "Speed", "Vision", "Critical", "Role"}) {
        EXPECT_EQ(ui.TextOf(titles + column), column);
    }
    ui.Press(std::string(kMenuPanel) + "/Btn_Surrend");
    EXPECT_EQ(ui.TextOf(std::string(kMenuPanel) + "/Surrend/Btn_Exit/Text"), "Surrender");
}

TEST_F(MenuTest, PagesReplaceTheirBackFunctionAndTheBackKeyClosesTheMenu) {
    StartArena();
    menu().Btn_Menu(-1);
    ui.Press(std::string(kMenuPanel) + "/Btn_Settings");
    menu().Btn_Menu(MenuPanel::MENU_SURREND);
    // Three openings in a row, heroes, settings and surrender, leave a single entry: a page takes
    // the place of the one before it and does not stack on top.
    EXPECT_EQ(BackStack().size(), 1u);
    BackKey();
    // Because of that, one press of the back key closes the whole menu and does not lead back to
    // an earlier page.
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_FALSE(ui.IsActive(kMenuPanel));
    // The key has taken the entry off, and closing must not leave a new one behind.
    EXPECT_TRUE(BackStack().empty());
}

TEST_F(MenuTest, TheTabsShowOnePageAtATime) {
    StartArena();
    menu().Btn_Menu(-1);
    Frames(1);
    ui.Press(std::string(kMenuPanel) + "/Btn_Surrend");
    // After each tab the new page is checked as shown and the one before it as hidden, since a
    // page that stayed on would cover the other.
    EXPECT_TRUE(ui.IsActive(std::string(kMenuPanel) + "/Surrend"));
    EXPECT_FALSE(ui.IsActive(std::string(kMenuPanel) + "/Heroes"));
    ui.Press(std::string(kMenuPanel) + "/Btn_Settings");
    EXPECT_TRUE(ui.IsActive(std::string(kMenuPanel) + "/Settings"));
    EXPECT_FALSE(ui.IsActive(std::string(kMenuPanel) + "/Surrend"));
}

// A game mode, and whether the exit button ends the match there.
struct ExitCase {
    GAME_MODE mode;
    bool surrenders;
};

// Builds on MenuTest, so the back-key hooks are in place for every mode as well.
class MenuExitTest : public MenuTest, public ::testing::WithParamInterface<ExitCase> {};

// Without the application (a match of its own) a local match has no lobby to go back to: its
// exit gives it up too.
TEST_P(MenuExitTest, TheExitSurrendersOutsideTheLobbysLocalMatchesAndReplays) {
    StartArena(GetParam().mode);
    // Opens the menu straight on the surrender page, without a way through the tabs.
    menu().Btn_Menu(MenuPanel::MENU_SURREND);
    Frames(1);
    ui.Press(std::string(kMenuPanel) + "/Surrend/Btn_Exit");
    EXPECT_EQ(Base_Manager::IsGameEnded(), GetParam().surrenders);
    // The menu has to close only where the exit gave the match up; for a replay its state is left
    // open here.
    if (GetParam().surrenders) {
        EXPECT_FALSE(menu().IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuExitTest,
                         ::testing::Values(ExitCase{GAME_MODE::PVP, true},
                                           ExitCase{GAME_MODE::AI, true},
                                           ExitCase{GAME_MODE::LOCAL, true},
                                           ExitCase{GAME_MODE::REPLAY, false}));

TEST_F(MenuTest, OnlyTheLocalSidesSurrenderPopUpOpens) {
    // The local side is 2 here, so the request for side 1 has to be ignored and not turned into
    // the local pop-up.
    StartArena(GAME_MODE::PVP, PLAYER_ID::PLAYER_2);
    menu().ShowPopUpSurrend(PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(ui.IsActive("HUD/SurrendPopUp_P1"));
    EXPECT_FALSE(ui.IsActive("HUD/SurrendPopUp_P2"));
    menu().ShowPopUpSurrend(PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(ui.IsActive("HUD/SurrendPopUp_P2"));
}

TEST_F(MenuTest, TheShopsMenuLinkClosesTheShopAndOpensThePage) {
    StartArena();
    OpenShop();
    ui.Press(std::string(kPanel) + "/Btn_OpenMenu");
    EXPECT_FALSE(shop().IsSubMenuDisplayed());
    EXPECT_TRUE(menu().IsOpen());
    // The link leads to the surrender page, unlike a tap on the menu button, which starts on the
    // heroes page.
    EXPECT_EQ(pages().currentIndex, MenuPanel::MENU_SURREND);
}

TEST_F(MenuTest, HeroCellsShowTheDeathStateAndAHeldFaceShowsTheLargePicture) {
    StartArena();
    // A plain object takes the place of the large picture. It starts hidden, so that showing it on
    // the press can be seen.
    engine::GameObject* illustration = engine::GameObject::CreateUI("Illustration");
    pages().panelIllus = illustration;
    illustration->SetActive(false);
    engine::GameObject* cellObject = engine::GameObject::CreateUI("Cell");
    // The cell is put together by hand with only the parts this test looks at. Others, such as
    // txtHp, are not assigned here, and SetData has to cope with that.
    auto* cell = cellObject->AddComponent<HeroGameItem>();
    // Each image sits on a child object of its own, because the cell switches whole objects on and
    // off.
    auto image = [&](const char* name) {
        return engine::GameObject::CreateUI(name, cellObject->transform())
            ->AddComponent<engine::Image>();
    };
    cell->deathImageBlue = image("Blue");
    cell->deathImageRed = image("Red");
    cell->txtDead =
        engine::GameObject::CreateUI("Dead", cellObject->transform())->AddComponent<engine::Text>();
    cell->txtAttack = engine::GameObject::CreateUI("Attack", cellObject->transform())
                          ->AddComponent<engine::Text>();
    struct Case {
        int32_t dead;
        int32_t owner;
        bool red;
        bool blue;
    };
    const core::Color textColor{0.2f, 0.4f, 0.6f, 1.0f};
    // The number of dead rounds decides whether a mark shows, and the owner picks its colour: side
    // 1 red, side 2 blue. With 0 rounds there is no mark, whoever owns the hero.
    for (const Case& c :
         {Case{0, 1, false, false}, Case{2, 1, true, false}, Case{1, 2, false, true}}) {
        // The same cell is filled three times, so each call also has to undo the one before: the
        // red mark of the second case must be gone in the third.
        cell->SetData(std::make_shared<core::Table>(
            std::initializer_list<core::Table::Entry>{{"image_name", "knight"},
                                                      {"attack", 12},
                                                      {"dead", c.dead},
                                                      {"owner", c.owner},
                                                      {"color_text", core::Value(textColor)}}));
        EXPECT_EQ(cell->deathImageRed->gameObject()->activeSelf(), c.red) << c.dead;
        EXPECT_EQ(cell->deathImageBlue->gameObject()->activeSelf(), c.blue) << c.dead;
        EXPECT_EQ(cell->txtDead->gameObject()->activeSelf(), c.dead >= 1);
        EXPECT_EQ(cell->txtAttack->text(), "12");
    }
    // The colour travels inside the table as a core::Value and must arrive on the text unchanged.
    EXPECT_EQ(cell->txtDead->color, textColor);
    menu().Btn_Menu(MenuPanel::MENU_HEROES);  // the panel listens once it has woken
    // The cell has no link to the picture; the panel hears of the press and switches panelIllus
    // on, and the release switches it off.
    cell->OnClickImage();
    EXPECT_TRUE(illustration->activeSelf());
    cell->OnReleaseImage();
    EXPECT_FALSE(illustration->activeSelf());
}

TEST_F(MenuTest, TheHeroesPageListsEveryHeroWithItsStatsAndTheGridOfFaces) {
    StartArena();
    // Set before the page opens, so the first fill already has them. The unusual attack values of
    // heroes 1 and 6 would show up if a cell were filled from the wrong hero.
    hero(1).set_deadNbRound(2);
    hero(1).heroAttack = 33;
    hero(6).heroAttack = 44;
    ui.Press(kMenuButton);
    menu().Btn_Menu(-1);
    ui.Press(std::string(kMenuPanel) + "/Btn_Heroes");
    ASSERT_TRUE(ui.IsActive(std::string(kMenuPanel) + "/Heroes"));
    // One cell per hero, in the synchronizer's order.
    const auto& heroes = sync().goHeroesList;
    // Both sizes are asserted, not just expected, because the loop below indexes the two lists
    // together.
    ASSERT_EQ(heroes.size(), 8u);
    ASSERT_EQ(pages().heroCells.size(), 8u);
    for (size_t i = 0; i < heroes.size(); ++i) {
        SCOPED_TRACE(i);
        const HeroScript* h = heroes[i]->GetComponent<HeroScript>();
        const HeroGameItem& cell = *pages().heroCells[i];
        // The rows are numbered by their place in the list, not by the hero's unique id.
        const std::string path = std::string(kMenuPanel) + "/Heroes/List/Hero" + std::to_string(i);
        EXPECT_TRUE(ui.IsActive(path));
        EXPECT_EQ(cell.txtAttack->text(), std::to_string(h->heroAttack));
        EXPECT_EQ(cell.txtHp->text(), std::to_string(h->_HP));
        // Only hero 1 is dead and it belongs to side 1, so one red mark is due and no blue one in
        // any row.
        const bool dead = h->deadNbRound >= 1;
        EXPECT_EQ(ui.IsActive(path + "/Dead"), dead);
        EXPECT_EQ(ui.IsActive(path + "/DeathRed"), dead && h->owner == PLAYER_ID::PLAYER_1);
        EXPECT_EQ(ui.IsActive(path + "/DeathBlue"), false);
    }
    // The grid: side 1's ids after the four of the other side.
    const UI_Heroes& faces = *pages().heroFaces;
    EXPECT_TRUE(faces.isInititalized);
    // The ids are collected per side in list order and then joined with side 2 in front, so the
    // order within a side is checked too.
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    for (const auto& object : heroes) {
        const HeroScript* h = object->GetComponent<HeroScript>();
        (h->owner == PLAYER_ID::PLAYER_1 ? side1 : side2).push_back(h->uniqueID);
    }
    std::vector<int32_t> expected = side2;
    expected.insert(expected.end(), side1.begin(), side1.end());
    EXPECT_EQ(faces.heroUniqueIDs, expected);

    // Holding a hero's cell (its face) shows the large picture until the release.
    engine::GameObject* illustration = engine::GameObject::CreateUI("Illustration");
    // Replaces the page's own picture with an object whose state this test controls.
    pages().panelIllus = illustration;
    illustration->SetActive(false);
    const core::Vector2 face =
        ui.ScreenCenterOf(std::string(kMenuPanel) + "/Heroes/List/Hero0/Face");
    // This press goes through the UI driver and lands on the face inside the cell, so it also
    // shows that nothing covers the face and that the press reaches the cell.
    ui.PointerDownAt(face);
    EXPECT_TRUE(illustration->activeSelf());
    ui.PointerUpAt(face);
    EXPECT_FALSE(illustration->activeSelf());
}

// Shared by the tooltip tests. They call ToolTips_Manager directly with a source or an arena
// object, and read the result from the view that it filled and from its current pointer.
class TooltipTest : public HudFixture {
protected:
    ToolTips_Manager& tips() const { return *ToolTips_Manager::instance; }
    // The container holds the placement, so its height can be compared whichever view is on show.
    float ContainerY() const { return tips().toolTips->transform()->localPosition().y; }
};

TEST_F(TooltipTest, TheTooltipStandsAcrossTheMiddleLineFromTheSource) {
    StartArena();
    struct Case {
        float sourceY;
        float tooltipY;
    };
    engine::GameObject* source = engine::GameObject::Create("Source");
    // Only the sign of the source's height counts: above 0 the tooltip goes to -325, otherwise to
    // 325. The line itself belongs to the lower half, and the distance (0 or -400) makes no
    // difference.
    for (const Case& c : {Case{10.0f, -325.0f}, Case{0.0f, 325.0f}, Case{-400.0f, 325.0f}}) {
        source->transform()->SetPosition({50.0f, c.sourceY, 0.0f});
        // The calls follow each other without a hide in between, so an open tooltip must not block
        // the next one.
        ASSERT_TRUE(tips().ShowToolTips(source, tips().toolTipItem->gameObject(), false));
        EXPECT_EQ(ContainerY(), c.tooltipY) << c.sourceY;
        EXPECT_TRUE(tips().toolTips->activeSelf());
    }
    tips().HideToolTips();
    // Container and view are switched off both; a view left on would reappear with the next
    // tooltip.
    EXPECT_FALSE(tips().toolTips->activeSelf());
    EXPECT_FALSE(tips().toolTipItem->gameObject()->activeSelf());
}

TEST_F(TooltipTest, NoTooltipWhileAMoveIsRecordedOrAfterTooltipsAreTurnedOff) {
    StartArena();
    engine::GameObject* source = engine::GameObject::Create("Source");
    // An open recording is what refuses the first call. Once its move is sent, the same call with
    // the same arguments succeeds.
    sync().Start_Sampler("test");
    EXPECT_FALSE(tips().ShowToolTips(source, tips().toolTipItem->gameObject(), false));
    matchtest::RunUntilMoveSent();
    ASSERT_TRUE(tips().ShowToolTips(source, tips().toolTipItem->gameObject(), false));
    // Turning them off hides nothing at once but refuses the next one.
    tips().CanShowToolTip(false);
    EXPECT_TRUE(tips().toolTipItem->gameObject()->activeSelf());
    // The view was still on just before this call and is off after it: a refused call also clears
    // what was shown.
    EXPECT_FALSE(tips().ShowToolTips(source, tips().toolTipItem->gameObject(), false));
    EXPECT_FALSE(tips().toolTipItem->gameObject()->activeSelf());
}

TEST_F(TooltipTest, TheCoreTimerReadsSecondsAndTenthsOrDashes) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Tenths are cut off, not rounded: 12.37 gives 12.3, 9.99 gives 9.9 and 0.05 gives 0.0. Dashes
    // start at exactly zero and cover everything below.
    for (const Case& c : {Case{12.37f, "12.3"}, Case{0.0f, "--"}, Case{-1.0f, "--"},
                          Case{0.05f, "0.0"}, Case{9.99f, "9.9"}}) {
        EXPECT_EQ(ToolTipCore::TimerText(c.seconds), c.text) << c.seconds;
    }
    StartArena();
    rounds().TimerTurn = 12.37f;
    tips().ShowToolTipCore(control().corePlayer1.get());
    // The view refreshes its timer in the frame.
    Frames(1);
    // Only the whole seconds are compared, since the turn timer may have run on during that frame
    // and changed the tenths.
    EXPECT_EQ(tips().toolTipCore->TextTimer->text().substr(0, 3), "12.");
}

TEST_F(TooltipTest, TheOwnCoresMovesLeftFollowTheMovableHeroesDefine) {
    matchtest::ArenaDefines defines;
    // Three heroes may move and one has moved, so 3 - 1 = 2 moves are left. The define is set
    // before the arena starts.
    defines.movableHeroesPerRound = 3;
    matchtest::SetDefines(defines);
    StartArena();
    control().numberOfHeroesMovedThisRound = 1;
    tips().ShowToolTipCore(control().corePlayer1.get());
    EXPECT_EQ(tips().toolTipCore->TextMove->text(), "2 moves left");
    // Outside the own turn the own core has no move left.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    // The count of moved heroes is still 1, so the 0 comes from the turn alone. The tooltip is
    // shown again to have its texts filled anew.
    tips().ShowToolTipCore(control().corePlayer1.get());
    EXPECT_EQ(tips().toolTipCore->TextMove->text(), "0 moves left");
    EXPECT_EQ(tips().toolTipCore->TextHp->text(), std::to_string(control().corePlayer1->GetLife()));
}

TEST_F(TooltipTest, AHeroTooltipShowsItsStatsAndHidesTheSecondBlockForTheOctopusSpell) {
    // The spell has id 40 but client_id 4. The hero's spell1_id below is 4, so the look-up goes by
    // the client id.
    SpellsDatas::instance().AddValue("40",
                                     core::Value::Table({{"id", 40},
                                                         {"client_id", 4},
                                                         {"slug", "bolt"},
                                                         {"name", "Bolt"},
                                                         {"description_short", "Strikes twice"},
                                                         {"trigger_type", "TAP"}}));
    StartArena();
    GameFunctionsController::instance->SetHeroTooltipsActives(true);
    auto info = HeroInfo_Manager::instance().HeroInfoWithID(5);
    info->spell1_id = 4;
    // With 15 as the second spell its block stays hidden, while the first block and the bottom
    // layout element are still shown.
    info->spell2_id = 15;
    // One unlocked skill is enough to show the first spell as unlocked.
    info->skillsUnlocked = 1;
    HeroScript& h = hero(5);
    // The numbers differ from each other, so two texts filled from swapped fields would be
    // noticed. The tier serves as the level's upper limit, hence 3 / 6.
    h.kill = 2;
    h.death = 1;
    h.level = 3;
    h.heroEntityTier = 6;
    h.heroAttack = 40;
    h.speed = 4.5f;
    tips().ShowToolTipHero(&h);
    const ToolTipHero& view = *tips().toolTipHero;
    EXPECT_EQ(tips().current.get(), view.gameObject());
    EXPECT_EQ(ContainerY(), -325.0f);  // side 2 stands above the middle line
    EXPECT_EQ(view.textDK->text(), "2 KILL / 1 DEATH");
    EXPECT_EQ(view.textLvl->text(), "Level 3 / 6");
    EXPECT_EQ(view.textAttack->text(), "40");
    EXPECT_EQ(view.textSpeed->text(), "4.5");
    EXPECT_EQ(view.txtSpell1->text(), "Strikes twice");
    EXPECT_EQ(view.txtTitle1->text(), "TAP");
    EXPECT_TRUE(view.spell1Unlocked);
    EXPECT_FALSE(view.goSpell2->activeSelf());
    EXPECT_TRUE(view.goBottomLayoutElement->activeSelf());
    // With hero tooltips switched off nothing opens.
    tips().HideToolTips();
    // The tooltip from before was hidden first; otherwise current could still point at it and say
    // nothing about the refusal.
    GameFunctionsController::instance->SetHeroTooltipsActives(false);
    tips().ShowToolTipHero(&h);
    EXPECT_FALSE(tips().current);
}

TEST_F(TooltipTest, TowersTellTheirRuleAndPortalsTheBuffOfTheirPlace) {
    StartArena();
    GameFunctionsController::instance->SetTowerTooltipsActives(true);
    TowerScript* basic = nullptr;
    TowerScript* topPortal = nullptr;
    // One pass picks the first tower that is no portal and a portal at the top place. Both are
    // asserted afterwards, because the calls below dereference them.
    for (const auto& tower : control().towerList) {
        if (!tower->IsPortal() && basic == nullptr) {
            basic = tower.get();
        }
        if (tower->IsPortal() && tower->mapPosition == TowerScript::TOWER_MAP_POSTION::PORTAL_TOP) {
            topPortal = tower.get();
        }
    }
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(topPortal, nullptr);
    const ToolTipTower& view = *tips().toolTipTower;
    tips().ShowToolTipTower(basic);
    EXPECT_EQ(view.TextHp->text(), std::to_string(basic->GetHp()));
    EXPECT_EQ(view.TextAttack->text(),
              std::to_string(basic->minAttack) + " - " + std::to_string(basic->maxAttack));
    EXPECT_EQ(view.TextDesc->text(),
              "If this tower is destroyed, the portal linked to it becomes vulnerable.");
    // One view serves both kinds, so the buff panel has to go off for a plain tower and on again
    // for a portal.
    EXPECT_FALSE(view.BuffPanel->activeSelf());
    tips().ShowToolTipTower(topPortal);
    EXPECT_TRUE(view.BuffPanel->activeSelf());
    // Only a phrase is looked for, since the buff text holds more than that.
    EXPECT_NE(view.TextBuff->text().find("regeneration bonus"), std::string::npos);
    EXPECT_EQ(view.TextDesc->text(),
              "As long as the external tower is linked to this portal, it cannot be destroyed.");
}

// A number define of the match.
void SetNumberDefine(const char* key, double value) {
    // A define is a table of a type and a value. The type has to fit the number, so whole numbers
    // go through SetIntDefine.
    GDDefines::instance().AddValue(
        key, core::Value::Table({{"type", GDDefines::DEFINE_TYPE_FLOAT}, {"value", value}}));
}
void SetIntDefine(const char* key, int32_t value) {
    GDDefines::instance().AddValue(
        key, core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", value}}));
}

TEST_F(TooltipTest, CampsTellTheBuffOfTheirKindAtThisRoundsValue) {
    // Round 3 of a growth over 4 rounds: a quarter of the way from min to max.
    SetIntDefine("JUNGLE_BUFF_MAX_VALUE_ROUND", 4);
    // At a quarter of the way the three pairs give 1 + 3 x 0.25 = 1.75, 0.1 + 0.2 x 0.25 = 0.15
    // and 0.2 + 0.4 x 0.25 = 0.3, the source of the 2, 15% and 30% expected below.
    SetIntDefine("JUNGLE_BUFF_DOT_DAMAGE_MIN", 1);
    SetIntDefine("JUNGLE_BUFF_DOT_DAMAGE_MAX", 4);
    SetNumberDefine("JUNGLE_RANGE_ATTACK_VALUES_MIN", 0.1);
    SetNumberDefine("JUNGLE_RANGE_ATTACK_VALUES_MAX", 0.3);
    SetNumberDefine("BUFF_REFLECTION_PORTAL_MIN", 0.2);
    SetNumberDefine("BUFF_REFLECTION_PORTAL_MAX", 0.6);
    StartArena();
    rounds().roundCounter = 3;
    const std::vector<Jungle*> camps = engine::Object::FindObjectsOfType<Jungle>(true);
    ASSERT_FALSE(camps.empty());
    Jungle& camp = *camps.front();
    using P = Jungle::JUNGLE_MAP_POSTION;
    const struct {
        P position;
        const char* description;  // the start of the buff's description
        const char* value;
    } cases[] = {
        {P::JUNGLE_B_A, "Grants Combo Bonus", "2 bonus type"},  // 1.75 rounded up
        {P::JUNGLE_R_B, "Grants Range Bonus", "15% bonus type"},
        {P::JUNGLE_B_C, "Grants Life steal Bonus", "30% bonus type"},
    };
    const ToolTipJungle& view = *tips().toolTipJungle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // One camp plays all three kinds: its map position alone decides which buff the tooltip
        // tells.
        camp.mapPosition = c.position;
        tips().ShowToolTipJungle(&camp);
        EXPECT_EQ(tips().current.get(), view.gameObject());
        EXPECT_EQ(view.TextDesc->text(), "Taking another buff replaces your previous one");
        // A search backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(view.TextBuffDescription->text().rfind(c.description, 0), 0u)
            << view.TextBuffDescription->text();
        EXPECT_EQ(view.TextBuffValue->text(), c.value);
    }
}

TEST_F(TooltipTest, SpawnPointsTellTheRecallTimeAndACampsRoundsLeft) {
    StartArena();
    const std::vector<SpwanScript*> points = engine::Object::FindObjectsOfType<SpwanScript>(true);
    const std::vector<Jungle*> camps = engine::Object::FindObjectsOfType<Jungle>(true);
    ASSERT_GE(points.size(), 2u);
    ASSERT_FALSE(camps.empty());
    // One spawn point tied to a camp, one of a base.
    SpwanScript* campPoint = points[0];
    SpwanScript* basePoint = points[1];
    Jungle* camp = camps.front();
    // The link is set on one point and cleared on the other, so the test does not depend on which
    // points the search returned first.
    campPoint->jungle = camp->gameObject();
    basePoint->jungle.reset();
    // The three rounds of this pending reactivation are what the tooltip reports as remaining.
    camp->AddActionRoundBased(3, Jungle::kReactivate, true);
    const ToolTipTeleport& view = *tips().toolTipTeleport;
    tips().ShowToolTipTeleport(campPoint->gameObject());
    EXPECT_EQ(tips().current.get(), view.gameObject());
    EXPECT_EQ(view.TextTimeToTeleport->text(), "Teleportation time : 2 seconds");
    // The parent of the text is switched on and off, not the text itself, so the check has to go
    // one level up.
    EXPECT_TRUE(view.TextRemainingTime->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(view.TextRemainingTime->text(), "Remaining time : 3 rounds");
    EXPECT_EQ(view.TextDescription->text(), "Teleport any allly from his position to this outpost");
    tips().ShowToolTipTeleport(basePoint->gameObject());
    // The same view was on for the camp's point just before, so it has to hide the line again.
    EXPECT_FALSE(view.TextRemainingTime->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(TooltipTest, PortalsTellTheirBuffsValueThisRound) {
    // Round 3 again stands at a quarter: 0.1 + 0.4 x 0.25 = 0.2 and 0.2 + 0.2 x 0.25 = 0.25, which
    // are the 20% of the top portal and the 25% of the bottom one.
    SetIntDefine("JUNGLE_BUFF_MAX_VALUE_ROUND", 4);
    SetNumberDefine("JUNGLE_LIFE_STEAL_VALUES_MIN", 0.1);
    SetNumberDefine("JUNGLE_LIFE_STEAL_VALUES_MAX", 0.5);
    SetNumberDefine("BUFF_REGEN_PORTAL_MIN", 0.2);
    SetNumberDefine("BUFF_REGEN_PORTAL_MAX", 0.4);
    StartArena();
    rounds().roundCounter = 3;
    GameFunctionsController::instance->SetTowerTooltipsActives(true);
    const struct {
        TowerScript::TOWER_MAP_POSTION position;
        const char* value;
    } cases[] = {{TowerScript::TOWER_MAP_POSTION::PORTAL_TOP, "20% Regeneration"},
                 {TowerScript::TOWER_MAP_POSTION::PORTAL_BOTTOM, "25% Retaliation"}};
    for (const auto& c : cases) {
        for (const auto& tower : control().towerList) {
            if (tower->IsPortal() && tower->mapPosition == c.position) {
                tips().ShowToolTipTower(tower.get());
                EXPECT_EQ(tips().toolTipTower->TextBuffValue->text(), c.value);
            }
        }
    }
}

// Presses on the arena through the UI driver: the pointer lands on the object through the
// camera, as a finger would.
class ArenaPressTest : public TooltipTest {
protected:
    // Hides the base version, so tests of this class start with its default mode and side. The
    // raycaster goes in after the arena, because it works through the scene's camera.
    void StartArena() {
        TooltipTest::StartArena();
        // The match's own press mapping, through the scene's camera.
        MatchPointer::InstallSceneRaycaster();
    }
    // Turns a place in the arena into the screen point to press, so a test stays right when the
    // camera or an object moves.
    static core::Vector2 ScreenOf(const engine::GameObject& object) {
        return MatchPointer::WorldToScreen(object.transform()->position());
    }
    // The part of a tower or core that takes the press. The result is null if the structure has no
    // such child; the loop over the cases asserts on that before it presses.
    static engine::GameObject* DefenceOf(const engine::GameObject& structure) {
        engine::Transform* defence = structure.transform()->Find("Collider/Defense");
        return defence != nullptr ? defence->gameObject() : nullptr;
    }
};

TEST_F(ArenaPressTest, PressingATowerACoreOrAHeroOpensItsTooltipUntilTheRelease) {
    StartArena();
    GameFunctionsController::instance->SetTowerTooltipsActives(true);
    GameFunctionsController::instance->SetCoreTooltipsActives(true);
    GameFunctionsController::instance->SetHeroTooltipsActives(true);
    // Side 2's turn: a press on a side-1 hero describes it instead of aiming.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    TowerScript* tower = nullptr;
    for (const auto& t : control().towerList) {
        if (!t->IsPortal()) {
            tower = t.get();
            break;
        }
    }
    ASSERT_NE(tower, nullptr);
    // Towers and heroes open on the press itself, a core only after being held, and the delay
    // tells the loop which to expect.
    const struct {
        const char* name;
        engine::GameObject* pressed;
        engine::GameObject* view;
        double delay;  // seconds held before the tooltip opens
    } cases[] = {
        {"tower", DefenceOf(*tower->gameObject()), tips().toolTipTower->gameObject(), 0.0},
        {"core", DefenceOf(*control().corePlayer2->gameObject()), tips().toolTipCore->gameObject(),
         0.2},
        {"hero", hero(1).gameObject(), tips().toolTipHero->gameObject(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.pressed, nullptr);
        const core::Vector2 at = ScreenOf(*c.pressed);
        ui.PointerDownAt(at);
        if (c.delay > 0.0) {
            EXPECT_FALSE(tips().current) << "opened before the hold";
            // The extra 0.05 s carries the hold safely past the 0.2 s mark, whatever the frame
            // steps add up to.
            Advance(c.delay + 0.05);
        }
        EXPECT_EQ(tips().current.get(), c.view);
        ui.PointerUpAt(at);
        // No frame runs between the release and these checks, so the pointer going up has to close
        // the tooltip at once.
        EXPECT_FALSE(tips().current);
        EXPECT_FALSE(tips().toolTips->activeSelf());
    }
    // A core released before 0.2 s opens nothing.
    const core::Vector2 core = ScreenOf(*DefenceOf(*control().corePlayer2->gameObject()));
    ui.PointerDownAt(core);
    Advance(0.1);
    ui.PointerUpAt(core);
    // 0.1 + 0.3 s goes well past the 0.2 s mark, so a hold timer that survived the release would
    // open the tooltip here.
    Advance(0.3);
    EXPECT_FALSE(tips().current);
}

TEST_F(ArenaPressTest, TheOpenShopKeepsTowerAndCorePressesFromOpeningTooltips) {
    StartArena();
    GameFunctionsController::instance->SetTowerTooltipsActives(true);
    GameFunctionsController::instance->SetCoreTooltipsActives(true);
    OpenShop();
    // The loop takes the first tower in the list and then stops.
    for (const auto& tower : control().towerList) {
        const core::Vector2 at = ScreenOf(*DefenceOf(*tower->gameObject()));
        ui.PointerDownAt(at);
        // Waiting longer than the core's 0.2 s rules out a tooltip that would merely open late.
        Advance(0.3);
        EXPECT_FALSE(tips().current);
        ui.PointerUpAt(at);
        break;
    }
    // The own core this time, where the test above pressed the opponent's.
    const core::Vector2 core = ScreenOf(*DefenceOf(*control().corePlayer1->gameObject()));
    ui.PointerDownAt(core);
    Advance(0.3);
    EXPECT_FALSE(tips().current);
    ui.PointerUpAt(core);
}

}  // namespace
}  // namespace hudtest
