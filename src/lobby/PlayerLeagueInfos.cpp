#include "lobby/PlayerLeagueInfos.h"

#include <algorithm>

#include "app/util/HashtableExtensions.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupLeagueList.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

}  // namespace

PlayerLeagueInfos* PlayerLeagueInfos::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("PlayerLeagueInfos", parent);
    auto* box = go->AddComponent<PlayerLeagueInfos>();
    engine::Button* button =
        economy::AddButton("Content", go->transform(), {0.0f, 0.0f}, {300.0f, 120.0f});
    box->content = button->gameObject();
    box->textName = economy::AddText("Name", button->transform(), {0.0f, 30.0f}, {280.0f, 40.0f});
    box->textScore =
        economy::AddText("Score", button->transform(), {0.0f, -20.0f}, {280.0f, 40.0f});
    box->endGameAnimContent = engine::GameObject::CreateUI("EndGameAnim", go->transform());
    box->endGameAnimScoreText = economy::AddText("Text", box->endGameAnimContent->transform(),
                                                 {0.0f, 0.0f}, {200.0f, 40.0f});
    box->endGameAnimContent->SetActive(false);
    button->onClick.AddListener([ref = engine::Ref<PlayerLeagueInfos>(box)] {
        if (PlayerLeagueInfos* b = ref.get()) {
            b->DisplayPopupLeagueList();
        }
    });
    return box;
}

void PlayerLeagueInfos::Start() {
    SetLeagueInfos();
}

void PlayerLeagueInfos::SetLeagueInfos() {
    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    if (!record || !LobbyLinks::Current().IsTutorialFinished()) {
        content->SetActive(false);
        return;
    }
    content->SetActive(true);
    try {
        textName->SetText(LeagueDatas::instance().GetLeagueName(IntOr(*record, "league")));
    } catch (const std::exception&) {
        textName->SetText("");
    }
    SetScore();
    CheckAnim();
}

void PlayerLeagueInfos::SetScore() {
    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    if (!record) {
        return;
    }
    const int32_t points = IntOr(*record, "points");
    const int32_t gained = IntOr(*record, "score_diff");
    textScore->SetText(std::to_string(gained > 0 ? points - gained : points));
}

bool PlayerLeagueInfos::CheckAnim() {
    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    if (!record || !record->Contains("score_diff")) {
        return false;
    }
    const int32_t gained = IntOr(*record, "score_diff");
    record->Remove("score_diff");
    if (gained <= 0) {
        return false;
    }
    StartCoroutine(PointsAnimation(gained));
    return true;
}

engine::Routine PlayerLeagueInfos::PointsAnimation(int32_t gained) {
    endGameAnimScoreText->SetText(std::to_string(gained));
    endGameAnimContent->SetActive(true);
    animProgress = 0.0f;
    while (animProgress < 0.99f) {
        co_await engine::NextFrame();
        animProgress = std::min(animProgress + 0.015f, 0.99f);
        const float scale = animProgress <= 0.75f ? 1.0f + animProgress : 2.0f - animProgress;
        endGameAnimContent->transform()->SetLocalScale({scale, scale, scale});
    }
    endGameAnimContent->SetActive(false);
    SetScore();
}

void PlayerLeagueInfos::DisplayPopupLeagueList() {
    PopupLeagueList::Show(core::Value(LeagueDatas::instance().GetLeagues()), false);
}
