// The shipped game as a person plays it, in the test's process (ShippedGameFixture): from the
// lobby alone a training match against the computer, a search that finds a bot client, a
// challenge with a team mate and a replay from the history list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"
#include "main/ClientWindow.h"
#include "main/FrameShot.h"
#include "main/ShippedGameFixture.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/EndGameEntityRenderer.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "match/sync/GameHistoryPanel.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/ReplayContainer.h"
#include "platform/socket/SocketClient.h"
#include "server/storage/MatchStore.h"
#include "social/MessageProxy.h"
#include "social/Social.h"
#include "support/ChildProcess.h"
#include "support/SilentSocialListeners.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupConfirm.h"

namespace {

const std::string kHome = "LobbyCanvas/Home";
const std::string kModes = "LobbyCanvas/GameModes";
const std::string kTopBar = "HUD/TopBar";
const std::string kEndTurn = "HUD/Players_UI/Btn_EndTurn";
const std::string kEndOK = "EndGameScreen/ButtonOK";
const std::string kEndQuit = "EndGameScreen/ButtonQuit";

class ShippedGameTest : public shippedtest::ShippedGameFixture {
protected:
    // The replay container of a seeded match of the computer against itself (a core falls
    // within six rounds with seed 1), recorded by the client executable.
    core::Bytes RecordedMatch(int seed) {
        const std::filesystem::path file = dataHome() / ("match-" + std::to_string(seed) + ".bin");
        const std::string command =
            std::string(ARENA_CLIENT_PATH) + " --headless --fast --match ai --bot --seed " +
            std::to_string(seed) + " --record-replay " + file.string() + " --data-dir " +
            (dataHome() / "recorder").string() + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            return {};
        }
        std::ifstream in(file, std::ios::binary);
        return core::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The frame as the client's window shows it (its rasteriser), written to the build tree's
    // training-shots folder, where it stays as the test's artefact, and read back.
    std::shared_ptr<engine::Texture2D> Shot(const std::string& name) {
        const std::filesystem::path dir =
            std::filesystem::path(ARENA_CLIENT_PATH).parent_path().parent_path() / "tests" /
            "training-shots";
        std::filesystem::create_directories(dir);
        return shippedtest::FrameShot((dir / name).string(), name);
    }
    // The graphic at that path stands out in the shot: within its rectangle some pixels take
    // its colour (a label's letters, a bar's blocks) and others clearly differ from it (what it
    // stands on), so that a light label on a light box or a label not drawn fails.
    // A button is read by its label. `ink` names another graphic whose colour is looked for in
    // the rectangle of `path` (a bar's blocks in the bar).
    ::testing::AssertionResult StandsOut(const engine::Texture2D& shot, const std::string& path,
                                         int minInk = 40, const std::string& ink = {}) const {
        engine::GameObject* go = driver.TryFind(path);
        if (go == nullptr || !go->activeInHierarchy()) {
            return ::testing::AssertionFailure() << path << " is not shown";
        }
        const engine::GameObject* drawn = ink.empty() ? go : driver.TryFind(ink);
        const engine::Graphic* graphic = nullptr;
        if (drawn != nullptr) {
            graphic = drawn->GetComponent<engine::Text>();
            for (const engine::Text* label : drawn->GetComponentsInChildren<engine::Text>()) {
                graphic = graphic != nullptr ? graphic : label;
            }
            graphic = graphic != nullptr ? graphic : drawn->GetComponent<engine::Graphic>();
        }
        if (graphic == nullptr) {
            return ::testing::AssertionFailure() << path << " draws nothing";
        }
        const core::Color32 inkColour = graphic->displayedColor();
        const core::Rect box =
            driver.ScreenRectOf(ink.empty() ? PathTo(graphic->gameObject()) : path);
        int inked = 0, other = 0, all = 0;
        for (int y = int(box.y); y < int(box.y + box.height); ++y) {
            for (int x = int(box.x); x < int(box.x + box.width); ++x) {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) {
                    continue;
                }
                const core::Color32 px = shot.GetPixel32(x, y);
                const int d = std::max({std::abs(px.r - inkColour.r), std::abs(px.g - inkColour.g),
                                        std::abs(px.b - inkColour.b)});
                inked += d <= 40;
                other += d >= 110;
                ++all;
            }
        }
        if (inked < minInk || other * 10 < all) {
            return ::testing::AssertionFailure()
                   << path << ": " << inked << " pixels of its colour, " << other << " of " << all
                   << " clearly different";
        }
        return ::testing::AssertionSuccess();
    }
    // The path of the shown label under `root` that reads `value` (empty without one).
    std::string LabelReading(const std::string& root, const std::string& value) const {
        for (engine::Text* label : driver.Find(root)->GetComponentsInChildren<engine::Text>(true)) {
            if (label->gameObject()->activeInHierarchy() && label->text() == value) {
                return PathTo(label->gameObject());
            }
        }
        return {};
    }
    // The team selection the found opponent opens: the local side's view (the other hidden),
    // its line-up of the deck, the opponent's heroes, the whole collection but the line-up; a
    // drag swaps the first two heroes, a screenshot of it is kept, PLAY sends the line-up.
    // Returns the catalogue ids of the line-up sent.
    std::vector<int32_t> ChooseTeam(const std::string& opponent) {
        const std::string select = "LobbyCanvas/TeamSelect";
        if (!PumpFor(60, [&] { return Shown(select); })) {
            ADD_FAILURE() << "no team selection";
            return {};
        }
        const bool first = Shown(select + "/Side1");
        const std::string side = select + (first ? "/Side1" : "/Side2");
        EXPECT_FALSE(Shown(select + (first ? "/Side2" : "/Side1")));
        EXPECT_EQ(Text(select + "/Title"), "CHOOSE YOUR TEAM");
        std::vector<int32_t> lineUp;
        for (int32_t slot = 1; slot <= 4; ++slot) {
            const int32_t id = PlayerEntityDeck::instance().GetHero(slot);
            lineUp.push_back(id);
            const auto hero = EntityHeroDatas::instance().GetHero(id);
            EXPECT_TRUE(hero && hero->name);
            EXPECT_EQ(Text(side + "/Slot" + std::to_string(slot) + "/Name"),
                      hero && hero->name ? *hero->name : "")
                << slot;
            EXPECT_TRUE(Shown("LobbyCanvas/TeamSelect/SlotFrame" + std::to_string(slot)));
        }
        EXPECT_EQ(Text(side + "/OpponentTitle"), opponent + " might choose : ");
        for (int32_t i = 1; i <= 4; ++i) {
            const std::string card = side + "/Opponent" + std::to_string(i);
            EXPECT_FALSE(Text(card + "/Name").empty()) << card;
            EXPECT_EQ(Text(card + "/Ratio"), "0%") << card;  // a new account played no game
        }
        // Every hero a player may field, the computer's training heroes left out.
        size_t released = 0;
        for (const auto& hero : *EntityHeroDatas::instance().GetHeroes()) {
            released += hero && hero->released != 0 ? 1 : 0;
        }
        EXPECT_EQ(ShownRows(side + "/Collection").size(), released - 4);
        // The countdown runs down from the full width.
        const float bar = driver.ScreenRectOf(select + "/Timer/Bar").width;
        EXPECT_GT(bar, 0.0f);
        Frames(30);
        EXPECT_LT(driver.ScreenRectOf(select + "/Timer/Bar").width, bar);
        // The first hero dragged onto the second slot: the two swap.
        const std::string name1 = Text(side + "/Slot1/Name");
        const std::string name2 = Text(side + "/Slot2/Name");
        driver.Drag(driver.ScreenCenterOf(side + "/Slot1/Face"),
                    driver.ScreenCenterOf(side + "/Slot2"), 8);
        Frames(3);
        EXPECT_EQ(Text(side + "/Slot1/Name"), name2);
        EXPECT_EQ(Text(side + "/Slot2/Name"), name1);
        std::swap(lineUp[0], lineUp[1]);
        EXPECT_TRUE(ClientWindow::WriteScreenshot("shipped-team-selection.png",
                                                  ClientWindow::MakeRasterizer()));
        // One frame: the rosters may follow at once (the opponent chose first), and the match
        // scene then replaces the lobby before the wait can be read.
        Press(side + "/Play", 1);
        if (driver.TryFind(select + "/Status") != nullptr) {
            EXPECT_EQ(Text(select + "/Status"), "Waiting opponent choice");
            EXPECT_FALSE(Shown(side + "/Play"));
        } else {
            EXPECT_TRUE(InMatch(60)) << "the team selection went without a match";
        }
        return lineUp;
    }
    // The local side's roster in the match.
    static std::vector<int32_t> LocalRoster() {
        const Game* game = Game::Instance();
        const HeroInfo_Manager& heroes = HeroInfo_Manager::instance();
        const auto& roster =
            game != nullptr && game->localPlayerID == GameConstants::PLAYER_ID::PLAYER_2
                ? heroes.player2HeroesInfo
                : heroes.player1HeroesInfo;
        std::vector<int32_t> ids;
        for (const auto& hero : roster) {
            ids.push_back(hero ? hero->heroID : 0);
        }
        return ids;
    }
    // The slots an end-screen line-up shows, in their order.
    std::vector<EndGameEntityRenderer*> LineUpSlots(const std::string& list) const {
        std::vector<EndGameEntityRenderer*> slots;
        engine::Transform* t = driver.Find(list)->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            engine::GameObject* go = t->GetChild(i)->gameObject();
            auto* slot = go->GetComponent<EndGameEntityRenderer>();
            if (slot != nullptr && go->activeInHierarchy()) {
                slots.push_back(slot);
            }
        }
        return slots;
    }
    static core::Rect RectOf(const engine::GameObject& go) {
        return engine::RectTransformUtility::ScreenRect(
            *dynamic_cast<engine::RectTransform*>(go.transform()));
    }
    // The results' rewards as shown: each view's amount and the picture its icon shows (null
    // without a shown icon).
    struct ShownReward {
        std::string amount;
        std::shared_ptr<engine::Texture2D> picture;
        core::Rect rect;
    };
    std::vector<ShownReward> ShownRewards() const {
        std::vector<ShownReward> shown;
        engine::Transform* t = driver.Find("EndGameScreen/Panel/Rewards")->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            engine::GameObject* view = t->GetChild(i)->gameObject();
            if (!view->activeInHierarchy() || view->GetComponent<engine::Text>() != nullptr) {
                continue;  // hidden, or the heading
            }
            ShownReward reward;
            reward.rect = RectOf(*view);
            if (auto* amount = view->GetComponentInChildren<engine::Text>()) {
                reward.amount = amount->text();
            }
            if (engine::Transform* icon = view->transform()->Find("Icon");
                icon != nullptr && icon->gameObject()->activeInHierarchy()) {
                if (auto* image = icon->gameObject()->GetComponent<engine::Image>();
                    image != nullptr && image->sprite) {
                    reward.picture = image->sprite->texture();
                }
            }
            shown.push_back(reward);
        }
        return shown;
    }
    // The end screen's result view: both line-ups (eight slots a side, their heroes first),
    // the texts round them clear of every card. Then OK: the results' panel, opaque, hides
    // them all (the shot shows the panel's colour where the cards stood).
    void ExpectEndScreenThenResults(const std::string& shotName) {
        const auto side1 = LineUpSlots("EndGameScreen/LineUp_Player1");
        const auto side2 = LineUpSlots("EndGameScreen/LineUp_Player2");
        EXPECT_EQ(side1.size(), 8u);
        EXPECT_EQ(side2.size(), 8u);
        std::vector<EndGameEntityRenderer*> all = side1;
        all.insert(all.end(), side2.begin(), side2.end());
        // The sides' names and team lines, shown in this match or not, overlap no card.
        for (const char* label : {"Name_Player1", "Name_Player2", "TeamName_Player1",
                                  "TeamName_Player2", "TeamFlag_Player1", "TeamFlag_Player2"}) {
            const core::Rect text = RectOf(*driver.Find(std::string("EndGameScreen/") + label));
            for (const EndGameEntityRenderer* slot : all) {
                EXPECT_FALSE(text.Overlaps(RectOf(*slot->gameObject()))) << label;
            }
        }
        Press(kEndOK);
        ASSERT_TRUE(PumpFor(20, [&] { return Pressable(kEndQuit); }));
        const std::string panel = "EndGameScreen/Panel";
        ASSERT_TRUE(Shown(panel));
        const core::Color32 colour =
            driver.Find(panel)->GetComponent<engine::Image>()->displayedColor();
        EXPECT_EQ(colour.a, 255) << "the results' panel lets the end screen through";
        const core::Rect cover = RectOf(*driver.Find(panel));
        for (const EndGameEntityRenderer* slot : all) {
            const core::Rect r = RectOf(*slot->gameObject());
            EXPECT_TRUE(cover.Contains(r.min()) &&
                        cover.Contains(r.max() - core::Vector2{1.0f, 1.0f}))
                << "a card stands out of the results' panel";
        }
        const auto shot = Shot(shotName);
        ASSERT_NE(shot, nullptr);
        // Where the first row of cards stood, only the panel (and the results' own texts).
        const core::Rect row = driver.ScreenRectOf("EndGameScreen/LineUp_Player1");
        int other = 0;
        for (int y = int(row.y); y < int(row.y + row.height); y += 2) {
            for (int x = int(row.x); x < int(row.x + row.width); x += 2) {
                const core::Color32 px = shot->GetPixel32(x, y);
                other += std::max({std::abs(px.r - colour.r), std::abs(px.g - colour.g),
                                   std::abs(px.b - colour.b)}) > 24;
            }
        }
        EXPECT_LT(other, 200) << "the cards show through the results";
    }
    // Gives the match up from its menu and goes back to the lobby through the end screen;
    // `atResults` reads the results before Quit.
    void GiveUpAndLeave(const std::function<void()>& atResults = {}) {
        // The versus screen stands over the match until its turns begin.
        ASSERT_TRUE(PumpFor(30, [&] { return Reachable("HUD/SubMenuPanel/ButtonShop"); }));
        Press("HUD/SubMenuPanel/ButtonShop");
        Press("HUD/SubMenuPanel/InfoAndItemMenu/Btn_OpenMenu");
        Press("HUD/MenuPanel/Surrend/Btn_Exit");
        ASSERT_TRUE(PumpFor(30, [&] { return Pressable(kEndOK); }));
        EXPECT_TRUE(ShowsText("EndGameScreen", "DEFEAT"));
        Press(kEndOK);
        ASSERT_TRUE(PumpFor(20, [&] { return Pressable(kEndQuit); }));
        if (atResults) {
            atResults();
        }
        Press(kEndQuit);
        ASSERT_TRUE(BackInLobby());
    }
    // The life written under each hero that the screen shows (the fog hides the opponent's
    // heroes out of sight): each must read the hero's life. Returns how many are shown.
    int32_t HeroLivesShown() {
        int32_t shown = 0;
        PlayerControl* control = PlayerControl::Instance();
        if (control == nullptr) {
            ADD_FAILURE() << "no player control";
            return 0;
        }
        for (const GameConstants::PLAYER_ID side :
             {GameConstants::PLAYER_ID::PLAYER_1, GameConstants::PLAYER_ID::PLAYER_2}) {
            for (const engine::Ref<HeroScript>& hero : control->heroesScriptList(side)) {
                const std::string label =
                    PathTo(hero->gameObject()) +
                    "/Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_HP";
                if (!Shown(label)) {
                    continue;
                }
                EXPECT_EQ(Text(label), std::to_string(hero->HP())) << label;
                ++shown;
            }
        }
        return shown;
    }
    // A match as the match server stores one that a side gave up: the recorded match's first
    // `turns` turns, then the end ("end_game" "surrender" by `leaver`) in the stream of the
    // side on turn. (A match recorded on one device plays with the test arena's structure
    // lives, so its own end, a core's fall, does not come under the shipped content's.)
    static core::Bytes GivenUpAfter(const core::Bytes& recorded, int32_t turns, int32_t leaver) {
        std::string error;
        std::optional<ReplayContainer> replay = ReplayContainer::Decode(recorded, error);
        if (!replay) {
            ADD_FAILURE() << error;
            return {};
        }
        std::vector<platform::SocketObject>* streams[] = {&replay->replayPlayer1,
                                                          &replay->replayPlayer2};
        for (const int32_t side : {1, 2}) {
            // Each side keeps its messages up to the end of its last turn before the surrender.
            const int32_t ownTurns = side == replay->firstPlayer ? (turns + 1) / 2 : turns / 2;
            std::vector<platform::SocketObject>& stream = *streams[side - 1];
            int32_t ended = 0;
            size_t keep = 0;
            while (keep < stream.size() && ended < ownTurns) {
                ended += ReplayContainer::IsSwitchOfTurn(stream[keep++]) ? 1 : 0;
            }
            stream.resize(keep);
        }
        const int32_t onTurn = turns % 2 == 0 ? replay->firstPlayer : 3 - replay->firstPlayer;
        platform::SocketObject end;
        end.PutUtfString("end_game", "surrender");
        end.PutInt("player_id", leaver);
        end.PutInt("msgID", static_cast<int32_t>(streams[onTurn - 1]->size()));
        streams[onTurn - 1]->push_back(end);
        return replay->Encode();
    }
    static bool LocalTurnRuns() {
        const Round_Manager* rounds = Round_Manager::Instance();
        return rounds != nullptr && rounds->isPlaying &&
               rounds->Turn() == GameConstants::PLAYER_ID::PLAYER_2;
    }
};

