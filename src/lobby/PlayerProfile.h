#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The lobby's profile strip: nickname, level, experience bar and the team line (the team's name,
// or the gems a first team earns). The player data's screens link calls the two updates.
class PlayerProfile : public engine::Behaviour {
public:
    static engine::Ref<PlayerProfile> Instance;

    engine::Ref<engine::Image> xpBarImg;
    engine::Ref<engine::Text> currentLevelTextMainMenu;
    engine::Ref<engine::Text> playerNicknameMainMenu;
    engine::Ref<engine::Text> txtTeamName;
    engine::Ref<engine::Image> flagImg;
    bool isStarted = false;

    static PlayerProfile* Create(engine::Transform* parent);

    void Start() override;
    void OnDestroy() override;

    void UpdateXPBarAndLvl();
    void UpdatePlayerTeam();
    void RefreshPlayerNickname();

private:
    engine::Routine StartWhenLoaded();
    bool listening_ = false;
};
