#pragma once

#include <cstdint>
#include <vector>

#include "collection/BuildEntity.h"
#include "core/Color.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/popups/PopupAlert.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class AsyncImage;
class PopupLeagueList;
class QGTimer;
class Reward;

// One card of a league row. A tap shows the card's details, from the deck building screen, in
// place of the league list; the back key brings the list back.
class BuildEntityLeague : public engine::Behaviour {
public:
    static BuildEntityLeague* Create(engine::Transform* parent);
    // entityID -1: an empty place. `isUnlocked`: the card's league is the player's or a lower one
    // (a higher league id); the others are drawn grey.
    void Init(PopupLeagueList* owner, int32_t id, EntityType entityType, bool legendary,
              int32_t maxPlayerLeague);
    void SetVisible(bool isVisible);

    void OnClick();
    void ShowHeroInfo(int32_t heroID);
    void ShowItemEntityInfo(int32_t id);
    // The back key over the details: the list again, as it was.
    void OnCloseInfo();

    // Scene settings. The picture is drawn grey above the player's league; it loads through
    // an AsyncImage on the same object when there is one.
    engine::Ref<engine::Graphic> entityImage;
    engine::Ref<engine::Image> emptySlotImage;
    engine::Ref<engine::GameObject> cardGO;
    engine::Ref<engine::Button> button;

    // State.
    EntityType type = EntityType::HERO;
    int32_t entityID = -1;
    bool isLegendaryHero = false;
    bool isUnlocked = false;
    engine::Ref<PopupLeagueList> goOwnerPopUp;
    core::Color backgroundColorSave;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    // Hides the list and shows the details window of the deck building screen.
    void ShowDetails(engine::GameObject* window);
};

// One league of the league list: its name, entry score, reward and the cards it unlocks.
class LeagueListItem : public engine::Behaviour {
public:
    // At most this many cards on a row, heroes first.
    static constexpr int32_t kMaxCards = 32;

    struct Card {
        int32_t entityID = 0;
        bool hero = false;
        bool isUnlocked = false;  // the card's league is the player's or a lower one
    };

    // The turn of a tapped row: a quarter turn to the other face and back when it has cards, a
    // shake without. The targets (degrees about the vertical axis) and their speeds.
    static constexpr float SHAKE_TARGET = 40.5f;
    static constexpr float SHAKE_BACK_TARGET = -30.5f;
    static constexpr float TURN_TARGET = 90.5f;
    static constexpr float REST_TARGET = -0.5f;

    void FixedUpdate() override;
    // The row's tap: starts the turn (ignored while one runs).
    void OnClick();
    bool IsTurning() const;

    core::TablePtr datas;
    std::vector<Card> cards;
    float targetAngle = 0.0f;
    bool isShowingUnlockableEntities = false;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> imageLeague;
    engine::Ref<engine::GameObject> playerScoreContent;
    bool isPlayerLeague = false;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textPoints;
    engine::Ref<engine::GameObject> imageScore;
    engine::Ref<engine::GameObject> textMaster;
    engine::Ref<engine::GameObject> activeAnim;
    engine::Ref<engine::GameObject> rewards;
    engine::Ref<Reward> reward;
    // The chest reward's picture (its parent is shown with it).
    engine::Ref<AsyncImage> rewardChestImage;
    engine::Ref<engine::GameObject> goUnlockableEntitiesContainer;
    // The card template (none: plain cards made in code).
    engine::Ref<engine::GameObject> prefBuildEntityLeague;

    // The card widgets, in the order of `cards`.
    std::vector<engine::Ref<BuildEntityLeague>> cardWidgets;

    const engine::MethodTable& Methods() const override;
    static LeagueListItem* Create(engine::Transform* parent);
    // `owner`: the list whose place the cards' details take (none: cards without widgets).
    void Init(const core::TablePtr& record, int32_t playerLeague, PopupLeagueList* owner = nullptr);

    static void Register();

private:
    // The end-of-season reward of the league: an amount of gold or gems, or a chest's picture.
    void ShowReward(const core::Table& record);
    // The cards the league unlocks (its released heroes, then its items, up to the list's
    // bound), as widgets when the list's pop-up is given.
    void ShowCards(int32_t id, int32_t playerLeague, PopupLeagueList* owner);
};

// The league list: every league from the lowest to the top one, the player's marked.
class PopupLeagueList : public PopupAlert {
public:
    // Scene settings: the row template, the rows' container inside the scroll view's content,
    // the season countdown and its label's object. Without them (a pop-up made in code) the
    // rows are made in code under the pop-up and no countdown shows.
    engine::Ref<engine::GameObject> prefLeagueListItem;
    engine::Ref<engine::Transform> leagueList;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<QGTimer> timer;
    engine::Ref<engine::GameObject> textTimer;

    std::vector<engine::Ref<LeagueListItem>> rows;
    engine::Ref<LeagueListItem> playerRow;

    // The pop-up from its template ("PopupLeagueList"), or made in code without one.
    static PopupLeagueList* Create();
    // datas: the league table (league id text -> record) or a list of records, lowest last.
    static PopupLeagueList* Show(const core::Value& datas, bool force);
    void SetDatas(const core::Value& datas);

    void OnEnable() override;

    static void Register();

private:
    // Two frame ends (the rows laid out), then the player's row at the top of the view.
    engine::Routine ScrollToPlayerRow();
    void StartSeasonCountdown();

    bool scrollPending_ = false;
    bool timerBound_ = false;
};
