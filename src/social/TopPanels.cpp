/*
 * Fills the leaderboard window, whose two panels each request a ranking, feed it to a scroll list
 * and leave the drawing to the row classes. A panel marks itself cached when it sends its request,
 * and hiding the window clears both marks, so a ranking is asked for once per opening. The panels
 * find each other through TopWindow::instance, because showing one means hiding the top-three
 * block of the other. Replies may come after a panel is gone, so the callbacks hold an engine::Ref
 * and test it before use.
 */
#include "social/TopPanels.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/SpriteManager.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/TeamMember.h"
#include "economy/Reward.h"
#include "engine/scene/ComponentRegistry.h"
#include "net/QGateway.h"
#include "social/MessageWindow.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/SocialWidgets.h"
#include "social/TeamGateway.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamRules.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupBlockAlert.h"

engine::Ref<TopWindow> TopWindow::instance;

namespace {

using socialui::PaintRow;
using socialui::SetLoading;
using ui::SetLabel;
using ui::SetShown;
using ui::SetUserLabel;

// A field that is absent, not a number or not convertible reads as 0, so one bad field does not
// stop the whole row from being drawn. Callers rely on this: a teamID of 0 means no team.
int64_t Int64In(const core::Table& row, const char* key) {
    const core::Value* v = row.Find(key);
    if (v == nullptr || !v->IsNumber()) {
        return 0;
    }
    try {
        return v->ToInt64();
    } catch (const std::exception&) {
        return 0;
    }
}

// Absent or non-text fields read as an empty string, which SetPlayer in turn shows as "No team".
std::string TextIn(const core::Table& row, const char* key) {
    const core::Value* v = row.Find(key);
    return v != nullptr && v->IsText() ? v->AsText() : std::string();
}

// The parent object of a top-three block's first row.
void HideBlockOf(const engine::Ref<engine::Behaviour>& first) {
    // The parent is switched off rather than the row, so everything under that parent disappears
    // with it. A missing row or parent leaves the scene as it is.
    if (engine::Behaviour* row = first.get()) {
        if (engine::Transform* parent = row->transform()->parent()) {
            parent->gameObject()->SetActive(false);
        }
    }
}

void ClearList(const engine::Ref<QGScrollList>& list) {
    if (QGScrollList* l = list.get()) {
        // Emptying the data and clearing the inner scroller are two steps; the second is skipped
        // for a list that has no listScroller.
        l->LoadData(std::vector<core::TablePtr>{});
        if (l->listScroller) {
            l->listScroller->ClearListIntem();
        }
    }
}

}  // namespace

// ---- rows ----

void TopPlayerBar::SetData(const core::TablePtr& row) {
    QGListItem::SetData(row);
    // A null row is still drawn, as a visible error line with rank 0 and no team.
    if (!row) {
        SetPlayer(0, "ERROR", 0, "ERROR", 0);
        return;
    }
    SetPlayer(static_cast<int32_t>(Int64In(*row, "rank")), TextIn(*row, "nickname"),
              Int64In(*row, "teamID"), TextIn(*row, "teamName"),
              static_cast<int32_t>(Int64In(*row, "score")));
    // SetPlayer has no parameter for the player id, so it is stored here. ShowPopupInteraction
    // needs it as the target of an invitation.
    playerID = Int64In(*row, "player_id");
}

void TopPlayerBar::SetPlayer(int32_t rank, const std::string& nickname, int64_t team,
                             const std::string& teamName, int32_t score) {
    teamID = team;
    SetLabel(rankText, std::to_string(rank) + ".");
    // Nicknames and team names go through SetUserLabel, while translated texts and numbers use
    // SetLabel.
    if (teamName.empty()) {
        SetLabel(teamNameText, TextManager::Tr("_NO_TEAM_TXT", "No team"));
    } else {
        SetUserLabel(teamNameText, teamName);
    }
    SetUserLabel(nameText, nickname);
    SetLabel(scoreText, std::to_string(score));
    const PlayerData* player = PlayerData::instance().get();
    // The player's own row is recognised by nickname. Without PlayerData no row is marked as the
    // player's own.
    PaintRow(backgroundImg, rank, player != nullptr && player->GetNickName() == nickname);
}

