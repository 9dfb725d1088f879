/*
 * Drives the team window's rows and its create, modify and search panels: they gather input from
 * labels and fields, send it through TeamGateway or teamediting, and apply the reply in a
 * callback. The panels find one another through the TeamWindow singleton, so a tapped row can fill
 * the info panel or set a region on the panel it belongs to. Replies arrive later, so callbacks
 * hold engine::Ref handles or look the window up again and check for null before touching a
 * widget. Start-up refreshes wait until the app has loaded, while handlers that need the types or
 * regions sooner build them on demand.
 */
#include "social/TeamPanels.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/pictures/SpriteManager.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialWidgets.h"
#include "social/TeamEditing.h"
#include "social/TeamGateway.h"
#include "social/TeamInfoPanel.h"
#include "social/TopPanels.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"

namespace {

using socialui::SetLoading;
using ui::SetLabel;
using ui::SetShown;
using ui::SetUserLabel;

// One team type: the value stored in a team's type field, then the text key and fallback for its
// label. BuildTypes keeps this order, so currentTypeIndex is also an index into this table: 0 is
// "opened", 1 "invitation", 2 "closed".
struct TypeRow {
    const char* value;
    const char* key;
    const char* fallback;
};
constexpr std::array<TypeRow, 3> kTypeRows = {{
    {"opened", "_TEAM_INFO_OPEN_TO_ALL_BTN", "Open to all"},
    {"invitation", "_TEAM_INFO_INIVTATION_BTN", "Only by invitations"},
    {"closed", "_TEAM_INFO_CLOSE_BTN", "Closed"},
}};

// Null while no team window exists, so callers check the result before they use it.
TeamWindow* Window() {
    return TeamWindow::instance.get();
}

std::string InputText(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

// A label holding a decimal integer; 0 when it holds none.
int32_t ReadInt(const engine::Ref<engine::Text>& label) {
    // Labels double as storage for the numeric settings, so what this accepts decides what gets
    // sent. Leading spaces are skipped and parsing stops at the first non-digit: "  250" gives
    // 250, but "1,000" gives 1, so these labels must hold plain digits without separators.
    if (!label) {
        return 0;
    }
    const std::string text = label->text();
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    // Text without leading digits and a number too large for int32_t both end here and read as 0.
    if (std::from_chars(begin, end, value).ec != std::errc()) {
        return 0;
    }
    return value;
}

void WriteInt(const engine::Ref<engine::Text>& label, int32_t value) {
    SetLabel(label, std::to_string(value));
}

std::vector<LocalizationPtr> Regions() {
    return LocalizationDatas::instance().getAllRegions();
}

// A null region and a region without a code both give an empty string, so callers need no check of
// their own.
std::string CodeOf(const LocalizationPtr& region) {
    return region && region->code ? *region->code : std::string();
}

// The region of a code; the first region (the world) when the code is unknown.
LocalizationPtr RegionOrFirst(const std::string& code) {
    // The fallback keeps a team with an outdated or unknown location code displayable. The result
    // is null only when the region list itself is empty.
    if (LocalizationPtr region = LocalizationDatas::instance().getLocalizationFromCode(code)) {
        return region;
    }
    const std::vector<LocalizationPtr> all = Regions();
    return all.empty() ? nullptr : all.front();
}

void ShowRegion(const engine::Ref<engine::Image>& flag, const engine::Ref<engine::Text>& name,
                const LocalizationPtr& region) {
    // Icon and name are both looked up from the same code, so flag and text can't disagree. Either
    // widget may be missing.
    const std::string code = CodeOf(region);
    if (flag) {
        flag->sprite = LocalizationDatas::GetIcon(code);
    }
    SetLabel(name, LocalizationDatas::instance().getNameFromCode(code));
}

// The popup may already be gone when the reply arrives, so the handle is resolved here and a dead
// one is ignored.
void CloseWait(const engine::Ref<PopupBlockAlert>& wait) {
    if (PopupBlockAlert* popup = wait.get()) {
        popup->Close();
    }
}

// Scrolls a list to its top one frame from now, on the long-lived game manager when there is
// one (the panel may be inactive by then), else on the list itself.
engine::Routine ScrollToTopNextFrame(engine::Ref<QGScrollList> list) {
    // The list handle is a by-value parameter, so the coroutine frame owns a copy that outlives
    // the caller's reference. It is resolved only after the wait because the list may be destroyed
    // in that frame.
    co_await engine::NextFrame();
    if (QGScrollList* l = list.get()) {
        l->OnScrolled({0.0f, 1.0f});
    }
}

void ScrollToTopLater(const engine::Ref<QGScrollList>& list) {
    if (GameManager* manager = GameManager::instance().get()) {
        manager->StartCoroutine(ScrollToTopNextFrame(list));
    } else if (QGScrollList* l = list.get()) {
        l->StartCoroutine(ScrollToTopNextFrame(list));
    }
}

// A missing App counts as not loaded, so the start-up coroutines that poll this simply keep
// waiting.
bool AppLoaded() {
    return App::Instance && App::Instance->state == AppState::Loaded;
}

int32_t MaxMembers() {
    // A define that can't be read must not stop a row from being drawn; the limit then shows as 0,
    // for example "12/0".
    try {
        return GDDefines::GetInt("TEAM_MAX_MEMBERS_COUNT");
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// ---- TeamBar ----

void TeamBar::SetData(const core::TablePtr& row) {
    QGListItem::SetData(row);
    if (!row) {
        SetTeam(nullptr);
        return;
    }
    // The row holds its team under "team", stored as a shared_ptr<Team> by
    // SearchTeamPanel::StartSearch. A row without that key clears the team.
    const core::Value* value = row->Find(core::Value("team"));
    SetTeam(value != nullptr ? value->AsObjectOf<Team>() : nullptr);
}

void TeamBar::SetTeam(const std::shared_ptr<Team>& shown) {
    // Assigned before the null check, so a row without a team also stops reacting to ShowTeam,
    // although its labels stay as they were.
    team = shown;
    if (!shown) {
        return;
    }
    SetUserLabel(teamNameText, shown->name);
    // The type value is part of the text key: "closed" looks up "_TEAM_TYPE_closed_TXT". The raw
    // value is the fallback, so a type without a translation still shows something.
    SetLabel(teamTypeText, TextManager::Tr("_TEAM_TYPE_" + shown->type + "_TXT", shown->type));
    SetLabel(teamMemberCountText,
             std::to_string(shown->membersCount) + "/" + std::to_string(MaxMembers()));
    if (symbolImage) {
        TeamWindow* window = Window();
        // Team 1 takes its symbol from the info panel. If that panel isn't set, it falls through
        // to the default icon like other teams; with no window at all the sprite stays unchanged.
        if (shown->id == 1 && window != nullptr && window->infoPanel) {
            symbolImage->sprite = window->infoPanel->quenorSymboleImge;
        } else if (window != nullptr) {
            symbolImage->sprite = window->defaultTeamIcon;
        }
    }
    const PlayerData* player = PlayerData::instance().get();
    if (teamRankImg && player != nullptr) {
        teamRankImg->sprite =
            SpriteManager::getTeamRankBadgeSprite(player->GetTeamRankWithPoints(shown->score));
    }
    // The last argument marks the player's own team. Without player data no row counts as own.
    socialui::PaintRow(backgroundImg, 0,
                       player != nullptr && player->GetPlayerTeamID() == shown->id);
    if (flag) {
        flag->sprite = LocalizationDatas::GetIcon(shown->location);
    }
}

// Opens the tapped team in one of two ways. When the search tab is titled "Join", this method
// fetches the team itself and reveals the info panel only once the data is there. Otherwise it
// switches the menu and lets the info panel load the team by id.
void TeamBar::ShowTeam() {
    TeamWindow* window = Window();
    if (!team || window == nullptr || !window->infoPanel) {
        return;
    }
    const int32_t teamID = team->id;
    // The tab's title serves as the state flag here, so changing the title "Join" elsewhere also
    // changes which branch runs.
    const bool noTeam = window->searchTab && window->searchTab->Title() == "Join";
    if (noTeam) {
        SetLoading(true);
        // Emptied and hidden before the request, so the previously shown team isn't visible while
        // the new one loads. If the request fails, the panel stays hidden.
        window->infoPanel->Clear();
        window->infoPanel->Hide();
        engine::Ref<TeamInfoPanel> info = window->infoPanel;
        TeamGateway::FindTeamWithMembersByTeamID(
            teamID, [info](bool ok, const TeamGateway::Errors&, const TeamGateway::TeamPtr& found,
                           const TeamGateway::Members& members) {
                // Runs before the checks, so the loading display also ends when the request failed
                // or the panel is gone.
                SetLoading(false);
                TeamInfoPanel* panel = info.get();
                if (!ok || !found || panel == nullptr) {
                    return;
                }
                panel->Show();
                // Members are optional in the reply; when absent the panel gets an empty list and
                // still shows the team itself.
                panel->SetTeam(found,
                               members.value_or(std::vector<std::shared_ptr<TeamMemberProxy>>{}));
                if (SocialMenu* menu = SocialMenu::Instance().get()) {
                    menu->SetCurrentOpenPanel(SocialMenu::VIEW_TEAM_INFO, false);
                }
            });
        return;
    }
    const PlayerData* player = PlayerData::instance().get();
    // Tapping one's own team in a list opens it as MY_TEAM rather than as a foreign team.
    const bool own = player != nullptr && player->GetPlayerTeamID() == teamID;
    if (SocialMenu* menu = SocialMenu::Instance().get()) {
        menu->SetCurrentOpenPanel(own ? SocialMenu::MY_TEAM : SocialMenu::VIEW_TEAM_INFO, false);
    }
    window->infoPanel->ShowTeamInfoObjectively(teamID);
    QGAnalytics::LogActivity("ShowTeamInfo", core::Value(teamID));
    if (window->searchTab) {
        window->searchTab->SetToggle(false);
    }
}

// ---- origin rows ----

void TeamOriginScrollItem::SetData(const core::TablePtr& row) {
    QGListItem::SetData(row);
    // A row without a "localisation" entry is valid and leaves localisation null. The flag and
    // name are then left alone here; SearchTeamOriginScrollItem gives that case its own look.
    const core::Value* value = row ? row->Find(core::Value("localisation")) : nullptr;
    localisation =
        value != nullptr ? value->AsObjectOf<LocalizationDatas::LocalizationData>() : nullptr;
    if (localisation) {
        ShowRegion(flag, nameText, localisation);
    }
}

// The three origin rows differ in which panel receives the choice; the create and modify rows
// share the display code of TeamOriginScrollItem unchanged.
void CreateTeamOriginScrollItem::SelectOrigin() {
    if (TeamWindow* window = Window(); window != nullptr && window->createPanel) {
        window->createPanel->SelectLocalization(localisation);
    }
}

void ModifyTeamOriginScrollItem::SelectOrigin() {
    if (TeamWindow* window = Window(); window != nullptr && window->modifyPanel) {
        window->modifyPanel->SelectLocalization(localisation);
    }
}

void SearchTeamOriginScrollItem::SetData(const core::TablePtr& row) {
    // The base call has to come first, because it sets localisation, which the rest of this method
    // tests.
    TeamOriginScrollItem::SetData(row);
    if (flag) {
        // Set in both directions, so a row that showed "indifferent" gets its flag back when it is
        // given a region.
        flag->gameObject()->SetActive(localisation != nullptr);
    }
    if (!localisation) {
        SetLabel(nameText, TextManager::Tr("_SEARCH_TEAM_ORIGIN_VALUE_ALL", "indifferent"));
    }
}

void SearchTeamOriginScrollItem::SelectOrigin() {
    // A null localisation is passed on as it is: for the search it means any origin.
    if (TeamWindow* window = Window(); window != nullptr && window->searchPanel) {
        window->searchPanel->SelectLocalization(localisation);
    }
}

// ---- the create and modify panels' settings ----

void TeamSettingsPanel::Start() {
    StartCoroutine(RefreshWhenLoaded());
}

void TeamSettingsPanel::OnDestroy() {
    // Back-button functions tied to this panel must not outlive it, or a later press would call
    // into a destroyed object.
    BackButtonHandler::RemoveBackFunctionsOf(this);
}

engine::Routine TeamSettingsPanel::RefreshWhenLoaded() {
    // Yields a frame per check instead of blocking. RefreshesWhenLoaded then lets a panel opt out
    // of the automatic refresh.
    while (!AppLoaded()) {
        co_await engine::NextFrame();
    }
    if (RefreshesWhenLoaded()) {
        RefreshData();
    }
}

void TeamSettingsPanel::BuildTypes() {
    // Cleared first, so repeated calls rebuild the three entries in the current texts instead of
    // appending duplicates.
    types.clear();
    for (const TypeRow& row : kTypeRows) {
        types.push_back({TextManager::Tr(row.key, row.fallback), row.value});
    }
}

void TeamSettingsPanel::LoadOrigins(bool withIndifferent) {
    if (!originScroller) {
        return;
    }
    std::vector<core::TablePtr> rows;
    if (withIndifferent) {
        // An empty table has no "localisation" key, which is how a row says "any origin".
        rows.push_back(core::Value::Table().AsTable());
    }
    for (const LocalizationPtr& region : Regions()) {
        core::Value row = core::Value::Table();
        row.AsTable()->Set(core::Value("localisation"), core::Value(region));
        rows.push_back(row.AsTable());
    }
    originScroller->LoadData(std::move(rows));
    ScrollToTopLater(originScroller);
}

void TeamSettingsPanel::RefreshData() {
    BuildTypes();
    LoadOrigins(false);
}

void TeamSettingsPanel::PreviousTeamType() {
    // A button can be pressed before the start-up refresh has run, so the types are built on
    // demand; the lookup below would otherwise index an empty vector.
    if (types.empty()) {
        BuildTypes();
    }
    // The new index is used below without a bounds check, so teamediting::PreviousTeamType has to
    // return a value from 0 to 2. The same holds for NextTeamType; a type added to kTypeRows needs
    // both to know the new count.
    currentTypeIndex = teamediting::PreviousTeamType(currentTypeIndex);
    SetLabel(typeValueText, types[static_cast<size_t>(currentTypeIndex)].displayText);
}

void TeamSettingsPanel::NextTeamType() {
    if (types.empty()) {
        BuildTypes();
    }
    currentTypeIndex = teamediting::NextTeamType(currentTypeIndex);
    SetLabel(typeValueText, types[static_cast<size_t>(currentTypeIndex)].displayText);
}

// The label is the only place this setting is kept: each step reads the shown number, changes it
// and writes it back, and Confirm reads it once more. An empty label counts as 0.
int32_t TeamSettingsPanel::CurrencyRequirment() const {
    return ReadInt(currencyRequirmentValueText);
}

void TeamSettingsPanel::WriteCurrencyRequirment(int32_t value) {
    WriteInt(currencyRequirmentValueText, value);
}

void TeamSettingsPanel::PreviousCurrencyRequirment() {
    WriteCurrencyRequirment(teamediting::PreviousCurrencyRequirment(CurrencyRequirment()));
}

void TeamSettingsPanel::NextCurrencyRequirment() {
    WriteCurrencyRequirment(teamediting::NextCurrencyRequirment(CurrencyRequirment()));
}

bool TeamSettingsPanel::IsOriginListShown() const {
    return OriginList().IsShown();
}

void TeamSettingsPanel::HideOriginList() {
    OriginList().Hide();
}

void TeamSettingsPanel::ShowSelectOriginPanel() {
    OriginList().Show(this, &TeamSettingsPanel::HideOriginList);
}

void TeamSettingsPanel::CloseSelectOriginPanel() {
    OriginList().Close();
}

void TeamSettingsPanel::SelectLocalization(const LocalizationPtr& region) {
    // Kept for Confirm, which sends the region's code rather than the displayed name.
    currentLocalization = region;
    ShowRegion(originFlag, originValueText, region);
}

// ---- CreateTeamPanel ----

void CreateTeamPanel::Show() {
    SocialWindowPanel::Show();
    if (TeamWindow* window = Window(); window != nullptr && window->popupTitle) {
        // The title's parent is switched off, not just the title, so whatever else sits under that
        // object disappears with it. Hide switches it back on.
        if (engine::Transform* parent = window->popupTitle->transform()->parent()) {
            parent->gameObject()->SetActive(false);
        }
    }
}

void CreateTeamPanel::Hide() {
    SocialWindowPanel::Hide();
    if (TeamWindow* window = Window(); window != nullptr && window->popupTitle) {
        if (engine::Transform* parent = window->popupTitle->transform()->parent()) {
            parent->gameObject()->SetActive(true);
        }
    }
}

void CreateTeamPanel::RefreshData() {
    BuildTypes();
    const std::vector<LocalizationPtr> all = Regions();
    // Preselects the first region so that a location is set even if the player never opens the
    // list.
    SelectLocalization(all.empty() ? nullptr : all.front());
    LoadOrigins(false);
}

// Sends the entered settings as a new team and, on success, moves the whole window over to it. The
// blocking popup stays up until the reply arrives, and the reply handler closes it first, whatever
// the outcome.
void CreateTeamPanel::Confirm() {
    if (types.empty()) {
        BuildTypes();
    }
    engine::Ref<PopupBlockAlert> wait(PopupBlockAlert::Show(
        TextManager::Tr("_POPUP_CREATING_TEAM_TITLE", "Creating the team ..."),
        TextManager::Tr("_POPUP_CREATING_TEAM_CONTENT", " "), false));
    TeamKarvendo created;
    // The name and description go out exactly as typed; no check happens here, and a refused name
    // comes back through the errors below.
    created.name = InputText(teamNameInput);
    created.description = InputText(descriptionValueText);
    created.location = CodeOf(currentLocalization);
    created.type = types[static_cast<size_t>(currentTypeIndex)].value;
    created.minimumScoreRequirment = CurrencyRequirment();
    engine::Ref<CreateTeamPanel> self(this);
    TeamGateway::CreateTeam(created, [self, wait](bool ok, const TeamGateway::Errors& errors,
                                                  const TeamGateway::TeamPtr& team,
                                                  const TeamGateway::ProxyPtr& leader) {
        CloseWait(wait);
        TeamWindow* window = Window();
        if (ok && team) {
            if (window == nullptr) {
                return;
            }
            if (window->createTab) {
                window->createTab->Hide();
            }
            if (window->searchTab) {
                window->searchTab->Show();
            }
            if (window->infoTab) {
                window->infoTab->Show();
                window->infoTab->SetToggle(true);
            }
            if (window->infoPanel) {
                window->infoPanel->Show();
                // A newly created team has just its leader, so the member list is built from the
                // reply instead of being requested again.
                std::vector<std::shared_ptr<TeamMemberProxy>> members;
                if (leader) {
                    members.push_back(leader);
                }
                window->infoPanel->SetTeam(team, members);
            }
            if (window->modifyPanel) {
                // The modify panel keeps its own team pointer; without this its Confirm would act
                // on the team it held before, or do nothing if it held none.
                window->modifyPanel->SetTeam(team);
            }
            if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
                social->Connect();
            }
            if (window->searchPanel) {
                // Only a flag: the search runs again the next time the search panel is enabled, so
                // that its results can include the new team.
                window->searchPanel->hasToRefresh = true;
            }
            if (TopWindow* top = TopWindow::instance.get(); top != nullptr && top->topTeamsPanel) {
                // Cached top teams were loaded before this team existed, so they are dropped.
                top->topTeamsPanel->ResetCache();
            }
            // Show hid the title's parent. It is restored here as well, so the title returns even
            // if this path doesn't go through Hide.
            if (window->popupTitle) {
                if (engine::Transform* parent = window->popupTitle->transform()->parent()) {
                    parent->gameObject()->SetActive(true);
                }
            }
            return;
        }
        // "Illegal name" counts at any position, "Bad team name" only as the first error.
        const auto shows = [](const std::string& error, bool first) {
            return error.find("Illegal name") != std::string::npos ||
                   (first && error.find("Bad team name") != std::string::npos);
        };
        // The first error decides whether anything is shown. {"Bad team name", "Illegal name"}
        // gives two alerts, {"Illegal name", "Bad team name"} gives one, and a list starting with
        // any other error gives none, even if "Illegal name" follows.
        if (errors.empty() || !shows(errors.front(), true)) {
            return;
        }
        const auto alert = [] {
            PopupAlert::Show(
                TextManager::Tr("_POPUP_TEAM_CREATION_FAILED_TITLE", "Team creation failed"),
                TextManager::Tr("_POPUP_TEAM_CREATION_FAILED_CONTENT",
                                "The given name is not allowed"));
        };
        alert();
        for (size_t i = 1; i < errors.size(); ++i) {
            if (shows(errors[i], false)) {
                alert();
            }
        }
    });
}

// ---- ModifyTeamPanel ----

void ModifyTeamPanel::RefreshData() {
    BuildTypes();
    // May run before a team is set; the origin is then left for SetTeam to fill in.
    if (team) {
        SelectLocalization(RegionOrFirst(team->location));
    }
    LoadOrigins(false);
}

void ModifyTeamPanel::SelectLocalization(const LocalizationPtr& region) {
    // Unlike the search panel, a null region is not a choice here: it is replaced by the first
    // region, so an edited team keeps a location as long as any region exists.
    if (region) {
        TeamSettingsPanel::SelectLocalization(region);
        return;
    }
    const std::vector<LocalizationPtr> all = Regions();
    TeamSettingsPanel::SelectLocalization(all.empty() ? nullptr : all.front());
}

void ModifyTeamPanel::SetTeam(const std::shared_ptr<TeamKarvendo>& held) {
    // Comes before the assignment because the loop below needs the types. RefreshData may still
    // select the previous team's origin, which the last line of this method then overrides with
    // the new team's.
    if (types.empty()) {
        RefreshData();
    }
    // A null team is stored too, which makes Confirm return without sending anything.
    team = held;
    if (!held) {
        return;
    }
    SetUserLabel(teamNameText, held->name);
    if (descriptionValueText) {
        descriptionValueText->SetText(held->description);
    }
    // Turns the stored type into an index: "invitation" matches entry 1, so the next step starts
    // from there. A type not in the list leaves both label and index unchanged.
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i].value == held->type) {
            SetLabel(typeValueText, types[i].displayText);
            currentTypeIndex = static_cast<int32_t>(i);
        }
    }
    WriteInt(currencyRequirmentValueText, held->minimumScoreRequirment);
    SelectLocalization(RegionOrFirst(held->location));
}

