/*
 * Drives the team screen: it paints a team with its member rows and sends the player's join,
 * leave, message, promote, demote and expulse requests. ShowMyTeam and ShowTeamInfoObjectively
 * clear the panel, ask TeamGateway for a team and pass the reply to SetTeam, which rebuilds the
 * rows and picks the buttons. Replies and pop-up answers arrive later, so their callbacks hold an
 * engine::Ref and test it before touching the panel or row. The cache flag tells ShowMyTeam that
 * its last load still stands, and PlayerData keeps the player's own membership in step with what
 * the server answered.
 */
#include "social/TeamInfoPanel.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <string>

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/InputField.h"
#include "net/ReplyRead.h"
#include "social/MessageBars.h"
#include "social/MessageGateway.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/SocialWidgets.h"
#include "social/TeamChatWindow.h"
#include "social/TeamGateway.h"
#include "social/TeamRules.h"
#include "social/TeamSystem.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupConfirm.h"

namespace {

using ui::SetLabel;
using ui::SetShown;
using ui::SetUserLabel;

// Gives 0 while there is no GameManager. Rows and replies are compared with this id to find the
// player's own member record.
int32_t PlayerID() {
    const GameManager* manager = GameManager::instance().get();
    return manager != nullptr ? manager->playerID : 0;
}

PlayerData* Player() {
    return PlayerData::instance().get();
}

// The member limit, read each time; a missing define leaves it unknown (0).
int32_t MaxMembers() {
    try {
        return GDDefines::GetInt("TEAM_MAX_MEMBERS_COUNT");
    } catch (const std::exception&) {
        return 0;
    }
}

// An id that TeamSystem does not know gives an empty name, which leaves the role label blank
// instead of failing.
std::string RoleName(int32_t roleID) {
    const std::optional<TeamSystem::TeamRole> role = TeamSystem::GetRole(roleID);
    return role ? messagebars::RoleText(role->slug) : std::string();
}

// Builds the text key from the type itself: "opened" looks up "_TEAM_TYPE_opened_TXT", and the raw
// type is the fallback.
std::string TypeName(const std::string& type) {
    return TextManager::Tr("_TEAM_TYPE_" + type + "_TXT", type);
}

// Opens the blocking pop-up shown during a request. Callers wrap the returned pointer in an
// engine::Ref and close it through CloseWait when the reply arrives.
PopupBlockAlert* Wait(const std::string& titleKey, const std::string& title,
                      const std::string& messageKey, const std::string& message, bool force) {
    return PopupBlockAlert::Show(TextManager::Tr(titleKey, title),
                                 TextManager::Tr(messageKey, message), force);
}

// The pop-up may be gone by the time the reply comes; the Ref then gives null and nothing is
// closed.
void CloseWait(const engine::Ref<PopupBlockAlert>& wait) {
    if (PopupBlockAlert* p = wait.get()) {
        p->Close();
    }
}

TeamWindow* Window() {
    return TeamWindow::instance.get();
}

// Takes a pointer to a TeamWindow field, so one null check of the window serves whichever tab is
// wanted. The result is null when the window or that tab is missing.
SocialWindowTab* Tab(engine::Ref<SocialWindowTab> TeamWindow::*which) {
    TeamWindow* window = Window();
    return window != nullptr ? (window->*which).get() : nullptr;
}

void SetCurrentPanel(int32_t panel) {
    if (SocialMenu* menu = SocialMenu::Instance().get()) {
        menu->SetCurrentOpenPanel(panel, false);
    }
}

// The tabs of a player without a team: "Join" on the search tab, the create tab in place of
// the info tab.
void ShowNoTeamTabs(TeamWindow* window) {
    // The reply in ShowMyTeam passes its window on unchecked, so a null window has to be accepted
    // here.
    if (window == nullptr) {
        return;
    }
    if (window->searchTab) {
        window->searchTab->SetTitle("Join");
    }
    if (window->infoTab) {
        window->infoTab->Hide();
    }
    if (window->createTab) {
        window->createTab->Show();
    }
}

// A text-input pop-up whose confirmation hands its text on.
void AskText(const std::string& title, const std::string& message, const std::string& defaultText,
             std::function<void(const std::string&)> onText) {
    // The confirmation handler is built before Show returns the pop-up it must read. Both
    // therefore share this slot, which is filled after Show returns; capturing a plain Ref by
    // value would copy it while still empty.
    auto shown = std::make_shared<engine::Ref<PopupAlertInputText>>();
    *shown = engine::Ref<PopupAlertInputText>(PopupAlertInputText::Show(
        title, message,
        [shown, onText = std::move(onText)] {
            // A pop-up that is gone, or has no input field, yields an empty text.
            // SendMessageToTeam drops such a text, while the expulsion and the team request pass
            // it on to the gateway.
            const PopupAlertInputText* popup = shown->get();
            onText(popup != nullptr && popup->inputField ? popup->inputField->text()
                                                         : std::string());
        },
        {}, false, defaultText));
}

}  // namespace