void TopPlayerBar::ShowPopupInteraction() {
    SocialPopup* popup = SocialPopup::instance().get();
    if (popup == nullptr) {
        return;
    }
    // Team ids start at 1 here; the 0 that Int64In gives for a missing id leads to the invitation
    // branch.
    if (teamID >= 1) {
        // Copied to a local so that the action carries the id itself and does not depend on this
        // row when it runs.
        const auto team = static_cast<int32_t>(teamID);
        popup->AddAction(TextManager::Tr("_SOCIAL_ACTION_SHOW_TEAM", "Show team"),
                         core::Callback<>([team] {
                             BackButtonHandler::RemoveLastBackFunctionFromStack();
                             SocialMenu::ShowTeamInTeamWindow(team, false);
                         }),
                         false);
    } else {
        const PlayerData* player = PlayerData::instance().get();
        const std::shared_ptr<TeamMember> member = player ? player->GetPlayerMember() : nullptr;
        // Leaving here means that no popup opens at all: a player without a member record, or
        // whose role lacks the power to invite, gets no reaction to the tap.
        if (!member || !teamrules::CanInvite(teamrules::PowerOf(member->roleID))) {
            return;
        }
        const auto target = static_cast<int32_t>(playerID);
        const int32_t team = player->GetPlayerTeamID();
        popup->AddAction(
            TextManager::Tr("_SOCIAL_ACTION_INVITE", "Invite"), core::Callback<>([target, team] {
                // The alert is held through a Ref because it may be gone when the answer comes.
                // The callback closes it on success and on failure alike, so a refused invitation
                // does not leave the screen blocked.
                engine::Ref<PopupBlockAlert> wait(PopupBlockAlert::Show(
                    TextManager::Tr("_POPUP_INVITING_PLAYER_TO_TEAM_TITLE", "Inviting..."),
                    TextManager::Tr("_POPUP_INVITING_PLAYER_TO_TEAM_CONTENT", " "), false));
                TeamGateway::InvitePlayerToTeam(target, team,
                                                [wait](bool, const TeamGateway::Errors&) {
                                                    if (PopupBlockAlert* p = wait.get()) {
                                                        p->Close();
                                                    }
                                                });
            }),
            true);
    }
    // Reached only once an action has been added, so the popup never opens without one from this
    // row.
    popup->SetTitle(nameText ? nameText->text() : std::string());
    popup->ShowPopup(1);
}

void TopTeamBar::SetData(const core::TablePtr& row) {
    QGListItem::SetData(row);
    if (!row) {
        return;
    }
    // The value under "team" is a Team object, put there by UpdateTeamsList, and not a nested
    // table. If it is missing, SetTeam receives null and returns without drawing.
    const core::Value* team = row->Find("team");
    SetTeam(static_cast<int32_t>(Int64In(*row, "rank")),
            team != nullptr ? team->AsObjectOf<Team>() : nullptr);
}

void TopTeamBar::SetTeam(int32_t rank, const std::shared_ptr<Team>& team) {
    if (!team) {
        return;
    }
    // Kept for OnClick, which has nothing but this id to open the team with.
    ID = team->id;
    SetLabel(rankText, std::to_string(rank) + ".");
    SetUserLabel(teamNameText, team->name);
    // A limit that cannot be read counts as 0: a team of 12 then shows "12/0" and the rest of the
    // row is still drawn.
    int32_t limit = 0;
    try {
        limit = GDDefines::GetInt("TEAM_MAX_MEMBERS_COUNT");
    } catch (const std::exception&) {
        limit = 0;
    }
    SetLabel(memberCountText, std::to_string(team->membersCount) + "/" + std::to_string(limit));
    SetLabel(scoreText, std::to_string(team->score));
    if (teamOriginFlag) {
        teamOriginFlag->sprite = LocalizationDatas::GetIcon(team->location);
    }
    const PlayerData* player = PlayerData::instance().get();
    PaintRow(backgroundImg, rank, player != nullptr && player->GetPlayerTeamID() == team->id);
    // The badge follows the score of the row's team; PlayerData only supplies the conversion from
    // points to rank. Without it the picture is left unchanged.
    if (teamRankImg && player != nullptr) {
        teamRankImg->sprite =
            SpriteManager::getTeamRankBadgeSprite(player->GetTeamRankWithPoints(team->score));
    }
}

void TopTeamBar::OnClick() {
    SocialMenu::ShowTeamInTeamWindow(ID, false);
}

// ---- TopPlayersPanel ----

