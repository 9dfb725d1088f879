#include "social/SocialScreens.h"

#include <memory>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/texts/QGText.h"
#include "core/Callback.h"
#include "economy/Reward.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "engine/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/LaunchMenu.h"
#include "social/CardRequestBars.h"
#include "social/MessageBars.h"
#include "social/MessageWindow.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/TeamChatWindow.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamPanels.h"
#include "social/TopPanels.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/RecyclingScroller.h"
#include "ui/widgets/QGTimer.h"

namespace {

// A rectangle's anchors, pivot, position and size.
struct RectSpec {
    core::Vector2 anchorMin{0.5f, 0.5f};
    core::Vector2 anchorMax{0.5f, 0.5f};
    core::Vector2 pivot{0.5f, 0.5f};
    core::Vector2 position{0.0f, 0.0f};
    core::Vector2 size{100.0f, 100.0f};
};

// The rectangle with its bottom-left corner at (x, y) of its parent's.
RectSpec At(float x, float y, float w, float h) {
    return RectSpec{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {w, h}};
}

const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// The two halves of the screen above the navigation bar (100 high).
const RectSpec kLeft = At(20, 110, 900, 950);
const RectSpec kRight = At(1000, 110, 900, 950);

engine::RectTransform* RectOf(engine::GameObject* go) {
    return dynamic_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                             const RectSpec& spec = kFull) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
    engine::RectTransform* rt = RectOf(go);
    rt->SetAnchorMin(spec.anchorMin);
    rt->SetAnchorMax(spec.anchorMax);
    rt->SetPivot(spec.pivot);
    rt->SetAnchoredPosition(spec.position);
    rt->SetSizeDelta(spec.size);
    return go;
}

// The screens' colours: dark panels under light letters, blue buttons, darker fields.
constexpr core::Color kPanelColour(0.14f, 0.19f, 0.25f);
constexpr core::Color kRowColour(0.18f, 0.23f, 0.3f);
constexpr core::Color kButtonColour(0.23f, 0.43f, 0.65f);
constexpr core::Color kFieldColour(0.06f, 0.09f, 0.13f);
constexpr int32_t kFontSize = 26;

engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent,
                              const RectSpec& spec = kFull, core::Color colour = kPanelColour) {
    engine::GameObject* go = MakeRect(name, parent, spec);
    go->AddComponent<engine::Image>()->color = colour;
    return go;
}

// Opens a panel of the social menu.
core::Callback<> Open(SocialMenu* menu, int32_t panel) {
    engine::Ref<SocialMenu> router(menu);
    return core::Callback<>([router, panel] {
        if (SocialMenu* m = router.get()) {
            m->OpenPanel(panel);
        }
    });
}

engine::Text* Label(engine::GameObject* parent, const char* name, const RectSpec& at,
                    const std::string& text = "") {
    auto* label = MakeRect(name, parent, at)->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = kFontSize;
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->color = core::Color::white();
    return label;
}

engine::Button* Push(engine::GameObject* parent, const char* name, const RectSpec& at,
                     const char* caption) {
    engine::GameObject* go = MakeImage(name, parent, at, kButtonColour);
    engine::Text* label = Label(go, "Label", kFull, caption);
    label->raycastTarget = false;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return go->AddComponent<engine::Button>();
}

engine::Text* LabelOf(engine::Button* button) {
    return button->gameObject()
        ->transform()
        ->Find("Label")
        ->gameObject()
        ->GetComponent<engine::Text>();
}

// An input field; `hint` shows in grey while it is empty.
engine::InputField* Field(engine::GameObject* parent, const char* name, const RectSpec& at,
                          const std::string& hint = "") {
    engine::GameObject* go = MakeImage(name, parent, at, kFieldColour);
    auto* field = go->AddComponent<engine::InputField>();
    field->textComponent = Label(go, "Text", kFull);
    field->textComponent->raycastTarget = false;
    if (!hint.empty()) {
        engine::Text* placeholder = Label(go, "Placeholder", kFull, hint);
        placeholder->color = core::Color(0.55f, 0.6f, 0.67f);
        placeholder->raycastTarget = false;
        field->placeholder = placeholder;
    }
    return field;
}

// What a value beside it is: a grey caption.
engine::Text* Caption(engine::GameObject* parent, const char* name, const RectSpec& at,
                      const std::string& text) {
    engine::Text* caption = Label(parent, name, at, text);
    caption->color = core::Color(0.68f, 0.72f, 0.78f);
    caption->raycastTarget = false;
    return caption;
}

// A fixed text of the screens, translated from its key once the client is connected.
engine::Text* Keyed(engine::Text* label, const char* key) {
    auto* translated = label->gameObject()->AddComponent<QGText>();
    translated->keyText = key;
    translated->targetText = label;
    return label;
}

// A picture the client fetches by name.
AsyncImage* Picture(engine::GameObject* parent, const char* name, const RectSpec& at) {
    engine::GameObject* go = MakeRect(name, parent, at);
    go->AddComponent<engine::RawImage>()->raycastTarget = false;
    return go->AddComponent<AsyncImage>();
}

