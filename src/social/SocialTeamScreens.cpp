// The team window on the left half: the team's details, the create and modify panels and the
// search, with the window's two entries.
#include <memory>
#include <string>

#include "core/Callback.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "social/SocialMenu.h"
#include "social/SocialScreenKit.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamPanels.h"
#include "ui/scroll/QGScrollList.h"

namespace socialscreens {

namespace {

// Links panel and window both ways and returns the panel with its own type, so the caller can
// store it in the window's typed field as well. The calls below fill socialPanels in the order
// info, create, modify, search.
template <class P>
P* Panel(TeamWindow* window, P* panel) {
    panel->socialWindow = window;
    window->socialPanels.push_back(panel);
    return panel;
}

// A region row of an origin list: its flag and name; a tap picks it.
engine::GameObject* OriginRow(engine::GameObject* templates, const char* name) {
    // The height of 70 fits what FillOriginRow places: a flag 60 high with 5 above and below. The
    // item component is left to the caller, because each panel adds its own type to the row.
    return Cell(templates, name, 70);
}

// The item must already sit on its row, since the row is taken from it.
void FillOriginRow(TeamOriginScrollItem* item) {
    engine::GameObject* row = item->gameObject();
    item->flag = MakeImage("Flag", row, At(10, 5, 80, 60), core::Color::white())
                     ->GetComponent<engine::Image>();
    item->nameText = Label(row, "Name", At(110, 0, 380, 70));
    // Comes after the name label is made, so that the label is among those that let the tap
    // through.
    MakeTappable(row, item);
}

// A panel's origin list over a catcher that closes it, both hidden until the origin button
// opens them; `row` is the list's cell template.
template <class P>
void OriginList(P* panel, engine::GameObject* row) {
    // Call this once the panel's other controls exist: the catcher and the list must come after
    // them among the siblings to lie over them.
    engine::GameObject* go = panel->gameObject();
    // Covers the whole panel, dimming it, and is made before the list, so a tap on the list does
    // not land on it.
    engine::GameObject* canceler =
        MakeImage("Canceler", go, kFull, core::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The click goes through a Ref and does nothing if the panel is gone by then.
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
    // Hidden only after List has finished, which leaves its own view active. Showing this one
    // object is therefore enough to bring the list back.
    origins->SetActive(false);
    canceler->SetActive(false);
}

// One "<" value ">" stepper: the value label between its two arrows.
template <class P>
engine::Text* Stepper(engine::GameObject* parent, const char* name, const RectSpec& at,
                      const std::string& value, P* panel, void (P::*down)(), void (P::*up)()) {
    // The arrows are squares as high as the stepper, with a gap of 10 on either side of the value.
    // At 280 by 60 the value starts at 70 and is 140 wide, ending at 210, and the right arrow
    // starts at 220. The width must exceed twice the height plus 20, or nothing is left for the
    // value. Both handlers must be declared in P itself: a pointer to a method inherited from a
    // base has another type, and P could not be deduced.
    engine::GameObject* go = MakeRect(name, parent, at);
    const float w = at.size.x;
    const float h = at.size.y;
    Push(go, "Less", At(0, 0, h, h), "<")->onClick.AddListener(core::Callback<>(panel, down));
    // The text passed in is just the starting display; the returned label is what the panel
    // rewrites as the value changes.
    engine::Text* label = Label(go, "Value", At(h + 10, 0, w - 2 * h - 20, h), value);
    label->alignment = engine::TextAnchor::MiddleCenter;
    Push(go, "More", At(w - h, 0, h, h), ">")->onClick.AddListener(core::Callback<>(panel, up));
    return label;
}

// The admission type, minimum score and origin of the create and modify panels; `row` is the
// origin list's cell.
void Settings(TeamSettingsPanel* panel, engine::GameObject* row) {
    // Works on the common base of the two panels, so one set of handlers serves both. The rows
    // step down by 100 from y = 700; the one at 800 is left to the caller, which puts an input
    // there when creating and a plain label when modifying.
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
    // White is a neutral tint, so the flag's picture keeps its own colours.
    panel->originFlag = MakeImage("OriginFlag", go, At(20, 410, 80, 60), core::Color::white())
                            ->GetComponent<engine::Image>();
    panel->originValueText = Label(go, "Origin", At(120, 400, 300, 80));
    engine::Button* browse = Push(go, "BrowseOrigin", At(440, 400, 220, 80), "Choose");
    // The caption Push made is fetched back here to give it a translation key; "Choose" stands
    // until then.
    Keyed(LabelOf(browse), "_TEAM_ORIGIN_CHOOSE_BTN");
    browse->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::ShowSelectOriginPanel));
    Keyed(Caption(go, "OriginCaption", At(680, 400, 200, 80), "Origin"), "_TEAM_ORIGIN_LBL");
    Push(go, "Confirm", At(20, 40, 300, 80), "OK")
        ->onClick.AddListener(core::Callback<>(panel, &TeamSettingsPanel::Confirm));
    // The cast is null for the create panel, so the modify panel alone gets this button. It starts
    // at 340, just right of "OK", which ends at 320.
    if (ModifyTeamPanel* modify = dynamic_cast<ModifyTeamPanel*>(panel)) {
        Push(go, "Cancel", At(340, 40, 300, 80), "Cancel")
            ->onClick.AddListener(core::Callback<>(modify, &ModifyTeamPanel::Cancel));
    }
    // Last, so that the origin list opens over all the controls above.
    OriginList(panel, row);
}

// The team's details, its buttons and its members' list.
void BuildTeamInfo(TeamWindow* window, engine::GameObject* visible, engine::GameObject* templates) {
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
    // A blank sprite gives the panel a non-null picture to start with; no image is loaded here.
    info->quenorSymboleImge = std::make_shared<engine::Sprite>();
    info->joinButton = Push(content, "Join", At(20, 40, 200, 80), "");
    // The caption starts empty, unlike those of the other buttons, and its label goes to the
    // panel, which can then set the wording itself.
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
    // A plain column, not a recycled list like the search results: each member has a row of its
    // own. Rows keep their height of 60, with 4 between them.
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    column->spacing = 4.0f;
    // Gives the content the height of its rows, which the scrolling depends on; it would otherwise
    // stay at 0. Ten rows need 10 * 60 + 9 * 4 = 636, so they scroll by 176 in the box of 460.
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
    // The row's own picture, added by MakeImage, so the bar can change the background behind the
    // labels.
    bar->backgroundImg = row->GetComponent<engine::Image>();
    // Must follow the three labels above, or a label could take the tap meant for the row's
    // button.
    for (engine::Text* label : row->GetComponentsInChildren<engine::Text>()) {
        label->raycastTarget = false;
    }
    // No listener is attached here, unlike in MakeTappable: the bar receives the button and the
    // click is wired through that field.
    bar->interactionButton = row->AddComponent<engine::Button>();
    info->memberBarTemplate = bar;
}

// The search by name and criteria, with its results' list and its origin list.
void BuildSearchPanel(TeamWindow* window, engine::GameObject* visible,
                      engine::GameObject* templates) {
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
    // The starting texts of the steppers ("1", "50" and "0") are display only; nothing here passes
    // them to the panel as values, so keep them in step with the panel's own starting criteria.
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
    // The check mark lies over the toggle's box and must let the tap through to it.
    toggle->graphic->raycastTarget = false;
    // Sets the starting state without raising the change event; the "No" written below matches it.
    toggle->SetIsOnWithoutNotify(false);
    engine::Ref<SearchTeamPanel> searching(search);
    // The new value is dropped: the panel's method takes no argument and is told only that
    // something changed.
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
    // The button doubles as the display of the chosen origin: its caption starts empty and is the
    // panel's origin text.
    search->teamOriginText = LabelOf(origin);
    origin->onClick.AddListener(core::Callback<>(search, &SearchTeamPanel::ShowSelectOriginPanel));
    engine::GameObject* teamRow = Cell(templates, "TeamRow", 80);
    auto* teamBar = teamRow->AddComponent<TeamBar>();
    teamBar->teamNameText = Label(teamRow, "TeamName", At(20, 0, 380, 80));
    teamBar->teamTypeText = Label(teamRow, "TeamType", At(420, 0, 240, 80));
    teamBar->teamMemberCountText = Label(teamRow, "TeamMembers", At(680, 0, 160, 80));
    teamBar->backgroundImg = teamRow->GetComponent<engine::Image>();
    // After the labels, for the same reason as in the origin rows; the tap goes to the bar's
    // OnClick.
    MakeTappable(teamRow, teamBar);
    // With rows of 80, the height of 520 shows six whole teams and half of a seventh.
    search->teamScrollList = List(s, "Results", At(20, 40, 860, 520), teamRow);
    // The search has a row template of its own because its item type differs from those of the
    // create and modify panels.
    engine::GameObject* searchOrigin = OriginRow(templates, "SearchOriginRow");
    FillOriginRow(searchOrigin->AddComponent<SearchTeamOriginScrollItem>());
    // Comes last, so the open list and its catcher also cover the results.
    OriginList(search, searchOrigin);
}

}  // namespace