void TopPlayersPanel::Show() {
    isMyRanking = true;
    SocialWindowPanel::Show();
    TopWindow* window = TopWindow::instance.get();
    // The list is already requested or loaded, so only the other panel's top-three block has to be
    // hidden.
    if (cached) {
        if (window != nullptr && window->topTeamsPanel) {
            HideBlockOf(window->topTeamsPanel->firstTeam);
        }
        return;
    }
    SetShown(leagueInfos.get(), false);
    SetLoading(true);
    // Set when the request is sent, not when the reply arrives, so changing tabs during the wait
    // does not send a second one. It stays set until ResetCache.
    cached = true;
    engine::Ref<TopPlayersPanel> self(this);
    QGateway::ExecuteWithCallback("DataLoader_getLeagueRanking", core::Value::Table(),
                                  [self](const core::Value& reply) {
                                      // The loading indicator is not part of the panel, so it has
                                      // to be switched off even when the panel no longer exists.
                                      // Otherwise OnDataReceived sees to it.
                                      if (TopPlayersPanel* panel = self.get()) {
                                          panel->OnDataReceived(reply);
                                      } else {
                                          SetLoading(false);
                                      }
                                  });
    ClearList(scroller);
}

void TopPlayersPanel::Hide() {
    SocialWindowPanel::Hide();
}

// One reply carries both rankings, so switching redraws from datas without a new request.
void TopPlayersPanel::SwitchRankingDisplay() {
    isMyRanking = !isMyRanking;
    UpdateRanking();
}

void TopPlayersPanel::OnDataReceived(const core::Value& reply) {
    // A reply that is not a table only ends the wait; datas is not touched.
    if (!reply.IsTable()) {
        SetLoading(false);
        return;
    }
    datas = reply.AsTable();
    ClearList(scroller);
    UpdateRanking();
}

// Redraws the whole panel from datas: entry 0 of "ranking" is the player's division and entry 1
// the master league, with isMyRanking choosing between them. It runs after each table reply and
// each switch, and both ways out turn the loading indicator off.
void TopPlayersPanel::UpdateRanking() {
    if (!datas) {
        SetLoading(false);
        return;
    }
    const core::Value* ranking = datas->Find("ranking");
    const core::ListPtr lists =
        ranking != nullptr && ranking->IsList() ? ranking->AsList() : nullptr;
    // A missing "ranking", an index past its end and an entry that is no list all come back as
    // null, so the callers have one case to handle.
    const auto listAt = [&](size_t i) -> core::ListPtr {
        if (!lists || lists->Count() <= i || !lists->At(i).IsList()) {
            return nullptr;
        }
        return lists->At(i).AsList();
    };
    // Shown only in the master view, and only if the reply had a ranking list at all; a reply
    // without one is not reported as an empty master league.
    if (textNoMaster) {
        const core::ListPtr master = listAt(1);
        textNoMaster->gameObject()->SetActive(!isMyRanking && lists != nullptr &&
                                              (!master || master->Count() == 0));
    }
    SetLabel(textBtnSwitch, isMyRanking ? TextManager::Tr("_LEAGUE_BTN_MASTER", "")
                                        : TextManager::Tr("_LEAGUE_BTN_DIVISION", ""));
    const int32_t league = static_cast<int32_t>(Int64In(*datas, "league"));
    const int32_t master = static_cast<int32_t>(Int64In(*datas, "idLeagueMaster"));
    // The button is the parent of its text. For a player already in the master league both views
    // would show the same league, so the button is hidden; it is hidden too when both ids are
    // missing, since both then read as 0.
    if (textBtnSwitch) {
        if (engine::Transform* parent = textBtnSwitch->transform()->parent()) {
            parent->gameObject()->SetActive(league != master);
        }
    }
    SetShown(leagueInfos.get(), true);
    // Name, picture and reward follow the ranking on display: with league 3 and master league 7,
    // they are those of 3 at first and of 7 after a switch.
    const int32_t shown = isMyRanking ? league : master;
    try {
        SetLabel(textName, LeagueDatas::instance().GetLeagueName(shown));
        if (imageLeague) {
            imageLeague->SetImage("league", LeagueDatas::instance().GetLeagueImage(shown), 1,
                                  "png");
        }
    } catch (const std::exception&) {
        SetLabel(textName, "");  // a league the ladder does not know: no name, no picture
    }
    // The division is named only in the player's own view and below the master league; otherwise
    // the label is emptied, so no name lingers from the previous view.
    SetLabel(textDivisionName, isMyRanking && league != master
                                   ? TextManager::Tr("_LEAGUE_DIVISION_TITLE", "Division {0}",
                                                     TextIn(*datas, "divisionName"))
                                   : std::string());
    core::TablePtr leagueReward;
    // A lookup that throws is treated like a league without a reward: the whole rewards block is
    // hidden and the ranking is still drawn.
    try {
        leagueReward = LeagueDatas::instance().GetLeagueRewards(shown);
    } catch (const std::exception&) {
        leagueReward = nullptr;
    }
    if (!leagueReward) {
        SetShown(rewards.get(), false);
    } else {
        SetShown(rewards.get(), true);
        const std::string type = TextIn(*leagueReward, "type");
        const int32_t value = static_cast<int32_t>(Int64In(*leagueReward, "value"));
        Reward* widget = reward.get();
        AsyncImage* chest = imageReward.get();
        // For a chest, value is part of the picture's name, so 3 loads "Runes_pack_3". For "soft"
        // and "hard" it goes to the reward widget instead. Each of these branches hides the
        // other's object, because both sit in the panel together.
        if (type == "chest") {
            SetShown(widget ? widget->gameObject() : nullptr, false);
            SetShown(chest ? chest->gameObject() : nullptr, true);
            if (chest != nullptr) {
                chest->SetImage("shop/chest_packs/close", "Runes_pack_" + std::to_string(value), 1,
                                "png");
            }
        } else if (type == "soft" || type == "hard") {
            SetShown(widget ? widget->gameObject() : nullptr, true);
            SetShown(chest ? chest->gameObject() : nullptr, false);
            if (widget != nullptr) {
                widget->Init(type == "soft" ? Reward::TYPE_SOFT : Reward::TYPE_HARD, value);
            }
        } else {
            SetShown(widget ? widget->gameObject() : nullptr, false);
        }
    }
    if (lists && scroller) {
        const core::ListPtr rows = listAt(isMyRanking ? 0 : 1);
        // A missing list is replaced by an empty one, so that LoadData removes the rows of the
        // view shown before.
        scroller->LoadData(rows ? rows : std::make_shared<core::List>());
        TopWindow* window = TopWindow::instance.get();
        // The reply may arrive when this panel is no longer the visible one; the teams' block must
        // then stay as it is.
        if (gameObject()->activeInHierarchy() && window != nullptr && window->topTeamsPanel) {
            HideBlockOf(window->topTeamsPanel->firstTeam);
        }
    }
    SetLoading(false);
}

