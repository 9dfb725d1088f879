#pragma once

#include "core/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

// On a scroll view: decides, a short moment after a change (once the layout settled), whether
// the content really is longer than the view (the scroll view is switched off otherwise), and
// shows hints that more content lies before or after the visible part.
class QGScrollView : public engine::UIBehaviour {
public:
    static constexpr float kCheckDelay = 0.05f;

    QGScrollView();
    ~QGScrollView() override;

    engine::Ref<engine::Image> topImgToShow;
    engine::Ref<engine::Image> bottomImgToShow;
    float valueToShowTopImg = 0.95f;
    float valueToShowBottomImg = 0.05f;
    engine::Ref<engine::ScrollRect> scrollRect;
    bool isContentScrollable = false;
    float defaultScrollValue = 1.0f;
    float verticalScrollValueChanged = 0.0f;
    bool forceDisableScrollRect = false;

    // Screens call it after changing the content, with the scroll value to show the hints for.
    void updateIsContentScrollable(float pos);
    void OnVerticalScrollValueChange(core::Vector2 position);
    void OnVerticalScrollValueChange(float value);

    // The delayed checks (by name, as the scene's calls know them).
    void WaitBeforeUpdateScroll();
    void WaitBeforeDesactivation();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    enum class Check { UpdateScroll, Desactivation };
    void Schedule(Check check);
    engine::Routine CallLater(Check check);
    void RunCheck(Check check);
    void UpdateHints(float value);
    void ShowHints(bool top, bool bottom);
    bool ScrollsHorizontally() const;

    // Checks asked for while the object was inactive; they run once it is enabled again.
    bool pendingUpdateScroll_ = false;
    bool pendingDesactivation_ = false;
};