// A persistent call of `method` on `target`, as a scene's event would hold it.
engine::PersistentCall CallOf(engine::Object* target, const char* method) {
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(target);
    call.method = method;
    return call;
}

// A list row that answers a tap through its bar's "OnClick"; its labels let the tap through.
void MakeTappable(engine::GameObject* row, engine::Object* bar) {
    for (engine::Text* label : row->GetComponentsInChildren<engine::Text>()) {
        label->raycastTarget = false;
    }
    row->AddComponent<engine::Button>()->onClick.persistent.calls.push_back(CallOf(bar, "OnClick"));
}

// A vertical list of recycled cells over `cell` (an inactive template), as the scroll views of
// the lobby scene are built.
QGScrollList* List(engine::GameObject* parent, const char* name, const RectSpec& at,
                   engine::GameObject* cell) {
    engine::GameObject* view = MakeImage(name, parent, at);
    view->SetActive(false);  // woken once wired, as from a scene file
    engine::GameObject* viewport =
        MakeRect("Viewport", view, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    viewport->AddComponent<engine::Mask>();
    engine::GameObject* content =
        MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* scrollRect = view->AddComponent<engine::ScrollRect>();
    scrollRect->content = RectOf(content);
    scrollRect->viewport = RectOf(viewport);
    scrollRect->vertical = true;
    scrollRect->horizontal = false;
    auto* scroller = view->AddComponent<RecyclingScroller>();
    scroller->scrollRect = scrollRect;
    scroller->listItemContainer = RectOf(content);
    scroller->listItemPrefab = cell;
    auto* list = view->AddComponent<QGScrollList>();
    list->listScroller = scroller;
    list->directionScrollerList = QGScrollList::direction::vertical;
    scrollRect->onValueChanged.persistent.calls.push_back(CallOf(list, "OnScrolled"));
    view->SetActive(true);
    return list;
}

// A cell template of a vertical list: full width, `height` tall.
engine::GameObject* Cell(engine::GameObject* templates, const char* name, float height) {
    return MakeImage(name, templates, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}}, kRowColour);
}

template <class P>
P* Panel(TeamWindow* window, P* panel) {
    panel->socialWindow = window;
    window->socialPanels.push_back(panel);
    return panel;
}

// A region row of an origin list: its flag and name; a tap picks it.
engine::GameObject* OriginRow(engine::GameObject* templates, const char* name) {
    return Cell(templates, name, 70);
}

void FillOriginRow(TeamOriginScrollItem* item) {
    engine::GameObject* row = item->gameObject();
    item->flag = MakeImage("Flag", row, At(10, 5, 80, 60), core::Color::white())
                     ->GetComponent<engine::Image>();
    item->nameText = Label(row, "Name", At(110, 0, 380, 70));
    MakeTappable(row, item);
}

// A panel's origin list over a catcher that closes it, both hidden until the origin button
// opens them; `row` is the list's cell template.
template <class P>
void OriginList(P* panel, engine::GameObject* row) {
    engine::GameObject* go = panel->gameObject();
    engine::GameObject* canceler =
        MakeImage("Canceler", go, kFull, core::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::Ref<P> owner(panel);
    canceler->AddComponent<engine::Button>()->onClick.AddListener(core::Callback<>([owner] {
        if (P* p = owner.get()) {
            p->CloseSelectOriginPanel();
        }
    }));
    panel->teamOriginBackgroundCanceler = canceler;
    engine::GameObject* origins = MakeRect("Origins", go, At(200, 100, 500, 720));
    panel->originScroller = List(origins, "List", kFull, row);
    panel->localisationSelectionPanel = origins;
    origins->SetActive(false);
    canceler->SetActive(false);
}

// One "<" value ">" stepper: the value label between its two arrows.
template <class P>
engine::Text* Stepper(engine::GameObject* parent, const char* name, const RectSpec& at,
                      const std::string& value, P* panel, void (P::*down)(), void (P::*up)()) {
    engine::GameObject* go = MakeRect(name, parent, at);
    const float w = at.size.x;
    const float h = at.size.y;
    Push(go, "Less", At(0, 0, h, h), "<")->onClick.AddListener(core::Callback<>(panel, down));
    engine::Text* label = Label(go, "Value", At(h + 10, 0, w - 2 * h - 20, h), value);
    label->alignment = engine::TextAnchor::MiddleCenter;
    Push(go, "More", At(w - h, 0, h, h), ">")->onClick.AddListener(core::Callback<>(panel, up));
    return label;
}

// The admission type, minimum score and origin of the create and modify panels; `row` is the
// origin list's cell.
void Settings(TeamSettingsPanel* panel, engine::GameObject* row) {
    engine::GameObject* go = panel->gameObject();
    panel->descriptionValueText = Field(go, "Description", At(20, 700, 400, 80), "Description");
    panel->typeValueText = Label(go, "Type", At(20, 600, 400, 80), "Open to all");
    Keyed(Caption(go, "TypeCaption", At(680, 600, 200, 80), "Admission"), "_TEAM_ADMISSION_LBL");
    Push(go, "PreviousType", At(440, 600, 100, 80), "<")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::PreviousTeamType));
    Push(go, "NextType", At(560, 600, 100, 80), ">")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::NextTeamType));
    panel->currencyRequirmentValueText = Label(go, "Requirement", At(20, 500, 400, 80), "0");
    Push(go, "LessRequirement", At(440, 500, 100, 80), "<")
        ->onClick.AddListener(
            core::Callback<>(panel, &TeamSettingsPanel::PreviousCurrencyRequirment));
    Push(go, "MoreRequirement", At(560, 500, 100, 80), ">")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::NextCurrencyRequirment));
    Keyed(Caption(go, "RequirementCaption", At(680, 500, 200, 80), "Minimum score"),
          "_TEAM_MINIMUM_SCORE_LBL");
    panel->originFlag = MakeImage("OriginFlag", go, At(20, 410, 80, 60), core::Color::white())
                            ->GetComponent<engine::Image>();
    panel->originValueText = Label(go, "Origin", At(120, 400, 300, 80));
    engine::Button* browse = Push(go, "BrowseOrigin", At(440, 400, 220, 80), "Choose");
    Keyed(LabelOf(browse), "_TEAM_ORIGIN_CHOOSE_BTN");
    browse->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::ShowSelectOriginPanel));
    Keyed(Caption(go, "OriginCaption", At(680, 400, 200, 80), "Origin"), "_TEAM_ORIGIN_LBL");
    Push(go, "Confirm", At(20, 40, 300, 80), "OK")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::Confirm));
    if (ModifyTeamPanel* modify = dynamic_cast<ModifyTeamPanel*>(panel)) {
        Push(go, "Cancel", At(340, 40, 300, 80), "Cancel")
            ->onClick.AddListener(core::Callback<>(modify, &ModifyTeamPanel::Cancel));
    }
    OriginList(panel, row);
}

void BuildTeamWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu) {
    engine::GameObject* teamRoot = MakeRect("Team", root, kLeft);
    engine::GameObject* visible = MakeImage("UI", teamRoot, kFull);
    auto* window = teamRoot->AddComponent<TeamWindow>();
    window->socialWindowVisibleUI = visible;
    window->defaultTeamIcon = std::make_shared<engine::Sprite>();
    window->popupTitle = Label(MakeRect("TitleBar", visible, kFull), "Title", At(20, 880, 520, 60));
    visible->SetActive(false);

    TeamInfoPanel* info =
        Panel(window, MakeRect("Info", visible, kFull)->AddComponent<TeamInfoPanel>());
    window->infoPanel = info;
    engine::GameObject* content = MakeRect("Content", info->gameObject(), kFull);
    info->contentObject = content;
    info->teamNameText = Label(content, "Name", At(20, 800, 600, 60));
    info->teamTypeText = Label(content, "Type", At(20, 740, 600, 60));
    info->teamDescriptionText = Label(content, "Description", At(20, 680, 600, 60));
    info->teamScoreText = Label(content, "Score", At(20, 620, 280, 60));
    info->memberCountText = Label(content, "Count", At(320, 620, 280, 60));
    info->teamLocationText = Label(content, "Location", At(620, 620, 260, 60));
    info->teamSymbolImage =
        MakeImage("Symbol", content, At(700, 800, 60, 60))->GetComponent<engine::Image>();
    info->teamLocationFlag =
        MakeImage("Flag", content, At(780, 800, 60, 60))->GetComponent<engine::Image>();
    info->quenorSymboleImge = std::make_shared<engine::Sprite>();
    info->joinButton = Push(content, "Join", At(20, 40, 200, 80), "");
    info->joinButtonText = LabelOf(info->joinButton.get());
    info->leaveButton = Push(content, "Leave", At(240, 40, 200, 80), "Leave");
    info->modifyButton = Push(content, "Modify", At(460, 40, 200, 80), "Modify");
    info->messageButton = Push(content, "Message", At(680, 40, 200, 80), "Mail");
    // The members scroll between the team's details and the buttons: a full team is taller.
    engine::GameObject* members = MakeImage("Members", content, At(20, 140, 860, 460));
    engine::GameObject* viewport =
        MakeRect("Viewport", members, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    viewport->AddComponent<engine::Mask>();
    engine::GameObject* rows =
        MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    column->spacing = 4.0f;
    rows->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    auto* scrollRect = members->AddComponent<engine::ScrollRect>();
    scrollRect->content = RectOf(rows);
    scrollRect->viewport = RectOf(viewport);
    scrollRect->vertical = true;
    scrollRect->horizontal = false;
    info->scrollRect = scrollRect;
    info->membersContainer = rows->transform();
    // The member row: the shared list pictures behind light letters; a tap opens the member's
    // actions.
    engine::GameObject* row = MakeImage(
        "Member", templates, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}}, core::Color::white());
    auto* bar = row->AddComponent<TeamMemberBar>();
    bar->memberNameText = Label(row, "MemberName", At(20, 0, 380, 60));
    bar->memberRoleText = Label(row, "MemberRole", At(420, 0, 240, 60));
    bar->playerScoreText = Label(row, "MemberScore", At(680, 0, 160, 60));
    bar->backgroundImg = row->GetComponent<engine::Image>();
    for (engine::Text* label : row->GetComponentsInChildren<engine::Text>()) {
        label->raycastTarget = false;
    }
    bar->interactionButton = row->AddComponent<engine::Button>();
    info->memberBarTemplate = bar;

    CreateTeamPanel* create =
        Panel(window, MakeRect("Create", visible, kFull)->AddComponent<CreateTeamPanel>());
    window->createPanel = create;
    create->teamNameInput =
        Field(create->gameObject(), "TeamName", At(20, 800, 400, 80), "Team name");
    engine::GameObject* createOrigin = OriginRow(templates, "CreateOriginRow");
    FillOriginRow(createOrigin->AddComponent<CreateTeamOriginScrollItem>());
    Settings(create, createOrigin);

    ModifyTeamPanel* modify =
        Panel(window, MakeRect("Modify", visible, kFull)->AddComponent<ModifyTeamPanel>());
    window->modifyPanel = modify;
    modify->teamNameText = Label(modify->gameObject(), "TeamName", At(20, 800, 400, 80));
    engine::GameObject* modifyOrigin = OriginRow(templates, "ModifyOriginRow");
    FillOriginRow(modifyOrigin->AddComponent<ModifyTeamOriginScrollItem>());
    Settings(modify, modifyOrigin);

    SearchTeamPanel* search =
        Panel(window, MakeRect("Search", visible, kFull)->AddComponent<SearchTeamPanel>());
    window->searchPanel = search;
    engine::GameObject* s = search->gameObject();
    search->teamNameInput = Field(s, "Name", At(20, 800, 400, 80), "Team name");
    Push(s, "Go", At(440, 800, 200, 80), "Search")
        ->onClick.AddListener(core::Callback<>(search, &SearchTeamPanel::StartSearch));
    // The criteria: member counts and the team score by their steppers, the origin from its
    // list, and whether only the teams the player can join are listed.
    Keyed(Caption(s, "MemberMinCaption", At(20, 720, 220, 60), "Fewest members"),
          "_TEAM_SEARCH_MEMBER_MIN_LBL");
    search->memberMinText =
        Stepper(s, "MemberMin", At(250, 720, 280, 60), "1", search,
                &SearchTeamPanel::ReduceMemberMin, &SearchTeamPanel::AugmentMemberMin);
    Keyed(Caption(s, "MemberMaxCaption", At(20, 650, 220, 60), "Most members"),
          "_TEAM_SEARCH_MEMBER_MAX_LBL");
    search->memberMaxText =
        Stepper(s, "MemberMax", At(250, 650, 280, 60), "50", search,
                &SearchTeamPanel::ReduceMemberMax, &SearchTeamPanel::AugmentMemberMax);
    Keyed(Caption(s, "ScoreMinCaption", At(20, 580, 220, 60), "Team score"),
          "_TEAM_SEARCH_SCORE_MIN_LBL");
    search->currencyMinText =
        Stepper(s, "ScoreMin", At(250, 580, 280, 60), "0", search,
                &SearchTeamPanel::ReduceCurrencyMin, &SearchTeamPanel::AugmentCurrencyMin);
    engine::GameObject* toggleGo = MakeImage("OnlyMatch", s, At(560, 720, 60, 60), kFieldColour);
    auto* toggle = toggleGo->AddComponent<engine::Toggle>();
    toggle->graphic = MakeImage("Check", toggleGo, At(12, 12, 36, 36), kButtonColour)
                          ->GetComponent<engine::Image>();
    toggle->graphic->raycastTarget = false;
    toggle->SetIsOnWithoutNotify(false);
    engine::Ref<SearchTeamPanel> searching(search);
    toggle->onValueChanged.AddListener(core::Callback<bool>([searching](bool) {
        if (SearchTeamPanel* panel = searching.get()) {
            panel->UpdateAvailableTeamsToggleValueText();
        }
    }));
    search->onlyMatchTeams = toggle;
    Keyed(Caption(s, "OnlyMatchCaption", At(630, 720, 170, 60), "Joinable"),
          "_TEAM_SEARCH_ONLY_AVAILABLE_LBL");
    search->onlyMatchTeamsToggleValueText = Label(s, "OnlyMatchValue", At(800, 720, 80, 60), "No");
    search->teamOriginFlag = MakeImage("OriginFlag", s, At(560, 650, 80, 60), core::Color::white())
                                 ->GetComponent<engine::Image>();
    engine::Button* origin = Push(s, "Origin", At(650, 650, 230, 60), "");
    search->teamOriginText = LabelOf(origin);
    origin->onClick.AddListener(core::Callback<>(search, &SearchTeamPanel::ShowSelectOriginPanel));
    engine::GameObject* teamRow = Cell(templates, "TeamRow", 80);
    auto* teamBar = teamRow->AddComponent<TeamBar>();
    teamBar->teamNameText = Label(teamRow, "TeamName", At(20, 0, 380, 80));
    teamBar->teamTypeText = Label(teamRow, "TeamType", At(420, 0, 240, 80));
    teamBar->teamMemberCountText = Label(teamRow, "TeamMembers", At(680, 0, 160, 80));
    teamBar->backgroundImg = teamRow->GetComponent<engine::Image>();
    MakeTappable(teamRow, teamBar);
    search->teamScrollList = List(s, "Results", At(20, 40, 860, 520), teamRow);
    engine::GameObject* searchOrigin = OriginRow(templates, "SearchOriginRow");
    FillOriginRow(searchOrigin->AddComponent<SearchTeamOriginScrollItem>());
    OriginList(search, searchOrigin);

    // The window's two entries, over its panels.
    engine::GameObject* tabs = MakeRect("Tabs", visible, kFull);
    Push(tabs, "MyTeam", At(560, 880, 160, 60), "My team")
        ->onClick.AddListener(Open(menu, SocialMenu::MY_TEAM));
    Push(tabs, "Search", At(730, 880, 160, 60), "Search")
        ->onClick.AddListener(Open(menu, SocialMenu::SEARCH_TEAM));

    menu->teamWindow = window;
}