void ModifyTeamPanel::Confirm() {
    if (!team) {
        return;
    }
    if (types.empty()) {
        BuildTypes();
    }
    engine::Ref<PopupBlockAlert> wait(PopupBlockAlert::Show(
        TextManager::Tr("_POPUP_UPDATING_TEAM_TITLE", "Updating the team ..."),
        TextManager::Tr("_POPUP_UPDATING_TEAM_CONTENT", " "), false));
    // The edits carry no name: this panel displays it in a label and offers no way to change it.
    teamediting::TeamEdits edits;
    edits.description = InputText(descriptionValueText);
    edits.location = CodeOf(currentLocalization);
    edits.minimumScoreRequirment = CurrencyRequirment();
    edits.type = types[static_cast<size_t>(currentTypeIndex)].value;
    teamediting::ModifyTeam(team, edits,
                            [wait](bool ok, const std::shared_ptr<TeamKarvendo>& updated) {
                                CloseWait(wait);
                                TeamWindow* window = Window();
                                // On failure just the wait popup closes. The panel, the entered
                                // values and the back function stay, so the player can try again
                                // or cancel.
                                if (!ok || !updated || window == nullptr || !window->infoPanel) {
                                    return;
                                }
                                BackButtonHandler::RemoveLastBackFunctionFromStack();
                                window->infoPanel->Show();
                                // This has to be a copy. GetCurrentMembers returns a reference to
                                // the panel's own vector, and SetTeam on the same panel may clear
                                // or replace that vector while still reading its argument.
                                const auto members = window->infoPanel->GetCurrentMembers();
                                window->infoPanel->SetTeam(updated, members);
                            });
}