// Every tab of the navigation bar and every button of the home screen opens its screen with the
// shipped links, and the home tab brings the home screen back each time.
TEST_F(ShippedGameTest, EveryTabAndHomeButtonOpensItsScreenAndTheHomeTabComesBack) {
    ASSERT_TRUE(BootNewPlayer("walker"));
    struct Entry {
        const char* press;
        const char* shown;  // empty: the panel has no object of its own
        int32_t panel;
    };
    const Entry entries[] = {
        {"LobbyCanvas/NavBar/Shop", "LobbyCanvas/ShopPanel", LaunchMenu::SHOP_PANEL},
        {"LobbyCanvas/NavBar/Deck", "LobbyCanvas/BuildPanel", LaunchMenu::BUILD_PANEL},
        {"LobbyCanvas/NavBar/Spells", "LobbyCanvas/SpellShopPanel", LaunchMenu::SPELL_PANEL},
        {"LobbyCanvas/NavBar/Farm", "LobbyCanvas/FarmPanel", LaunchMenu::BASE_PANEL},
        {"LobbyCanvas/NavBar/Team", "LobbyCanvas/SocialScreens/Chat/Panel",
         LaunchMenu::SOCIAL_PANEL},
        {"LobbyCanvas/Home/PlayerProfile", "LobbyCanvas/Account/Profile",
         LaunchMenu::PROFILE_PANEL},
        {"LobbyCanvas/Home/SettingsButton", "LobbyCanvas/Account/Settings",
         LaunchMenu::SETTINGS_PANEL},
        {"LobbyCanvas/Home/GuidesButton", "LobbyCanvas/GuidesPanel", LaunchMenu::GUIDES_PANEL},
        {"LobbyCanvas/Home/NewsButton", "", LaunchMenu::NEWS_PANEL},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.press);
        ASSERT_TRUE(Pressable(e.press));
        Press(e.press, 30);
        EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, e.panel);
        if (*e.shown != 0) {
            EXPECT_TRUE(Shown(e.shown));
        }
        Press("LobbyCanvas/NavBar/Home", 30);
        EXPECT_EQ(LaunchMenu::instance->currentOpenPanel, -1);
        EXPECT_TRUE(Pressable(kHome + "/PlayButton"));
    }
    // The modes window opens over the home screen and closes again.
    Press(kHome + "/ModesButton");
    EXPECT_TRUE(Shown(kModes));
    Press(kModes + "/Close");
    EXPECT_FALSE(Shown(kModes));
}