// ---- TeamMemberBar ----

void TeamMemberBar::Start() {
    if (interactionButton) {
        interactionButton->onClick.AddListener(
            core::Callback<>(this, &TeamMemberBar::ShowPopupInteraction));
    }
}

// Stores the proxy before testing it, so a null proxy detaches the row: its labels keep their last
// text, but ShowPopupInteraction then finds no member and returns.
void TeamMemberBar::SetMember(const std::shared_ptr<TeamMemberProxy>& proxy) {
    member = proxy;
    if (!proxy) {
        return;
    }
    SetUserLabel(memberNameText, proxy->memberName);
    SetLabel(memberRoleText, proxy->teamMember ? RoleName(proxy->teamMember->roleID) : "");
    SetLabel(playerScoreText, std::to_string(proxy->playerScore));
    if (AsyncImage* picture = leagueImage.get()) {
        int32_t league = 0;
        try {
            league = proxy->league.IsNull() ? 0 : reply::Int32Of(proxy->league, "league");
        } catch (const std::exception&) {
            league = 0;  // a league that is not a number shows as none
        }
        // A league above 0 activates the picture and asks LeagueDatas for its file. League 0, used
        // for a missing or unreadable value, leaves the active state alone and loads "League1".
        std::string file = "League1";
        if (league > 0) {
            picture->gameObject()->SetActive(true);
            try {
                file = LeagueDatas::instance().GetLeagueImage(league);
            } catch (const std::exception&) {
                file = "League1";  // a league the ladder does not know
            }
        }
        picture->SetImage("league", file, 1, "png");
    }
    // The row is matched to the player by nickname, which works even when the proxy carries no
    // teamMember; ShowPopupInteraction compares player ids instead.
    const PlayerData* player = Player();
    socialui::PaintRow(backgroundImg, 0,
                       player != nullptr && proxy->memberName == player->GetNickName());
}

