#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class Team;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The home screen's three best teams (name, score, flag); a tap opens the team rankings once
// the player has played more than four games.
class WelcomeRanking : public engine::Behaviour {
public:
    static engine::Ref<WelcomeRanking> instance;

    engine::Ref<engine::GameObject> panelTop1, panelTop2, panelTop3;
    engine::Ref<engine::Text> textTop1, textTop2, textTop3;
    engine::Ref<engine::Text> scoreTop1, scoreTop2, scoreTop3;
    engine::Ref<engine::Image> flagTop1, flagTop2, flagTop3;

    void Awake() override;
    void OnDestroy() override;

    // The rows from the home screen's data (WelcomeDatas' top teams).
    void Refresh();
    // Persisted team tables ({"Team": {"name", "score", "location"}, ...}); an entry without
    // its "Team" part leaves its row as it was.
    void RefreshTopTeams(const core::ListPtr& teams);
    void RefreshTopTeams(const std::vector<std::string>& names);
    void RefreshTopTeams(const std::vector<std::shared_ptr<Team>>& teams);
    void OnClick();

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    void ShowRow(size_t row, const std::string& name, const std::string* score,
                 const std::string* location);
};