// A training match: the game-modes window's entry, the HUD of the local side's first turn read
// off the screen, the turn handed over by the end-turn button, the match given up from the
// in-match menu, and the end screen's OK back to the lobby. The frames a person sees on the way
// (the loading screen, the HUD, a hero aimed, the end screen, the lobby again) are kept as
// pictures, and what they must tell stands out in them.
TEST_F(ShippedGameTest, ATrainingMatchFromTheLobbyIsPlayedAndLeftAsAPersonWould) {
    ASSERT_TRUE(BootNewPlayer("trainee"));
    // The deck screen's training button, for every player ("TRAINING_BUTTON_ACCESS" "all"),
    // without a price (a free training).
    Press(kHome + "/DeckButton", 30);
    EXPECT_TRUE(Pressable("LobbyCanvas/BuildPanel/TrainingButton"));
    EXPECT_FALSE(Shown("LobbyCanvas/BuildPanel/TrainingButton/Price"));
    Press("LobbyCanvas/NavBar/Home", 30);
    ASSERT_TRUE(Pressable(kHome + "/ModesButton"));
    Press(kHome + "/ModesButton");
    ASSERT_TRUE(Shown(kModes));
    EXPECT_EQ(Text(kModes + "/Computer/Label"), "Training against the computer");
    MatchLog log;
    Press(kModes + "/Computer");
    EXPECT_FALSE(Shown(kModes));
    ASSERT_TRUE(PumpFor(20, [] { return SceneLoaded("Game"); }));
    if (const auto loading = Shot("training-1-loading.png")) {
        EXPECT_TRUE(StandsOut(*loading, "BootCanvas/LoadingScreen/LocalText"));
        // The boot scene's version label, in its corner.
        EXPECT_TRUE(StandsOut(*loading, "BootCanvas/LoadingScreen/VersionLabel"));
        EXPECT_TRUE(std::regex_match(Text("BootCanvas/LoadingScreen/VersionLabel"),
                                     std::regex(R"(V\S+ -- .+)")))
            << Text("BootCanvas/LoadingScreen/VersionLabel");
    } else {
        ADD_FAILURE() << "no loading screen picture";
    }
    ASSERT_TRUE(InMatch());
    // The local player (side 2) begins.
    ASSERT_TRUE(PumpFor(20, [&] { return Shown(kTopBar + "/Player2_This"); }));
    EXPECT_EQ(Text(kTopBar + "/Player2_This/Title"), "YOUR TURN");
    EXPECT_FALSE(Shown(kTopBar + "/Player2_Enemy"));
    EXPECT_EQ(Text(kTopBar + "/RoundText"), "1/24");
    EXPECT_TRUE(std::regex_match(Text("HUD/SubMenuPanel/InfoAndItemMenu/GameDuration"),
                                 std::regex(R"(\d\d : \d\d)")))
        << Text("HUD/SubMenuPanel/InfoAndItemMenu/GameDuration");
    EXPECT_TRUE(std::regex_match(Text("HUD/SubMenuPanel/ButtonShop/Gold"), std::regex(R"(\d+)")))
        << Text("HUD/SubMenuPanel/ButtonShop/Gold");
    // The lives: under each of the local side's heroes at least.
    EXPECT_GE(HeroLivesShown(), 4);

    // The turn runs once its opening is over: the button then takes the press.
    ASSERT_TRUE(PumpFor(10, [] { return LocalTurnRuns(); }));
    ASSERT_TRUE(Pressable(kEndTurn));
    // Whose turn, the round, the clock's blocks, the gold and the end-turn button, read off
    // the frame.
    const auto hud = Shot("training-2-hud.png");
    ASSERT_NE(hud, nullptr);
    for (const std::string& part :
         {kTopBar + "/Player2_This/Title", kTopBar + "/RoundText",
          std::string("HUD/SubMenuPanel/ButtonShop/Gold"), kEndTurn + "/Text"}) {
        EXPECT_TRUE(StandsOut(*hud, part));
    }
    int blocks = 0;
    std::string firstBlock;
    engine::Transform* timer = driver.Find(kTopBar + "/Timer")->transform();
    for (int32_t i = 0; i < timer->childCount(); ++i) {
        engine::GameObject* block = timer->GetChild(i)->gameObject();
        if (block->activeInHierarchy()) {
            firstBlock = firstBlock.empty() ? PathTo(block) : firstBlock;
            ++blocks;
        }
    }
    EXPECT_GE(blocks, 20);
    EXPECT_TRUE(StandsOut(*hud, kTopBar + "/Timer", 2000, firstBlock));
    // A hero of the local side aimed (pressed and dragged, the arrow out), then flicked.
    PlayerControl* control = PlayerControl::Instance();
    ASSERT_NE(control, nullptr);
    HeroScript* aimed = nullptr;
    for (const auto& hero : control->playerHeroesScriptList()) {
        if (hero && hero->gameObject()->activeInHierarchy()) {
            aimed = hero.get();
            break;
        }
    }
    ASSERT_NE(aimed, nullptr);
    const core::Vector2 at = MatchPointer::WorldToScreen(aimed->transform()->position());
    driver.PointerDownAt(at);
    Frames(2);
    for (int step = 1; step <= 6; ++step) {
        driver.PointerMoveTo(at + core::Vector2{0.0f, -25.0f * float(step)});
        Frames(1);
    }
    ASSERT_NE(control->goHeroArrow.get(), nullptr);
    EXPECT_TRUE(control->goHeroArrow->gameObject()->activeInHierarchy());
    const auto aim = Shot("training-3-aim.png");
    ASSERT_NE(aim, nullptr);
    int changed = 0;
    for (int y = int(at.y) - 220; y < int(at.y) + 220; y += 2) {
        for (int x = int(at.x) - 220; x < int(at.x) + 220; x += 2) {
            if (x >= 0 && y >= 0 && x < aim->width() && y < aim->height()) {
                const core::Color32 a = aim->GetPixel32(x, y), b = hud->GetPixel32(x, y);
                changed +=
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 60;
            }
        }
    }
    EXPECT_GT(changed, 150) << "the aim does not show round the hero";
    driver.PointerUpAt(at + core::Vector2{0.0f, -150.0f});
    Frames(3);
    EXPECT_TRUE(aimed->isActivated);
    // The flick is heard: the hero rolls with its sound (the null output keeps what plays).
    ASSERT_NE(engine::Audio::Silent(), nullptr);
    EXPECT_GT(engine::Audio::Silent()->HeardStarts("AudioS RollingBall"), 0);
    ASSERT_TRUE(PumpFor(20, [&] {
        const Network_Synchronizator* sync = Network_Synchronizator::Instance();
        return sync != nullptr && !sync->isSamplerActive;
    }));
    Press(kEndTurn);
    // The computer's turn: the banner over its side.
    ASSERT_TRUE(PumpFor(10, [&] { return Shown(kTopBar + "/Player1_Enemy"); }));
    EXPECT_EQ(Text(kTopBar + "/Player1_Enemy/Title"), "OPPONENT'S TURN");
    EXPECT_FALSE(Shown(kTopBar + "/Player2_This"));
    EXPECT_EQ(Text(kTopBar + "/RoundText"), "2/24");
    // It plays and hands the match back.
    ASSERT_TRUE(PumpFor(30, [&] { return Shown(kTopBar + "/Player2_This"); }));
    EXPECT_EQ(Text(kTopBar + "/RoundText"), "3/24");
    // The lives after its strikes.
    EXPECT_GE(HeroLivesShown(), 4);

    // Given up from the in-match menu, which the gold button's panel opens.
    Press("HUD/SubMenuPanel/ButtonShop");
    Press("HUD/SubMenuPanel/InfoAndItemMenu/Btn_OpenMenu");
    ASSERT_TRUE(Shown("HUD/MenuPanel/Surrend"));
    Press("HUD/MenuPanel/Surrend/Btn_Exit");
    // The end screen: the result's banner, then its OK to the results and Quit to the lobby.
    ASSERT_TRUE(PumpFor(20, [&] { return Pressable(kEndOK); }));
    EXPECT_TRUE(ShowsText("EndGameScreen", "DEFEAT"));
    EXPECT_GT(engine::Audio::Silent()->HeardStarts("AudioS LoseJingle"), 0);
    if (const auto end = Shot("training-4-end.png")) {
        EXPECT_TRUE(StandsOut(*end, LabelReading("EndGameScreen", "DEFEAT")));
        EXPECT_TRUE(StandsOut(*end, kEndOK));
    } else {
        ADD_FAILURE() << "no end screen picture";
    }
    // The line-ups: each side's four heroes, pictured as their side's and named where a card's
    // rarity stands; then the local side's deck cards with their levels and rarities; the
    // computer plays without deck cards, so the rest of its row is empty.
    const auto computer = LineUpSlots("EndGameScreen/LineUp_Player1");
    const auto own = LineUpSlots("EndGameScreen/LineUp_Player2");
    ASSERT_EQ(computer.size(), 8u);
    ASSERT_EQ(own.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(computer[i]->isEmpty, i >= 4) << i;
        EXPECT_FALSE(own[i]->isEmpty) << i;
        EXPECT_EQ(own[i]->pictureFile.rfind("B_", 0) == 0, i < 4) << own[i]->pictureFile;
        if (i < 4) {
            // The shipped heroes are named as their pictures: "B_brutus" is Brutus.
            std::string name = own[i]->pictureFile.substr(2);
            name = name.substr(0, name.find('.'));
            name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
            EXPECT_EQ(own[i]->entityRarity->text(), name) << i;
        } else {
            EXPECT_FALSE(own[i]->entityRarity->text().empty()) << i;
        }
        EXPECT_EQ(own[i]->entityLvl->text(), "Lvl 1") << i;
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(computer[i]->pictureFile.rfind("R_", 0), 0u) << computer[i]->pictureFile;
    }
    // The local side's name heads its row; the computer of a training match has none.
    EXPECT_EQ(Text("EndGameScreen/Name_Player2"), "trainee");
    EXPECT_EQ(Text("EndGameScreen/Name_Player1"), "");
    ExpectEndScreenThenResults("training-6-results.png");
    EXPECT_TRUE(Shown("EndGameScreen/Panel/PanelLose"));
    // A training match gives no rewards: the results leave their rewards out, heading and all.
    EXPECT_FALSE(Shown("EndGameScreen/Panel/Rewards"));
    EXPECT_FALSE(ShowsText("EndGameScreen/Panel", "REWARDS"));
    Press(kEndQuit);
    ASSERT_TRUE(BackInLobby());
    EXPECT_TRUE(PumpFor(10, [&] { return Pressable(kHome + "/PlayButton"); }));
    if (const auto lobby = Shot("training-5-lobby.png")) {
        EXPECT_TRUE(StandsOut(*lobby, kHome + "/PlayButton"));
    } else {
        ADD_FAILURE() << "no lobby picture";
    }
    log.ExpectNoWarnings();
}