// Builds the menu for a tapped row. teamrules::MemberMenu decides what the player may do from the
// player's own record, the target's record and whether both are the same person; with no entries
// the pop-up is not opened. The loop adds the actions, and the title and size follow once they are
// known.
void TeamMemberBar::ShowPopupInteraction() {
    SocialPopup* popup = SocialPopup::instance().get();
    const PlayerData* player = Player();
    if (popup == nullptr || player == nullptr || !member || !member->teamMember) {
        return;
    }
    const bool isPlayer = member->teamMember->playerID == PlayerID();
    const std::vector<teamrules::MemberMenuEntry> entries =
        teamrules::MemberMenu(player->GetPlayerMember().get(), *member->teamMember, isPlayer);
    if (entries.empty()) {
        return;
    }
    // The actions run after this method has returned, when SetTeam may have destroyed the row or
    // SetMember may have changed its member. They therefore hold a Ref to the row and their own
    // copies of the id and name, so the request concerns the member the menu was opened for.
    engine::Ref<TeamMemberBar> self(this);
    const int32_t memberID = member->teamMember->id;
    const std::string name = member->memberName;
    for (const teamrules::MemberMenuEntry& entry : entries) {
        const std::string roleName = entry.role ? RoleName(entry.role->id) : std::string();
        switch (entry.action) {
            case teamrules::MemberAction::Promote:
            case teamrules::MemberAction::Demote: {
                const bool promote = entry.action == teamrules::MemberAction::Promote;
                const std::string label =
                    promote ? TextManager::Tr("_PROMOTE_MEMBER_BTN", "Promote to {0}", roleName)
                            : TextManager::Tr("_DEMOTE_MEMBER_BTN", "Demote to {0}", roleName);
                popup->AddAction(
                    label, core::Callback<>([self, memberID, promote] {
                        engine::Ref<PopupBlockAlert> wait(
                            promote ? Wait("_PROMOTING_MEMBER_POPUP_TITLE", "Promoting member",
                                           "_PROMOTING_MEMBER_POPUP_CONTENT", "", true)
                                    : Wait("_DEMOTING_MEMBER_POPUP_TITLE", "Demoting member",
                                           "_DEMOTING_MEMBER_POPUP_CONTENT", " ", true));
                        // One handler serves both directions, because the promote and demote
                        // callbacks have the same signature. It closes the waiting pop-up before
                        // any early return, so a failed request or a vanished row does not leave
                        // the screen blocked.
                        auto done = [self, wait, promote](bool ok, const TeamGateway::Errors&,
                                                          const TeamGateway::ProxyPtr& changed) {
                            CloseWait(wait);
                            TeamMemberBar* bar = self.get();
                            if (!ok || !changed || bar == nullptr) {
                                return;
                            }
                            // A new leader changes two rows: reload the whole team.
                            if (promote && changed->teamMember &&
                                changed->teamMember->roleID == 1) {
                                if (TeamWindow* window = Window(); window && window->infoPanel) {
                                    // ShowMyTeam returns at once while its cache flag is set, so
                                    // the cache has to be reset first or the reload would not
                                    // happen.
                                    window->infoPanel->ResetCache();
                                    window->infoPanel->ShowMyTeam();
                                }
                                return;
                            }
                            // Any other role change repaints this row alone. The rows are ordered
                            // by score, not role, so it can keep its place.
                            bar->SetMember(changed);
                        };
                        if (promote) {
                            TeamGateway::PromoteMember(memberID, done);
                        } else {
                            TeamGateway::DemoteMember(memberID, done);
                        }
                    }),
                    true);
                break;
            }
            // Expulsion goes through two pop-ups: the first asks for the message to the member,
            // with a polite default, and its confirmation opens the waiting pop-up and sends the
            // request.
            case teamrules::MemberAction::Expulse:
                popup->AddAction(
                    TextManager::Tr("_EXPULSE_MEMBER_BTN", "Expulse"),
                    core::Callback<>([self, memberID, name] {
                        AskText(
                            TextManager::Tr("_EXPULSE_MEMBER_POPUP_CONFIRM_TITLE",
                                            "Expulse : {0} ? ", name),
                            TextManager::Tr("_EXPULSE_MEMBER_POPUP_CONFIRM_CONTENT", " "),
                            TextManager::Tr("_EXPULSE_MEMBER_DEFAULT_TEXT",
                                            "Sorry, we have decided to expulse you from the team."),
                            [self, memberID](const std::string& text) {
                                engine::Ref<PopupBlockAlert> wait(
                                    Wait("_EXPULSING_MEMBER_POPUP_TITLE", "Expulsing member",
                                         "_EXPULSING_MEMBER_POPUP_CONTENT", " ", true));
                                TeamGateway::ExpulseMember(
                                    memberID, text,
                                    [self, wait](bool ok, const TeamGateway::Errors&) {
                                        CloseWait(wait);
                                        TeamMemberBar* bar = self.get();
                                        TeamWindow* window = Window();
                                        if (!ok || bar == nullptr) {
                                            return;
                                        }
                                        if (window && window->infoPanel &&
                                            window->infoPanel->currentTeam) {
                                            SetLabel(
                                                window->infoPanel->memberCountText,
                                                std::to_string(
                                                    window->infoPanel->currentTeam->membersCount -
                                                    1));
                                        }
                                        engine::Object::Destroy(bar->gameObject());
                                    });
                            });
                    }),
                    true);
                break;
        }
    }
    popup->SetTitle(name);
    popup->ShowPopup(static_cast<int32_t>(entries.size()));
}

// ---- TeamInfoPanel ----

void TeamInfoPanel::Start() {
    if (joinButton) {
        joinButton->onClick.AddListener(core::Callback<>(this, &TeamInfoPanel::JoinTeam));
    }
    if (leaveButton) {
        leaveButton->onClick.AddListener(core::Callback<>(this, &TeamInfoPanel::LeaveTeam));
    }
    if (modifyButton) {
        modifyButton->onClick.AddListener(core::Callback<>(this, &TeamInfoPanel::ModifyTeam));
    }
    if (messageButton) {
        messageButton->onClick.AddListener(
            core::Callback<>(this, &TeamInfoPanel::SendMessageToTeam));
    }
}

void TeamInfoPanel::SetLoading(bool shown) {
    socialui::SetLoading(shown);
}

// Lists the live rows under the container. The template is skipped because it may sit in the same
// container, and children already marked for destruction are skipped because they stay there for a
// while. The list is a separate vector, so a caller can destroy rows while walking it.
std::vector<TeamMemberBar*> TeamInfoPanel::Rows() const {
    std::vector<TeamMemberBar*> rows;
    if (!membersContainer) {
        return rows;
    }
    for (int32_t i = 0; i < membersContainer->childCount(); ++i) {
        engine::GameObject* child = membersContainer->GetChild(i)->gameObject();
        auto* bar = child->GetComponent<TeamMemberBar>();
        if (bar != nullptr && !child->IsDestroyPending() && bar != memberBarTemplate.get()) {
            rows.push_back(bar);
        }
    }
    return rows;
}

