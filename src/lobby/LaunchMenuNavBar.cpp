// The navigation bar: the selected button widens and its icon grows, the others narrow, a tap on
// the selected one pulses its icon; NavBarToggle binds each button's toggle to these routines.
#include <algorithm>

#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/api/TutorialLobbyHooks.h"

namespace {

// Turns toggle changes into timed width and scale changes. A tap, or SelectNavButton called from
// code, changes a toggle; NavBarToggle hears it and starts one of three routines on the LaunchMenu
// instance, which looks the button up in navigationBarButtons by the toggle's index. That index
// must therefore match the button's place in the list. Nothing records which button is selected:
// it is read back from the toggle's state and the button's preferred width.
constexpr float kIconSelected = 1.4f;
constexpr float kIconPulse = 1.3f;

// Either part may be null and is then left alone. The pulse relies on this: it passes no button,
// so its width of 0 is not applied.
void Animate(engine::LayoutElement* button, engine::Transform* icon, float width, float scale) {
    if (button != nullptr) {
        button->SetPreferredWidth(width);
    }
    if (icon != nullptr) {
        icon->SetLocalScale(core::Vector3{scale, scale, scale});
    }
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// The icon is the first child of the button's first child. A bad index, an empty slot or a missing
// level gives null, which Animate accepts, so the routines need no check of their own for it.
engine::Transform* LaunchMenu::NavIcon(int32_t numButton) const {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        return nullptr;
    }
    engine::LayoutElement* button = navigationBarButtons[static_cast<size_t>(numButton)].get();
    if (button == nullptr || button->transform()->childCount() == 0) {
        return nullptr;
    }
    engine::Transform* first = button->transform()->GetChild(0);
    return first->childCount() > 0 ? first->GetChild(0) : nullptr;
}

void LaunchMenu::SelectNavButton(int32_t numButton) {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        return;
    }
    engine::LayoutElement* button = navigationBarButtons[static_cast<size_t>(numButton)].get();
    // The threshold sits below the default expanded width of 300, so a button counts as selected
    // shortly before it is fully open: going from 180 to 300, it passes 275 at about 79% of the
    // time.
    if (button == nullptr || button->preferredWidth() >= SELECTED_BUTTON_WIDTH) {
        return;
    }
    auto* toggle = button->gameObject()->GetComponent<engine::Toggle>();
    // A toggle already on is selected and still widening: switching the bar off and on again
    // would start a collapse that outlasts its widening, and leave it narrow.
    if (toggle == nullptr || toggle->isOn()) {
        return;
    }
    // Notifying on the way off is what makes the previously selected button collapse, through its
    // own NavBarToggle. It has to come before the switch on below, or it would turn the new button
    // off too.
    if (engine::ToggleGroup* group = toggle->group()) {
        group->SetAllTogglesOff(true);
    }
    toggle->SetIsOn(true);
}

engine::Routine LaunchMenu::expandButtonRoutine(int32_t numButton, float time, float expandSize) {
    return ResizeNavButton(numButton, time, COLLAPSED_BUTTON_WIDTH, expandSize, 1.0f,
                           kIconSelected);
}

engine::Routine LaunchMenu::collapseButtonRoutine(int32_t numButton, float time, float expandSize) {
    return ResizeNavButton(numButton, time, expandSize, COLLAPSED_BUTTON_WIDTH, kIconSelected,
                           1.0f);
}

// Starts from the given width and scale, not from the button's present ones. With 180 to 300 over
// 0.1 s, the first step writes 180 and scale 1.0, 0.05 s gives 240 and 1.2, and the cap on t makes
// the last step land on 300 and 1.4. A time of 0 or less writes the end values at once. The index
// is checked only on entry, so the list must not shrink while this runs.
engine::Routine LaunchMenu::ResizeNavButton(int32_t numButton, float time, float fromWidth,
                                            float toWidth, float fromScale, float toScale) {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        co_return;
    }
    float elapsed = 0.0f;
    while (true) {
        const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
        Animate(navigationBarButtons[static_cast<size_t>(numButton)].get(), NavIcon(numButton),
                Lerp(fromWidth, toWidth, t), Lerp(fromScale, toScale, t));
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

// Two passes of `time` seconds each, 1.4 down to 1.3 and back, so the 0.05 s used by NavBarToggle
// makes a pulse of about 0.1 s. The icon ends at its selected scale.
engine::Routine LaunchMenu::animAlreadySelectedRoutine(int32_t numButton, float time) {
    for (int half = 0; half < 2; ++half) {
        const float from = half == 0 ? kIconSelected : kIconPulse;
        const float to = half == 0 ? kIconPulse : kIconSelected;
        float elapsed = 0.0f;
        while (true) {
            const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
            Animate(nullptr, NavIcon(numButton), 0.0f, Lerp(from, to, t));
            if (t >= 1.0f) {
                break;
            }
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
        }
    }
}

// ---- NavBarToggle ----

void NavBarToggle::Awake() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.AddListener(
            Callback<bool>(this, &NavBarToggle::OnToggleValueChanged));
    }
}

void NavBarToggle::OnToggleValueChanged(bool value) {
    // The tutorial is told first, and even when there is no menu to animate the button.
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnNavBarToggleChanged(this, value);
    }
    LaunchMenu* menu = LaunchMenu::Instance().get();
    auto* layout = gameObject()->GetComponent<engine::LayoutElement>();
    if (menu == nullptr) {
        return;
    }
    if (!value) {
        menu->StartCoroutine(menu->collapseButtonRoutine(index, 0.1f, expandSize));
    } else if (layout == nullptr || layout->preferredWidth() < expandSize) {
        // Switched on while narrower than expandSize, the button widens; at full width it was
        // already selected, so only its icon pulses. With the default 300, a width of 180 expands
        // and a width of 300 pulses.
        menu->StartCoroutine(menu->expandButtonRoutine(index, 0.1f, expandSize));
    } else {
        menu->StartCoroutine(menu->animAlreadySelectedRoutine(index, 0.05f));
    }
}

void NavBarToggle::Register() {
    engine::ComponentRegistry::Register<NavBarToggle>("NavBarToggle")
        .Member("index", &NavBarToggle::index)
        .Member("expandSize", &NavBarToggle::expandSize);
}