void TopPlayersPanel::Clear() {
    ClearList(scroller);
}

// Allows the next Show to send a request. datas is kept, and is replaced when the next table reply
// comes in.
void TopPlayersPanel::ResetCache() {
    cached = false;
    Clear();
}

// ---- TopTeamsPanel ----

void TopTeamsPanel::Show() {
    SocialWindowPanel::Show();
    // On a first opening the players' block is not hidden here but when the reply arrives, in
    // UpdateTeamsList.
    if (cached) {
        if (TopWindow* window = TopWindow::instance.get(); window && window->topPlayersPanel) {
            HideBlockOf(window->topPlayersPanel->firstPlayer);
        }
    }
    UpdateTeamsList();
}

void TopTeamsPanel::Hide() {
    SocialWindowPanel::Hide();
}

// Show calls this every time; the cached test makes all calls after the first return at once,
// until ResetCache.
void TopTeamsPanel::UpdateTeamsList() {
    if (cached) {
        return;
    }
    SetLoading(true);
    ClearList(scroller);
    cached = true;
    engine::Ref<TopTeamsPanel> self(this);
    TeamGateway::FindsTopTeams([self](
                                   bool ok, const TeamGateway::ErrorText&,
                                   const std::optional<std::vector<std::shared_ptr<Team>>>& teams) {
        // Done before the panel is tested, so the indicator goes away even if the panel was
        // destroyed during the wait.
        SetLoading(false);
        TopTeamsPanel* panel = self.get();
        if (panel == nullptr) {
            return;
        }
        if (!ok) {
            ClearList(panel->scroller);
            return;
        }
        if (teams) {
            std::vector<std::shared_ptr<Team>> sorted;
            // Null teams are dropped first because the comparison below reads the score through
            // the pointer.
            for (const auto& team : *teams) {
                if (team) {
                    sorted.push_back(team);
                }
            }
            // Highest score first; the stable sort keeps teams of equal score in the order they
            // were received.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a->score > b->score; });
            std::vector<core::TablePtr> rows;
            // Ranks are positions in the sorted list, so equal scores do not share one: 900, 900,
            // 700 become ranks 1, 2, 3. The keys "rank" and "team" are the ones
            // TopTeamBar::SetData reads.
            for (size_t i = 0; i < sorted.size(); ++i) {
                core::Value row = core::Value::Table();
                row.AsTable()->Set(core::Value("rank"), core::Value(static_cast<int32_t>(i + 1)));
                row.AsTable()->Set(core::Value("team"), core::Value(sorted[i]));
                rows.push_back(row.AsTable());
            }
            // The home screen's ranking widget takes the sorted teams once it exists.
            if (panel->scroller) {
                panel->scroller->LoadData(std::move(rows));
            }
        }
        TopWindow* window = TopWindow::instance.get();
        if (panel->gameObject()->activeInHierarchy() && window != nullptr &&
            window->topPlayersPanel) {
            HideBlockOf(window->topPlayersPanel->firstPlayer);
        }
    });
}