TeamChatWindow* BuildChat(engine::GameObject* root, engine::GameObject* templates,
                          SocialBehaviour* owner, SocialMenu* menu) {
    engine::GameObject* chatRoot = MakeRect("Chat", root, kFull);
    auto* chat = chatRoot->AddComponent<TeamChatWindow>();
    engine::GameObject* panel = MakeImage("Panel", chatRoot, kRight);
    panel->SetActive(false);
    chat->teamChatPannel = panel;
    menu->teamChatPanel = panel;
    chat->teamNameText = Label(panel, "TeamName", At(20, 880, 320, 60));
    chat->infoTeamButton = Push(panel, "Team", At(350, 880, 130, 60), "Team");
    chat->infoTeamButton->onClick.AddListener(Open(menu, SocialMenu::MY_TEAM));
    Push(panel, "Search", At(490, 880, 130, 60), "Search")
        ->onClick.AddListener(Open(menu, SocialMenu::SEARCH_TEAM));
    Push(panel, "Top", At(630, 880, 130, 60), "Top")
        ->onClick.AddListener(Open(menu, SocialMenu::TOP_TEAMS));
    owner->mailboxButton = Push(panel, "Inbox", At(770, 880, 130, 60), "Inbox");
    owner->mailboxButton->onClick.AddListener(core::Callback<>([] {
        if (MessageWindow* inbox = MessageWindow::instance().get()) {
            inbox->Show();
        }
    }));
    chat->inputField = Field(panel, "Input", At(0, 40, 330, 80), "Write to your team");
    chat->createChallengeButton = Push(panel, "Challenge", At(340, 40, 170, 80), "Battle");
    chat->createChallengeButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::OnCreateChallengeButtonClick));
    chat->cancelChallengeButton = Push(panel, "CancelChallenge", At(340, 40, 170, 80), "Cancel");
    chat->cancelChallengeButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::OnCancelChallengeButtonClick));
    chat->cancelChallengeButton->gameObject()->SetActive(false);
    chat->sendMessageButton = Push(panel, "Send", At(520, 40, 180, 80), "Send");
    chat->sendMessageButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::SendCurrentMessageToTeam));
    chat->requestSpellsButton = Push(panel, "Request", At(720, 40, 180, 80), "Ask");
    chat->requestSpellsButton->onClick.AddListener(core::Callback<>([] {
        if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
            launch->OpenRequestEntityPanel();
        }
    }));
    owner->requestEntityButton = chat->requestSpellsButton;
    owner->teamChatButtons.push_back(chat->sendMessageButton);

    // The rows' bars, copied into the list's cells.
    auto* text = MakeRect("TextBar", templates, kFull)->AddComponent<MessageTextBar>();
    text->sourcePlayerNameText = Label(text->gameObject(), "Sender", At(0, 40, 300, 40));
    text->messagetext = Label(text->gameObject(), "Text", At(0, 0, 880, 40));
    text->timeText = Label(text->gameObject(), "Age", At(320, 40, 200, 40));
    auto* cards = MakeRect("CardsBar", templates, kFull)->AddComponent<MessageRequestEntityBar>();
    engine::GameObject* c = cards->gameObject();
    cards->sourcePlayerNameText = Label(c, "Sender", At(0, 160, 300, 40));
    cards->timeText = Label(c, "Age", At(320, 160, 200, 40));
    cards->progressBarText = Label(c, "Progress", At(0, 110, 200, 40));
    cards->progressBarImg =
        MakeImage("ProgressBar", c, At(220, 110, 300, 40))->GetComponent<engine::Image>();
    cards->textPlayerCounterSpell = Label(c, "Owned", At(0, 60, 400, 40));
    cards->GiveCountIndicator = Label(c, "Given", At(420, 60, 100, 40));
    cards->giveSpellButton = Push(c, "Give", At(700, 60, 180, 80), "Give");
    engine::GameObject* givers = MakeRect("Givers", c, At(0, 0, 600, 50));
    cards->giversContainer = givers->transform();
    engine::GameObject* giverRow = MakeRect("Giver", c, At(0, 0, 300, 50));
    auto* giver = giverRow->AddComponent<MessageRequestEntityGiverBar>();
    giver->nicknameText = Label(giverRow, "Nickname", At(0, 0, 200, 50));
    giver->amountText = Label(giverRow, "Amount", At(200, 0, 100, 50));
    giverRow->SetActive(false);
    cards->giverBarTemplate = giver;

    engine::GameObject* row = Cell(templates, "ChatRow", 80);
    auto* cell = row->AddComponent<TeamChatScrollElement>();
    cell->contentContainer = MakeRect("Content", row, kFull);
    cell->messageTextBarTemplate = text;
    cell->messageRequestEntityBarTemplate = cards;
    auto* request =
        MakeRect("TeamRequestBar", templates, kFull)->AddComponent<MessageTeamRequestBar>();
    engine::GameObject* q = request->gameObject();
    request->sourcePlayerNameText = Label(q, "Sender", At(0, 80, 300, 40));
    request->timeText = Label(q, "Age", At(320, 80, 200, 40));
    request->titleText = Label(q, "Title", At(0, 40, 600, 40));
    request->messagetext = Label(q, "Text", At(0, 0, 600, 40));
    request->acceptButton = Push(q, "Accept", At(620, 40, 130, 60), "Accept");
    request->rejectButton = Push(q, "Reject", At(760, 40, 130, 60), "Reject");
    cell->messageTeamRequestBarTemplate = request;
    auto* challenge =
        MakeRect("ChallengeBar", templates, kFull)->AddComponent<MessageTeamChallengeBar>();
    engine::GameObject* g = challenge->gameObject();
    challenge->sourcePlayerNameText = Label(g, "Sender", At(0, 80, 300, 40));
    challenge->timeText = Label(g, "Age", At(320, 80, 200, 40));
    challenge->messageText = Label(g, "Text", At(0, 0, 600, 80));
    challenge->acceptButton = Push(g, "Join", At(700, 20, 180, 80), "Join");
    cell->messageTeamChallengeBarTemplate = challenge;
    chat->scroller = List(panel, "List", At(0, 140, 900, 730), row);
    // While the next card request must wait: a veil over "Ask" with the time left.
    engine::GameObject* block = MakeImage("RequestBlock", panel, At(720, 40, 180, 80),
                                          core::Color(0.06f, 0.09f, 0.13f, 0.85f));
    block->SetActive(false);
    chat->requestBlockPanel = block;
    engine::Text* wait = Label(block, "Timer", kFull);
    wait->alignment = engine::TextAnchor::MiddleCenter;
    wait->raycastTarget = false;
    auto* timer = block->AddComponent<QGTimer>();
    timer->globalText = wait;
    chat->requestTimer = timer;
    // The members online, the hint of a player without a team and the "n new" marker.
    chat->onlineText = Label(panel, "Online", At(20, 830, 480, 44));
    chat->onlineText->color = core::Color(0.68f, 0.72f, 0.78f);
    engine::GameObject* hint = MakeRect("JoinATeam", panel, At(100, 420, 700, 120));
    engine::Text* hintText = Label(hint, "Text", kFull, "Join a team to chat with its members");
    hintText->alignment = engine::TextAnchor::MiddleCenter;
    hint->SetActive(false);
    chat->youNeedToJoinAClanMsg = hint;
    engine::GameObject* marker =
        MakeImage("NewMessages", panel, At(350, 150, 200, 50), kButtonColour);
    chat->notifNewMsgText = Label(marker, "Text", kFull);
    chat->notifNewMsgText->alignment = engine::TextAnchor::MiddleCenter;
    marker->SetActive(false);
    chat->notifNewMsg = marker;
    return chat;
}