// PLAY searches a classic match, the kind a bot client searches: the search notice shows its
// mode, the time in the queue and its cancel, the training offer stands beside it, and a bot
// client (its own process, against the same server) is met. The match is given up and left.
TEST_F(ShippedGameTest, PlayFindsABotClientAndTheSearchShowsItsNotice) {
    ASSERT_TRUE(BootNewPlayer("person"));
    testsupport::ChildProcess bot;
    ASSERT_TRUE(
        bot.Start({ARENA_CLIENT_PATH, "--match", "pvp", "--bot", "--headless", "--seconds", "120",
                   "--server-url", server_->rootUrl(), "--data-dir", (dataHome() / "bot").string()},
                  (dataHome() / "bot.log").string()));

    MatchLog log;
    ASSERT_TRUE(Pressable(kHome + "/PlayButton"));
    Press(kHome + "/PlayButton");
    const std::string notice = kHome + "/Search";
    ASSERT_TRUE(Shown(notice));
    EXPECT_EQ(Text(notice + "/Mode"), "CLASSIC MODE");
    EXPECT_EQ(Text(notice + "/Cancel/Label"), "Leave queue");
    EXPECT_TRUE(Pressable(notice + "/Cancel"));
    EXPECT_TRUE(Pressable(kHome + "/TrainingButton"));
    EXPECT_FALSE(driver.IsInteractable(kHome + "/PlayButton"));
    wallClock().Advance(65.0);
    Frames(2);
    EXPECT_EQ(Text(notice + "/Time"), "In queue for 01 : 05");

    // The caption names whoever was found (the bot's account has no nickname of its own).
    ASSERT_TRUE(PumpFor(60, [&] { return Shown("LobbyCanvas/TeamSelect"); })) << "no opponent";
    const std::vector<int32_t> lineUp = ChooseTeam(Game::Instance()->oppNickname);
    ASSERT_TRUE(InMatch(60)) << "no match with the bot";
    // The match plays the line-up chosen.
    EXPECT_EQ(LocalRoster(), lineUp);
    // The match server's rewards of a loss, one view each under their heading, in the order
    // score, gold, experience, each beside its kind's picture: a new account loses no score.
    GiveUpAndLeave([&] {
        EXPECT_TRUE(ShowsText("EndGameScreen/Panel", "REWARDS"));
        const std::vector<ShownReward> rewards = ShownRewards();
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(rewards[0].amount, "0");
        EXPECT_EQ(rewards[1].amount, "0");
        EXPECT_TRUE(std::regex_match(rewards[2].amount, std::regex(R"(\+\d+)")))
            << rewards[2].amount;
        if (const auto shot = Shot("pvp-results.png")) {
            for (const std::string& label :
                 {std::string("EndGameScreen/Panel/Rewards/RewardsTitle"),
                  LabelReading("EndGameScreen/Panel/Rewards", rewards[2].amount)}) {
                EXPECT_TRUE(StandsOut(*shot, label));
            }
        } else {
            ADD_FAILURE() << "no results picture";
        }
        // The chest a match may win comes beside the rewards, not over one.
        for (const char* chest : {"ChestWin", "ChestWinFail"}) {
            const core::Rect at = RectOf(*driver.Find(std::string("EndGameScreen/Panel/") + chest));
            for (const ShownReward& reward : rewards) {
                EXPECT_FALSE(at.Overlaps(reward.rect)) << chest;
            }
        }
        const char* pictures[] = {"pictures/match/cup", "pictures/lobby/coin",
                                  "pictures/lobby/xp_orb"};
        for (size_t i = 0; i < rewards.size(); ++i) {
            EXPECT_NE(rewards[i].picture, nullptr) << i;
            EXPECT_EQ(rewards[i].picture, engine::TextureCache::TryLoad(pictures[i])) << i;
        }
    });
    bot.Stop();
    log.ExpectNoWarnings();
}