void TopTeamsPanel::Clear() {
    ClearList(scroller);
}

void TopTeamsPanel::ResetCache() {
    cached = false;
    Clear();
}

// ---- TopWindow ----

void TopWindow::Awake() {
    // The panels reach each other through this reference, and skip the hiding of the other's block
    // while it is null.
    instance = this;
    HideAllPanels();
}

void TopWindow::OnDestroy() {
    // Another window may have taken over the reference in its own Awake; only the current holder
    // may clear it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void TopWindow::Show() {
    SocialWindow::Show();
    // The inbox need not exist; if it does, it gives way to the leaderboard.
    if (MessageWindow* inbox = MessageWindow::instance().get()) {
        inbox->Hide();
    }
}

void TopWindow::Hide() {
    SocialWindow::Hide();
    // Resetting the caches drops the rows and makes the next opening ask for fresh rankings. Each
    // part is tested on its own, so a window lacking one panel or the tab still closes the rest.
    if (topPlayersPanel) {
        topPlayersPanel->ResetCache();
    }
    if (topTeamsPanel) {
        topTeamsPanel->ResetCache();
    }
    if (playersTab) {
        playersTab->Unselect();
    }
    if (topPlayersPanel) {
        topPlayersPanel->Hide();
    }
    if (topTeamsPanel) {
        topTeamsPanel->Hide();
    }
}

// ---- registration ----

void RegisterTopPanelComponents() {
    // Each scene reference is registered under a string equal to its field name. State filled in
    // at run time, such as teamID and playerID, is not registered.
    engine::ComponentRegistry::Register<TopPlayerBar>("TopPlayerBar")
        .Member("rankText", &TopPlayerBar::rankText)
        .Member("nameText", &TopPlayerBar::nameText)
        .Member("teamNameText", &TopPlayerBar::teamNameText)
        .Member("scoreText", &TopPlayerBar::scoreText)
        .Member("backgroundImg", &TopPlayerBar::backgroundImg);
    engine::ComponentRegistry::Register<TopTeamBar>("TopTeamBar")
        .Member("rankText", &TopTeamBar::rankText)
        .Member("teamNameText", &TopTeamBar::teamNameText)
        .Member("memberCountText", &TopTeamBar::memberCountText)
        .Member("scoreText", &TopTeamBar::scoreText)
        .Member("teamRankImg", &TopTeamBar::teamRankImg)
        .Member("backgroundImg", &TopTeamBar::backgroundImg)
        .Member("teamOriginFlag", &TopTeamBar::teamOriginFlag);
    // socialWindow is inherited from SocialWindowPanel, but it is registered with each panel class
    // like the panel's own fields.
    engine::ComponentRegistry::Register<TopPlayersPanel>("TopPlayersPanel")
        .Member("socialWindow", &TopPlayersPanel::socialWindow)
        .Member("scroller", &TopPlayersPanel::scroller)
        .Member("firstPlayer", &TopPlayersPanel::firstPlayer)
        .Member("secondPlayer", &TopPlayersPanel::secondPlayer)
        .Member("thirdPlayer", &TopPlayersPanel::thirdPlayer)
        .Member("leagueInfos", &TopPlayersPanel::leagueInfos)
        .Member("imageLeague", &TopPlayersPanel::imageLeague)
        .Member("textName", &TopPlayersPanel::textName)
        .Member("textDivisionName", &TopPlayersPanel::textDivisionName)
        .Member("rewards", &TopPlayersPanel::rewards)
        .Member("reward", &TopPlayersPanel::reward)
        .Member("imageReward", &TopPlayersPanel::imageReward)
        .Member("textBtnSwitch", &TopPlayersPanel::textBtnSwitch)
        .Member("textNoMaster", &TopPlayersPanel::textNoMaster);
    engine::ComponentRegistry::Register<TopTeamsPanel>("TopTeamsPanel")
        .Member("socialWindow", &TopTeamsPanel::socialWindow)
        .Member("scroller", &TopTeamsPanel::scroller)
        .Member("firstTeam", &TopTeamsPanel::firstTeam)
        .Member("secondTeam", &TopTeamsPanel::secondTeam)
        .Member("thirdTeam", &TopTeamsPanel::thirdTeam);
}
