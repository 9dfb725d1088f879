#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The home screen's news carousel: the server's news visible now ("welcome" "news"), one at a
// time, switching every SWITCH_TIME seconds, with a row of dots. A tap runs the news' action: a
// lobby panel, or a web address opened in the browser (http or https only).
class WelcomeNews : public engine::Behaviour {
public:
    static constexpr float SWITCH_TIME = 10.0f;
    static engine::Ref<WelcomeNews> instance;
    static engine::Ref<WelcomeNews> GetInstance() { return instance; }

    engine::Ref<engine::Text> txtCategory;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::GameObject> panelDots;
    std::vector<core::TablePtr> newsList;
    std::vector<engine::Ref<engine::GameObject>> dots;
    int32_t currentIndex = 0;
    float switchTime = -1.0f;
    int32_t countdownRemaining = 0;  // of the news shown, when it shows one
    int32_t countdownMax = 0;

    static WelcomeNews* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void RefreshNews();
    // RefreshNews when the news visible now are not the ones shown: a new copy of the same
    // news (the home screen's data comes again after a chest lands) keeps the rotation going.
    void RefreshIfChanged();
    void Load();
    void OnNewsClick();
    void OnDotClick(int32_t index);

    // Whether a news is visible at that server time: started, and either not yet ended, inside
    // one of its repeating windows, or without an end ("end_time" 0 or less) and not repeating.
    static bool IsVisible(const core::Table& news, int64_t now);
    // The server's news visible now (the server clock of WelcomeDatas), in the server's order.
    static std::vector<core::TablePtr> VisibleNews();
    // The countdown of a news at that time: the seconds left and the length of the window (or
    // of the whole news when it has an end).
    struct Countdown {
        int32_t remaining = 0;
        int32_t maximum = 0;
    };
    static Countdown CountdownOf(const core::Table& news, int64_t now);
    // What a tap on a news does: its "click_function" ({"menu", "args"} opens a lobby panel,
    // {"url"} a web page), else its "url". The home carousel and the news panel share it.
    static void RunNewsAction(const core::Table& news);
    // Opens a news address when it is an http or https one; false otherwise.
    static bool OpenNewsUrl(const std::string& url);

    const engine::MethodTable& Methods() const override;
    static void Register();
};
