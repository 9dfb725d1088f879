/*
 * Fills two displays: the player's league block, and the hero illustrations of both sides of a
 * match. The league block waits for the application, then sets its name, picture, season timer and
 * score, and finally plays the points gained. The score and the animation are tied by the record's
 * "score_diff": SetScore subtracts it to show the total before the gain, CheckAnim takes it out of
 * the record, and the animation's closing SetScore then shows the full total. The illustration
 * loader takes its heroes from HeroInfo_Manager and replays an entrance each time it is enabled.
 */
#include "lobby/PlayerLeagueInfos.h"

#include <algorithm>

#include "app/pictures/AsyncImage.h"
#include "app/shell/App.h"
#include "app/util/HashtableExtensions.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "data/HeroesDatas.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupLeagueList.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyLinks.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

}  // namespace

// Builds the block in code, without a scene. The picture, timer, cup and animation curve are not
// created here, which is why the later steps test them for null, while content, the two texts and
// the animation's objects are used untested and have to be set, here or by the scene.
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
    // Stays hidden until PointsAnimation has points to show.
    box->endGameAnimContent->SetActive(false);
    // Held through a Ref, so a click after the component has gone does nothing.
    button->onClick.AddListener([ref = engine::Ref<PlayerLeagueInfos>(box)] {
        if (PlayerLeagueInfos* b = ref.get()) {
            b->DisplayPopupLeagueList();
        }
    });
    return box;
}

void PlayerLeagueInfos::Start() {
    StartCoroutine(StartWhenReady());
}

// The lobby's data (the player's league among them) are in once the application is ready.
engine::Routine PlayerLeagueInfos::StartWhenReady() {
    for (;;) {
        const App* app = App::Instance.get();
        // No App at all ends the wait as well, so the block still fills in where none is running.
        if (app == nullptr || app->IsReady()) {
            break;
        }
        co_await engine::NextFrame{};
    }
    SetLeagueInfos();
}

void PlayerLeagueInfos::SetLeagueInfos() {
    if (engine::Image* cup = cupImage.get()) {
        // Without the define (a content that has none) the cup stays away.
        GDDefine define;
        // The define's existence is tested first, and the short circuit means GetBool is only
        // asked about a define that is there.
        cup->gameObject()->SetActive(
            GDDefines::instance().GetDefine("SHOW_CUP_IMG_IN_MAINMENU", define) &&
            GDDefines::GetBool("SHOW_CUP_IMG_IN_MAINMENU"));
    }
    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    // Hides the whole block and leaves before touching the score or "score_diff", so a gain waits
    // in the record. Nothing here watches for the tutorial's end: SetLeagueInfos has to be called
    // again for the block to appear.
    if (!record || !LobbyLinks::Current().IsTutorialFinished()) {
        content->SetActive(false);
        return;
    }
    content->SetActive(true);
    const int32_t league = IntOr(*record, "league");
    // A league whose name lookup throws gets an empty name, and the remaining steps still run.
    try {
        textName->SetText(LeagueDatas::instance().GetLeagueName(league));
    } catch (const std::exception&) {
        textName->SetText("");
    }
    if (AsyncImage* picture = img.get()) {
        picture->SetImage("league", LeagueDatas::instance().GetLeagueImage(league), 1, "png");
    }
    if (QGTimer* countdown = timer.get()) {
        const int32_t left = LeagueDatas::instance().GetEndSeasonTime();
        engine::GameObject* text =
            countdown->globalText ? countdown->globalText->gameObject() : nullptr;
        if (text != nullptr) {
            text->SetActive(left > 0);
        }
        if (left > 0) {
            // SetLeagueInfos may run many times on the same timer; the flag keeps the listener
            // from being added again on each run.
            if (!timerBound_) {
                timerBound_ = true;
                // The listener keeps its own Ref to the timer and not to this block, so it works
                // without the block and does nothing once the timer is gone.
                const engine::Ref<QGTimer> self(countdown);
                countdown->onTimerReached.AddListener([self] {
                    if (QGTimer* t = self.get(); t && t->globalText) {
                        t->globalText->gameObject()->SetActive(false);
                    }
                });
            }
            // Unlike the listener, the countdown is set again on every call that has time left, so
            // it follows the latest season end.
            countdown->SetTimerMode(QGTimer::TimerMode::Countdown);
            countdown->InitTimer(static_cast<float>(left), 0);
            countdown->SetTimer(static_cast<float>(left));
        }
    }
    // The order matters: CheckAnim removes "score_diff", so SetScore has to run first to show the
    // total before the gain. The other way round, the full total would appear before the
    // animation.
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
    // With 1250 points and a gain of 30 this shows 1220, and 1250 once "score_diff" is gone. A
    // loss is not played back: with -20 the points are shown as they stand.
    textScore->SetText(std::to_string(gained > 0 ? points - gained : points));
}

