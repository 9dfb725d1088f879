/*
 * Builds the social screens in code: a team window with its info, create, modify and search
 * panels, a team chat, a card request panel and a bar of buttons that opens them. Small helpers
 * make labels, buttons, fields and lists, and the Build functions assign these to the fields of
 * the social components and connect the clicks to their methods. Build runs the steps in a fixed
 * order: the inactive template holder comes first because list rows are made under it, and the
 * chat comes before the request panel, which hooks onto the chat's request button. Objects that
 * wait to be opened, and templates, are kept inactive.
 */
#include "uidriver/SocialScreens.h"

#include <memory>
#include <string>

#include "core/Callback.h"
#include "data/PlayerData.h"
#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "social/CardRequestBars.h"
#include "social/MessageBars.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/TeamChatWindow.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamPanels.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/RecyclingScroller.h"

namespace socialscreens {

namespace {

// Stretches over the whole parent: the anchors lie on its opposite corners (0,0 and 1,1) and no
// size is added, so the rect follows the parent's size.
const uitest::RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

engine::Text* Label(engine::GameObject* parent, const char* name, const uitest::RectSpec& at,
                    const std::string& text = "") {
    auto* label = uitest::MakeRect(name, parent, at)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

engine::Button* Push(engine::GameObject* parent, const char* name, const uitest::RectSpec& at,
                     const char* caption) {
    engine::GameObject* go = uitest::MakeImage(name, parent, at);
    // The caption ignores the pointer, so a tap on the middle of the button lands on the button's
    // own image. The child's name "Label" is also used to find the join button's text later.
    Label(go, "Label", kFull, caption)->raycastTarget = false;
    return go->AddComponent<engine::Button>();
}

engine::InputField* Field(engine::GameObject* parent, const char* name,
                          const uitest::RectSpec& at) {
    engine::GameObject* go = uitest::MakeImage(name, parent, at);
    auto* field = go->AddComponent<engine::InputField>();
    field->textComponent = Label(go, "Text", kFull);
    field->textComponent->raycastTarget = false;
    return field;
}

// A vertical list of recycled cells over `cell` (an inactive template), as the scroll views of
// the lobby scene are built.
QGScrollList* List(engine::GameObject* parent, const char* name, const uitest::RectSpec& at,
                   engine::GameObject* cell) {
    engine::GameObject* view = uitest::MakeImage(name, parent, at);
    view->SetActive(false);  // woken once wired, as from a scene file
    engine::GameObject* viewport =
        uitest::MakeRect("Viewport", view, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    viewport->AddComponent<engine::Mask>();
    // Anchored to the viewport's top edge with the pivot on that edge, so added height extends
    // downwards and the first row stays at the top.
    engine::GameObject* content =
        uitest::MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* scrollRect = view->AddComponent<engine::ScrollRect>();
    scrollRect->content = uitest::RectOf(content);
    scrollRect->viewport = uitest::RectOf(viewport);
    scrollRect->vertical = true;
    scrollRect->horizontal = false;
    auto* scroller = view->AddComponent<RecyclingScroller>();
    scroller->scrollRect = scrollRect;
    scroller->listItemContainer = uitest::RectOf(content);
    scroller->listItemPrefab = cell;
    auto* list = view->AddComponent<QGScrollList>();
    list->listScroller = scroller;
    list->directionScrollerList = QGScrollList::direction::vertical;
    // The scroll event is wired as data, a target and a method name, as a scene file would hold
    // it. The method is named by a string, so renaming OnScrolled means changing it here too.
    engine::PersistentCall scrolled;
    scrolled.target = engine::Ref<engine::Object>(list);
    scrolled.method = "OnScrolled";
    scrollRect->onValueChanged.persistent.calls.push_back(scrolled);
    view->SetActive(true);
    return list;
}

// A cell template of a vertical list: full width, `height` tall.
engine::GameObject* Cell(engine::GameObject* templates, const char* name, float height) {
    // Both anchors and the pivot sit on the parent's top edge: a height of 80 gives a row that
    // reaches from that edge to 80 units below it.
    return uitest::MakeImage(name, templates, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}});
}

// The card tiles are made by the request panel from its template: each is named after its
// card, and a tap on it selects it (the lobby scene's tile button).
class CardTiles : public engine::Behaviour {
public:
    engine::Ref<RequestEntityPanelMainMenu> panel;
    // Looks at the tiles every frame, because the panel makes them at a time this class does not
    // control. The name doubles as the mark of a finished tile: one with id 7 is not yet called
    // "Card 7" on the first pass, so it is renamed and gets its listener; on the next pass the
    // name matches and it is skipped. Without that check each frame would add another listener,
    // and one tap would select many times.
    void LateUpdate() override {
        RequestEntityPanelMainMenu* shown = panel.get();
        if (shown == nullptr) {
            return;
        }
        for (auto& [id, tile] : shown->entityItems) {
            RequestEntityItem* item = tile.get();
            if (item == nullptr) {
                continue;
            }
            const std::string name = "Card " + std::to_string(id);
            if (item->gameObject()->name() == name) {
                continue;
            }
            item->gameObject()->SetName(name);
            if (auto* button = item->gameObject()->GetComponent<engine::Button>()) {
                // The callback keeps a handle and looks the tile up at the tap, so a tile that is
                // gone by then is left alone.
                engine::Ref<RequestEntityItem> picked(item);
                button->onClick.AddListener(core::Callback<>([picked] {
                    if (RequestEntityItem* t = picked.get()) {
                        t->HiglightSelectedSpell();
                    }
                }));
            }
        }
    }
};

// Links both ways: the panel learns its window, and the window's list gains the panel. P therefore
// needs a socialWindow field and must fit into socialPanels. The order of the calls sets the order
// in that list: info, create, modify, search.
template <class P>
P* Panel(TeamWindow* window, engine::GameObject* visible, const char* name) {
    engine::GameObject* go = uitest::MakeRect(name, visible, kFull);
    auto* panel = go->AddComponent<P>();
    panel->socialWindow = window;
    window->socialPanels.push_back(panel);
    return panel;
}

// The admission type, minimum score and origin of the create and modify panels.
void Settings(TeamSettingsPanel* panel) {
    engine::GameObject* go = panel->gameObject();
    panel->descriptionValueText = Field(go, "Description", uitest::At(20, 700, 400, 80));
    panel->typeValueText = Label(go, "Type", uitest::At(20, 600, 400, 80), "Open to all");
    Push(go, "PreviousType", uitest::At(440, 600, 100, 80), "<")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::PreviousTeamType));
    Push(go, "NextType", uitest::At(560, 600, 100, 80), ">")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::NextTeamType));
    panel->currencyRequirmentValueText =
        Label(go, "Requirement", uitest::At(20, 500, 400, 80), "0");
    panel->originValueText = Label(go, "Origin", uitest::At(20, 400, 400, 80));
    // The origin picker and the canceler behind it are empty, hidden objects: they fill the
    // panel's fields but hold no origins to choose from.
    panel->localisationSelectionPanel = uitest::MakeRect("Origins", go);
    panel->localisationSelectionPanel->SetActive(false);
    panel->teamOriginBackgroundCanceler = uitest::MakeRect("Canceler", go);
    panel->teamOriginBackgroundCanceler->SetActive(false);
    Push(go, "Confirm", uitest::At(20, 40, 300, 80), "OK")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::Confirm));
}

void BuildTeamWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu) {
    // Pinned to the bottom left corner, 900 wide and 950 high. The chat starts at x 1000 and the
    // button bar at y 960, so neither is covered while the team window is open.
    const uitest::RectSpec left{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {900, 950}};
    engine::GameObject* teamRoot = uitest::MakeRect("Team", root, left);
    engine::GameObject* visible = uitest::MakeRect("UI", teamRoot, kFull);
    // The component sits on the outer object and the visible parts on a child, so hiding the child
    // leaves the window's own object active.
    auto* window = teamRoot->AddComponent<TeamWindow>();
    window->socialWindowVisibleUI = visible;
    window->defaultTeamIcon = std::make_shared<engine::Sprite>();
    window->popupTitle =
        Label(uitest::MakeRect("TitleBar", visible, kFull), "Title", uitest::At(20, 880, 600, 60));
    // Hidden before the panels are added below it, so they are filled in while they are not shown.
    visible->SetActive(false);

    TeamInfoPanel* info = Panel<TeamInfoPanel>(window, visible, "Info");
    window->infoPanel = info;
    engine::GameObject* content = uitest::MakeRect("Content", info->gameObject(), kFull);
    info->contentObject = content;
    info->teamNameText = Label(content, "Name", uitest::At(20, 800, 600, 60));
    info->teamTypeText = Label(content, "Type", uitest::At(20, 740, 600, 60));
    info->teamDescriptionText = Label(content, "Description", uitest::At(20, 680, 600, 60));
    info->teamScoreText = Label(content, "Score", uitest::At(20, 620, 280, 60));
    info->memberCountText = Label(content, "Count", uitest::At(320, 620, 280, 60));
    info->teamLocationText = Label(content, "Location", uitest::At(620, 620, 260, 60));
    info->teamSymbolImage = uitest::MakeImage("Symbol", content, uitest::At(700, 800, 60, 60))
                                ->GetComponent<engine::Image>();
    info->teamLocationFlag = uitest::MakeImage("Flag", content, uitest::At(780, 800, 60, 60))
                                 ->GetComponent<engine::Image>();
    info->quenorSymboleImge = std::make_shared<engine::Sprite>();
    info->joinButton = Push(content, "Join", uitest::At(20, 40, 200, 80), "");
    // Fetches the caption that Push made, by its name "Label"; the two places must keep the same
    // name. The caption starts empty, and its text is set through joinButtonText.
    info->joinButtonText = info->joinButton->gameObject()
                               ->transform()
                               ->Find("Label")
                               ->gameObject()
                               ->GetComponent<engine::Text>();
    info->leaveButton = Push(content, "Leave", uitest::At(240, 40, 200, 80), "Leave");
    info->modifyButton = Push(content, "Modify", uitest::At(460, 40, 200, 80), "Modify");
    info->messageButton = Push(content, "Message", uitest::At(680, 40, 200, 80), "Mail");
    engine::GameObject* members =
        uitest::MakeRect("Members", content, uitest::At(20, 140, 860, 460));
    // Stacks the member rows. Controlling and expanding heights are both off, so a row keeps its
    // own 60 units instead of being stretched: three members take 180 of the 460 units.
    auto* column = members->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    info->membersContainer = members->transform();
    engine::GameObject* row =
        uitest::MakeImage("Member", members, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}});
    // The template lies in the same container as the rows made from it, so it has to be inactive
    // or it would show as an extra, blank member.
    row->SetActive(false);
    auto* bar = row->AddComponent<TeamMemberBar>();
    bar->memberNameText = Label(row, "MemberName", uitest::At(0, 0, 400, 60));
    bar->memberRoleText = Label(row, "MemberRole", uitest::At(420, 0, 240, 60));
    bar->playerScoreText = Label(row, "MemberScore", uitest::At(680, 0, 160, 60));
    bar->backgroundImg = row->GetComponent<engine::Image>();
    info->memberBarTemplate = bar;

    CreateTeamPanel* create = Panel<CreateTeamPanel>(window, visible, "Create");
    window->createPanel = create;
    create->teamNameInput = Field(create->gameObject(), "TeamName", uitest::At(20, 800, 400, 80));
    Settings(create);

    ModifyTeamPanel* modify = Panel<ModifyTeamPanel>(window, visible, "Modify");
    window->modifyPanel = modify;
    // A label where the create panel has an input field: the name of an existing team is shown
    // here but cannot be typed.
    modify->teamNameText = Label(modify->gameObject(), "TeamName", uitest::At(20, 800, 400, 80));
    Settings(modify);

    SearchTeamPanel* search = Panel<SearchTeamPanel>(window, visible, "Search");
    window->searchPanel = search;
    engine::GameObject* s = search->gameObject();
    search->teamNameInput = Field(s, "Name", uitest::At(20, 800, 400, 80));
    Push(s, "Go", uitest::At(440, 800, 200, 80), "Search")
        ->onClick.AddListener(core::Callback<>(search, &SearchTeamPanel::StartSearch));
    search->teamOriginText = Label(s, "Origin", uitest::At(660, 800, 220, 80));
    search->memberMinText = Label(s, "MemberMin", uitest::At(20, 720, 100, 60), "1");
    search->memberMaxText = Label(s, "MemberMax", uitest::At(140, 720, 100, 60), "50");
    search->currencyMinText = Label(s, "ScoreMin", uitest::At(260, 720, 100, 60), "0");
    search->onlyMatchTeamsToggleValueText = Label(s, "OnlyMatch", uitest::At(380, 720, 300, 60));
    search->localisationSelectionPanel = uitest::MakeRect("Origins", s);
    search->localisationSelectionPanel->SetActive(false);
    search->teamOriginBackgroundCanceler = uitest::MakeRect("Canceler", s);
    search->teamOriginBackgroundCanceler->SetActive(false);
    engine::GameObject* teamRow = Cell(templates, "TeamRow", 80);
    auto* teamBar = teamRow->AddComponent<TeamBar>();
    teamBar->teamNameText = Label(teamRow, "TeamName", uitest::At(0, 0, 400, 80));
    // The row's labels ignore the pointer, so a tap anywhere on the row reaches its image, which
    // carries the button.
    teamBar->teamNameText->raycastTarget = false;
    teamBar->teamTypeText = Label(teamRow, "TeamType", uitest::At(420, 0, 240, 80));
    teamBar->teamTypeText->raycastTarget = false;
    teamBar->teamMemberCountText = Label(teamRow, "TeamMembers", uitest::At(680, 0, 160, 80));
    teamBar->teamMemberCountText->raycastTarget = false;
    teamBar->backgroundImg = teamRow->GetComponent<engine::Image>();
    // Wired by target and method name like the list's scroll event, so the name has to match
    // TeamBar's method.
    engine::PersistentCall click;
    click.target = engine::Ref<engine::Object>(teamBar);
    click.method = "OnClick";
    teamRow->AddComponent<engine::Button>()->onClick.persistent.calls.push_back(click);
    // Made last, because List takes the finished row as its template and switches the view on
    // before it returns.
    search->teamScrollList = List(s, "Results", uitest::At(20, 40, 860, 660), teamRow);

    menu->teamWindow = window;
}