// The team mate's side of a challenge: his own social connection in the test's process.
struct MateListener : testsupport::SilentSocialListener {
    std::vector<std::shared_ptr<MessageProxy>> messages;
    int32_t ready = 0;
    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>& got) override {
        messages.insert(messages.end(), got.begin(), got.end());
    }
    void OnChallengeReady(int32_t challengeID) override { ready = challengeID; }
    std::shared_ptr<MessageTeamChallengeProxy> Offer() const {
        for (const auto& m : messages) {
            if (auto offer = std::dynamic_pointer_cast<MessageTeamChallengeProxy>(m)) {
                return offer;
            }
        }
        return nullptr;
    }
};

// The team mate's side of the challenge's match: his own connection to the match server in the
// test's process, logged in for the challenge; it confirms the opponent, keeps its deck, starts
// when the rosters come and waits for the server's end.
class MateMatchClient {
public:
    MateMatchClient(int port, const std::string& token, int32_t challenge) {
        using E = platform::SocketEventType;
        client_.AddEventListener(E::Connection, [this, token, challenge](const auto& e) {
            if (!e.success) {
                return;
            }
            platform::SocketObject login;
            login.PutUtfString("token", token);
            login.PutInt("challenge_id", challenge);
            client_.Login("", "", "", login);
        });
        client_.AddEventListener(E::ExtensionResponse, [this](const platform::SocketEvent& e) {
            got.push_back(e.cmd);
            const auto room = e.room ? e.room : client_.LastJoinedRoom();
            if (e.cmd == "5") {
                client_.SendExtension("10", {}, room);
                client_.SendExtension("6", {}, room);
            } else if (e.cmd == "7") {
                client_.SendExtension("4", {}, room);
            } else if (e.cmd == "10") {
                won = e.params.ContainsKey("winner") && e.params.GetBool("winner");
            }
        });
        platform::SocketConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        config.zone = "KarvendoLobby";
        config.useHttpTunnel = false;
        client_.Connect(config);
    }
    void Pump() { client_.ProcessEvents(); }
    bool Got(const std::string& cmd) const {
        return std::find(got.begin(), got.end(), cmd) != got.end();
    }