void ModifyTeamPanel::Cancel() {
    // Leaving through Cancel must also take this panel's entry off the back stack, or the next
    // back press would run it a second time.
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    if (TeamWindow* window = Window()) {
        window->ShowWithMyTeam();
    }
    if (team) {
        // Puts back the team's stored origin, discarding a region picked but not confirmed.
        SelectLocalization(RegionOrFirst(team->location));
    }
}

// ---- SearchTeamPanel ----

void SearchTeamPanel::Start() {
    StartCoroutine(InitWhenLoaded());
}

void SearchTeamPanel::OnEnable() {
    if (hasToRefresh) {
        // Cleared before the search starts, so one request for a refresh leads to one search.
        hasToRefresh = false;
        StartSearch();
    }
}

void SearchTeamPanel::OnDestroy() {
    BackButtonHandler::RemoveBackFunctionsOf(this);
}

engine::Routine SearchTeamPanel::InitWhenLoaded() {
    while (!AppLoaded()) {
        co_await engine::NextFrame();
    }
    // A search started from OnEnable may already have initialised the data. Doing it again would
    // reset an origin chosen since then.
    if (!dataInit) {
        RefreshData();
    }
    UpdateAvailableTeamsToggleValueText();
}

void SearchTeamPanel::RefreshData() {
    // The default is no region, meaning any origin. This discards an earlier choice, which is why
    // callers test dataInit first.
    SelectLocalization(nullptr);
    if (originScroller) {
        std::vector<core::TablePtr> rows;
        // The first row is an empty table, which SearchTeamOriginScrollItem shows as "indifferent"
        // and hands back as null when picked.
        rows.push_back(core::Value::Table().AsTable());
        for (const LocalizationPtr& region : Regions()) {
            core::Value row = core::Value::Table();
            row.AsTable()->Set(core::Value("localisation"), core::Value(region));
            rows.push_back(row.AsTable());
        }
        originScroller->LoadData(std::move(rows));
    }
    // Set even without an origin list, so a panel lacking one isn't initialised again at each
    // search.
    dataInit = true;
    if (originScroller) {
        ScrollToTopLater(originScroller);
    }
}