// The leaderboards on the left half: the best teams and the players of the player's division,
// with their two entries.
void BuildTopWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu) {
    engine::GameObject* topRoot = MakeRect("Top", root, kLeft);
    engine::GameObject* visible = MakeImage("UI", topRoot, kFull);
    auto* window = topRoot->AddComponent<TopWindow>();
    window->socialWindowVisibleUI = visible;
    window->titleText = Label(visible, "Title", At(20, 880, 520, 60));
    visible->SetActive(false);

    engine::GameObject* teamsGo = MakeRect("Teams", visible, kFull);
    auto* teams = teamsGo->AddComponent<TopTeamsPanel>();
    teams->socialWindow = window;
    window->socialPanels.push_back(teams);
    window->topTeamsPanel = teams;
    engine::GameObject* teamRow = Cell(templates, "TopTeamRow", 80);
    auto* teamBar = teamRow->AddComponent<TopTeamBar>();
    teamBar->rankText = Label(teamRow, "Rank", At(0, 0, 80, 80));
    teamBar->teamNameText = Label(teamRow, "TeamName", At(100, 0, 400, 80));
    teamBar->memberCountText = Label(teamRow, "Members", At(520, 0, 140, 80));
    teamBar->scoreText = Label(teamRow, "Score", At(680, 0, 160, 80));
    teamBar->backgroundImg = teamRow->GetComponent<engine::Image>();
    MakeTappable(teamRow, teamBar);
    teams->scroller = List(teamsGo, "List", At(20, 40, 860, 820), teamRow);

    engine::GameObject* playersGo = MakeRect("Players", visible, kFull);
    auto* players = playersGo->AddComponent<TopPlayersPanel>();
    players->socialWindow = window;
    window->socialPanels.push_back(players);
    window->topPlayersPanel = players;
    // The league shown: its picture, name and division, and its end-of-season reward (an
    // amount of gold or gems, or a chest's picture).
    engine::GameObject* league = MakeRect("LeagueInfos", playersGo, At(20, 700, 860, 170));
    players->leagueInfos = league;
    players->imageLeague = Picture(league, "LeaguePicture", At(0, 10, 150, 150));
    players->textName = Label(league, "League", At(170, 90, 380, 60));
    players->textDivisionName = Label(league, "Division", At(170, 20, 380, 60));
    engine::GameObject* rewards = MakeRect("Rewards", league, At(570, 0, 290, 170));
    players->rewards = rewards;
    Keyed(Caption(rewards, "Caption", At(0, 110, 290, 60), "Season reward"),
          "_LEAGUE_SEASON_REWARD_LBL");
    Reward* reward = Reward::Create(rewards->transform());
    RectOf(reward->gameObject())->SetAnchorMin({0, 0});
    RectOf(reward->gameObject())->SetAnchorMax({0, 0});
    RectOf(reward->gameObject())->SetPivot({0, 0});
    RectOf(reward->gameObject())->SetAnchoredPosition({0, 20});
    RectOf(reward->gameObject())->SetSizeDelta({290, 80});
    reward->text->fontSize = kFontSize;
    players->reward = reward;
    players->imageReward = Picture(rewards, "Chest", At(80, 0, 120, 110));
    // Between the player's division and the master league.
    engine::Button* switcher = Push(playersGo, "Switch", At(20, 620, 420, 64), "");
    players->textBtnSwitch = LabelOf(switcher);
    switcher->onClick.AddListener(
        core::Callback<>(players, &TopPlayersPanel::SwitchRankingDisplay));
    engine::Text* noMaster = Keyed(
        Label(playersGo, "NoMaster", At(20, 480, 860, 60), "Nobody is in the master league yet"),
        "_LEAGUE_NO_MASTER_TXT");
    noMaster->alignment = engine::TextAnchor::MiddleCenter;
    noMaster->gameObject()->SetActive(false);
    players->textNoMaster = noMaster;
    engine::GameObject* playerRow = Cell(templates, "TopPlayerRow", 80);
    auto* playerBar = playerRow->AddComponent<TopPlayerBar>();
    playerBar->rankText = Label(playerRow, "Rank", At(0, 0, 80, 80));
    playerBar->nameText = Label(playerRow, "Name", At(100, 0, 360, 80));
    playerBar->teamNameText = Label(playerRow, "TeamName", At(480, 0, 200, 80));
    playerBar->scoreText = Label(playerRow, "Score", At(700, 0, 140, 80));
    playerBar->backgroundImg = playerRow->GetComponent<engine::Image>();
    MakeTappable(playerRow, playerBar);
    players->scroller = List(playersGo, "List", At(20, 40, 860, 560), playerRow);

    engine::GameObject* tabs = MakeRect("Tabs", visible, kFull);
    Push(tabs, "TopTeams", At(560, 880, 160, 60), "Teams")
        ->onClick.AddListener(Open(menu, SocialMenu::TOP_TEAMS));
    Push(tabs, "TopPlayers", At(730, 880, 160, 60), "Players")
        ->onClick.AddListener(Open(menu, SocialMenu::TOP_PLAYERS));
    menu->topWindow = window;
}