// Destruction is not immediate, as the pending check in Rows shows. Hiding the row first keeps old
// rows from appearing beside the new ones that SetTeam creates right after this call.
void TeamInfoPanel::DestroyRows() {
    for (TeamMemberBar* row : Rows()) {
        row->gameObject()->SetActive(false);
        engine::Object::Destroy(row->gameObject());
    }
}

void TeamInfoPanel::SetButtonsVisible(bool join, bool leave, bool modify, bool message) {
    SetShown(joinButton, join);
    SetShown(leaveButton, leave);
    SetShown(modifyButton, modify);
    SetShown(messageButton, message);
}

// Returns the panel to its empty state before a load or after leaving a team. Dropping the cache
// flag makes the next ShowMyTeam ask the server again, and the content stays hidden until a team
// is painted.
void TeamInfoPanel::Clear() {
    if (contentObject) {
        contentObject->SetActive(false);
    }
    currentTeam = nullptr;
    currentTeamMembers.clear();
    cache = false;
    DestroyRows();
    if (SocialWindowTab* info = Tab(&TeamWindow::infoTab)) {
        info->SetTitle("Player team");
    }
    for (auto* label : {&teamNameText, &teamTypeText, &currencyRequirmentText, &teamDescriptionText,
                        &memberCountText}) {
        SetLabel(*label, "");
    }
    SetLabel(teamScoreText, "0");
    SetLabel(teamLocationText, "");
    if (teamSymbolImage) {
        teamSymbolImage->sprite = nullptr;
    }
    SetButtonsVisible(false, false, false, false);
}

// Shows the player's own team, from what is already painted if the cache flag is set, otherwise
// through a request. A reply that is used sets the flag, even when it holds no team; a failed or
// ignored reply leaves it unset, so the next call tries again.
void TeamInfoPanel::ShowMyTeam() {
    Show();
    if (cache) {
        return;
    }
    Clear();
    PlayerData* player = Player();
    // Taken before the request and copied into the reply handler, where it tells a player who has
    // lost a team from one who had none when asking.
    const bool hadMember = player != nullptr && player->GetPlayerMember() != nullptr;
    TeamWindow* window = Window();
    // A player without a membership record is sent to the search tab right away instead of
    // waiting. The request still goes out, so a team that the server knows and the local data
    // lacks can be found.
    if (!hadMember && window != nullptr) {
        ShowNoTeamTabs(window);
        if (window->searchPanel) {
            window->searchPanel->Show();
        }
        if (window->searchTab) {
            window->searchTab->Select();
        }
    }
    SetLoading(true);
    engine::Ref<TeamInfoPanel> self(this);
    TeamGateway::FindTeamsWithMembersByPlayerID(
        PlayerID(),
        [self, hadMember](bool ok, const TeamGateway::ErrorText&,
                          const std::optional<std::vector<TeamGateway::TeamWithMembers>>& teams) {
            // The loading sign is removed before the checks below, so it also goes away when the
            // reply is an error or is ignored.
            SetLoading(false);
            TeamInfoPanel* panel = self.get();
            const SocialMenu* menu = SocialMenu::Instance().get();
            // The player may have opened another panel while waiting. The reply is then dropped,
            // since painting it would change tabs and titles under that panel. Without a menu
            // there is nothing to compare, and the reply is used.
            if (!ok || panel == nullptr ||
                (menu != nullptr && menu->GetCurrentOpenPanel() != SocialMenu::MY_TEAM)) {
                return;
            }
            PlayerData* player = Player();
            TeamWindow* window = Window();
            if (teams && !teams->empty() && teams->front().team) {
                const TeamGateway::TeamWithMembers& first = teams->front();
                const auto members =
                    first.members.value_or(std::vector<std::shared_ptr<TeamMemberProxy>>{});
                panel->SetTeam(first.team, members);
                std::shared_ptr<TeamMember> own;
                for (const auto& proxy : members) {
                    if (proxy && proxy->teamMember && proxy->teamMember->playerID == PlayerID()) {
                        own = proxy->teamMember;
                    }
                }
                // SetTeam refreshes PlayerData only when it finds the player in the member list.
                // This call also covers a list without the player, where the team is passed on
                // with a null member.
                if (player != nullptr) {
                    player->RefreshTeam(first.team, own);
                }
                if (window != nullptr) {
                    if (window->createTab) {
                        window->createTab->Hide();
                    }
                    if (window->infoTab) {
                        window->infoTab->Show();
                    }
                }
                if (panel->contentObject) {
                    panel->contentObject->SetActive(true);
                }
            } else if (hadMember) {
                if (player != nullptr) {
                    player->RefreshTeam(nullptr, nullptr);
                }
                ShowNoTeamTabs(window);
                if (window != nullptr) {
                    // The search panel is opened here only if its tab is the one switched on, so a
                    // player on another tab is not moved.
                    if (window->searchTab && window->searchTab->toggle &&
                        window->searchTab->toggle->isOn() && window->searchPanel) {
                        window->searchPanel->Show();
                    }
                }
            }
            panel->ScrollToTop();
            panel->cache = true;
        });
}

