#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/widgets/QGTimer.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class AsyncImage;
class QGCurveInstance;

// The heroes' illustrations of a match's loading screen: each side's pictures show its roster
// in order, and the container's animator plays the entrance whenever the loader is enabled.
class HeroesInGameIllustrationLoader : public engine::Behaviour {
public:
    static constexpr const char* ENTRANCE_STATE = "HeroesLoading";

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    engine::Ref<engine::GameObject> HeroesInGame;
    std::vector<engine::Ref<AsyncImage>> player1Heroes;
    std::vector<engine::Ref<AsyncImage>> player2Heroes;
    // Each hero's name under its picture, in the order of the pictures.
    std::vector<engine::Ref<engine::Text>> player1Names;
    std::vector<engine::Ref<engine::Text>> player2Names;

    static void Register();

private:
    // The rosters' pictures and names.
    void Fill();
};

// The lobby's league box: the player's league, his points and, once after a match that changed
// them, the points won flying into the total. A tap opens the league list.
class PlayerLeagueInfos : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textScore;
    engine::Ref<engine::GameObject> endGameAnimContent;
    engine::Ref<engine::Text> endGameAnimScoreText;
    // The league's picture and the countdown to the season's end (its text hidden when the
    // season has no end time or the countdown is over).
    engine::Ref<AsyncImage> img;
    engine::Ref<QGTimer> timer;
    // The cup beside the league, shown when the define "SHOW_CUP_IMG_IN_MAINMENU" says so.
    engine::Ref<engine::Image> cupImage;
    // The path the points won fly along, from its start to its end.
    engine::Ref<QGCurveInstance> endGameAnimCurve;
    float animProgress = 0.0f;

    static PlayerLeagueInfos* Create(engine::Transform* parent);

    void Start() override;

    void SetLeagueInfos();
    void SetScore();
    // Starts the points animation when the record holds a gain, and forgets the gain so that it
    // animates once; false otherwise.
    bool CheckAnim();
    void DisplayPopupLeagueList();

    // The scene's button calls.
    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::Routine StartWhenReady();
    engine::Routine PointsAnimation(int32_t gained);
    bool timerBound_ = false;
};