    std::vector<std::string> got;
    bool won = false;

private:
    platform::SocketClient client_;
};

// A challenge with a team mate: the team chat's Battle offers it, the lobby waits in challenge
// mode (the notice's banner and cancel, the play buttons off); a cancel from the notice brings
// the lobby back; offered again, the mate joins, both log in to the match server for it, the
// leader chooses his team and the match is played until he gives it up.
TEST_F(ShippedGameTest, AChallengeFromTheTeamChatWaitsInChallengeModeAndStartsWhenTheMateJoins) {
    const auto me = server_->CreateAccount("leader");
    const auto mate = server_->CreateAccount("mate");
    Store([&](server::Storage& s) {
        const int32_t team = s.teams().Create({"Wolves", "We bite", "opened", "FR", 0}, 1);
        s.teams().AddMember(team, me.id, 1, 1);
        s.teams().AddMember(team, mate.id, 4, 1);
        return 0;
    });
    ASSERT_TRUE(BootToLobby(me.token));
    ASSERT_TRUE(PumpFor(10, [] { return LobbyLinks::Current().IsSocialConnected(); }));
    SettleLobby();

    MateListener heard;
    SocialKarvRT mateSocial("127.0.0.1", server_->socialPort(), 0,
                            server_->socketTokens().Issue(mate.id, "mate"));
    mateSocial.AddListener(&heard);
    mateSocial.ConnectToSocketServer();
    const auto pumped = [&](const std::function<bool()>& done) {
        return [&mateSocial, done] {
            mateSocial.PumpEvents();
            return done();
        };
    };

    const std::string chat = "LobbyCanvas/SocialScreens/Chat/Panel";
    const std::string notice = kHome + "/Search";
    const auto offer = [&] {
        Press(chat + "/Challenge");
        auto* ask = dynamic_cast<PopupAlertInputText*>(PopupManager::current().get());
        ASSERT_NE(ask, nullptr);
        Press(PathTo(ask->confirmButton->gameObject()));
        ASSERT_TRUE(PumpFor(10, pumped([&] { return Shown(chat + "/CancelChallenge"); })));
    };
    // A first visit's pop-ups may come a while after the lobby (later on a loaded machine).
    ASSERT_TRUE(PumpFor(10, [&] {
        CloseAllPopups();
        return Reachable("LobbyCanvas/NavBar/Team");
    }));
    Press("LobbyCanvas/NavBar/Team");
    ASSERT_TRUE(PumpFor(5, [&] { return Pressable(chat + "/Challenge"); }));
    offer();
    // Waiting in challenge mode: the notice with its banner and cancel, the play buttons off.
    ASSERT_TRUE(Shown(notice));
    EXPECT_EQ(Text(notice + "/Mode"), "CHALLENGE MODE");
    EXPECT_EQ(Text(notice + "/Cancel/Label"), "Cancel request");
    EXPECT_FALSE(driver.IsInteractable(kHome + "/PlayButton"));
    // Cancelled from the notice.
    Press("LobbyCanvas/NavBar/Home");
    ASSERT_TRUE(Pressable(notice + "/Cancel"));
    Press(notice + "/Cancel");
    // The "Canceling" pop-up stands until the server has answered.
    ASSERT_TRUE(PumpFor(10, pumped([&] { return !Shown(notice) && !PopupManager::current(); })));
    EXPECT_TRUE(PumpFor(5, [&] { return Pressable(kHome + "/PlayButton"); }));

    // Offered again; the mate joins it from his chat.
    Press("LobbyCanvas/NavBar/Team");
    ASSERT_TRUE(PumpFor(5, [&] { return Pressable(chat + "/Challenge"); }));
    offer();
    ASSERT_TRUE(PumpFor(10, pumped([&] { return heard.Offer() != nullptr; })));
    mateSocial.SendAcceptChallenge(heard.Offer()->ownerPlayerID);
    ASSERT_TRUE(PumpFor(10, pumped([&] { return heard.ready != 0; })));
    MatchLog log;
    ASSERT_TRUE(PumpFor(10, pumped([&] {
                            return GameBehaviour::instance &&
                                   (GameBehaviour::instance->challengeID == heard.ready ||
                                    Game::Instance() != nullptr);
                        })));
    MateMatchClient mateMatch(server_->matchPort(), server_->socketTokens().Issue(mate.id, "mate"),
                              heard.ready);
    const auto both = [&](const std::function<bool()>& done) {
        return pumped([&mateMatch, done] {
            mateMatch.Pump();
            return done();
        });
    };
    ASSERT_TRUE(PumpFor(30, both([&] { return mateMatch.Got("5"); }))) << "the mate found no one";
    // Both sides of the challenge's match are the two members: the caption names the mate.
    ChooseTeam("mate");
    ASSERT_TRUE(PumpFor(60, both([&] { return SceneLoaded("Game") && mateMatch.Got("9"); })))
        << "the challenge's match did not start";
    EXPECT_TRUE(GameConstants::IS_CHALLENGE);
    ASSERT_TRUE(PumpFor(30, both([&] { return Reachable("HUD/SubMenuPanel/ButtonShop"); })));
    Press("HUD/SubMenuPanel/ButtonShop");
    Press("HUD/SubMenuPanel/InfoAndItemMenu/Btn_OpenMenu");
    Press("HUD/MenuPanel/Surrend/Btn_Exit");
    ASSERT_TRUE(PumpFor(30, both([&] { return Pressable(kEndOK) && mateMatch.Got("10"); })));
    EXPECT_TRUE(ShowsText("EndGameScreen", "DEFEAT"));
    EXPECT_TRUE(mateMatch.won);
    Press(kEndOK);
    ASSERT_TRUE(PumpFor(20, both([&] { return Pressable(kEndQuit); })));
    Press(kEndQuit);
    ASSERT_TRUE(PumpFor(20, both([&] {
                            return !SceneLoaded("Game") && MainMenu::instance &&
                                   MainMenu::instance->IsLoaded();
                        })));
    // The challenge is over: the lobby's play buttons are back.
    EXPECT_TRUE(PumpFor(10, both([&] { return Pressable(kHome + "/PlayButton"); })));
    log.ExpectNoWarnings();
    mateSocial.Disconnect();
}

