/*
 * Shows and hides one pop-up and keeps the values of the current showing apart from the defaults
 * they fall back to. A caller sets text, placement and modes, then calls Show, which reads them,
 * raises the click catcher and starts the timer as asked. A tap, the timer or a direct call all
 * end in Hide, which undoes this, runs the callback and may restore the defaults. Icons arrive on
 * a separate path: setIcon numbers each request and LoadIcon delivers the picture only if its
 * number is still the latest.
 */
#include "tutorial/TutorialPopup.h"

#include <cmath>

#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "app/shell/GameManager.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Waits for the picture, then gives it to the pop-up when the pop-up still wants it; a
// picture nobody takes goes back to the cache.
engine::Routine LoadIcon(engine::Ref<TutorialPopup> popup, std::shared_ptr<CachedImage> picture,
                         int32_t request) {
    while (picture->IsLoading()) {
        co_await engine::NextFrame();
    }
    // Looked up only after the wait, since the pop-up can be destroyed while the picture loads. No
    // further wait follows, so the raw pointer stays good to the end.
    TutorialPopup* target = popup.get();
    // If request 4 finishes after setIcon has moved the pop-up on to request 5, picture 4 is given
    // back and the icon is left alone. A failed load ends the same way.
    if (target == nullptr || request != target->IconRequest() || !picture->IsLoaded()) {
        picture->Free();
        co_return;
    }
    std::shared_ptr<engine::Texture2D> texture = picture->GetImage();
    if (!texture) {
        picture->Free();
        co_return;
    }
    // The new sprite goes in before the picture is handed over, because the handover frees the old
    // picture, which the image should no longer be showing by then.
    target->SetIcon(
        engine::Sprite::Create(texture,
                               core::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                          static_cast<float>(texture->height())),
                               {0.0f, 0.0f}));
    target->KeepIconPictureFromLoader(std::move(picture));
}

}  // namespace

TutorialPopup::TutorialPopup() = default;

TutorialPopup::~TutorialPopup() {
    // OnDestroy empties iconPicture after freeing it, so the reference is given back here only if
    // OnDestroy has not already done so.
    if (iconPicture) {
        iconPicture->Free();
    }
}

void TutorialPopup::Start() {
    // Switched off directly rather than through Hide, so no hide callback runs at start-up.
    if (engine::GameObject* body = graphic.get()) {
        body->SetActive(false);
    }
    ResetAllDefaultValues();
}

void TutorialPopup::OnDestroy() {
    // Loads still on their way find a new request number and give their picture back.
    ++iconRequest;
    if (iconPicture) {
        iconPicture->Free();
        iconPicture.reset();
    }
}

void TutorialPopup::SetText(const std::string& text) {
    ui::SetLabel(textComponent, text);
}

std::string TutorialPopup::GetText() const {
    const engine::Text* label = textComponent.get();
    return label != nullptr ? label->text() : std::string();
}

void TutorialPopup::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = icon.get()) {
        image->sprite = std::move(sprite);
        DrawIconOnlyWithPicture(*image);
    }
}

// An image without a picture would fill its rectangle with plain white: the icon is drawn only
// once it has one (its object's visibility stays what the step asked for).
void TutorialPopup::DrawIconOnlyWithPicture(engine::Image& image) {
    image.SetEnabled(image.sprite != nullptr);
}

// Takes over the one cache reference that comes with the picture and keeps a single one. With A
// held, B arriving frees A and stores B; A arriving again frees only the second reference.
void TutorialPopup::KeepIconPictureFromLoader(std::shared_ptr<CachedImage> picture) {
    if (iconPicture && iconPicture != picture) {
        iconPicture->Free();
    } else if (iconPicture == picture && picture) {
        // Already held: the loader's extra reference goes back.
        picture->Free();
        return;
    }
    iconPicture = std::move(picture);
}

