/*
 * Drives the loading screen's progress bar and chooses what is displayed around it. Init picks one
 * look and starts a timer, Update turns the elapsed time into a bar width, and SetProgress
 * replaces the timer with a reported value. Both routes go through Widen, which lets the bar grow
 * but not shrink; ResetProgress is the one way back to zero.
 */
#include "lobby/ScreenLoading.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "ui/widgets/WidgetSteps.h"

ScreenLoading::ScreenLoading() = default;
ScreenLoading::~ScreenLoading() = default;

void ScreenLoading::Awake() {
    // A versus screen that is already assigned is kept; without a panel to hold it, none is built.
    if (!gameScreenLoading) {
        if (engine::GameObject* panel = versusPanel.get()) {
            gameScreenLoading = GameScreenLoading::Create(panel->transform());
        }
    }
}

void ScreenLoading::Init(int32_t time, bool isLocal, bool isTuto, bool isReplay, bool firstScreen,
                         float coeff) {
    gameObject()->SetActive(true);
    timerDuration = static_cast<float>(time);
    // With a time of 10 and a coeff of 0.3, the timer starts with 3 seconds gone.
    timerElapsed = timerDuration * coeff;
    // A zero or negative time leaves the timer off, which also protects the divisions by
    // timerDuration.
    timerRunning = timerDuration > 0.0f;
    firstGameScreenLoading = firstScreen;
    ui::SetShown(replayBackground.get(), isReplay);
    // Replay takes precedence over local, and isTuto matters only for a local game, so at most one
    // of the looks is on.
    ui::SetShown(localText.get(), !isReplay && isLocal && !isTuto);
    ui::SetShown(tutoText.get(), !isReplay && isLocal && isTuto);
    const bool online = !isReplay && !isLocal;
    ui::SetShown(versusPanel.get(), online);
    if (engine::GameObject* shown = heroesIllustrationsShown.get()) {
        // Switched off first, so the old pictures are out of sight however soon the destruction
        // takes effect.
        shown->SetActive(false);
        engine::Object::Destroy(shown);
        heroesIllustrationsShown = {};
    }
    if (!isReplay && isLocal && !isTuto && !heroesIllustrations.empty()) {
        heroesIllustrationsShown = engine::Instantiate(heroesIllustrations, transform());
    }
    if (GameScreenLoading* versus = gameScreenLoading.get(); versus != nullptr) {
        if (online) {
            // The first showing brings the heroes in; the second, once the match scene is
            // there, the quests its heroes can advance.
            versus->Init(firstScreen, !firstScreen, versusSides);
        } else {
            versus->gameObject()->SetActive(false);
        }
    }
    // Shows the starting fraction at once instead of waiting for the next Update. A bar that is
    // already wider keeps its width.
    if (timerRunning) {
        Widen(fullWidth * std::clamp(timerElapsed / timerDuration, 0.0f, 1.0f));
    }
}

void ScreenLoading::Update() {
    if (!timerRunning) {
        return;
    }
    timerElapsed += engine::Time::deltaTime();
    // With a fullWidth of 800, 5 seconds out of 10 give 400.
    Widen(fullWidth * std::clamp(timerElapsed / timerDuration, 0.0f, 1.0f));
    if (timerElapsed >= timerDuration) {
        timerRunning = false;
    }
}

// Leaves the bar alone; the next Update applies the new timing.
void ScreenLoading::SetTime(float time, float coeff) {
    timerDuration = time;
    timerElapsed = time * coeff;
    timerRunning = timerDuration > 0.0f;
}

void ScreenLoading::SetProgress(float progress) {
    // A reported value takes over for good: Update stays idle until Init or SetTime starts the
    // timer again.
    timerRunning = false;
    Widen(fullWidth * std::clamp(progress, 0.0f, 1.0f));
}

void ScreenLoading::ResetProgress() {
    timerRunning = false;
    if (engine::RectTransform* bar = progressBar.get()) {
        // Written directly, because Widen would refuse the smaller width.
        bar->SetSizeDelta(core::Vector2(0.0f, bar->sizeDelta().y));
    }
}

float ScreenLoading::GetBarWidth() const {
    const engine::RectTransform* bar = progressBar.get();
    return bar != nullptr ? bar->sizeDelta().x : 0.0f;
}

void ScreenLoading::Widen(float width) {
    engine::RectTransform* bar = progressBar.get();
    if (bar == nullptr) {
        return;
    }
    const float capped = std::min(width, fullWidth);
    // A bar at 400 asked for 200 stays at 400, so switching from the timer to a lower reported
    // progress does not make it jump back.
    if (capped > bar->sizeDelta().x) {
        bar->SetSizeDelta(core::Vector2(capped, bar->sizeDelta().y));
    }
}

void ScreenLoading::Register() {
    engine::ComponentRegistry::Register<ScreenLoading>("ScreenLoading")
        .Member("progressBar", &ScreenLoading::progressBar)
        .Member("fullWidth", &ScreenLoading::fullWidth)
        .Member("replayBackground", &ScreenLoading::replayBackground)
        .Member("localText", &ScreenLoading::localText)
        .Member("tutoText", &ScreenLoading::tutoText)
        .Member("versusPanel", &ScreenLoading::versusPanel)
        .Member("heroesIllustrations", &ScreenLoading::heroesIllustrations);
}