void BuildChat(engine::GameObject* root, engine::GameObject* templates, SocialBehaviour* owner) {
    engine::GameObject* chatRoot = uitest::MakeRect("Chat", root, kFull);
    auto* chat = chatRoot->AddComponent<TeamChatWindow>();
    // The panel spans x 1000 to 1900, to the right of the team window, which ends at 900, so both
    // can be open side by side. The chat component is on the parent, which stays active while the
    // panel is hidden.
    engine::GameObject* panel = uitest::MakeRect("Panel", chatRoot, uitest::At(1000, 0, 900, 950));
    panel->SetActive(false);
    chat->teamChatPannel = panel;
    chat->teamNameText = Label(panel, "TeamName", uitest::At(0, 880, 900, 60));
    chat->inputField = Field(panel, "Input", uitest::At(0, 40, 500, 80));
    chat->sendMessageButton = Push(panel, "Send", uitest::At(520, 40, 180, 80), "Send");
    chat->sendMessageButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::SendCurrentMessageToTeam));
    // Gets no listener here: BuildRequestPanel adds the one that opens the card panel, once that
    // panel exists.
    chat->requestSpellsButton = Push(panel, "Request", uitest::At(720, 40, 180, 80), "Ask");
    owner->teamChatButtons.push_back(chat->sendMessageButton);

    // The rows' bars, copied into the list's cells.
    auto* text = uitest::MakeRect("TextBar", templates, kFull)->AddComponent<MessageTextBar>();
    // Two lines of 40 units, the sender and the age above the text, which together fill the 80
    // units of a chat row.
    text->sourcePlayerNameText = Label(text->gameObject(), "Sender", uitest::At(0, 40, 300, 40));
    text->messagetext = Label(text->gameObject(), "Text", uitest::At(0, 0, 880, 40));
    text->timeText = Label(text->gameObject(), "Age", uitest::At(320, 40, 200, 40));
    auto* cards =
        uitest::MakeRect("CardsBar", templates, kFull)->AddComponent<MessageRequestEntityBar>();
    engine::GameObject* c = cards->gameObject();
    cards->sourcePlayerNameText = Label(c, "Sender", uitest::At(0, 160, 300, 40));
    cards->timeText = Label(c, "Age", uitest::At(320, 160, 200, 40));
    cards->progressBarText = Label(c, "Progress", uitest::At(0, 110, 200, 40));
    cards->progressBarImg = uitest::MakeImage("ProgressBar", c, uitest::At(220, 110, 300, 40))
                                ->GetComponent<engine::Image>();
    cards->textPlayerCounterSpell = Label(c, "Owned", uitest::At(0, 60, 400, 40));
    cards->GiveCountIndicator = Label(c, "Given", uitest::At(420, 60, 100, 40));
    cards->giveSpellButton = Push(c, "Give", uitest::At(700, 60, 180, 80), "Give");
    engine::GameObject* givers = uitest::MakeRect("Givers", c, uitest::At(0, 0, 600, 50));
    cards->giversContainer = givers->transform();
    // Lies beside the givers' container and not inside it, so the container starts out empty.
    engine::GameObject* giverRow = uitest::MakeRect("Giver", c, uitest::At(0, 0, 300, 50));
    auto* giver = giverRow->AddComponent<MessageRequestEntityGiverBar>();
    giver->nicknameText = Label(giverRow, "Nickname", uitest::At(0, 0, 200, 50));
    giver->amountText = Label(giverRow, "Amount", uitest::At(200, 0, 100, 50));
    giverRow->SetActive(false);
    cards->giverBarTemplate = giver;

    engine::GameObject* row = Cell(templates, "ChatRow", 80);
    // One kind of cell serves both kinds of message: it holds the text bar and the card request
    // bar as templates, and an empty container for the content.
    auto* cell = row->AddComponent<TeamChatScrollElement>();
    cell->contentContainer = uitest::MakeRect("Content", row, kFull);
    cell->messageTextBarTemplate = text;
    cell->messageRequestEntityBarTemplate = cards;
    // Runs from y 140 to 870, which leaves the input row below it (up to 120) and the team's name
    // above it (from 880) uncovered.
    chat->scroller = List(panel, "List", uitest::At(0, 140, 900, 730), row);
}

