// The narrator's lines and the hand of the beginner matches against the computer.
#include "match/tutorial/TutorialComputerMatch.h"

#include <algorithm>
#include <string>

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace TutorialComputerMatch {

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// ---- The narrator and the hand ----

void SetText(TutorialPopup& popup, const std::string& key, const std::string& english) {
    popup.SetText(TextManager::Tr(key, english));
}

// A tap hides the line, and a script can follow the call with WaitHidden to pause until then. The
// text and layout are set before Show.
void ShowStoryLine(TutorialPopup& popup, const std::string& key, const std::string& english) {
    SetText(popup, key, english);
    popup.SetSize(500, 200);
    popup.SetDefaultPosition({311.0f, -236.0f});
    popup.SetIconVisible(true);
    popup.SetClickToHide(true);
    popup.Show();
}

// Manager and pop-up are looked up afresh on each pass, because either may go while the routine is
// suspended. A missing one counts as hidden, so a script waiting here is not left stuck, and a
// pop-up that is already hidden ends the wait without spending a frame.
engine::Routine WaitHidden() {
    while (true) {
        TutorialManager* manager = TutorialManager::_instance.get();
        TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr;
        if (popup == nullptr || !popup->IsVisible()) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Ids 4 to 7 are the player's side. When two heroes share the role, the lower id wins; with no
// match the result is null, which callers must test.
HeroScript* OwnHeroOfRole(const std::string& role) {
    for (int32_t id = 4; id < 8; ++id) {
        HeroScript* hero = Hero(id);
        if (hero != nullptr && hero->role == role) {
            return hero;
        }
    }
    return nullptr;
}

// The pop-up goes below the hero, or above when its bottom edge would leave the screen. At scale 1
// with a height of 100, a hero at y 300 gives 300 - 80 - 50 = 170, and the bottom edge at 120
// fits. A hero at y 150 gives 20, with the bottom edge at -30, so the centre becomes 150 + 80 + 50
// = 280.
void PlaceBesideHero(TutorialPopup& popup, const core::Vector3& hero, const core::Vector2& size) {
    // The hero's disc and the figures under it stay clear, in canvas units.
    constexpr float HERO_CLEARANCE = 80.0f;
    popup.SetSize(size);
    // Worked out in screen points, through the camera the tutorial layer is seen through.
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(popup.gameObject());
    const engine::Camera* camera = canvas != nullptr ? canvas->viewCamera() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const core::Vector3 at = camera != nullptr ? camera->WorldToScreenPoint(hero) : hero;
    const float halfWidth = size.x * 0.5f * scale;
    const float halfHeight = size.y * 0.5f * scale;
    const float clearance = HERO_CLEARANCE * scale;
    // Half the width cancels out in the sum for x and centres the pop-up on the hero. An icon
    // anchored to the left edge replaces it, so that the icon's centre falls on the hero instead:
    // with a width of 400 and the icon 60 from the edge, x is 140 right of the hero and the left
    // edge 60 left of it.
    float inset = halfWidth;
    if (const engine::Image* icon = popup.icon.get()) {
        const engine::RectTransform* rect = icon->rectTransform();
        if (rect != nullptr && rect->anchorMin().x == 0.0f && rect->anchorMax().x == 0.0f) {
            inset = rect->anchoredPosition().x * scale;  // the icon's centre from the left edge
        }
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    float y = at.y - clearance - halfHeight;
    if (y - halfHeight < 0.0f) {
        y = at.y + clearance + halfHeight;
    }
    // std::clamp needs its low bound no higher than its high one, so the scaled pop-up must not be
    // larger than the screen.
    const float x = std::clamp(at.x + halfWidth - inset, halfWidth, width - halfWidth);
    y = std::clamp(y, halfHeight, height - halfHeight);
    // The hero's own depth goes back into the conversion, so that the point returns to the world
    // at the hero's distance from the camera.
    const core::Vector3 screen(x, y, at.z);
    const core::Vector3 placed = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    popup.SetPosition(core::Vector2(placed));
}

// The size is read from the pop-up, so a caller that changes it must do so first. Without a turn
// manager, HUD or button the pop-up stays where it is.
void PlaceOverEndTurn(TutorialPopup& popup) {
    // The gap between the button's top and the pop-up's bottom, in canvas units.
    constexpr float GAP = 20.0f;
    const Round_Manager* rounds = Round_Manager::instance.get();
    const Player_UI* ui = rounds != nullptr ? rounds->Players_UI.get() : nullptr;
    engine::GameObject* button = ui != nullptr ? ui->btn_EndTurn.get() : nullptr;
    auto* buttonRect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (buttonRect == nullptr) {
        return;
    }
    // The button is on the HUD, which does not turn; the tutorial layer is seen through the
    // match camera, which turns for side 2: both are met in screen points.
    const core::Rect target = engine::RectTransformUtility::ScreenRect(*buttonRect);
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(popup.gameObject());
    const engine::Camera* camera = canvas != nullptr ? canvas->viewCamera() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const core::Vector2 size = popup.GetSize();
    const float halfWidth = size.x * 0.5f * scale;
    const float halfHeight = size.y * 0.5f * scale;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Its right edge over the button's, so that it stands over the button at the screen's edge.
    const float x = std::clamp(target.xMax() - halfWidth, halfWidth, width - halfWidth);
    // At scale 1, a button top at 100 and a pop-up 200 high give 100 + 20 + 100 = 220, which
    // leaves the bottom edge at 120.
    const float y =
        std::clamp(target.yMax() + GAP * scale + halfHeight, halfHeight, height - halfHeight);
    // A camera here implies a canvas, since it was read from one. The button's rectangle carries
    // no depth, so the canvas plane supplies it.
    const float depth = camera != nullptr ? canvas->planeDistance : 0.0f;
    const core::Vector3 screen(x, y, depth);
    const core::Vector3 placed = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    popup.SetPosition(core::Vector2(placed));
}

// The role is the part before the first underscore: "a_b" gives "a". Without an underscore, find
// returns npos and substr keeps the whole name. If no own hero has that role, the pop-up keeps its
// size and place.
void PlaceRoleLine(TutorialPopup& popup, const std::string& rolePicture) {
    if (const HeroScript* hero = OwnHeroOfRole(rolePicture.substr(0, rolePicture.find('_')))) {
        PlaceBesideHero(popup, hero->transform()->position(), {ROLE_LINE_WIDTH, ROLE_LINE_HEIGHT});
    }
}

// The hand taps for 0, 1 and 2 successes; from the third on there is nothing left to tap, in step
// with the three cheers of CheerQuickTimes.
void TapOnQuickTime(const SpellBase* spell, int32_t successes) {
    TutorialManager* manager = TutorialManager::_instance.get();
    HandHelper* hand = manager != nullptr ? manager->hand.get() : nullptr;
    const HeroScript* hero = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    if (successes > 2 || hand == nullptr || hero == nullptr) {
        return;
    }
    hand->AnimateClickAtPosition(hero->transform()->position(), QTE_TAP_SECONDS, QTE_TAP_SECONDS,
                                 true);
}

void HideHand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    if (HandHelper* hand = manager != nullptr ? manager->hand.get() : nullptr) {
        hand->Hide();
    }
}

// The count is held by reference and read again each frame, so the caller's variable must outlive
// this routine. If it jumps from 0 to 2 within a frame, the first two cheers run with no frame
// between them and the second replaces the first.
engine::Routine CheerQuickTimes(const int32_t& successes, int32_t width) {
    struct Cheer {
        const char* key;
        const char* english;
    };
    static constexpr Cheer cheers[3] = {{"_TUTORIAL_STEP_3_TXT_QTE_DONE_1", "[ Yes! Keep going! ]"},
                                        {"_TUTORIAL_STEP_3_TXT_QTE_DONE_2", "[ Yes! ]"},
                                        {"_TUTORIAL_STEP_3_TXT_QTE_DONE_3", "[ Well done! ]"}};
    for (int32_t n = 1; n <= 3; ++n) {
        while (successes < n) {
            co_await engine::NextFrame();
        }
        TutorialManager* manager = TutorialManager::_instance.get();
        TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr;
        if (popup == nullptr) {
            co_return;
        }
        SetText(*popup, cheers[n - 1].key, cheers[n - 1].english);
        popup->SetSize(width, CHEER_HEIGHT);
        popup->SetIconVisible(false);
        // The last cheer keeps the place, delay and tap mode the pop-up has.
        if (n < 3) {
            popup->SetPosition({0.0f, 0.0f});
            popup->delayBeforeHide = CHEER_SECONDS;
        }
        popup->Show();
    }
    // The last cheer did not set a hiding delay of its own, so the routine hides the pop-up
    // itself, after looking it up again because it may have gone during the wait.
    co_await engine::WaitForSeconds(LAST_CHEER_SECONDS);
    TutorialManager* manager = TutorialManager::_instance.get();
    if (TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr) {
        popup->Hide();
    }
}

}  // namespace TutorialComputerMatch
