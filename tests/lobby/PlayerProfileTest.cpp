#include "lobby/PlayerProfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "app/shell/App.h"
#include "core/Log.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/HeroInfo_Manager.h"
#include "data/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/PlayerLeagueInfos.h"
#include "lobby/ScreenLoading.h"
#include "main/Startup.h"
#include "ui/popups/PopupFixture.h"

namespace {

using core::Value;

class PlayerProfileTest : public popuptest::PopupFixture {};

TEST_F(PlayerProfileTest, TheStripShowsTheValuesOfWhenItStartsAndFollowsTheUpdates) {
    PlayerData* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    App* app = engine::GameObject::Create("App")->AddComponent<App>();
    app->SetEnabled(false);
    app->state = AppState::Loading;
    datatest::LoadDefines(
        {{"REWARD_FIRST_CLAN", "array", Value::List({Value::Table({{"nb_coins", 30}})})}});
    PlayerProfile* profile = PlayerProfile::Create(canvas->transform());
    player->SetCurrentLevel(3);
    profile->UpdateXPBarAndLvl();  // not started: nothing shows
    ui.Frame(2);
    EXPECT_FALSE(profile->isStarted);
    EXPECT_EQ(profile->currentLevelTextMainMenu->text(), "");

    app->state = AppState::Loaded;
    ui.Frame(2);
    EXPECT_TRUE(profile->isStarted);
    EXPECT_EQ(PlayerProfile::Instance.get(), profile);
    EXPECT_EQ(profile->currentLevelTextMainMenu->text(), "Level 3");
    // No team yet: the first team's gems.
    EXPECT_TRUE(profile->txtTeamName->gameObject()->activeSelf());
    EXPECT_EQ(profile->txtTeamName->text(), "Join a clan and get 30 Gems !");
    EXPECT_FALSE(profile->flagImg->gameObject()->activeSelf());

    datatest::LoadDefines({{"REWARD_FIRST_CLAN", "array", Value::List()}});
    profile->UpdatePlayerTeam();
    EXPECT_FALSE(profile->txtTeamName->gameObject()->activeSelf());
}

// The loading screen's illustrations show each side's roster in order with each hero's name,
// and every enabling of the loader replays the entrance.
TEST_F(PlayerProfileTest, TheIllustrationsShowBothRostersAndReplayTheEntranceOnEachEnabling) {
    core::LogCapture capture;  // no picture server here
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>();
    HeroInfo_Manager& heroes = HeroInfo_Manager::instance();
    core::Value catalogue = core::Value::List();
    for (size_t i = 0; i < 4; ++i) {
        heroes.player1HeroesInfo[i] = std::make_shared<HeroInfo_Manager::HeroInfo>();
        heroes.player1HeroesInfo[i]->image_name = "red_" + std::to_string(i);
        heroes.player1HeroesInfo[i]->heroID = 111 + int32_t(i);
        heroes.player2HeroesInfo[i] = std::make_shared<HeroInfo_Manager::HeroInfo>();
        heroes.player2HeroesInfo[i]->image_name = "blue_" + std::to_string(i);
        heroes.player2HeroesInfo[i]->heroID = 115 + int32_t(i);
    }
    for (int id = 111; id <= 118; ++id) {
        catalogue.AsList()->Add(datatest::HeroEntry(id));
    }
    EntityHeroDatas::instance().LoadExternal(catalogue);
    engine::GameObject* root = engine::GameObject::CreateUI("Illustrations", canvas->transform());
    root->SetActive(false);
    auto* loader = root->AddComponent<HeroesInGameIllustrationLoader>();
    loader->HeroesInGame = engine::GameObject::CreateUI("HeroesInGame", root->transform());
    loader->HeroesInGame->SetActive(false);
    auto* animator = loader->HeroesInGame->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("heroes", R"({
      "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "HeroesLoading"}]}]})"));
    for (int i = 0; i < 4; ++i) {
        loader->player1Heroes.emplace_back(
            engine::GameObject::CreateUI("P1 " + std::to_string(i), root->transform())
                ->AddComponent<AsyncImage>());
        loader->player2Heroes.emplace_back(
            engine::GameObject::CreateUI("P2 " + std::to_string(i), root->transform())
                ->AddComponent<AsyncImage>());
        loader->player1Names.emplace_back(
            engine::GameObject::CreateUI("P1 name " + std::to_string(i), root->transform())
                ->AddComponent<engine::Text>());
        loader->player2Names.emplace_back(
            engine::GameObject::CreateUI("P2 name " + std::to_string(i), root->transform())
                ->AddComponent<engine::Text>());
    }
    root->SetActive(true);
    EXPECT_TRUE(loader->HeroesInGame->activeSelf());
    // Each picture is asked for by its roster's image name. Without a picture server each
    // download fails, on the cache's own time (which clears the picture's name), so the names
    // are read from the requests.
    const auto asked = [&capture](const std::string& file) {
        return capture.Contains("download of entity_hero/illustration/" + file);
    };
    ui.Frame(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "HeroesLoading");
    // Each hero's name stands under its picture.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loader->player1Names[size_t(i)]->text(), "Hero " + std::to_string(111 + i));
        EXPECT_EQ(loader->player2Names[size_t(i)]->text(), "Hero " + std::to_string(115 + i));
    }
    const auto allAsked = [&asked] {
        for (int i = 0; i < 4; ++i) {
            if (!asked("B_red_" + std::to_string(i) + ".png") ||
                !asked("B_blue_" + std::to_string(i) + ".png")) {
                return false;
            }
        }
        return true;
    };
    // The downloads run side by side on the cache's threads, so they end in any order and in
    // real time: a few seconds at most on a loaded machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!allAsked() && std::chrono::steady_clock::now() < until) {
        ui.Frame(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(asked("B_red_" + std::to_string(i) + ".png")) << i;
        EXPECT_TRUE(asked("B_blue_" + std::to_string(i) + ".png")) << i;
    }
    animator->Play("Idle");
    ui.Frame(1);
    root->SetActive(false);
    root->SetActive(true);
    ui.Frame(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "HeroesLoading");
}

