/*
 * Builds the leaderboard window as a tree of scene objects in code and wires each piece into the
 * component that uses it. One window holds two sibling panels, teams and players, and each panel
 * gets a scrolling list fed by a row template kept under the templates object. The panels and the
 * window point at each other, which is what lets showing one panel hide the other. Clicks on the
 * two entries go through the menu, which receives the finished window as the last step.
 */
#include "economy/Reward.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/SocialMenu.h"
#include "social/SocialScreenKit.h"
#include "social/TopPanels.h"
#include "ui/scroll/QGScrollList.h"

namespace socialscreens {

// The leaderboards on the left half: the best teams and the players of the player's division,
// with their two entries.
void BuildTopWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu) {
    engine::GameObject* topRoot = MakeRect("Top", root, kLeft);
    // The window component sits on the outer object while showing and hiding acts on this inner
    // one, so hiding the window does not deactivate the component's own object.
    engine::GameObject* visible = MakeImage("UI", topRoot, kFull);
    auto* window = topRoot->AddComponent<TopWindow>();
    window->socialWindowVisibleUI = visible;
    window->titleText = Label(visible, "Title", At(20, 880, 520, 60));
    // The window starts hidden, and what follows is built beneath the inactive part until Show
    // switches it on.
    visible->SetActive(false);

    engine::GameObject* teamsGo = MakeRect("Teams", visible, kFull);
    auto* teams = teamsGo->AddComponent<TopTeamsPanel>();
    // SocialWindowPanel::Show reaches its siblings through this reference, and the window reaches
    // the panel through socialPanels. With either link missing, the other panel would stay visible
    // underneath.
    teams->socialWindow = window;
    window->socialPanels.push_back(teams);
    window->topTeamsPanel = teams;
    // Columns leave gaps of 20: the rank ends at 80 and the name starts at 100, the members end at
    // 660 and the score starts at 680, ending at 840 within the list's width of 860.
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
    // The panel is stacked in bands: the list spans 40 to 600, the switch 620 to 684 and this
    // block 700 to 870, just under the entries at 880. Growing one band means moving its
    // neighbours.
    players->leagueInfos = league;
    players->imageLeague = Picture(league, "LeaguePicture", At(0, 10, 150, 150));
    players->textName = Label(league, "League", At(170, 90, 380, 60));
    players->textDivisionName = Label(league, "Division", At(170, 20, 380, 60));
    engine::GameObject* rewards = MakeRect("Rewards", league, At(570, 0, 290, 170));
    players->rewards = rewards;
    Keyed(Caption(rewards, "Caption", At(0, 110, 290, 60), "Season reward"),
          "_LEAGUE_SEASON_REWARD_LBL");
    Reward* reward = Reward::Create(rewards->transform());
    // With both anchors and the pivot at the corner, the position counts from that corner and the
    // size delta is the plain size, so the reward spans 20 to 100, below the caption at 110.
    RectOf(reward->gameObject())->SetAnchorMin({0, 0});
    RectOf(reward->gameObject())->SetAnchorMax({0, 0});
    RectOf(reward->gameObject())->SetPivot({0, 0});
    RectOf(reward->gameObject())->SetAnchoredPosition({0, 20});
    RectOf(reward->gameObject())->SetSizeDelta({290, 80});
    reward->text->fontSize = kFontSize;
    players->reward = reward;
    // Shares the reward's place, since the two are alternatives.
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
    // Hidden at first; when shown it lies over the list's own area.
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

    // The entries hang from the visible part rather than from a panel, so they remain when the
    // panels change places. They are plain buttons and are not added to socialTabs.
    engine::GameObject* tabs = MakeRect("Tabs", visible, kFull);
    Push(tabs, "TopTeams", At(560, 880, 160, 60), "Teams")
        ->onClick.AddListener(Open(menu, SocialMenu::TOP_TEAMS));
    Push(tabs, "TopPlayers", At(730, 880, 160, 60), "Players")
        ->onClick.AddListener(Open(menu, SocialMenu::TOP_PLAYERS));
    menu->topWindow = window;
}

}  // namespace socialscreens
