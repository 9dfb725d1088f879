/*
 * Starts the lobby's main menu and builds the tables behind its panels. Awake publishes the
 * instance, fills the tables and subscribes to the maintenance event; Start launches a coroutine
 * that waits for a loaded app and a connected manager, then runs Init and shows the menu. Panels,
 * open functions, close functions and analytics names are parallel lists in one order, so a change
 * to one must be matched in the others. Init also turns the game-count data into a minimum per
 * panel and a text per count. OnDestroy takes back the listener, the back-button operations and
 * the instance.
 */
#include "lobby/LaunchMenu.h"

#include <algorithm>
#include <cctype>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "lobby/api/LobbyLinks.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kDomain = "lobby";
// The highest game count the feature-unlock table may name: the data sizes a list with it.
constexpr int64_t kMaxUnlockGames = 1000;

// Switches the button's own image and that of its first child, and nothing deeper or further
// along. The button object stays active and its interactable state is untouched. A null button, or
// an image that isn't there, is skipped.
void SetImagesEnabled(engine::Button* button, bool enabled) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
        image->SetEnabled(enabled);
    }
    engine::Transform* t = button->transform();
    if (t->childCount() > 0) {
        if (auto* child = t->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
            child->SetEnabled(enabled);
        }
    }
}

std::string Upper(std::string text) {
    // The character goes through unsigned char because toupper is undefined for negative values,
    // which bytes outside ASCII have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

engine::Ref<LaunchMenu> LaunchMenu::instance;

// The names follow the panel order of FillTables: index 2 is "mercs" in the names and mercsPanel
// in the objects.
LaunchMenu::LaunchMenu()
    : analytics_field{"spell",        "runes",    "mercs",  "base",
                      "shop",         "account",  "guides", "character_select",
                      "social_panel", "match_tv", "build",  "news",
                      "settings"} {
    // A function-local static runs its initialiser once, so the hooks are set by the first menu
    // built and not again by later ones. They read the static instance at the time of the call,
    // and so follow whichever menu is current.
    static const bool registered = [] {
        core::Statics::Register("LaunchMenu::instance", [] { LaunchMenu::instance.reset(); });
        LobbyPanels::SetSource([]() -> LobbyPanels* { return LaunchMenu::instance.get(); });
        return true;
    }();
    (void)registered;
}

LaunchMenu::~LaunchMenu() = default;

void LaunchMenu::Awake() {
    instance = this;
    // Filled here already, so that the tables are usable during the wait in StartRoutine, before
    // Init runs.
    FillTables();
    Messenger::AddListener(GameManager::ON_MAINTENANCE_GAME_CHANGE,
                           Callback<bool>(this, &LaunchMenu::OnMaintenanceGameChanged));
}

void LaunchMenu::OnDestroy() {
    // The listener is removed only while the event still has an entry in the table. Callback,
    // object and method must match those given in Awake.
    if (Messenger::eventTable().count(GameManager::ON_MAINTENANCE_GAME_CHANGE.name) != 0) {
        Messenger::RemoveListener(GameManager::ON_MAINTENANCE_GAME_CHANGE,
                                  Callback<bool>(this, &LaunchMenu::OnMaintenanceGameChanged));
    }
    // The screen stack must not keep operations of a manager that is gone.
    BackButtonHandler::RemoveBackFunctionsOf(this);
    // Leaves the reference alone if another menu has replaced this one in the meantime.
    if (instance == this) {
        instance.reset();
    }
}

// Fills the three lists by panel index. Account (5) and settings (12) share one panel object and
// differ in their open function. The social entry (8) has no object here but does have both
// functions, so a null object doesn't mean that the entry is unused.
void LaunchMenu::FillTables() {
    panelsGO = {spellShopPanel, nullptr,     mercsPanel,      basePanel, shopPanel,
                accountPanel,   guidesPanel, teamSelectPanel, nullptr,   matchTvPanel,
                buildPanel,     newsPanel,   accountPanel};
    openPanelFunctionList = {&LaunchMenu::CloseMainMenuAndShowNavBar,
                             nullptr,
                             &LaunchMenu::OpenMercsPanel,
                             &LaunchMenu::OpenBasePanel,
                             &LaunchMenu::OpenShop,
                             &LaunchMenu::OpenProfilePanel,
                             &LaunchMenu::OpenGuidesPanel,
                             nullptr,
                             &LaunchMenu::OpenSocialPanel,
                             &LaunchMenu::OpenMatchTVPanel,
                             &LaunchMenu::CloseMainMenuAndShowNavBar,
                             &LaunchMenu::OpenNewsPanel,
                             &LaunchMenu::OpenSettingsPanel};
    // Null means no closing step of its own, as for account (5) and settings (12). Entries 0, 6
    // and 10 share the plain return to the main menu.
    closePanelFunctionList = {&LaunchMenu::CloseNavBarAndShowMainMenu,
                              nullptr,
                              &LaunchMenu::CloseMercsPanel,
                              &LaunchMenu::CloseBasePanel,
                              &LaunchMenu::CloseShop,
                              nullptr,
                              &LaunchMenu::CloseNavBarAndShowMainMenu,
                              nullptr,
                              &LaunchMenu::CloseSocialPanel,
                              &LaunchMenu::CloseMatchTVPanel,
                              &LaunchMenu::CloseNavBarAndShowMainMenu,
                              &LaunchMenu::CloseNewsPanel,
                              nullptr};
}

// Gives the main menu's parent, so that what is attached there becomes a sibling of the menu and
// isn't hidden along with it. Without a main menu panel or a parent it falls back to this object;
// the cast lets a const method hand out a transform that can be changed.
engine::Transform* LaunchMenu::PanelParent() const {
    if (mainMenuPanel && mainMenuPanel->transform()->parent()) {
        return mainMenuPanel->transform()->parent();
    }
    return const_cast<LaunchMenu*>(this)->transform();
}

void LaunchMenu::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine LaunchMenu::StartRoutine() {
    // Locked before the first wait, so it can't be pressed while the app is still loading.
    if (buttonDailyQuest) {
        buttonDailyQuest->SetInteractable(false);
    }
    while (true) {
        // Both are fetched again each frame, as either may appear or be replaced during the wait.
        // If everything is ready on the first pass, the routine goes on without waiting.
        const App* app = App::Instance.get();
        const GameManager* manager = GameManager::instance().get();
        if (app != nullptr && app->GetState() == AppState::Loaded && manager != nullptr &&
            manager->IsConnected()) {
            break;
        }
        co_await engine::NextFrame{};
    }
    SetImagesEnabled(buttonDailyQuest.get(), LobbyLinks::Current().IsTutorialFinished());
    // Init comes before the menu is shown, so the texts, game minimums and unlock list are in
    // place by then.
    Init();
    ShowMainMenu(true);
    ui::SetShown(newsPanel.get(), false);
    SetInteractableGameButton(true);
    ui::SetShown(menuAnimationHero.get(), true);
    // With an empty navigation bar there is no main menu button to expand.
    if (!navigationBarButtons.empty()) {
        StartCoroutine(expandButtonRoutine(MAIN_MENU_BTN_INDEX, 0.1f, 300.0f));
    }
    const PlayerData* player = PlayerData::instance().get();
    // The forum button's images appear only after at least one game; a player that isn't there
    // counts as having none.
    SetImagesEnabled(buttonForum.get(), player != nullptr && player->GetNbGame() > 0);
}

// Rebuilds everything from the current texts and game data, so it can run again: each list is
// assigned or cleared before it is filled.
void LaunchMenu::Init() {
    FillTables();
    // Classic mode comes first and challenge mode second.
    waitingTimeTxtList = {
        TextManager::Tr("_TXT_PLAY_BUTTON_CLASSIC_MODE", "Waiting to find \na game"),
        TextManager::Tr("_TXT_PLAY_BUTTON_CHALLENGE_MODE", "Waiting team member")};

    const core::TablePtr table = GDDefines::GetHashtable("FEATURES_UNLOCKED_WITH_NB_GAME");
    // Maps the data's keys to panel indexes. Social is 8 because index 7 is the team selection,
    // which has no key here. Indexes that aren't listed keep a minimum of 0.
    static const std::pair<const char*, int32_t> kSlots[] = {
        {"spells", 0}, {"runes", 1},   {"mercs", 2},  {"base", 3},
        {"shop", 4},   {"account", 5}, {"guides", 6}, {"social", 8}};
    nb_game_min.fill(0);
    // Only whole game counts in range: the count sizes the list below.
    auto countOf = [](const core::Value& value) -> std::optional<int64_t> {
        if (!value.IsNumber()) {
            return std::nullopt;
        }
        const int64_t n = value.ToInt64();
        if (n < 0 || n > kMaxUnlockGames) {
            return std::nullopt;
        }
        return n;
    };
    for (const auto& [key, slot] : kSlots) {
        if (const core::Value* value = table->Find(std::string_view(key))) {
            if (const auto n = countOf(*value)) {
                // Reached only for a valid count, so a missing or bad value leaves the 0 set
                // above. The cast to 32 bits can't overflow, as countOf stops at kMaxUnlockGames.
                nb_game_min[static_cast<size_t>(slot)] = static_cast<int32_t>(*n);
            }
        }
    }
    // The first pass finds the highest count and logs each bad value once; the second, below,
    // skips the same values silently.
    int64_t highest = 0;
    for (const auto& [key, value] : table->Entries()) {
        if (const auto n = countOf(value)) {
            highest = std::max(highest, *n);
        } else {
            core::Log::Warning(kDomain, "feature unlock with a bad game count skipped");
        }
    }
    // Counts are used directly as indexes, hence the extra place for 0. With spells 3, mercs 3 and
    // shop 5 there are 6 entries, of which 3 holds two lines, 5 holds one and the rest are empty.
    // Without a valid count a single empty entry remains.
    featuresUnlocked.assign(static_cast<size_t>(highest + 1), std::string());
    for (const auto& [key, value] : table->Entries()) {
        const auto n = countOf(value);
        if (!n || !key.IsText()) {
            continue;
        }
        // The index is always in range, because the same countOf over the same entries gave the
        // highest count.
        std::string& entry = featuresUnlocked[static_cast<size_t>(*n)];
        // Features that share a count are added to one text, each with a line break in front, so a
        // text that isn't empty starts with one. The key "spells" looks up
        // "SPELLS_FEATURE_UNLOCK_WITH_NB_GAME".
        entry += "\n" + TextManager::Tr(Upper(key.AsText()) + "_FEATURE_UNLOCK_WITH_NB_GAME",
                                        key.AsText());
    }
}

const engine::MethodTable& LaunchMenu::Methods() const {
    // Made on the first call and then shared by all menus. The text names are independent of the
    // C++ ones, so renaming a method leaves its entry's name as it was.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenPanel", &LaunchMenu::OpenPanel)
            .Add("CloseCurrentPanel", &LaunchMenu::CloseCurrentPanel)
            .Add("Load_Game", &LaunchMenu::Load_Game)
            .Add("Load_GameLocal", &LaunchMenu::Load_GameLocal)
            .Add("StartAIGame", &LaunchMenu::StartAIGame)
            .Add("OpenChooseGameModeWindow", &LaunchMenu::OpenChooseGameModeWindow)
            .Add("ShowOrHideChooseGameModeWindow", &LaunchMenu::ShowOrHideChooseGameModeWindow)
            .Add("OpenGoInTrainingModeWindow", &LaunchMenu::OpenGoInTrainingModeWindow)
            .Add("OpenForum", &LaunchMenu::OpenForum)
            .Add("OpenDailyQuest", &LaunchMenu::OpenDailyQuest);
    return table;
}

void LaunchMenu::Register() {
    // Ties fields to text names. Settings has no panel of its own to register, since FillTables
    // gives it accountPanel; the lists built by FillTables and Init aren't registered, as they are
    // derived from these fields and the game data.
    engine::ComponentRegistry::Register<LaunchMenu>("LaunchMenu")
        .Member("playButton", &LaunchMenu::playButton)
        .Member("playButtonTxt", &LaunchMenu::playButtonTxt)
        .Member("requestChallengeButton", &LaunchMenu::requestChallengeButton)
        .Member("buttonTraining", &LaunchMenu::buttonTraining)
        .Member("raycastPlayNotif", &LaunchMenu::raycastPlayNotif)
        .Member("gameSearchNotif", &LaunchMenu::gameSearchNotif)
        .Member("chooseGameModeWindow", &LaunchMenu::chooseGameModeWindow)
        .Member("goTrainingModeWindow", &LaunchMenu::goTrainingModeWindow)
        .Member("mainMenuPanel", &LaunchMenu::mainMenuPanel)
        .Member("buttonsPanel", &LaunchMenu::buttonsPanel)
        .Member("backgroundMenu", &LaunchMenu::backgroundMenu)
        .Member("requestSpellPanel", &LaunchMenu::requestSpellPanel)
        .Member("spellShopPanel", &LaunchMenu::spellShopPanel)
        .Member("mercsPanel", &LaunchMenu::mercsPanel)
        .Member("basePanel", &LaunchMenu::basePanel)
        .Member("shopPanel", &LaunchMenu::shopPanel)
        .Member("accountPanel", &LaunchMenu::accountPanel)
        .Member("guidesPanel", &LaunchMenu::guidesPanel)
        .Member("teamSelectPanel", &LaunchMenu::teamSelectPanel)
        .Member("matchTvPanel", &LaunchMenu::matchTvPanel)
        .Member("buildPanel", &LaunchMenu::buildPanel)
        .Member("newsPanel", &LaunchMenu::newsPanel)
        .Member("menuAnimationHero", &LaunchMenu::menuAnimationHero)
        .Member("buttonForum", &LaunchMenu::buttonForum)
        .Member("buttonDailyQuest", &LaunchMenu::buttonDailyQuest)
        .Member("topPlayerButton", &LaunchMenu::topPlayerButton)
        .Member("topTeamButton", &LaunchMenu::topTeamButton)
        .Member("navigationBarButtons", &LaunchMenu::navigationBarButtons);
}
