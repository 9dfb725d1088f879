#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class CachedImage;

// The narrator's speech bubble, one for the whole run, owned by the tutorial manager: a text
// with an optional icon, placed and sized by the running step, hidden by a tap on the click
// catcher (click-to-hide), after a delay of game time, or by the step. A normal hide puts the
// placement and the modes back to their defaults.
class TutorialPopup : public engine::Behaviour {
public:
    TutorialPopup();
    ~TutorialPopup() override;

    engine::Ref<engine::GameObject> graphic;
    engine::Ref<engine::Text> textComponent;
    engine::Ref<engine::Image> icon;
    bool clickToHide = false;
    // Seconds of game time before the automatic hide; 0 or less: none. Read by Show.
    float delayBeforeHide = 0.0f;
    bool resetDefaultValuesWhenHide = true;
    core::Vector2 defaultPosition{0.0f, 0.0f};
    core::Vector2 defaultSize{700.0f, 400.0f};
    bool defaultClickToHide = false;
    float defaultDelayTohide = 0.0f;
    bool defaultIconVisible = false;

    // Before the first frame: hidden, with every default applied.
    void Start() override;
    void OnDestroy() override;

    void SetText(const std::string& text);
    std::string GetText() const;
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    // Loads the icon from the picture cache and sets it once it has arrived; the picture the
    // icon held before is given back to the cache then.
    void setIcon(const std::string& categoryName, const std::string& fileName, int32_t version,
                 const std::string& format, const std::string& customURL);
    void SetIconVisible(bool visible);
    bool IsIconVisible() const;
    // Whether the icon shows a picture now: asked for, on screen and its picture arrived.
    bool IsIconDrawn() const;
    void SetSize(int32_t width, int32_t height);
    void SetSize(const core::Vector2& size);
    core::Vector2 GetSize() const;
    void SetPosition(const core::Vector2& position);
    core::Vector2 GetPosition() const;
    // Switching it off also switches the click catcher off at once.
    void SetClickToHide(bool value);
    bool IsClickToHide() const { return clickToHide; }
    void SetDelayBeforeHide(float delay) { delayBeforeHide = delay; }
    float GetDelayBeforeHide() const { return delayBeforeHide; }
    // Called once at the next hide of a visible pop-up, then cleared.
    void SetHideCallback(std::function<void()> callback) { hideCallback = std::move(callback); }

    void Show();
    void Hide() { Hide(true); }
    void Hide(bool resetToDefaultIfActivated);
    bool IsVisible() const;
    void OnClickCatched();
    void StopCurrentRoutine();

    void SetDefaultPosition(const core::Vector2& position);
    void SetDefaultSize(const core::Vector2& size);
    void SetDefaultSize(int32_t width, int32_t height);
    void SetDefaultClickToHide(bool value);
    void SetDefaultDelayBeforeHide(float delay);
    void SetDefaultIconVisible(bool showIcon);
    core::Vector2 GetDefaultPosition() const { return defaultPosition; }
    core::Vector2 GetDefaultSize() const { return defaultSize; }
    bool GetDefaultIsClickToHide() const { return defaultClickToHide; }
    float GetDefaultDelayBeforeHide() const { return defaultDelayTohide; }
    void ResetPositionToDefault();
    void ResetSizeToDefault();
    void ResetClickToHideToDefault();
    void ResetDelayBeforeHideToDefault();
    void ResetIconVisibility();
    void ResetAllDefaultValues();
    void SetResetToDefaultValuesWhenHide(bool reset) { resetDefaultValuesWhenHide = reset; }
    bool IsResetToDefaultValuesWhenHide() const { return resetDefaultValuesWhenHide; }

    // The picture the icon holds a cache reference on (tests).
    const std::shared_ptr<CachedImage>& IconPicture() const { return iconPicture; }

    // The icon's load hands its picture over: the one held before goes back to the cache.
    void KeepIconPictureFromLoader(std::shared_ptr<CachedImage> picture);
    // The number of the latest icon request; an older load gives its picture back.
    int32_t IconRequest() const { return iconRequest; }

    static void Register();

private:
    engine::Routine RoutineDelayedHide();
    void SetCatcherActive(bool active);
    static void DrawIconOnlyWithPicture(engine::Image& image);

    engine::Coroutine currentRoutine;
    std::function<void()> hideCallback;

    std::shared_ptr<CachedImage> iconPicture;
    int32_t iconRequest = 0;
};