void SearchTeamPanel::SelectLocalization(const LocalizationPtr& region) {
    // Null is a regular value here. The flag is hidden for it, the text reads "indifferent", and
    // StartSearch sends an empty origin code.
    currentLocalization = region;
    if (teamOriginFlag) {
        teamOriginFlag->gameObject()->SetActive(region != nullptr);
    }
    if (region) {
        ShowRegion(teamOriginFlag, teamOriginText, region);
    } else {
        SetLabel(teamOriginText, TextManager::Tr("_SEARCH_TEAM_ORIGIN_VALUE_ALL", "indifferent"));
    }
}

bool SearchTeamPanel::IsOriginListShown() const {
    return OriginList().IsShown();
}

void SearchTeamPanel::HideOriginList() {
    OriginList().Hide();
}

void SearchTeamPanel::ShowSelectOriginPanel() {
    OriginList().Show(this, &SearchTeamPanel::HideOriginList);
}

void SearchTeamPanel::CloseSelectOriginPanel() {
    OriginList().Close();
}

namespace {

// Reads the criteria the labels hold, steps one of them within its bounds and writes it back.
void StepCriterion(const engine::Ref<engine::Text>& label,
                   void (teamediting::SearchCriteria::*step)(),
                   int32_t teamediting::SearchCriteria::*field) {
    teamediting::SearchCriteria criteria;
    // Only this one field is loaded from its label; the other criteria keep their defaults. Label,
    // step and field must therefore name the same criterion, or the step changes one value and
    // another is written back.
    criteria.*field = ReadInt(label);
    (criteria.*step)();
    WriteInt(label, criteria.*field);
}

}  // namespace

