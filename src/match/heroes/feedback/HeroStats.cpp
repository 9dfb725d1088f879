/*
 * Runs the labels of stats through a clock kept in time. Show sets it to 0, Update adds each
 * frame's delta and switches labels when the time enters the next slot, and Stop(false) puts it
 * back to -1, where Update does nothing.
 */
#include "match/heroes/feedback/HeroStats.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroDefines.h"

void HeroStats::Awake() {
    stats = {statAtt, statHp};
    diplayDuration = HeroDefines::Float("HERO_STATS_DISPLAY_DURATION", 0.0f);
}

void HeroStats::Show() {
    Stop(false);
    time = 0.0f;
}

// With onlyDesactive the clock runs on, and since currentIndex is -1 the next Update shows the
// label due at that time again.
void HeroStats::Stop(bool onlyDesactive) {
    if (engine::Text* shown = current.get()) {
        shown->gameObject()->SetActive(false);
    }
    current = {};
    currentIndex = -1;
    if (!onlyDesactive) {
        time = -1.0f;
    }
}

void HeroStats::Update() {
    if (time == -1.0f) {
        return;
    }
    time += engine::Time::deltaTime();
    // Tested before the division, which needs a duration above 0. It also keeps the index at 0 or
    // 1: with 2 seconds, time 3 gives index 1 and time 4 stops.
    if (diplayDuration <= 0.0f || time >= 2.0f * diplayDuration) {
        Stop(false);
        return;
    }
    const int32_t index = static_cast<int32_t>(std::floor(time / diplayDuration));
    if (index == currentIndex) {
        return;
    }
    if (engine::Text* shown = current.get()) {
        shown->gameObject()->SetActive(false);
    }
    currentIndex = index;
    current = stats[static_cast<size_t>(index)];
    if (engine::Text* next = current.get()) {
        next->gameObject()->SetActive(true);
    }
}

void HeroStats::Register() {
    engine::ComponentRegistry::Register<HeroStats>("HeroStats")
        .Member("statAtt", &HeroStats::statAtt)
        .Member("statHp", &HeroStats::statHp);
}