void BuildRequestPanel(engine::GameObject* root, TeamChatWindow* chat) {
    engine::GameObject* go = uitest::MakeImage("Request", root, uitest::At(20, 100, 860, 800));
    go->SetActive(false);
    auto* panel = go->AddComponent<RequestEntityPanelMainMenu>();
    engine::GameObject* cards = uitest::MakeRect("Cards", go, uitest::At(0, 120, 860, 680));
    // Five tiles fit in a row: 5 x 160 plus 4 gaps of 10 make 840 of the 860 units, and a sixth
    // would need 1010. Four rows take 670 of the 680 units, so 20 cards fit inside.
    auto* grid = cards->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {160.0f, 160.0f};
    grid->spacing = {10.0f, 10.0f};
    panel->spellsPanel = cards->transform();
    // The template is a child of the panel and not of the grid, so the grid does not give it a
    // place among the cards.
    engine::GameObject* tile = uitest::MakeImage("Tile", go, uitest::At(0, 0, 160, 160));
    auto* item = tile->AddComponent<RequestEntityItem>();
    item->entityLevel = Label(tile, "Level", uitest::At(0, 110, 160, 50));
    item->entityLevel->raycastTarget = false;
    item->entityRarity = Label(tile, "Rarity", uitest::At(0, 60, 160, 50));
    item->entityRarity->raycastTarget = false;
    item->entityCounter = Label(tile, "Counter", uitest::At(0, 0, 160, 50));
    item->entityCounter->raycastTarget = false;
    item->entityCounterBar = uitest::MakeImage("CounterBar", tile, uitest::At(0, 0, 160, 10))
                                 ->GetComponent<engine::Image>();
    item->entityCounterBar->raycastTarget = false;
    // Covers the whole tile, so it must ignore the pointer or it would take the taps meant for the
    // tile's button. It starts hidden because no card is selected yet.
    item->imgSelect = uitest::MakeImage("Select", tile, kFull)->GetComponent<engine::Image>();
    item->imgSelect->raycastTarget = false;
    item->imgSelect->gameObject()->SetActive(false);
    // Bare on the template: CardTiles adds the click to each tile once it knows the tile's card.
    tile->AddComponent<engine::Button>();
    tile->SetActive(false);
    panel->requestEntityItemTemplate = item;
    panel->askTeamButton = Push(go, "Ask", uitest::At(20, 20, 300, 80), "Ask the team");
    engine::Ref<engine::GameObject> shown(go);
    // Sends the request first and closes the panel afterwards, so one tap does both. The object is
    // reached through a handle, so the closing is skipped if the object is gone after the request.
    panel->askTeamButton->onClick.AddListener(core::Callback<>([panel, shown] {
        panel->RequestForSelectedSpells();
        if (engine::GameObject* g = shown.get()) {
            g->SetActive(false);
        }
    }));
    // Put on the root and not on the request panel, which is inactive until opened, so that the
    // tiles are looked after whether or not the panel is shown.
    root->AddComponent<CardTiles>()->panel = panel;
    chat->requestSpellsButton->onClick.AddListener(core::Callback<>([shown] {
        if (engine::GameObject* g = shown.get()) {
            g->SetActive(true);
        }
    }));
}

}  // namespace

