#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/LocalizationDatas.h"
#include "data/Team.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "social/SocialWidgets.h"
#include "social/SocialWindow.h"
#include "ui/scroll/QGListItem.h"
#include "ui/scroll/QGScrollList.h"

// The team window's create, modify and search panels, their origin lists and the team rows of
// the search list. The client checks none of the edited values: the server accepts or refuses
// them, and only its answer changes what the window shows.

using LocalizationPtr = LocalizationDatas::LocalizationPtr;

// One row of a team list: name, type, member count, symbol, rank badge and flag.
class TeamBar : public QGListItem {
public:
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> teamTypeText;
    engine::Ref<engine::Text> teamMemberCountText;
    engine::Ref<engine::Image> symbolImage;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Image> teamRankImg;  // optional
    engine::Ref<engine::Image> backgroundImg;
    std::shared_ptr<Team> team;

    // The row's "team" value.
    void SetData(const core::TablePtr& row) override;
    void SetTeam(const std::shared_ptr<Team>& shown);
    const std::shared_ptr<Team>& GetTeam() const { return team; }
    // Opens the row's team in the info panel.
    void ShowTeam();
    void OnClick() override { ShowTeam(); }
};

// The region lists of the three panels: one row per region (the search list also has a row
// for any region, without one). A row's data is {"localisation": region}.
class TeamOriginScrollItem : public QGListItem {
public:
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> nameText;
    LocalizationPtr localisation;

    void SetData(const core::TablePtr& row) override;
    void OnClick() override { SelectOrigin(); }
    virtual void SelectOrigin() = 0;
};

class CreateTeamOriginScrollItem : public TeamOriginScrollItem {
public:
    void SelectOrigin() override;
};

class ModifyTeamOriginScrollItem : public TeamOriginScrollItem {
public:
    void SelectOrigin() override;
};

class SearchTeamOriginScrollItem : public TeamOriginScrollItem {
public:
    void SetData(const core::TablePtr& row) override;
    void SelectOrigin() override;
};

// What the create and modify panels share: the admission type, the minimum score, the origin
// and its list.
class TeamSettingsPanel : public SocialWindowPanel {
public:
    // One admission type: the text shown and the value sent.
    struct CreateTeamSelector {
        std::string displayText;
        std::string value;
    };

    engine::Ref<engine::InputField> descriptionValueText;
    engine::Ref<engine::Text> typeValueText;
    engine::Ref<engine::Text> currencyRequirmentValueText;  // a decimal integer
    engine::Ref<engine::Image> originFlag;
    engine::Ref<engine::Text> originValueText;
    engine::Ref<QGScrollList> originScroller;
    engine::Ref<engine::GameObject> localisationSelectionPanel;
    engine::Ref<engine::GameObject> teamOriginBackgroundCanceler;

    std::vector<CreateTeamSelector> types;
    int32_t currentTypeIndex = 0;
    LocalizationPtr currentLocalization;

    void Start() override;
    void OnDestroy() override;

    virtual void RefreshData();
    void PreviousTeamType();
    void NextTeamType();
    void PreviousCurrencyRequirment();
    void NextCurrencyRequirment();
    void ShowSelectOriginPanel();
    void CloseSelectOriginPanel();
    virtual void SelectLocalization(const LocalizationPtr& region);
    void ModifyTeamSymbol() {}
    virtual void Confirm() = 0;

    bool IsOriginListShown() const;
    // The requirement label read as a decimal integer (0 when it holds none).
    int32_t CurrencyRequirment() const;

protected:
    void BuildTypes();
    void LoadOrigins(bool withIndifferent);
    virtual bool RefreshesWhenLoaded() const { return true; }

private:
    engine::Routine RefreshWhenLoaded();
    void HideOriginList();
    socialui::OverlayList OriginList() const {
        return {localisationSelectionPanel, teamOriginBackgroundCanceler};
    }
    void WriteCurrencyRequirment(int32_t value);
};

// Builds a new team for a player without one.
class CreateTeamPanel : public TeamSettingsPanel {
public:
    engine::Ref<engine::InputField> teamNameInput;

    void Show() override;
    void Hide() override;
    void RefreshData() override;
    void Confirm() override;
};

// Changes the player's own team; the name cannot change.
class ModifyTeamPanel : public TeamSettingsPanel {
public:
    engine::Ref<engine::Text> teamNameText;
    std::shared_ptr<TeamKarvendo> team;

    void RefreshData() override;
    void SelectLocalization(const LocalizationPtr& region) override;
    void SetTeam(const std::shared_ptr<TeamKarvendo>& held);
    void Confirm() override;
    void Cancel();
    void BrowseTeamOrigins() {}

protected:
    bool RefreshesWhenLoaded() const override { return types.empty(); }
};

// Lists the teams that match a name, an origin, member counts, a minimum score and, on demand,
// only those the player can join.
class SearchTeamPanel : public SocialWindowPanel {
public:
    engine::Ref<QGScrollList> teamScrollList;
    engine::Ref<engine::InputField> teamNameInput;
    engine::Ref<engine::Image> teamOriginFlag;
    engine::Ref<engine::Text> teamOriginText;
    engine::Ref<engine::Text> memberMinText;
    engine::Ref<engine::Text> memberMaxText;
    engine::Ref<engine::Text> currencyMinText;
    engine::Ref<engine::Toggle> onlyMatchTeams;
    engine::Ref<engine::Text> onlyMatchTeamsToggleValueText;
    engine::Ref<QGScrollList> originScroller;
    engine::Ref<engine::GameObject> localisationSelectionPanel;
    engine::Ref<engine::GameObject> teamOriginBackgroundCanceler;

    LocalizationPtr currentLocalization;  // none: any origin
    bool hasToRefresh = true;
    bool dataInit = false;
    std::vector<core::TablePtr> currentDataInScroller;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void StartSearch();
    void RefreshData();
    void SelectLocalization(const LocalizationPtr& region);
    void ShowSelectOriginPanel();
    void CloseSelectOriginPanel();
    void ReduceMemberMin();
    void AugmentMemberMin();
    void ReduceMemberMax();
    void AugmentMemberMax();
    void ReduceCurrencyMin();
    void AugmentCurrencyMin();
    void UpdateAvailableTeamsToggleValueText();
    void RefreshScroller();

    bool IsOriginListShown() const;
    // Searches sent and answered (for tests and tools).
    int32_t searchesAnswered() const { return searchesAnswered_; }

private:
    engine::Routine InitWhenLoaded();
    void HideOriginList();
    socialui::OverlayList OriginList() const {
        return {localisationSelectionPanel, teamOriginBackgroundCanceler};
    }
    void LoadTeams(std::vector<core::TablePtr> rows);
    int32_t searchesAnswered_ = 0;
};

void RegisterTeamPanelComponents();
