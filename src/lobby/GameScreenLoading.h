#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AsyncImage;
class DailyQuestItem;

// The versus screen before an online match: the two players facing each other (the first
// player always on side 1), their four heroes, then the daily quests the deck's heroes can
// advance.
class GameScreenLoading : public engine::Behaviour {
public:
    static constexpr int32_t kHeroes = 4;
    static constexpr int32_t kQuestItems = 3;

    // What the match session tells of the two sides.
    struct Sides {
        bool localIsPlayer1 = true;
        int32_t oppLeague = 0;
        std::string oppNickname;
    };

    struct Side {
        engine::Ref<engine::Text> pseudo;
        engine::Ref<engine::Text> level;
        std::string leagueImage;  // the badge's picture name
        engine::Ref<AsyncImage> league;
        engine::Ref<engine::GameObject> heroesInGame;
        std::array<std::string, kHeroes> heroesImg;  // the hero pictures asked for
        std::array<engine::Ref<AsyncImage>, kHeroes> heroesPicture;
        std::array<engine::Ref<engine::Text>, kHeroes> heroesName;
    };

    Side side1;
    Side side2;
    engine::Ref<engine::GameObject> versus;
    engine::Ref<engine::GameObject> currentDailyQuestPanel;
    std::vector<engine::Ref<DailyQuestItem>> dailyQuests;
    engine::Ref<engine::Text> caption;

    static GameScreenLoading* Create(engine::Transform* parent);

    void Init(bool withHeroesAnimation, bool withQuests, const Sides& sides);
    void loadQuests();
    // The animator state of the heroes' entrance.
    static constexpr const char* HEROES_ANIMATION = "HeroesLoading";
    void loadHeroesInGame(bool withAnimation);

private:
    engine::Routine loadHeroesInGameRoutine(bool withAnimation);
};