void SearchTeamPanel::ReduceMemberMin() {
    StepCriterion(memberMinText, &teamediting::SearchCriteria::ReduceMemberMin,
                  &teamediting::SearchCriteria::memberMin);
}
void SearchTeamPanel::AugmentMemberMin() {
    StepCriterion(memberMinText, &teamediting::SearchCriteria::AugmentMemberMin,
                  &teamediting::SearchCriteria::memberMin);
}
void SearchTeamPanel::ReduceMemberMax() {
    StepCriterion(memberMaxText, &teamediting::SearchCriteria::ReduceMemberMax,
                  &teamediting::SearchCriteria::memberMax);
}
void SearchTeamPanel::AugmentMemberMax() {
    StepCriterion(memberMaxText, &teamediting::SearchCriteria::AugmentMemberMax,
                  &teamediting::SearchCriteria::memberMax);
}
void SearchTeamPanel::ReduceCurrencyMin() {
    StepCriterion(currencyMinText, &teamediting::SearchCriteria::ReduceCurrencyMin,
                  &teamediting::SearchCriteria::minScore);
}
void SearchTeamPanel::AugmentCurrencyMin() {
    StepCriterion(currencyMinText, &teamediting::SearchCriteria::AugmentCurrencyMin,
                  &teamediting::SearchCriteria::minScore);
}