void TutorialPopup::setIcon(const std::string& categoryName, const std::string& fileName,
                            int32_t version, const std::string& format,
                            const std::string& customURL) {
    const engine::Ref<ImageManager> images = ImageManager::instance();
    if (!images) {
        return;
    }
    std::shared_ptr<CategoryImage> category = images->GetCategory(categoryName);
    std::shared_ptr<CachedImage> picture =
        category->GetCachedImage(fileName, version, format, customURL, false);
    // Raising the number makes every earlier load stale. Without an image manager this point is
    // not reached, so an earlier load stays wanted.
    const int32_t request = ++iconRequest;
    // On the game manager, so that the load goes on whatever happens to the pop-up's objects.
    engine::Behaviour* host = GameManager::instance().get();
    if (host == nullptr || !host->gameObject()->activeInHierarchy()) {
        host = this;
    }
    // The routine gets a Ref rather than a plain pointer because, on the game manager, it can
    // outlive the pop-up.
    host->StartCoroutine(LoadIcon(engine::Ref<TutorialPopup>(this), std::move(picture), request));
}

void TutorialPopup::SetIconVisible(bool visible) {
    if (engine::Image* image = icon.get()) {
        // Before a picture has arrived, the object becomes active but the image stays disabled:
        // IsIconVisible is then true while IsIconDrawn is false.
        image->gameObject()->SetActive(visible);
        DrawIconOnlyWithPicture(*image);
    }
}

bool TutorialPopup::IsIconVisible() const {
    const engine::Image* image = icon.get();
    return image != nullptr && image->gameObject()->activeSelf();
}

bool TutorialPopup::IsIconDrawn() const {
    const engine::Image* image = icon.get();
    return image != nullptr && image->gameObject()->activeInHierarchy() && image->enabled() &&
           image->sprite != nullptr;
}

void TutorialPopup::SetSize(int32_t width, int32_t height) {
    SetSize(core::Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void TutorialPopup::SetSize(const core::Vector2& size) {
    // Without a RectTransform the size is ignored, and GetSize answers 0 by 0.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetSizeDelta(size);
    }
}

core::Vector2 TutorialPopup::GetSize() const {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        return rect->sizeDelta();
    }
    return {0.0f, 0.0f};
}

void TutorialPopup::SetPosition(const core::Vector2& position) {
    transform()->SetPosition({position.x, position.y, 0.0f});
}

core::Vector2 TutorialPopup::GetPosition() const {
    return core::Vector2(transform()->position());
}

void TutorialPopup::SetCatcherActive(bool active) {
    TutorialManager* manager = TutorialManager::_instance.get();
    if (manager != nullptr && manager->clickCatcher) {
        manager->clickCatcher->gameObject()->SetActive(active);
    }
}

void TutorialPopup::SetClickToHide(bool value) {
    // Tests the old value, so it must precede the assignment. Turning the mode on does not raise
    // the catcher; that waits for the next Show.
    if (clickToHide && !value) {
        SetCatcherActive(false);
    }
    clickToHide = value;
}

bool TutorialPopup::IsVisible() const {
    const engine::GameObject* body = graphic.get();
    return body != nullptr && body->activeSelf();
}

void TutorialPopup::Show() {
    // Hide(false) ends the earlier showing, its timer and its callback, but keeps the placement
    // and modes just set for the new one.
    if (IsVisible()) {
        Hide(false);
    }
    if (GetText().empty()) {
        Hide(true);
        return;
    }
    if (engine::GameObject* body = graphic.get()) {
        body->SetActive(true);
    }
    if (clickToHide) {
        SetCatcherActive(true);
    }
    if (delayBeforeHide > 0.0f) {
        currentRoutine = StartCoroutine(RoutineDelayedHide());
    }
}

void TutorialPopup::StopCurrentRoutine() {
    if (currentRoutine) {
        StopCoroutine(currentRoutine);
    }
    currentRoutine = engine::Coroutine();
}