void TeamInfoPanel::ScrollToTop() {
    if (scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

// Shows any team by its id, the player's own included. Clear has dropped the cache flag and
// nothing here sets it again, so a later ShowMyTeam loads the player's team instead of keeping the
// one viewed here.
void TeamInfoPanel::ShowTeamInfoObjectively(int32_t teamID) {
    Clear();
    SetLoading(true);
    if (TeamWindow* window = Window()) {
        if (window->searchTab) {
            window->searchTab->SetTitle("Search");
            window->searchTab->Show();
        }
        if (window->createTab) {
            window->createTab->Hide();
        }
        if (window->infoTab) {
            window->infoTab->Show();
            window->infoTab->Select();
        }
    }
    Show();
    engine::Ref<TeamInfoPanel> self(this);
    TeamGateway::FindTeamWithMembersByTeamID(
        teamID,
        [self, teamID](bool ok, const TeamGateway::Errors&, const TeamGateway::TeamPtr& team,
                       const TeamGateway::Members& members) {
            SetLoading(false);
            TeamInfoPanel* panel = self.get();
            if (!ok || !team || panel == nullptr) {
                return;
            }
            panel->SetTeam(team, members.value_or(std::vector<std::shared_ptr<TeamMemberProxy>>{}));
            const PlayerData* player = Player();
            // Read after SetTeam, which has by then passed a membership found in the list to
            // PlayerData. The menu is told which kind of panel is open by this result.
            const bool own = player != nullptr && player->GetPlayerTeamID() == teamID;
            panel->ScrollToTop();
            SetCurrentPanel(own ? SocialMenu::MY_TEAM : SocialMenu::VIEW_TEAM_INFO);
        });
}

// Paints a team and replaces the rows. The members argument must not be currentTeamMembers itself:
// that vector is cleared before the argument is read, so a caller passes a copy, as JoinTeam does.
// With a null team the old rows go and the list is stored, but the labels stay as they were.
void TeamInfoPanel::SetTeam(const std::shared_ptr<TeamKarvendo>& team,
                            const std::vector<std::shared_ptr<TeamMemberProxy>>& members) {
    DestroyRows();
    currentTeam = team;
    currentTeamMembers.clear();
    for (const auto& proxy : members) {
        // Null entries are dropped here because the sort and the row loop below dereference each
        // proxy without a test.
        if (proxy) {
            currentTeamMembers.push_back(proxy);
        }
    }
    // Highest score first, and equal scores keep the order they came in: 50, 80, 50 becomes 80,
    // then the first 50, then the second.
    std::stable_sort(currentTeamMembers.begin(), currentTeamMembers.end(),
                     [](const auto& a, const auto& b) { return a->playerScore > b->playerScore; });
    if (!team) {
        return;
    }
    SetUserLabel(teamNameText, team->name);
    SetLabel(teamTypeText, TypeName(team->type));
    SetLabel(currencyRequirmentText, std::to_string(team->minimumScoreRequirment));
    SetLabel(teamScoreText, std::to_string(team->score));
    // A code the region table does not know shows the first region (the world).
    LocalizationDatas::LocalizationPtr region =
        LocalizationDatas::instance().getLocalizationFromCode(team->location);
    if (!region) {
        const auto regions = LocalizationDatas::instance().getAllRegions();
        if (!regions.empty()) {
            region = regions.front();
        }
    }
    // The flag follows the region finally chosen, so it matches the name beside it after a
    // fallback. The team's own code is used when the table is empty or the region has no code.
    const std::string regionCode = region && region->code ? *region->code : team->location;
    SetLabel(teamLocationText, region && region->name ? *region->name : "");
    if (teamLocationFlag) {
        teamLocationFlag->sprite = LocalizationDatas::GetIcon(regionCode);
    }
    if (teamSymbolImage) {
        TeamWindow* shownIn = Window();
        // Team 1 has a picture of its own, and its description below is looked up as a translated
        // text with the server's text as fallback. Other teams share the window's default icon, or
        // show none without a window.
        teamSymbolImage->sprite = team->id == 1        ? quenorSymboleImge
                                  : shownIn != nullptr ? shownIn->defaultTeamIcon
                                                       : nullptr;
    }
    SetUserLabel(teamDescriptionText,
                 team->id == 1 ? TextManager::Tr("_DESC_TEAM_QUENOR_GAMES_TXT", team->description)
                               : team->description);
    // Read once, so the label and the join rule use the same limit. With 12 members and a limit of
    // 50 the label reads "12/50"; with an unknown limit it reads "12/0".
    const int32_t limit = MaxMembers();
    SetLabel(memberCountText, std::to_string(team->membersCount) + "/" + std::to_string(limit));
    if (SocialWindowTab* info = Tab(&TeamWindow::infoTab)) {
        info->SetTitle("Player team");
    }

    std::shared_ptr<TeamMember> own;
    for (const auto& proxy : currentTeamMembers) {
        // A missing template or container only skips the row. The search for the player's own
        // record still runs, because the title and buttons below depend on it.
        if (memberBarTemplate && membersContainer) {
            if (TeamMemberBar* row =
                    engine::Instantiate(memberBarTemplate.get(), membersContainer.get(), false)) {
                // Activated explicitly, so the template itself can stay inactive in the scene.
                row->gameObject()->SetActive(true);
                row->SetMember(proxy);
            }
        }
        if (proxy->teamMember && proxy->teamMember->playerID == PlayerID()) {
            own = proxy->teamMember;
        }
    }

    PlayerData* player = Player();
    TeamWindow* window = Window();
    if (window != nullptr) {
        window->SetTitle(own ? "_TXT_TITLE_YOUR_TEAM" : "_TXT_TITLE_SEARCH_TEAM",
                         own ? "Your team" : "Search team",
                         window->popupTitle && window->popupTitle->gameObject()->activeSelf());
    }
    // This refresh must come before hasRecord is read, so that a membership just found in the list
    // can count. The modify panel receives the team here because ModifyTeam merely shows that
    // panel and passes no team.
    if (own && player != nullptr) {
        player->RefreshTeam(team, own);
        if (window != nullptr && window->modifyPanel) {
            window->modifyPanel->SetTeam(team);
        }
    }
    // The two flags answer different questions: own means the player is in the team shown,
    // hasRecord means the player has a membership at all, perhaps in another team.
    // teamrules::JoinButton gets both and returns no value when the button is to be hidden.
    const bool hasRecord = player != nullptr && player->GetPlayerMember() != nullptr;
    const std::optional<teamrules::Text> join =
        teamrules::JoinButton(*team, own != nullptr, hasRecord, limit);
    if (join) {
        SetLabel(joinButtonText, TextManager::Tr(join->key, join->fallback));
    }
    // Changing the team and writing to its members need the same power. Without an own record the
    // test stops before roleID is read, and both buttons stay hidden.
    const bool officer = own && teamrules::CanModifyTeam(teamrules::PowerOf(own->roleID));
    SetButtonsVisible(join.has_value(), own != nullptr, officer, officer);
    if (contentObject) {
        contentObject->SetActive(true);
    }
}

// The team's type chooses the way in: "opened" joins at once, "invitation" asks for a text and
// sends a request, and any other type does nothing.
void TeamInfoPanel::JoinTeam() {
    if (!currentTeam) {
        return;
    }
    // Copied now because currentTeam may point to another team, or to none, by the time a pop-up
    // is confirmed.
    const int32_t teamID = currentTeam->id;
    engine::Ref<TeamInfoPanel> self(this);
    if (currentTeam->type == "opened") {
        engine::Ref<PopupBlockAlert> wait(Wait("_POPUP_JOINING_TEAM_TITLE", "Joining team",
                                               "_POPUP_JOINING_TEAM_CONTENT", " ", false));
        TeamGateway::JoinTeam(teamID, [self, wait](bool ok, const TeamGateway::ErrorText& error,
                                                   const TeamGateway::TeamPtr& team,
                                                   const TeamGateway::ProxyPtr& joined) {
            CloseWait(wait);
            TeamInfoPanel* panel = self.get();
            // A reply flagged as success but lacking the team or the member is handled as a
            // refusal. This test comes before the panel check, so the player sees the alert even
            // if the panel is gone.
            if (!ok || !team || !joined) {
                const teamrules::Alert alert =
                    teamrules::JoinRefused(error.value_or("Bad server response"));
                PopupAlert::Show(TextManager::Tr(alert.title.key, alert.title.fallback),
                                 TextManager::Tr(alert.message.key, alert.message.fallback));
                return;
            }
            if (panel == nullptr) {
                return;
            }
            // The joined member is added to the list already loaded, which saves a second request.
            // Appending is enough because SetTeam sorts: scores 90 and 40 joined by 60 are shown
            // as 90, 60, 40. The separate vector is also needed because SetTeam clears
            // currentTeamMembers.
            std::vector<std::shared_ptr<TeamMemberProxy>> members = panel->currentTeamMembers;
            members.push_back(joined);
            if (PlayerData* player = Player()) {
                player->RefreshTeam(team, joined->teamMember);
            }
            panel->SetTeam(team, members);
            if (TeamWindow* window = Window()) {
                if (window->infoTab) {
                    window->infoTab->Show();
                }
                if (window->createTab) {
                    window->createTab->Hide();
                }
                if (window->infoTab) {
                    window->infoTab->Select();
                }
            }
            SetCurrentPanel(SocialMenu::MY_TEAM);
            if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
                // Log in again, as a member of the new team.
                if (social->IsConnected()) {
                    social->Disconnect();
                }
                social->Connect();
            }
            panel->ScrollToTop();
            // The panel now shows the player's own team, so the next ShowMyTeam can keep it
            // without asking the server.
            panel->cache = true;
            panel->Show();
        });
    } else if (currentTeam->type == "invitation") {
        AskText(TextManager::Tr("_POPUP_TEAM_REQUEST_TITLE", "Send request"), currentTeam->name,
                TextManager::Tr("_POPUP_TEAM_REQUEST_DEFAULT_REQUEST",
                                "Hello, i would like join your clan !"),
                [teamID](const std::string& text) {
                    engine::Ref<PopupBlockAlert> wait(
                        Wait("_POPUP_SENDING_TEAM_REQUEST_TITLE", "Sending team request",
                             "_POPUP_SENDING_TEAM_REQUEST_CONTENT", " ", false));
                    // This answer touches no part of the panel, so the handler holds just the
                    // pop-up. teamrules::TeamRequestAnswer supplies the alert for acceptance and
                    // refusal alike.
                    TeamGateway::RequestTeam(
                        teamID, text, [wait](bool ok, const TeamGateway::Errors& errors) {
                            CloseWait(wait);
                            const teamrules::Alert alert = teamrules::TeamRequestAnswer(ok, errors);
                            PopupAlert::Show(
                                TextManager::Tr(alert.title.key, alert.title.fallback),
                                TextManager::Tr(alert.message.key, alert.message.fallback));
                        });
                });
    }
}

// Asks for confirmation, sends the request and, once the server agrees, resets the places that
// still show the old team: tabs, PlayerData, this panel, the connection and the chat. A refusal
// closes the waiting pop-up and changes nothing else.
void TeamInfoPanel::LeaveTeam() {
    if (!currentTeam) {
        return;
    }
    const int32_t teamID = currentTeam->id;
    engine::Ref<TeamInfoPanel> self(this);
    PopupConfirm::Show(
        TextManager::Tr("_POPUP_CONFIRM_TITLE", "Are you sure ?"),
        TextManager::Tr("_POPUP_CONFIRM_LEAVE_TEAM_CONTENT_TEXT", "You will quit the clan"),
        TextManager::Tr("_TXT_YES", "Yes"), TextManager::Tr("_TXT_NO", "No"),
        [self, teamID] {
            engine::Ref<PopupBlockAlert> wait(Wait("_POPUP_LEAVING_TEAM_TITLE",
                                                   "Leaving the team ...",
                                                   "_POPUP_LEAVING_TEAM_CONTENT", " ", false));
            TeamGateway::LeaveTeam(teamID, [self, wait](bool ok, const TeamGateway::Errors&) {
                CloseWait(wait);
                TeamInfoPanel* panel = self.get();
                if (!ok || panel == nullptr) {
                    return;
                }
                if (TeamWindow* window = Window()) {
                    ShowNoTeamTabs(window);
                    if (window->searchTab) {
                        window->searchTab->SetToggle(true);
                    }
                }
                if (PlayerData* player = Player()) {
                    player->RefreshTeam(nullptr, nullptr);
                }
                panel->Clear();
                // Leaving ends the connection and does not open a new one here, while joining
                // connects again as a member of the new team.
                if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
                    social->Disconnect();
                    social->ResetLastMessageCounter();
                }
                // The chat window outlives the team, so its messages, controls, badge and title
                // are reset one by one; otherwise it would go on showing the team just left.
                if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
                    chat->Clear();
                    chat->SetControlsInteractable(false);
                    if (chat->infoTeamButton) {
                        chat->infoTeamButton->SetInteractable(false);
                    }
                    chat->badgeCount = 0;
                    chat->lastMessageID = 0;
                    chat->ClearBadge();
                    if (chat->teamNameText) {
                        chat->teamNameText->SetText(TextManager::Tr("_NO_TEAM_TXT", "No team"));
                    }
                }
                // Opened last, when the player's data and the chat no longer hold the old team.
                if (SocialMenu* menu = SocialMenu::Instance().get()) {
                    menu->OpenPanel(SocialMenu::JOIN_TEAM);
                }
            });
        },
        {}, false);
}

