#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/popups/PopupAlert.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Reward;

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

    core::TablePtr datas;
    std::vector<Card> cards;
    bool isPlayerLeague = false;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textPoints;
    engine::Ref<engine::GameObject> textMaster;
    engine::Ref<engine::GameObject> activeAnim;
    engine::Ref<engine::GameObject> rewards;
    engine::Ref<Reward> reward;
    engine::Ref<engine::GameObject> goUnlockableEntitiesContainer;

    static LeagueListItem* Create(engine::Transform* parent);
    void Init(const core::TablePtr& record, int32_t playerLeague);
};

// The league list: every league from the lowest to the top one, the player's marked.
class PopupLeagueList : public PopupAlert {
public:
    std::vector<engine::Ref<LeagueListItem>> rows;
    engine::Ref<LeagueListItem> playerRow;

    // datas: the league table (league id text -> record) or a list of records, lowest last.
    static PopupLeagueList* Show(const core::Value& datas, bool force);
    void SetDatas(const core::Value& datas);
};