engine::GameObject* Build() {
    engine::GameObject* root = uitest::MakeCanvas(kRoot, 100);
    // Switched off as a whole, so the row and bar templates below it are not shown, even those
    // that are active themselves.
    engine::GameObject* templates = uitest::MakeRect("Templates", root, kFull);
    templates->SetActive(false);

    // This object and the menu's are created outside the root, so removing the returned root does
    // not remove them.
    auto* owner = engine::GameObject::Create("SocialBehaviour")->AddComponent<SocialBehaviour>();
    auto* menu = engine::GameObject::Create("SocialMenu")->AddComponent<SocialMenu>();
    BuildTeamWindow(root, templates, menu);
    BuildChat(root, templates, owner);
    // The chat is fetched through instance(), so BuildChat has to run first; the request panel
    // then adds its listener to that chat's button.
    BuildRequestPanel(root, TeamChatWindow::instance().get());

    // Occupies y 960 to 1060, above the windows, so its buttons stay within reach whichever of
    // them is open.
    engine::GameObject* bar = uitest::MakeRect("Bar", root, uitest::At(20, 960, 900, 100));
    // The callbacks share this handle and check it at each tap, so a tap after the menu is gone
    // does nothing.
    engine::Ref<SocialMenu> router(menu);
    Push(bar, "Team", uitest::At(0, 0, 200, 100), "Team")
        ->onClick.AddListener(core::Callback<>([router] {
            if (SocialMenu* m = router.get()) {
                m->OpenPanel(SocialMenu::MY_TEAM);
            }
        }));
    Push(bar, "Search", uitest::At(220, 0, 200, 100), "Search")
        ->onClick.AddListener(core::Callback<>([router] {
            if (SocialMenu* m = router.get()) {
                m->OpenPanel(SocialMenu::SEARCH_TEAM);
            }
        }));
    Push(bar, "Chat", uitest::At(440, 0, 200, 100), "Chat")
        ->onClick.AddListener(core::Callback<>([] {
            // Looked up at the tap instead of being captured, so the button acts on whichever chat
            // window is current then, or on none.
            if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
                chat->ShowTeamChatWindow();
            }
        }));
    // A member already in a team connects at once, as the lobby does when it shows.
    if (!owner->IsConnected()) {
        // Needs both the player's data and a member record in it; if either is missing, the
        // screens are still built and returned, but without a connection.
        if (const engine::Ref<PlayerData> player = PlayerData::instance();
            player && player->GetPlayerMember()) {
            owner->Connect();
        }
    }
    return root;
}

}  // namespace socialscreens
