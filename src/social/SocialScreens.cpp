/*
 * Builds the whole tree of social screens once, when its object wakes, and afterwards opens the
 * chat or a leaderboard on request. Awake first makes an inactive holder for the row templates,
 * then the connection's owner and the social menu, because the window builders take these as
 * arguments. The opening methods keep no pointers to what was built: they reach the lobby menu,
 * the social menu and the chat through their static instances and skip one that is null. They are
 * also published by name, so that a scene event can call them by string.
 */
#include "social/SocialScreens.h"

#include "core/Callback.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "social/CardRequestBars.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/SocialScreenKit.h"
#include "social/TeamChatWindow.h"

// The screens' windows are built in SocialTeamScreens.cpp, SocialChatScreen.cpp,
// SocialTopScreen.cpp and SocialInboxScreen.cpp, with the steps of SocialScreenKit.h.

namespace {

using namespace socialscreens;

// The action menu of the member rows, the chat's bars and the leaderboards' rows: a layer over
// the screens anchored at its top-left corner, the menu's pivot at its centre, and the catcher
// behind it that closes it.
void BuildActionMenu(engine::GameObject* root) {
    // Shared by the layer and the catcher: stretched over the parent with the pivot at the
    // top-left, so local positions are measured from that corner.
    const RectSpec layerSpec{{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}};
    engine::GameObject* layer = MakeRect("ActionMenu", root, layerSpec);
    auto* popup = layer->AddComponent<SocialPopup>();
    // Made before the menu box, so it comes earlier among the siblings and lies behind it; the
    // other way round it would cover the buttons.
    engine::GameObject* catcher = MakeImage("Catcher", layer, layerSpec);
    catcher->SetActive(false);
    popup->catcher = catcher->AddComponent<PopupPlayerBackgroundCatcher>();
    engine::GameObject* box =
        MakeImage("Menu", layer, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    box->SetActive(false);
    auto* column = box->AddComponent<engine::VerticalLayoutGroup>();
    // Heights are left to the children, so the title and each action keep their own 60.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    popup->uiPanel = RectOf(box);
    popup->buttonContainer = box->transform();
    popup->titleText = Label(box, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}});
    engine::GameObject* action =
        MakeImage("Action", box, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}});
    // The template sits inside the button container itself, so left active it would show as an
    // empty entry of the menu.
    action->SetActive(false);
    auto* button = action->AddComponent<SocialPopupButton>();
    button->button = action->AddComponent<engine::Button>();
    button->buttonLabel = Label(action, "Label", kFull);
    button->buttonLabel->raycastTarget = false;
    popup->socialButtonTemplate = button;
}

// The cards a player may ask his team for, over the whole screen but the navigation bar until
// he asks or goes back.
void BuildRequestPanel(engine::GameObject* root) {
    engine::GameObject* go = MakeImage("Request", root, At(0, 100, 1920, 980));
    // Hidden before its component is added, so the panel does not wake until it is first opened,
    // with its fields already set.
    go->SetActive(false);
    auto* panel = go->AddComponent<RequestEntityPanelMainMenu>();
    Label(go, "Title", At(20, 900, 900, 60), "Ask your team for a card");
    engine::GameObject* cards = MakeRect("Cards", go, At(20, 120, 1880, 760));
    auto* grid = cards->AddComponent<engine::GridLayoutGroup>();
    // A row of the 1880 wide area holds 11 tiles (11 * 160 + 10 * 10 = 1860), and its height of
    // 760 holds 4 rows (670).
    grid->cellSize = {160.0f, 160.0f};
    grid->spacing = {10.0f, 10.0f};
    panel->spellsPanel = cards->transform();
    // Hangs beside the grid rather than in it, so the template takes up no cell.
    engine::GameObject* tile = MakeImage("Tile", go, At(0, 0, 160, 160));
    auto* item = tile->AddComponent<RequestEntityItem>();
    item->entityLevel = Label(tile, "Level", At(0, 110, 160, 50));
    item->entityLevel->raycastTarget = false;
    item->entityRarity = Label(tile, "Rarity", At(0, 60, 160, 50));
    item->entityRarity->raycastTarget = false;
    item->entityCounter = Label(tile, "Counter", At(0, 0, 160, 50));
    item->entityCounter->raycastTarget = false;
    item->entityCounterBar =
        MakeImage("CounterBar", tile, At(0, 0, 160, 10))->GetComponent<engine::Image>();
    item->entityCounterBar->raycastTarget = false;
    // The selection mark covers the whole tile and starts hidden. Like the labels and the bar it
    // ignores raycasts, so the tap reaches the tile's button.
    item->imgSelect = MakeImage("Select", tile, kFull)->GetComponent<engine::Image>();
    item->imgSelect->raycastTarget = false;
    item->imgSelect->gameObject()->SetActive(false);
    tile->AddComponent<engine::Button>();
    tile->SetActive(false);
    panel->requestEntityItemTemplate = item;
    panel->askTeamButton = Push(go, "Ask", At(20, 20, 300, 80), "Ask the team");
    panel->askTeamButton->onClick.AddListener(
        core::Callback<>(panel, &RequestEntityPanelMainMenu::RequestForSelectedSpells));
    // Fills the slot only when it is empty, so a panel assigned earlier is kept. The lobby menu
    // must already exist at this point, or the slot is not set.
    if (LaunchMenu* launch = LaunchMenu::Instance().get(); launch && !launch->requestSpellPanel) {
        launch->requestSpellPanel = go;
    }
}

}  // namespace