// Returns whether an animation was started. A second call for the same gain finds no "score_diff"
// and returns false.
bool PlayerLeagueInfos::CheckAnim() {
    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    if (!record || !record->Contains("score_diff")) {
        return false;
    }
    const int32_t gained = IntOr(*record, "score_diff");
    // Removed before the sign is looked at, so a zero or negative difference is used up too, and a
    // gain is played only once.
    record->Remove("score_diff");
    if (gained <= 0) {
        return false;
    }
    StartCoroutine(PointsAnimation(gained));
    return true;
}

engine::Routine PlayerLeagueInfos::PointsAnimation(int32_t gained) {
    endGameAnimScoreText->SetText(std::to_string(gained));
    animProgress = 0.0f;
    // The label's place on the path, kept by its anchors too (the canvas lays a UI object out
    // from them).
    const auto follow = [this] {
        // Without a curve the label stays where it is, but it still scales and the animation still
        // ends.
        const QGCurveInstance* curve = endGameAnimCurve.get();
        if (curve == nullptr) {
            return;
        }
        engine::Transform* label = endGameAnimContent->transform();
        label->SetPosition(curve->GetPoint(animProgress));
        if (auto* rect = dynamic_cast<engine::RectTransform*>(label)) {
            const core::Vector3 local = label->localPosition();
            rect->SetAnchoredPosition(
                engine::RectTransformUtility::LocalToAnchored(*rect, core::Vector2(local)));
        }
    };
    // Put at the start of the path before it is shown, so the label does not appear for a frame
    // where the previous run left it.
    follow();
    endGameAnimContent->SetActive(true);
    // Progress grows by a fixed 0.015 per frame, not by elapsed time, so a run takes about 66
    // frames and its duration depends on the frame rate.
    while (animProgress < 0.99f) {
        co_await engine::NextFrame();
        // The clamp lands on exactly 0.99f, the value that ends the loop, and keeps the curve from
        // being asked for a point beyond it.
        animProgress = std::min(animProgress + 0.015f, 0.99f);
        follow();
        // At progress 0.5 the scale is 1.5; at 0.9 it is 1.1, and the last frame leaves it at
        // about 1.01, close to normal size.
        const float scale = animProgress <= 0.75f ? 1.0f + animProgress : 2.0f - animProgress;
        endGameAnimContent->transform()->SetLocalScale({scale, scale, scale});
    }
    endGameAnimContent->SetActive(false);
    // "score_diff" was taken out before this routine started, so the score now rises to the full
    // points.
    SetScore();
}

void PlayerLeagueInfos::DisplayPopupLeagueList() {
    PopupLeagueList::Show(core::Value(LeagueDatas::instance().GetLeagues()), false);
}

const engine::MethodTable& PlayerLeagueInfos::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("DisplayPopupLeagueList", &PlayerLeagueInfos::DisplayPopupLeagueList);
    return table;
}