// The action menu of the member rows, the chat's bars and the leaderboards' rows: a layer over
// the screens anchored at its top-left corner, the menu's pivot at its centre, and the catcher
// behind it that closes it.
void BuildActionMenu(engine::GameObject* root) {
    const RectSpec layerSpec{{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}};
    engine::GameObject* layer = MakeRect("ActionMenu", root, layerSpec);
    auto* popup = layer->AddComponent<SocialPopup>();
    engine::GameObject* catcher = MakeImage("Catcher", layer, layerSpec);
    catcher->SetActive(false);
    popup->catcher = catcher->AddComponent<PopupPlayerBackgroundCatcher>();
    engine::GameObject* box =
        MakeImage("Menu", layer, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    box->SetActive(false);
    auto* column = box->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    popup->uiPanel = RectOf(box);
    popup->buttonContainer = box->transform();
    popup->titleText = Label(box, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}});
    engine::GameObject* action =
        MakeImage("Action", box, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}});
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
    go->SetActive(false);
    auto* panel = go->AddComponent<RequestEntityPanelMainMenu>();
    Label(go, "Title", At(20, 900, 900, 60), "Ask your team for a card");
    engine::GameObject* cards = MakeRect("Cards", go, At(20, 120, 1880, 760));
    auto* grid = cards->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {160.0f, 160.0f};
    grid->spacing = {10.0f, 10.0f};
    panel->spellsPanel = cards->transform();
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
    item->imgSelect = MakeImage("Select", tile, kFull)->GetComponent<engine::Image>();
    item->imgSelect->raycastTarget = false;
    item->imgSelect->gameObject()->SetActive(false);
    tile->AddComponent<engine::Button>();
    tile->SetActive(false);
    panel->requestEntityItemTemplate = item;
    panel->askTeamButton = Push(go, "Ask", At(20, 20, 300, 80), "Ask the team");
    panel->askTeamButton->onClick.AddListener(
        core::Callback<>(panel, &RequestEntityPanelMainMenu::RequestForSelectedSpells));
    if (LaunchMenu* launch = LaunchMenu::Instance().get(); launch && !launch->requestSpellPanel) {
        launch->requestSpellPanel = go;
    }
}