// A replay from the history list: the game-modes window's "Match history" lists the account's
// stored match with its players and results, and its Replay button plays the match back; sped
// up, it plays to its end panel, which shows the players and results of the list; watched
// again, it is left from the HUD's Leave and its confirmation, back to the lobby. The player's
// own controls (End turn, Items) stay off throughout.
TEST_F(ShippedGameTest, AReplayFromTheHistoryListPlaysToItsEndPanelAndIsLeftForTheLobby) {
    const core::Bytes recorded = RecordedMatch(1);
    ASSERT_FALSE(recorded.empty());
    // Side 1 gave up in the fourth turn.
    const core::Bytes replay = GivenUpAfter(recorded, 3, 1);
    ASSERT_FALSE(replay.empty());
    const auto me = server_->CreateAccount("watcher");
    const auto other = server_->CreateAccount("rival");
    Store([&](server::Storage& s) {
        server::MatchStore games(s.database());
        const int64_t id = games.Open("classic", testsupport::kNow - 3600, me.id, other.id);
        games.Close(id, 2, "surrender", replay, 0, 0);
        return 0;
    });
    ASSERT_TRUE(BootToLobby(me.token));
    SettleLobby();

    Press(kHome + "/ModesButton");
    Press(kModes + "/History");
    const std::string history = "LobbyCanvas/MatchTV/Mine";
    ASSERT_TRUE(Shown(history));
    const std::string list = history + "/List/Viewport/Content";
    ASSERT_TRUE(PumpFor(10, [&] { return !ShownRows(list).empty(); }));
    ASSERT_EQ(ShownRows(list).size(), 1u);
    const std::string row = ShownRows(list).front();
    EXPECT_FALSE(Shown(history + "/Unavailable"));
    EXPECT_EQ(Text(row + "/Nick1"), "watcher");
    EXPECT_EQ(Text(row + "/Result1"), "Lose");
    EXPECT_EQ(Text(row + "/Nick2"), "rival");
    EXPECT_EQ(Text(row + "/Result2"), "Win");
    EXPECT_EQ(Text(row + "/Mode"), "classic");
    EXPECT_TRUE(PumpFor(2, [&] { return Text(row + "/Date").ends_with(" ago"); }))
        << Text(row + "/Date");
    ASSERT_TRUE(Pressable(row + "/Replay"));
    // The other page: no match of the account is featured.
    Press("LobbyCanvas/MatchTV/FeaturedTab");
    EXPECT_FALSE(Shown(history));
    EXPECT_TRUE(PumpFor(5, [&] { return Shown("LobbyCanvas/MatchTV/Featured/Unavailable"); }));
    Press("LobbyCanvas/MatchTV/MineTab");
    ASSERT_TRUE(PumpFor(10, [&] { return ShownRows(list).size() == 1; }));

    MatchLog log;
    Press(row + "/Replay");
    ASSERT_TRUE(InMatch());
    // The match plays back turn after turn.
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::REPLAY);
    EXPECT_TRUE(PumpFor(30, [&] { return Text(kTopBar + "/RoundText") == "3/24"; }));
    // The replay HUD: both players' panels, the speed buttons.
    const std::string hud = "ReplayHUD/Hud";
    ASSERT_TRUE(Shown(hud));
    EXPECT_FALSE(Shown("HUD/SubMenuPanel/ButtonShop"));
    // Nor the player's own controls, which a watcher cannot use: End turn and Items.
    EXPECT_FALSE(Shown("HUD/Players_UI/Btn_EndTurn"));
    EXPECT_FALSE(Shown("HUD/ItemShop/ButtonItems"));
    ASSERT_TRUE(Pressable(hud + "/Speed/x4"));
    Press(hud + "/Speed/x4");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4.0f);

    // Played to its end: the end panel, with the list's players and results, and the HUD off.
    const std::string end = "EndGameReplay/Panel";
    ASSERT_TRUE(PumpFor(120, [&] { return Pressable(end + "/Leave"); }))
        << "no end panel; round " << Text(kTopBar + "/RoundText");
    EXPECT_EQ(Text(end + "/Nickname1"), "watcher");
    EXPECT_EQ(Text(end + "/Result1"), "Lose");
    EXPECT_EQ(Text(end + "/Nickname2"), "rival");
    EXPECT_EQ(Text(end + "/Result2"), "Win");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Pressable(end + "/Rewatch"));

    // Watched again from the kept match, then left from the HUD behind its confirmation.
    Press(end + "/Rewatch");
    ASSERT_TRUE(PumpFor(20, [&] { return !Shown(end) && Pressable(hud + "/Leave"); }));
    ASSERT_TRUE(PumpFor(30, [&] { return Text(kTopBar + "/RoundText") == "2/24"; }));
    Press(hud + "/Leave");
    auto* confirm = dynamic_cast<PopupConfirm*>(PopupManager::current().get());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Pressable(PathTo(confirm->positiveButton->gameObject())));
    Press(PathTo(confirm->positiveButton->gameObject()));
    ASSERT_TRUE(BackInLobby());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(PumpFor(10, [&] { return Pressable(kHome + "/PlayButton"); }));
    log.ExpectNoWarnings();
}

