#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "data/EntityHeroDatas.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/dragdrop/DragAndDropListeners.h"

class AsyncImage;
class LaunchMenu;
class TeamSelect;

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// One hero card of the team selection: a line-up slot, a collection card or one of the
// opponent's likely heroes.
class HeroSelect : public engine::Behaviour,
                   public IDragAndDropContainerReceiveDrop,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    // How long a finger rests on a card before its hero's tooltip shows (game seconds).
    static constexpr float TOOLTIP_DELAY = 0.1f;

    enum class State : int32_t { LineUp = 0, Collection = 1, Opponent = 2 };

    engine::Ref<TeamSelect> teamSelect;
    std::shared_ptr<EntityHeroDatas::HeroData> data;
    State state = State::Collection;
    int32_t index = -1;
    engine::Ref<engine::Text> txtUseCoeff;
    // The hero's face and, beside it, his name (both may be absent).
    engine::Ref<AsyncImage> image;
    engine::Ref<engine::Text> txtName;
    // The picture shown ("entity_hero/face_v2/B_" + the hero's image name).
    std::string picture;
    bool canDisplayToolTip = false;

    // `canvas`: where the card's picture goes while it is dragged (none: it stays under the
    // card).
    void Init(State newState, TeamSelect* screen, std::shared_ptr<EntityHeroDatas::HeroData> hero,
              float coeff, engine::RectTransform* canvas = nullptr);
    void SetData(std::shared_ptr<EntityHeroDatas::HeroData> hero);
    const std::shared_ptr<EntityHeroDatas::HeroData>& GetData() const { return data; }
    int32_t HeroId() const { return data ? data->id : -1; }
    void SetIndex(int32_t value) { index = value; }
    int32_t GetIndex() const { return index; }
    State GetState() const { return state; }
    void SetState(State value) { state = value; }
    // A card dropped on this one: the line-up takes the dropped hero, the two cards swap their
    // heroes. Always false: the dragged picture goes back to its own card.
    bool OnReceiveDrop(HeroSelect* source);
    // The drop container's call: the dragged picture names its card.
    bool OnReceiveDrop(DragAndDropElement* element) override;
    void OnDestroy() override;

    // A finger on the card: its hero's tooltip after a short rest, until the finger lifts.
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The pick ratio as the label shows it: coeff x 100 rounded half to even, then "%".
    static std::string CoeffText(float coeff);

    static void Register();

private:
    engine::Routine ShowToolTipLater();
    void HideToolTip();

    bool listening_ = false;
    engine::Coroutine toolTipRoutine_;
};

// The draggable picture of a hero card: the card it belongs to. The picture takes the
// pointer's presses (it is dragged), so it hands them to its card.
class HeroSelectImage : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    engine::Ref<HeroSelect> owner;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

// The pre-match team selection (lobby panel 7): the line-up of four heroes drawn from the whole
// catalogue, the opponent's likely heroes, a countdown, and the choice sent to the match server
// once as request "6".
class TeamSelect : public engine::Behaviour {
public:
    static constexpr float BAR_WIDTH = 1920.0f;
    static constexpr float BAR_HEIGHT = 20.0f;
    static constexpr float WAIT_OPPONENT_DELAY = 4.0f;
    static constexpr int32_t MAX_ITEM_SLOT = 8;

    // How request "6" leaves: installed by the match session (the default logs and drops it).
    using RequestSender = std::function<void(const std::string& name, const core::Value& args)>;
    static RequestSender& Sender();
    // How the hero tooltip (the match's own, `toolTipHero`) shows a catalogue hero: installed
    // with the match (without it the tooltip shows as the scene left it).
    using ToolTipFiller =
        std::function<void(engine::GameObject* toolTip, const EntityHeroDatas::HeroData& hero)>;
    static ToolTipFiller& FillToolTip();

    std::array<bool, 2> isFirst{true, true};
    bool isReady = true;
    float timerSelect = -1.0f;
    int32_t nb_change = 0;
    std::array<int32_t, 4> heroSelected{-1, -1, -1, -1};
    // Item slot -> item id, in the order the slots were entered.
    std::vector<std::pair<int32_t, int32_t>> itemSlots;

    // Scene settings, per side (index 0 = side 1).
    std::array<engine::Ref<engine::GameObject>, 2> playerList;
    std::array<std::vector<engine::Ref<HeroSelect>>, 2> playerHeroesList;
    std::array<std::vector<engine::Ref<HeroSelect>>, 2> playerHeroesOppList;
    std::array<engine::Ref<engine::Transform>, 2> playerHeroesListList;
    std::array<engine::Ref<engine::Text>, 2> textOpponent;
    std::array<engine::Ref<engine::Button>, 2> btnPlayList;
    engine::Ref<engine::Button> btnPlay;
    std::vector<engine::Ref<engine::GameObject>> panelHeroSlots;
    engine::Ref<engine::GameObject> collectionCardTemplate;
    engine::Ref<engine::Transform> timerSpriteContainer;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::GameObject> waitTimer;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::GameObject> toolTipHero;
    std::string oppNickname;
    // The scene's pairs the per-side arrays are built from (index 0 = side 1) when it sets
    // them; a screen made by Create fills the arrays itself.
    engine::Ref<engine::GameObject> player1, player2;
    std::vector<engine::Ref<HeroSelect>> player1Heroes, player2Heroes;
    std::vector<engine::Ref<HeroSelect>> player1HeroesOpp, player2HeroesOpp;
    engine::Ref<engine::Transform> player1HeroesList, player2HeroesList;
    engine::Ref<engine::Text> textOpponent1, textOpponent2;
    std::vector<engine::Ref<engine::Button>> btnPlayListScene;

    void Awake() override;
    void Update() override;

    void InitTimer();
    // From the match server's opponent-found parameters ("user_id", "opp_nb_game",
    // "opp_hero_1".."opp_hero_4" {"id", "counter"}, "opp_nickname").
    void Init(const core::Value& param);
    void OnHeroSelected(int32_t heroID, int32_t index);
    // Records (itemID != 0) or clears an item slot. Throws std::invalid_argument for a slot
    // outside 1..8 ("bad item slot : N") or an item already held ("item already in deck").
    void OnItemSelected(int32_t slot, int32_t itemID);
    void OnPlayClick();
    void WaitOpponent();
    bool IsReady() const { return isReady; }
    void OnClose();
    // The request "6" this screen would send now.
    core::Value BuildRequest() const;

    // A plain panel named "TeamSelect" with both sides' cards, play buttons, the collection's
    // card template, the bar, the status text and the waiting indicator, for a lobby whose
    // scene has none. Inactive until opened.
    static TeamSelect* Create(engine::Transform* parent);
    // The team selection of the lobby's panel 7: the scene's, else a plain one made on the
    // lobby's canvas and entered in the panel table. Null when the panel object has no screen.
    static TeamSelect* ForLobby(LaunchMenu& menu);
    // Opens that panel in `menu` and sets it up from `initParams()`; a set-up that fails is
    // logged after `failurePrefix` and leaves the panel open.
    static void OpenInLobby(LaunchMenu& menu, const std::function<core::Value()>& initParams,
                            const std::string& failurePrefix);

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    void BuildSideArrays();
    // The opponent's likely heroes, each with its share of his games, and his name.
    void ShowOpponent(const core::Table& p, int32_t idx);
    // The side's line-up from the deck, the collection's heroes outside it and the deck's items.
    void FillLineUp(int32_t idx);
    engine::Routine WaitOpponentLater();
    float SelectSeconds() const;
};