void SearchTeamPanel::UpdateAvailableTeamsToggleValueText() {
    // A missing toggle reads as off, the same rule StartSearch applies, so the text matches what
    // is sent.
    const bool on = onlyMatchTeams && onlyMatchTeams->isOn();
    SetLabel(onlyMatchTeamsToggleValueText,
             on ? TextManager::Tr("_TEAM_SEARCH_ADVANCED_ONLY_TEAMS_AVAILABLE_YES", "Yes")
                : TextManager::Tr("_TEAM_SEARCH_ADVANCED_ONLY_TEAMS_AVAILABLE_NO", "No"));
}

void SearchTeamPanel::LoadTeams(std::vector<core::TablePtr> rows) {
    // The rows are kept, not just passed on, so RefreshScroller can redraw the last result without
    // asking the server again.
    currentDataInScroller = std::move(rows);
    if (teamScrollList) {
        teamScrollList->LoadData(currentDataInScroller);
    }
}

void SearchTeamPanel::RefreshScroller() {
    if (teamScrollList) {
        teamScrollList->LoadData(currentDataInScroller);
    }
}

void SearchTeamPanel::StartSearch() {
    // Must come before the criteria are read: initialising resets the origin, and a later first
    // refresh would discard the player's choice.
    if (!dataInit) {
        RefreshData();
    }
    SetLoading(true);
    teamediting::SearchCriteria criteria;
    criteria.name = InputText(teamNameInput);
    criteria.origin = CodeOf(currentLocalization);
    criteria.memberMin = ReadInt(memberMinText);
    criteria.memberMax = ReadInt(memberMaxText);
    criteria.minScore = ReadInt(currencyMinText);
    criteria.onlyMatch = onlyMatchTeams && onlyMatchTeams->isOn();
    // The panel may be destroyed before the reply comes, so the callback captures a handle instead
    // of this.
    engine::Ref<SearchTeamPanel> self(this);
    teamediting::StartSearch(
        criteria, [self](bool ok, const std::vector<std::shared_ptr<TeamKarvendo>>& teams) {
            SetLoading(false);
            SearchTeamPanel* panel = self.get();
            if (panel == nullptr) {
                return;
            }
            // Counts failed searches as well, since they have been answered too.
            ++panel->searchesAnswered_;
            std::vector<core::TablePtr> rows;
            if (ok) {
                for (const auto& team : teams) {
                    if (!team) {
                        continue;
                    }
                    core::Value row = core::Value::Table();
                    // Cast to the base type because TeamBar::SetData asks for a Team, not a
                    // TeamKarvendo.
                    row.AsTable()->Set(core::Value("team"),
                                       core::Value(std::static_pointer_cast<Team>(team)));
                    rows.push_back(row.AsTable());
                }
            }
            // A failed search loads an empty list, so old results don't pass for the answer to the
            // new criteria.
            panel->LoadTeams(std::move(rows));
            if (ok && panel->teamScrollList) {
                panel->teamScrollList->OnScrolled({0.0f, 1.0f});
            }
        });
}

