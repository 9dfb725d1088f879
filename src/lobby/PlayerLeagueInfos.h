#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The lobby's league box: the player's league, his points and, once after a match that changed
// them, the points won flying into the total. A tap opens the league list.
class PlayerLeagueInfos : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textScore;
    engine::Ref<engine::GameObject> endGameAnimContent;
    engine::Ref<engine::Text> endGameAnimScoreText;
    float animProgress = 0.0f;

    static PlayerLeagueInfos* Create(engine::Transform* parent);

    void Start() override;

    void SetLeagueInfos();
    void SetScore();
    // Starts the points animation when the record holds a gain, and forgets the gain so that it
    // animates once; false otherwise.
    bool CheckAnim();
    void DisplayPopupLeagueList();

private:
    engine::Routine PointsAnimation(int32_t gained);
};