void SocialScreens::Awake() {
    // A second wake would otherwise build a second copy of every screen under the same object.
    if (built_) {
        return;
    }
    built_ = true;
    engine::GameObject* root = gameObject();
    engine::GameObject* templates = MakeRect("Templates", root, kFull);
    // Switched off before any template is made under it, so the row components neither wake nor
    // show there.
    templates->SetActive(false);

    auto* owner = engine::GameObject::Create("SocialBehaviour", root->transform())
                      ->AddComponent<SocialBehaviour>();
    auto* menu =
        engine::GameObject::Create("SocialMenu", root->transform())->AddComponent<SocialMenu>();
    BuildTeamWindow(root, templates, menu);
    BuildChat(root, templates, owner, menu);
    BuildTopWindow(root, templates, menu);
    BuildInbox(root, templates);
    BuildRequestPanel(root);
    // Built last so that the menu and its catcher lie over all the windows.
    BuildActionMenu(root);
}

// With a social menu panel open, closing it is the whole job. With none (-1), the lobby's social
// panel is opened first and the chat is shown in it.
void SocialScreens::OpenTeamChat() {
    // From one of the social menu's windows: back to the chat, as the back key goes.
    if (SocialMenu* menu = SocialMenu::Instance().get();
        menu != nullptr && menu->GetCurrentOpenPanel() != -1) {
        menu->CloseCurrentPanel();
        return;
    }
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        launch->OpenPanel(LaunchMenu::SOCIAL_PANEL);
    }
    if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
        chat->ShowTeamChatWindow();
    }
}

void SocialScreens::OpenTopPlayers() {
    OpenTop(SocialMenu::TOP_PLAYERS);
}

void SocialScreens::OpenTopTeams() {
    OpenTop(SocialMenu::TOP_TEAMS);
}

// The lobby's social panel comes first, since the leaderboard is shown within it; each step is
// skipped on its own if its menu is null.
void SocialScreens::OpenTop(int32_t panel) {
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        launch->OpenPanel(LaunchMenu::SOCIAL_PANEL);
    }
    if (SocialMenu* menu = SocialMenu::Instance().get()) {
        menu->OpenPanel(panel);
    }
}

const engine::MethodTable& SocialScreens::Methods() const {
    // Built once, on the first call, and shared by all instances; it is chained to the base
    // class's table. The strings are what events store, such as the navigation bar's
    // "OpenTeamChat", so they must stay as they are when a method is renamed.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenTeamChat", &SocialScreens::OpenTeamChat)
            .Add("OpenTopPlayers", &SocialScreens::OpenTopPlayers)
            .Add("OpenTopTeams", &SocialScreens::OpenTopTeams);
    return table;
}

void SocialScreens::Register() {
    engine::ComponentRegistry::Register<SocialScreens>("SocialScreens");
}
