#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Value.h"
#include "data/Team.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/SocialWindow.h"
#include "ui/scroll/QGListItem.h"
#include "ui/scroll/QGScrollList.h"

class AsyncImage;
class Reward;

// One row of the players' ranking: rank, name, team and score; a tap opens the row's actions.
class TopPlayerBar : public QGListItem {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> backgroundImg;
    int64_t teamID = 0;
    int64_t playerID = 0;

    void SetData(const core::TablePtr& row) override;
    void SetPlayer(int32_t rank, const std::string& nickname, int64_t team,
                   const std::string& teamName, int32_t score);
    void OnClick() override { ShowPopupInteraction(); }
    // "Show team" for a player with a team; "Invite" for one without, to an inviting member.
    void ShowPopupInteraction();
};

// One row of the best teams: a tap opens the team in the team window.
class TopTeamBar : public QGListItem {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> memberCountText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> teamRankImg;  // optional
    engine::Ref<engine::Image> backgroundImg;
    engine::Ref<engine::Image> teamOriginFlag;
    int32_t ID = 0;

    void SetData(const core::TablePtr& row) override;
    void SetTeam(int32_t rank, const std::shared_ptr<Team>& team);
    void OnClick() override;
};

// The players of the player's division, or of the master league, with the league shown and its
// end-of-season reward. Requested once per opening of the top window.
class TopPlayersPanel : public SocialWindowPanel {
public:
    engine::Ref<QGScrollList> scroller;
    engine::Ref<TopPlayerBar> firstPlayer;
    engine::Ref<TopPlayerBar> secondPlayer;
    engine::Ref<TopPlayerBar> thirdPlayer;
    engine::Ref<engine::GameObject> leagueInfos;
    engine::Ref<AsyncImage> imageLeague;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textDivisionName;
    engine::Ref<engine::GameObject> rewards;
    engine::Ref<Reward> reward;
    engine::Ref<AsyncImage> imageReward;
    engine::Ref<engine::Text> textBtnSwitch;
    engine::Ref<engine::Text> textNoMaster;

    core::TablePtr datas;
    bool isMyRanking = true;
    bool cached = false;

    void Show() override;
    void Hide() override;
    void SwitchRankingDisplay();
    void OnDataReceived(const core::Value& reply);
    void UpdateRanking();
    void Clear();
    void ResetCache();
    bool IsCached() const { return cached; }
};

// The best teams, by score.
class TopTeamsPanel : public SocialWindowPanel {
public:
    engine::Ref<QGScrollList> scroller;
    engine::Ref<TopTeamBar> firstTeam;
    engine::Ref<TopTeamBar> secondTeam;
    engine::Ref<TopTeamBar> thirdTeam;
    bool cached = false;

    void Show() override;
    void Hide() override;
    void UpdateTeamsList();
    void Clear();
    void ResetCache();
    bool IsCached() const { return cached; }
};

// The leaderboard window: the top players and top teams panels.
class TopWindow : public SocialWindow {
public:
    static engine::Ref<TopWindow> instance;

    engine::Ref<engine::Text> titleText;
    engine::Ref<SocialWindowTab> teamsTab;
    engine::Ref<SocialWindowTab> playersTab;
    engine::Ref<TopPlayersPanel> topPlayersPanel;
    engine::Ref<TopTeamsPanel> topTeamsPanel;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    // Also makes both panels forget their lists, so that the next opening asks again.
    void Hide() override;
};

void RegisterTopPanelComponents();