// The timer is stopped even when the pop-up is already hidden; the callback and the reset happen
// only if it was visible.
void TutorialPopup::Hide(bool resetToDefaultIfActivated) {
    StopCurrentRoutine();
    if (!IsVisible()) {
        return;
    }
    // Needed apart from the reset: after Hide(false), or with a default of true, nothing else here
    // would lower the catcher.
    if (clickToHide) {
        SetCatcherActive(false);
    }
    graphic->SetActive(false);
    if (hideCallback) {
        // Moved out and cleared before the call, so the callback can set a new one for the next
        // hide, and a nested Hide cannot run it twice.
        std::function<void()> callback = std::move(hideCallback);
        hideCallback = nullptr;
        callback();
    }
    if (resetToDefaultIfActivated && resetDefaultValuesWhenHide) {
        ResetAllDefaultValues();
    }
}

void TutorialPopup::OnClickCatched() {
    if (IsVisible() && clickToHide) {
        Hide(true);
    }
}

engine::Routine TutorialPopup::RoutineDelayedHide() {
    if (delayBeforeHide <= 0.0f) {
        Hide(true);
        co_return;
    }
    float timer = 0.0f;
    // The delay is read again each frame, so changing it during the wait moves the end. With a
    // delay of 1.0 and frames of 0.4 seconds, the timer reads 0.4, 0.8, then 1.2, and the pop-up
    // hides on the third frame.
    while (timer < delayBeforeHide) {
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    // Hide stops this routine: forget it first so that it ends by itself.
    currentRoutine = engine::Coroutine();
    Hide(true);
}

// Like the other default setters, this changes the current value at once as well as the one used
// by later resets.
void TutorialPopup::SetDefaultPosition(const core::Vector2& position) {
    defaultPosition = position;
    SetPosition(position);
}

void TutorialPopup::SetDefaultSize(const core::Vector2& size) {
    defaultSize = size;
    SetSize(size);
}

void TutorialPopup::SetDefaultSize(int32_t width, int32_t height) {
    SetDefaultSize(core::Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void TutorialPopup::SetDefaultClickToHide(bool value) {
    defaultClickToHide = value;
    SetClickToHide(value);
}

void TutorialPopup::SetDefaultDelayBeforeHide(float delay) {
    defaultDelayTohide = delay;
    delayBeforeHide = delay;
}

void TutorialPopup::SetDefaultIconVisible(bool showIcon) {
    defaultIconVisible = showIcon;
    SetIconVisible(showIcon);
}

void TutorialPopup::ResetPositionToDefault() {
    SetPosition(defaultPosition);
}

void TutorialPopup::ResetSizeToDefault() {
    SetSize(defaultSize);
}

void TutorialPopup::ResetClickToHideToDefault() {
    SetClickToHide(defaultClickToHide);
}

void TutorialPopup::ResetDelayBeforeHideToDefault() {
    delayBeforeHide = defaultDelayTohide;
}

void TutorialPopup::ResetIconVisibility() {
    SetIconVisible(defaultIconVisible);
}

// The text, the sprite and the hide callback are left as they are. Going from click-to-hide on to
// a default of off also lowers the catcher.
void TutorialPopup::ResetAllDefaultValues() {
    ResetPositionToDefault();
    ResetSizeToDefault();
    ResetClickToHideToDefault();
    ResetDelayBeforeHideToDefault();
    ResetIconVisibility();
}

void TutorialPopup::Register() {
    // The current clickToHide and delayBeforeHide are not registered: Start fills them from the
    // registered defaults.
    engine::ComponentRegistry::Register<TutorialPopup>("TutorialPopup")
        .Member("graphic", &TutorialPopup::graphic)
        .Member("textComponent", &TutorialPopup::textComponent)
        .Member("icon", &TutorialPopup::icon)
        .Member("defaultPosition", &TutorialPopup::defaultPosition)
        .Member("defaultSize", &TutorialPopup::defaultSize)
        .Member("defaultClickToHide", &TutorialPopup::defaultClickToHide)
        .Member("defaultDelayTohide", &TutorialPopup::defaultDelayTohide)
        .Member("defaultIconVisible", &TutorialPopup::defaultIconVisible);
}