// Sends a mail to the members of the team. The call carries the text but no team id, and the reply
// is ignored. An empty text sends nothing, while one made of spaces is not empty and is sent.
void TeamInfoPanel::SendMessageToTeam() {
    AskText(TextManager::Tr("_POPUP_SEND_MAIL_TO_TEAM_TITLE", "Write your text"),
            TextManager::Tr("_POPUP_SEND_MAIL_TO_TEAM_CONTENT", " "), "",
            [](const std::string& text) {
                if (!text.empty()) {
                    MessageGateway::SendMessageToTeamMembers(
                        text, [](bool, const std::vector<std::string>&) {});
                }
            });
}

// Switches from the team view to the modify panel, which holds the team that SetTeam gave it. The
// title is hidden for that time, and the back button is given a step that returns to the player's
// team.
void TeamInfoPanel::ModifyTeam() {
    TeamWindow* window = Window();
    if (window == nullptr) {
        return;
    }
    if (window->popupTitle) {
        window->popupTitle->gameObject()->SetActive(false);
    }
    if (window->modifyPanel) {
        window->modifyPanel->Show();
    }
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(window, &TeamWindow::ShowWithMyTeam));
}

// Registers both components with the fields the scene can fill. The strings are the lookup names,
// so spellings such as "currencyRequirmentText" and "quenorSymboleImge" must stay the same on both
// sides. State set while running, such as currentTeam and cache, is not registered.
void TeamInfoPanel::Register() {
    engine::ComponentRegistry::Register<TeamInfoPanel>("TeamInfoPanel")
        .Member("socialWindow", &TeamInfoPanel::socialWindow)
        .Member("memberBarTemplate", &TeamInfoPanel::memberBarTemplate)
        .Member("membersContainer", &TeamInfoPanel::membersContainer)
        .Member("scrollRect", &TeamInfoPanel::scrollRect)
        .Member("contentObject", &TeamInfoPanel::contentObject)
        .Member("teamNameText", &TeamInfoPanel::teamNameText)
        .Member("teamTypeText", &TeamInfoPanel::teamTypeText)
        .Member("currencyRequirmentText", &TeamInfoPanel::currencyRequirmentText)
        .Member("teamDescriptionText", &TeamInfoPanel::teamDescriptionText)
        .Member("teamScoreText", &TeamInfoPanel::teamScoreText)
        .Member("memberCountText", &TeamInfoPanel::memberCountText)
        .Member("joinButtonText", &TeamInfoPanel::joinButtonText)
        .Member("joinButton", &TeamInfoPanel::joinButton)
        .Member("leaveButton", &TeamInfoPanel::leaveButton)
        .Member("modifyButton", &TeamInfoPanel::modifyButton)
        .Member("messageButton", &TeamInfoPanel::messageButton)
        .Member("quenorSymboleImge", &TeamInfoPanel::quenorSymboleImge)
        .Member("teamLocationText", &TeamInfoPanel::teamLocationText)
        .Member("teamSymbolImage", &TeamInfoPanel::teamSymbolImage)
        .Member("teamLocationFlag", &TeamInfoPanel::teamLocationFlag);
    // The member field is left out, because SetMember fills it when the row is painted.
    engine::ComponentRegistry::Register<TeamMemberBar>("TeamMemberBar")
        .Member("memberNameText", &TeamMemberBar::memberNameText)
        .Member("memberRoleText", &TeamMemberBar::memberRoleText)
        .Member("playerScoreText", &TeamMemberBar::playerScoreText)
        .Member("backgroundImg", &TeamMemberBar::backgroundImg)
        .Member("interactionButton", &TeamMemberBar::interactionButton)
        .Member("leagueImage", &TeamMemberBar::leagueImage);
}
