/*
 * Builds the list of news visible at the server's time and shows one entry at a time, with a timed
 * switch and dots for jumping. RefreshNews rebuilds the list and the dots and returns to the first
 * entry; the timer and the dots only move currentIndex. All of these end in Load, which writes the
 * current entry to the widgets. newsList and dots must be rebuilt together, because each dot's
 * listener holds a list position. Taps go to RunNewsAction, which is static and needs no carousel.
 */
#include "lobby/WelcomeNews.h"

#include <algorithm>

#include "app/util/ColorUtils.h"
#include "app/util/HashtableExtensions.h"
#include "core/Json.h"
#include "core/Log.h"
#include "data/WelcomeDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "platform/DeviceActions.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<WelcomeNews> WelcomeNews::instance;

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

constexpr const char* kDomain = "lobby";
const core::Color kDotSelected{1.0f, 1.0f, 1.0f, 1.0f};
const core::Color kDotDeselected{1.0f, 1.0f, 1.0f, 0.35f};

}  // namespace

WelcomeNews* WelcomeNews::Create(engine::Transform* parent) {
    engine::Button* button =
        economy::AddButton("WelcomeNews", parent, {0.0f, 0.0f}, {600.0f, 300.0f});
    engine::GameObject* go = button->gameObject();
    auto* news = go->AddComponent<WelcomeNews>();
    engine::Transform* t = go->transform();
    news->txtCategory = economy::AddText("Category", t, {0.0f, 110.0f}, {560.0f, 40.0f});
    news->txtName = economy::AddText("Name", t, {0.0f, 60.0f}, {560.0f, 50.0f});
    news->txtDescription = economy::AddText("Description", t, {0.0f, -20.0f}, {560.0f, 100.0f});
    news->txtCountdown = economy::AddText("Countdown", t, {0.0f, -110.0f}, {560.0f, 40.0f});
    news->panelDots = engine::GameObject::CreateUI("Dots", t);
    // The listener captures a Ref and tests it on each click, so a null one makes the click do
    // nothing.
    button->onClick.AddListener([ref = engine::Ref<WelcomeNews>(news)] {
        if (WelcomeNews* n = ref.get()) {
            n->OnNewsClick();
        }
    });
    // Runs after the labels and the dots' parent are assigned, because Load writes to them. With
    // no visible news the returned object is already inactive.
    news->RefreshNews();
    return news;
}

void WelcomeNews::Awake() {
    instance = this;
}

void WelcomeNews::Start() {
    // A carousel placed in a scene: the home screen's data refreshes it again when it comes.
    RefreshNews();
}

void WelcomeNews::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool WelcomeNews::IsVisible(const core::Table& news, int64_t now) {
    const int64_t start = IntOr(news, "start_time");
    const int64_t end = IntOr(news, "end_time");
    const int64_t duration = IntOr(news, "duration");
    const int64_t loop = IntOr(news, "loop_offset");
    // Rejecting a future start first also keeps now - start from being negative in the modulo
    // below.
    if (start > now) {
        return false;
    }
    // An end still ahead is enough, even for a repeating news: the windows count only once
    // "end_time" has passed or is 0 or less.
    if (now < end) {
        return true;
    }
    // Both values must be set; a zero loop would also make the modulo below divide by zero.
    const bool repeating = duration != 0 && loop != 0;
    if (!repeating) {
        // "end_time" 0 or less is a news without an end: shown from its start on.
        return end <= 0;
    }
    // With start 1000, duration 100 and loop 300, time 1350 is 50 seconds into the second window
    // and visible, while 1450 is 150 seconds in and hidden.
    return ((now - start) % loop) < duration;
}

std::vector<core::TablePtr> WelcomeNews::VisibleNews() {
    // Read once, so that every entry is judged at the same moment.
    const int64_t now = WelcomeDatas::instance().GetTime();
    std::vector<core::TablePtr> visible;
    if (const core::ListPtr& all = WelcomeDatas::instance().GetNewsDatas()) {
        for (const core::Value& entry : *all) {
            if (entry.IsTable() && IsVisible(*entry.AsTable(), now)) {
                visible.push_back(entry.AsTable());
            }
        }
    }
    return visible;
}