// The loading screen of a local match makes the illustrations anew from the shipped template at
// each showing (so that each reads the rosters of its own match, the loader's container shown
// and its entrance playing); a showing of another kind takes them away.
TEST_F(PlayerProfileTest, ALocalLoadingScreenMakesTheIllustrationsAnewAndOthersTakeThemAway) {
    core::LogCapture capture;    // no picture server here
    RegisterClientComponents();  // what the shipped template holds
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>();
    engine::GameObject* root = engine::GameObject::CreateUI("LoadingScreen", canvas->transform());
    root->SetActive(false);
    auto* screen = root->AddComponent<ScreenLoading>();
    screen->heroesIllustrations = "lobby/HeroesInGame";
    const struct {
        bool local, tuto, replay, shown;
    } cases[] = {{true, false, false, true},  {true, false, false, true},
                 {true, true, false, false},  {false, false, false, false},
                 {false, false, true, false}, {true, false, false, true}};
    engine::Ref<engine::GameObject> previous;
    for (const auto& c : cases) {
        screen->Init(60, c.local, c.tuto, c.replay, true, 0.0f);
        engine::GameObject* shown = screen->heroesIllustrationsShown.get();
        ASSERT_EQ(shown != nullptr, c.shown) << c.local << c.tuto << c.replay;
        if (shown != nullptr) {
            EXPECT_NE(shown, previous.get());
            auto* loader = shown->GetComponent<HeroesInGameIllustrationLoader>();
            ASSERT_NE(loader, nullptr);
            EXPECT_EQ(loader->player1Heroes.size(), 4u);
            EXPECT_EQ(loader->player2Heroes.size(), 4u);
            EXPECT_TRUE(loader->HeroesInGame->activeSelf());
        }
        ui.Frame(1);
        EXPECT_FALSE(previous) << "the former illustrations stay";
        if (shown != nullptr) {
            auto* animator =
                screen->heroesIllustrationsShown->GetComponent<HeroesInGameIllustrationLoader>()
                    ->HeroesInGame->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name,
                      HeroesInGameIllustrationLoader::ENTRANCE_STATE);
        }
        previous = screen->heroesIllustrationsShown;
    }
}

}  // namespace