// Builds the window's frame, then its four panels, then the tabs, and gives the menu the window at
// the end. The templates object must already be inactive, since the rows made under it are not
// hidden one by one.
void BuildTeamWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu) {
    engine::GameObject* teamRoot = MakeRect("Team", root, kLeft);
    engine::GameObject* visible = MakeImage("UI", teamRoot, kFull);
    // The window component sits on the outer object while all that is drawn hangs under "UI", so
    // hiding the visible part leaves the component itself active.
    auto* window = teamRoot->AddComponent<TeamWindow>();
    window->socialWindowVisibleUI = visible;
    window->defaultTeamIcon = std::make_shared<engine::Sprite>();
    window->popupTitle = Label(MakeRect("TitleBar", visible, kFull), "Title", At(20, 880, 520, 60));
    // Hidden before the panels are added, so they do not wake while their fields are still being
    // filled in.
    visible->SetActive(false);

    BuildTeamInfo(window, visible, templates);

    CreateTeamPanel* create =
        Panel(window, MakeRect("Create", visible, kFull)->AddComponent<CreateTeamPanel>());
    window->createPanel = create;
    // The name can be typed only here; the modify panel shows it in a plain label at the same
    // place.
    create->teamNameInput =
        Field(create->gameObject(), "TeamName", At(20, 800, 400, 80), "Team name");
    // The row and its item must exist before Settings, which hands the row to the origin list as
    // its cell.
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

    BuildSearchPanel(window, visible, templates);

    // The window's two entries, over its panels.
    engine::GameObject* tabs = MakeRect("Tabs", visible, kFull);
    Push(tabs, "MyTeam", At(560, 880, 160, 60), "My team")
        ->onClick.AddListener(Open(menu, SocialMenu::MY_TEAM));
    Push(tabs, "Search", At(730, 880, 160, 60), "Search")
        ->onClick.AddListener(Open(menu, SocialMenu::SEARCH_TEAM));

    // From here on the menu can reach the window. The tabs go through the menu too, rather than
    // switching panels directly, so it knows which one is open.
    menu->teamWindow = window;
}

}  // namespace socialscreens