WelcomeNews::Countdown WelcomeNews::CountdownOf(const core::Table& news, int64_t now) {
    const int64_t start = IntOr(news, "start_time");
    const int64_t end = IntOr(news, "end_time");
    Countdown countdown;
    if (end <= 0) {
        const int64_t loop = IntOr(news, "loop_offset");
        // Time since the current window opened, or since the start when there is no loop. Start
        // 1000, loop 300, duration 100 and time 1350 give 50 elapsed, so 50 remain of 100.
        const int64_t elapsed = loop != 0 ? (now - start) % loop : now - start;
        countdown.maximum = static_cast<int32_t>(IntOr(news, "duration"));
        countdown.remaining = static_cast<int32_t>(countdown.maximum - elapsed);
    } else {
        // With a fixed end the whole span counts: start 1000, end 1600 and time 1350 give 250
        // remaining of 600.
        countdown.remaining = static_cast<int32_t>(end - now);
        countdown.maximum = static_cast<int32_t>(end - start);
    }
    return countdown;
}

void WelcomeNews::RefreshNews() {
    newsList = VisibleNews();
    for (auto& dot : dots) {
        if (engine::GameObject* go = dot.get()) {
            engine::Object::Destroy(go);
        }
    }
    dots.clear();
    // Without panelDots no dots are made, but the news still rotate.
    for (size_t i = 0; i < newsList.size() && panelDots; ++i) {
        engine::Button* dot = economy::AddButton("Dot", panelDots->transform(),
                                                 {float(i) * 30.0f, -140.0f}, {24.0f, 24.0f});
        // The index is captured by value and stays tied to this list, which is why the old dots
        // are destroyed on each refresh.
        dot->onClick.AddListener([ref = engine::Ref<WelcomeNews>(this), i] {
            if (WelcomeNews* n = ref.get()) {
                n->OnDotClick(static_cast<int32_t>(i));
            }
        });
        dots.emplace_back(dot->gameObject());
    }
    currentIndex = 0;
    // -1 switches the timer off in Update, as zero or one entry leaves nothing to rotate.
    switchTime = newsList.size() > 1 ? 0.0f : -1.0f;
    Load();
}

void WelcomeNews::RefreshIfChanged() {
    const std::vector<core::TablePtr> visible = VisibleNews();
    // The order matters too: entries are compared position by position, and no JSON is built when
    // the sizes differ. The visible set can change through time alone, with the same server data.
    bool same = visible.size() == newsList.size();
    for (size_t i = 0; same && i < visible.size(); ++i) {
        // Tables compare by identity: the texts tell whether two copies hold the same news.
        same = core::ToJson(core::Value(visible[i])) == core::ToJson(core::Value(newsList[i]));
    }
    if (!same) {
        RefreshNews();
    }
}