// The inbox, on the left half; its cells show a text, an invitation or a card request's summary.
void BuildInbox(engine::GameObject* root, engine::GameObject* templates) {
    engine::GameObject* inboxRoot = MakeRect("Inbox", root, kFull);
    auto* inbox = inboxRoot->AddComponent<MessageWindow>();
    engine::GameObject* window = MakeImage("Window", inboxRoot, kLeft);
    window->SetActive(false);
    inbox->visibleWindow = window;
    auto* panel = window->AddComponent<InboxPanel>();
    inbox->inboxPanel = panel;
    Label(window, "Title", At(20, 880, 600, 60), "Inbox");
    auto* text = MakeRect("InboxTextBar", templates, kFull)->AddComponent<MessageTextBar>();
    text->sourcePlayerNameText = Label(text->gameObject(), "Sender", At(0, 40, 300, 40));
    text->messagetext = Label(text->gameObject(), "Text", At(0, 0, 860, 40));
    text->timeText = Label(text->gameObject(), "Age", At(320, 40, 200, 40));
    auto* invitation =
        MakeRect("InvitationBar", templates, kFull)->AddComponent<MessageTeamInvitationBar>();
    engine::GameObject* i = invitation->gameObject();
    invitation->sourcePlayerNameText = Label(i, "Sender", At(0, 40, 300, 40));
    invitation->teamNameText = Label(i, "Team", At(320, 40, 300, 40));
    invitation->titleText = Label(i, "Title", At(0, 0, 500, 40));
    invitation->resultText = Label(i, "Result", At(520, 0, 160, 40));
    invitation->acceptButton = Push(i, "Accept", At(640, 40, 100, 40), "Accept");
    invitation->rejectButton = Push(i, "Reject", At(750, 40, 100, 40), "Reject");
    auto* summary = MakeRect("RequestSummaryBar", templates, kFull)
                        ->AddComponent<MessageRequestEntitySummaryBar>();
    engine::GameObject* r = summary->gameObject();
    summary->sourcePlayerNameText = Label(r, "Sender", At(0, 40, 300, 40));
    summary->timeText = Label(r, "Age", At(320, 40, 200, 40));
    summary->progressBarText = Label(r, "Progress", At(0, 0, 200, 40));
    summary->progressBarImg =
        MakeImage("ProgressBar", r, At(220, 0, 300, 40))->GetComponent<engine::Image>();

    engine::GameObject* row = Cell(templates, "InboxRow", 80);
    auto* cell = row->AddComponent<MessageBarItem>();
    cell->messageTextBarTemplate = text;
    cell->messageTeamInvitationBarTemplate = invitation;
    cell->messageRequestEntitySummaryBarTemplate = summary;
    panel->inboxScrollList = List(window, "List", At(20, 40, 860, 820), row);
    // Over the list (a later sibling), whose panel would hide it.
    engine::GameObject* empty = MakeRect("Empty", window, At(20, 700, 860, 60));
    Label(empty, "Text", kFull, "No message");
    empty->SetActive(false);
    panel->noMessagesReceived = empty;
}

}  // namespace

void SocialScreens::Awake() {
    if (built_) {
        return;
    }
    built_ = true;
    engine::GameObject* root = gameObject();
    engine::GameObject* templates = MakeRect("Templates", root, kFull);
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
    BuildActionMenu(root);
}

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

void SocialScreens::OpenTop(int32_t panel) {
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        launch->OpenPanel(LaunchMenu::SOCIAL_PANEL);
    }
    if (SocialMenu* menu = SocialMenu::Instance().get()) {
        menu->OpenPanel(panel);
    }
}

const engine::MethodTable& SocialScreens::Methods() const {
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
