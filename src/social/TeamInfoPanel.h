#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "data/Team.h"
#include "data/TeamMember.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "social/SocialWindow.h"

// One member of the shown team: name, role, score, and the own row highlighted.
class TeamMemberBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> memberNameText;
    engine::Ref<engine::Text> memberRoleText;
    engine::Ref<engine::Text> playerScoreText;
    engine::Ref<engine::Image> backgroundImg;
    engine::Ref<engine::Button> interactionButton;  // opens the member's action menu
    // The member's league picture ("League1" for a member without a league).
    engine::Ref<AsyncImage> leagueImage;
    std::shared_ptr<TeamMemberProxy> member;

    void Start() override;
    void SetMember(const std::shared_ptr<TeamMemberProxy>& proxy);
    void ShowPopupInteraction();
};

// The team window's info panel: the player's own team or any other, its members and the
// actions on them. Every action is a web command; the server decides and its reply updates the
// panel. Team names, descriptions and member names are the players' own text: their labels have
// markup off.
class TeamInfoPanel : public SocialWindowPanel {
public:
    engine::Ref<TeamMemberBar> memberBarTemplate;
    engine::Ref<engine::Transform> membersContainer;
    // The panel's scroll view: a full team is taller than the space above the buttons.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> contentObject;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> teamTypeText;
    engine::Ref<engine::Text> currencyRequirmentText;
    engine::Ref<engine::Text> teamDescriptionText;
    engine::Ref<engine::Text> teamScoreText;
    engine::Ref<engine::Text> memberCountText;
    engine::Ref<engine::Text> joinButtonText;
    engine::Ref<engine::Text> teamLocationText;
    engine::Ref<engine::Image> teamSymbolImage;
    engine::Ref<engine::Image> teamLocationFlag;
    engine::Ref<engine::Button> joinButton;
    engine::Ref<engine::Button> leaveButton;
    engine::Ref<engine::Button> modifyButton;
    engine::Ref<engine::Button> messageButton;
    // The symbol of the house team (id 1) in team rows.
    std::shared_ptr<engine::Sprite> quenorSymboleImge;

    std::shared_ptr<TeamKarvendo> currentTeam;
    std::vector<std::shared_ptr<TeamMemberProxy>> currentTeamMembers;
    bool cache = false;

    void Start() override;

    void ShowMyTeam();
    void ShowTeamInfoObjectively(int32_t teamID);
    void SetTeam(const std::shared_ptr<TeamKarvendo>& team,
                 const std::vector<std::shared_ptr<TeamMemberProxy>>& members);
    void Clear();
    void JoinTeam();
    void LeaveTeam();
    void SendMessageToTeam();
    void ModifyTeam();
    void ResetCache() { cache = false; }
    const std::shared_ptr<TeamKarvendo>& GetCurrentTeam() const { return currentTeam; }
    const std::vector<std::shared_ptr<TeamMemberProxy>>& GetCurrentMembers() const {
        return currentTeamMembers;
    }
    // The member rows shown now, in order.
    std::vector<TeamMemberBar*> Rows() const;

    static void Register();

private:
    void DestroyRows();
    void ScrollToTop();
    void SetButtonsVisible(bool join, bool leave, bool modify, bool message);
    static void SetLoading(bool shown);
};