void PlayerLeagueInfos::Register() {
    // The strings are the names under which the scene's settings reach these fields. Run-time
    // state such as animProgress and timerBound_ is not registered.
    engine::ComponentRegistry::Register<PlayerLeagueInfos>("PlayerLeagueInfos")
        .Member("content", &PlayerLeagueInfos::content)
        .Member("img", &PlayerLeagueInfos::img)
        .Member("timer", &PlayerLeagueInfos::timer)
        .Member("cupImage", &PlayerLeagueInfos::cupImage)
        .Member("endGameAnimCurve", &PlayerLeagueInfos::endGameAnimCurve)
        .Member("textName", &PlayerLeagueInfos::textName)
        .Member("textScore", &PlayerLeagueInfos::textScore)
        .Member("endGameAnimContent", &PlayerLeagueInfos::endGameAnimContent)
        .Member("endGameAnimScoreText", &PlayerLeagueInfos::endGameAnimScoreText);
}

// ---- HeroesInGameIllustrationLoader ----

void HeroesInGameIllustrationLoader::Fill() {
    const HeroInfo_Manager& heroes = HeroInfo_Manager::instance();
    const auto fill = [](const std::vector<engine::Ref<AsyncImage>>& pictures,
                         const std::vector<engine::Ref<engine::Text>>& names, const auto& roster) {
        // Stops at the shorter of the two lists: with three pictures and two heroes the third
        // picture keeps what it had.
        for (size_t i = 0; i < pictures.size() && i < roster.size(); ++i) {
            AsyncImage* picture = pictures[i].get();
            // A gap skips that place without moving the later ones up, so picture i, name i and
            // hero i always belong together.
            if (picture == nullptr || !roster[i]) {
                continue;
            }
            picture->SetImage(HeroesDatas::ILLUSTRATION_CATEGORY,
                              "B_" + roster[i]->image_name.value_or(""), 1, "png");
            // The names list may be shorter than the pictures, or have gaps; the picture is set
            // all the same.
            if (i < names.size() && names[i]) {
                // The picture's name comes from the match roster but the text from the catalogue,
                // by heroID. An unknown or nameless hero clears the label, so no earlier name
                // stays behind.
                const auto hero = EntityHeroDatas::instance().GetHero(roster[i]->heroID);
                names[i]->SetText(hero && hero->name ? *hero->name : "");
            }
        }
    };
    fill(player1Heroes, player1Names, heroes.player1HeroesInfo);
    fill(player2Heroes, player2Names, heroes.player2HeroesInfo);
}

void HeroesInGameIllustrationLoader::Awake() {
    // Switched on before Start calls Fill, so that pictures placed under it can be awake when
    // their loads begin.
    ui::SetShown(HeroesInGame, true);
}

// Once the whole screen is awake: a picture's load runs on its own component, which must be
// awake to run it.
void HeroesInGameIllustrationLoader::Start() {
    Fill();
}

void HeroesInGameIllustrationLoader::OnEnable() {
    if (!HeroesInGame) {
        return;
    }
    // Replayed on each enable, not just the first; an object without an Animator is simply shown
    // with no entrance.
    if (auto* animator = HeroesInGame->GetComponent<engine::Animator>()) {
        animator->Play(ENTRANCE_STATE);
    }
}

void HeroesInGameIllustrationLoader::Register() {
    engine::ComponentRegistry::Register<HeroesInGameIllustrationLoader>(
        "HeroesInGameIllustrationLoader")
        .Member("HeroesInGame", &HeroesInGameIllustrationLoader::HeroesInGame)
        .Member("player1Heroes", &HeroesInGameIllustrationLoader::player1Heroes)
        .Member("player2Heroes", &HeroesInGameIllustrationLoader::player2Heroes)
        .Member("player1Names", &HeroesInGameIllustrationLoader::player1Names)
        .Member("player2Names", &HeroesInGameIllustrationLoader::player2Names);
}