// ---- registration ----

namespace {

// Takes a builder that already carries the panel's own members and adds those the create and
// modify panels share, so a new shared setting is registered in one place.
template <class P>
void RegisterSettings(core::ClassBuilder<P> builder) {
    builder.Member("socialWindow", &P::socialWindow)
        .Member("descriptionValueText", &P::descriptionValueText)
        .Member("typeValueText", &P::typeValueText)
        .Member("currencyRequirmentValueText", &P::currencyRequirmentValueText)
        .Member("originFlag", &P::originFlag)
        .Member("originValueText", &P::originValueText)
        .Member("originScroller", &P::originScroller)
        .Member("localisationSelectionPanel", &P::localisationSelectionPanel)
        .Member("teamOriginBackgroundCanceler", &P::teamOriginBackgroundCanceler);
}

// R must offer flag and nameText, which the three origin rows inherit from TeamOriginScrollItem.
template <class R>
void RegisterOriginRow(const char* name) {
    engine::ComponentRegistry::Register<R>(name)
        .Member("flag", &R::flag)
        .Member("nameText", &R::nameText);
}

}  // namespace

// Each string is the name a field has in the registry, independent of the C++ identifier: renaming
// a field doesn't rename its entry, and a field left out here isn't known to the registry.
void RegisterTeamPanelComponents() {
    engine::ComponentRegistry::Register<TeamBar>("TeamBar")
        .Member("teamNameText", &TeamBar::teamNameText)
        .Member("teamTypeText", &TeamBar::teamTypeText)
        .Member("teamMemberCountText", &TeamBar::teamMemberCountText)
        .Member("symbolImage", &TeamBar::symbolImage)
        .Member("flag", &TeamBar::flag)
        .Member("teamRankImg", &TeamBar::teamRankImg)
        .Member("backgroundImg", &TeamBar::backgroundImg);
    RegisterOriginRow<CreateTeamOriginScrollItem>("CreateTeamOriginScrollItem");
    RegisterOriginRow<ModifyTeamOriginScrollItem>("ModifyTeamOriginScrollItem");
    RegisterOriginRow<SearchTeamOriginScrollItem>("SearchTeamOriginScrollItem");
    RegisterSettings(engine::ComponentRegistry::Register<CreateTeamPanel>("CreateTeamPanel")
                         .Member("teamNameInput", &CreateTeamPanel::teamNameInput));
    RegisterSettings(engine::ComponentRegistry::Register<ModifyTeamPanel>("ModifyTeamPanel")
                         .Member("teamNameText", &ModifyTeamPanel::teamNameText));
    // Registered in full here because its fields differ from the shared settings, for example
    // teamOriginFlag where the other panels have originFlag.
    engine::ComponentRegistry::Register<SearchTeamPanel>("SearchTeamPanel")
        .Member("socialWindow", &SearchTeamPanel::socialWindow)
        .Member("teamScrollList", &SearchTeamPanel::teamScrollList)
        .Member("teamNameInput", &SearchTeamPanel::teamNameInput)
        .Member("teamOriginFlag", &SearchTeamPanel::teamOriginFlag)
        .Member("teamOriginText", &SearchTeamPanel::teamOriginText)
        .Member("memberMinText", &SearchTeamPanel::memberMinText)
        .Member("memberMaxText", &SearchTeamPanel::memberMaxText)
        .Member("currencyMinText", &SearchTeamPanel::currencyMinText)
        .Member("onlyMatchTeams", &SearchTeamPanel::onlyMatchTeams)
        .Member("onlyMatchTeamsToggleValueText", &SearchTeamPanel::onlyMatchTeamsToggleValueText)
        .Member("originScroller", &SearchTeamPanel::originScroller)
        .Member("localisationSelectionPanel", &SearchTeamPanel::localisationSelectionPanel)
        .Member("teamOriginBackgroundCanceler", &SearchTeamPanel::teamOriginBackgroundCanceler);
}