// A drawn match in the history list reads "Draw" on both sides in the draw's own colour: not the
// red of a loss, nor the green of a win.
TEST_F(ShippedGameTest, ADrawInTheHistoryListIsWrittenInTheDrawsOwnColour) {
    const auto me = server_->CreateAccount("even");
    const auto other = server_->CreateAccount("level");
    Store([&](server::Storage& s) {
        server::MatchStore games(s.database());
        const int64_t id = games.Open("classic", testsupport::kNow - 3600, me.id, other.id);
        games.Close(id, 0, "rounds", std::nullopt, 0, 0);
        return 0;
    });
    ASSERT_TRUE(BootToLobby(me.token));
    SettleLobby();
    Press(kHome + "/ModesButton");
    Press(kModes + "/History");
    const std::string list = "LobbyCanvas/MatchTV/Mine/List/Viewport/Content";
    ASSERT_TRUE(PumpFor(10, [&] { return ShownRows(list).size() == 1; }));
    const std::string row = ShownRows(list).front();
    const auto& bar = driver.Get<GameBarHistory>(row);
    EXPECT_NE(bar.drawColor, bar.lostColor);
    EXPECT_NE(bar.drawColor, bar.winColor);
    for (const char* result : {"/Result1", "/Result2"}) {
        EXPECT_EQ(Text(row + result), "Draw") << result;
        EXPECT_EQ(driver.Get<engine::Text>(row + result).color, bar.drawColor) << result;
    }
}

}  // namespace