void WelcomeNews::Load() {
    if (newsList.empty()) {
        // Hides the whole carousel; a later Load with news switches it on again.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The list is not empty here, so the upper bound is at least 0, as std::clamp requires.
    currentIndex = std::clamp<int32_t>(currentIndex, 0, int32_t(newsList.size()) - 1);
    const core::Table& news = *newsList[size_t(currentIndex)];
    ui::SetLabel(txtCategory.get(), TextOr(news, "category_name"));
    if (engine::Text* category = txtCategory.get(); category && news.Contains("category_color")) {
        // A malformed colour throws; catching it here lets the rest of the entry still load.
        try {
            category->color = ColorUtils::HexToColor(TextOr(news, "category_color"));
        } catch (const std::exception&) {
            core::Log::Warning(kDomain, "news: a category colour that is not hexadecimal");
        }
    }
    ui::SetLabel(txtName.get(), TextOr(news, "name"));
    ui::SetLabel(txtDescription.get(), TextOr(news, "description"));
    const bool countdown = IntOr(news, "show_countdown") == 1;
    // Set both ways, because the same label serves entries with and without a countdown.
    if (engine::Text* label = txtCountdown.get()) {
        label->gameObject()->SetActive(countdown);
    }
    countdownRemaining = 0;
    countdownMax = 0;
    if (countdown) {
        const Countdown c = CountdownOf(news, WelcomeDatas::instance().GetTime());
        countdownRemaining = c.remaining;
        countdownMax = c.maximum;
        // The remaining time can be negative, for example with no end and no duration, so the text
        // stops at 0.
        ui::SetLabel(txtCountdown.get(), std::to_string(std::max(0, countdownRemaining)));
    }
    // Every dot is repainted, so the one selected before is dimmed again.
    for (size_t i = 0; i < dots.size(); ++i) {
        if (engine::GameObject* dot = dots[i].get()) {
            if (auto* image = dot->GetComponent<engine::Image>()) {
                image->color = int32_t(i) == currentIndex ? kDotSelected : kDotDeselected;
            }
        }
    }
}

void WelcomeNews::Update() {
    // The exact float comparison works because -1 is assigned as a literal, while a running timer
    // starts at 0 and grows.
    if (switchTime == -1.0f) {
        return;
    }
    switchTime += engine::Time::deltaTime();
    if (switchTime > SWITCH_TIME) {
        switchTime = 0.0f;
        // From the last of three entries, (2 + 1) % 3 returns to the first. The empty check avoids
        // a modulo by zero.
        currentIndex = newsList.empty() ? 0 : (currentIndex + 1) % int32_t(newsList.size());
        Load();
    }
}

void WelcomeNews::OnDotClick(int32_t index) {
    // A tap on the current dot does not restart the timer; moving to another entry gives it a full
    // SWITCH_TIME.
    if (index == currentIndex || index < 0 || index >= int32_t(newsList.size())) {
        return;
    }
    switchTime = 0.0f;
    currentIndex = index;
    Load();
}

bool WelcomeNews::OpenNewsUrl(const std::string& url) {
    // News addresses come from the server: only web pages, never another kind of link, and
    // the browser is started with an argument vector (no shell).
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        core::Log::Warning(kDomain, "news: refused a link that is not a web page");
        return false;
    }
    return platform::DeviceActions::Current().OpenURL(url);
}

void WelcomeNews::OnNewsClick() {
    if (newsList.empty()) {
        return;
    }
    // The same clamp as in Load, so the tap acts on the entry that is shown.
    RunNewsAction(
        *newsList[size_t(std::clamp<int32_t>(currentIndex, 0, int32_t(newsList.size()) - 1))]);
}

void WelcomeNews::RunNewsAction(const core::Table& news) {
    const std::string click = TextOr(news, "click_function");
    // A non-empty "click_function" takes over completely: if it is malformed or names neither key,
    // the news' own "url" is not tried.
    if (!click.empty()) {
        core::Value action;
        try {
            action = core::ParseJson(click);
        } catch (const std::exception&) {
            core::Log::Warning(kDomain, "news: an action that is not JSON");
            return;
        }
        if (!action.IsTable()) {
            return;
        }
        const core::Table& a = *action.AsTable();
        // "menu" is tested first, so an action holding both keys opens the panel and ignores the
        // address.
        if (HT::isSet(a, "menu")) {
            if (LaunchMenu* menu = LaunchMenu::Instance().get()) {
                menu->OpenPanelWithArgs(static_cast<int32_t>(IntOr(a, "menu")),
                                        static_cast<int32_t>(IntOr(a, "args")));
            }
        } else if (HT::isSet(a, "url")) {
            OpenNewsUrl(TextOr(a, "url"));
        }
        return;
    }
    const std::string url = TextOr(news, "url");
    if (!url.empty()) {
        OpenNewsUrl(url);
    }
}

const engine::MethodTable& WelcomeNews::Methods() const {
    // Built once, on the first call, and chained to the base table so that inherited methods stay
    // available.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnNewsClick", &WelcomeNews::OnNewsClick);
    return table;
}

void WelcomeNews::Register() {
    engine::ComponentRegistry::Register<WelcomeNews>("WelcomeNews")
        .Member("txtCategory", &WelcomeNews::txtCategory)
        .Member("txtName", &WelcomeNews::txtName)
        .Member("txtDescription", &WelcomeNews::txtDescription)
        .Member("txtCountdown", &WelcomeNews::txtCountdown)
        .Member("panelDots", &WelcomeNews::panelDots);
}
