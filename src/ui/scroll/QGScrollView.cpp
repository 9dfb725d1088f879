/*
 * Checks whether a scroll view's content is longer than the view and shows or hides the two hint
 * images accordingly. Requests arrive through updateIsContentScrollable or the scroll event, store
 * their value in a field, and go through Schedule and CallLater to RunCheck after kCheckDelay. The
 * first kind measures the sizes and sets isContentScrollable; the second only compares the scroll
 * value with the two thresholds, and so relies on an earlier measurement. Requests made while the
 * object is inactive are kept as flags until OnEnable.
 */
#include "ui/scroll/QGScrollView.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

QGScrollView::QGScrollView() = default;
QGScrollView::~QGScrollView() = default;

void QGScrollView::Awake() {
    scrollRect = GetComponent<engine::ScrollRect>();
}

void QGScrollView::Start() {
    updateIsContentScrollable(defaultScrollValue);
}

void QGScrollView::OnEnable() {
    // The flag is cleared before scheduling, because Schedule sets it again if the object is still
    // not active.
    if (pendingUpdateScroll_) {
        pendingUpdateScroll_ = false;
        Schedule(Check::UpdateScroll);
    }
    if (pendingDesactivation_) {
        pendingDesactivation_ = false;
        Schedule(Check::Desactivation);
    }
}

void QGScrollView::updateIsContentScrollable(float pos) {
    // A screen may call this before Awake has run, so the scroll view is looked up here too.
    if (!scrollRect) {
        scrollRect = GetComponent<engine::ScrollRect>();
    }
    // The check reads this field when it runs, not when it is scheduled; with several calls within
    // the delay, the last position is the one shown.
    defaultScrollValue = pos;
    Schedule(Check::UpdateScroll);
}

void QGScrollView::OnVerticalScrollValueChange(core::Vector2 position) {
    OnVerticalScrollValueChange(ScrollsHorizontally() ? position.x : position.y);
}

void QGScrollView::OnVerticalScrollValueChange(float value) {
    // Nothing to scroll means no hints, and that needs no settled layout, so they are hidden at
    // once without a delayed check.
    if (!isContentScrollable) {
        ShowHints(false, false);
        return;
    }
    verticalScrollValueChanged = value;
    Schedule(Check::Desactivation);
}

void QGScrollView::WaitBeforeUpdateScroll() {
    engine::ScrollRect* view = scrollRect.get();
    if (view == nullptr) {
        return;
    }
    const bool horizontal = ScrollsHorizontally();
    float viewSize = 0.0f;
    if (engine::RectTransform* rt = view->rectTransform()) {
        const core::Rect r = engine::RectTransformUtility::GetRect(*rt);
        viewSize = horizontal ? r.width : r.height;
    }
    float contentSize = 0.0f;
    if (engine::RectTransform* rt = view->content.get()) {
        const core::Rect r = engine::RectTransformUtility::GetRect(*rt);
        contentSize = horizontal ? r.width : r.height;
    }
    // Equal sizes do not count as scrollable: a view of 600 with a content of 600 gives false,
    // with 601 true.
    isContentScrollable = viewSize < contentSize;
    // forceDisableScrollRect stops the scrolling only. isContentScrollable stays true for a long
    // content, so the hints can still appear.
    view->SetEnabled(contentSize > viewSize && !forceDisableScrollRect);
    UpdateHints(defaultScrollValue);
}

void QGScrollView::WaitBeforeDesactivation() {
    UpdateHints(verticalScrollValueChanged);
}

// In a vertical view 1 is the top and 0 the bottom. With the default thresholds 0.95 and 0.05, a
// value of 1 shows only the bottom hint, 0.5 shows both, and 0.02 only the top one.
void QGScrollView::UpdateHints(float value) {
    if (!isContentScrollable) {
        ShowHints(false, false);
        return;
    }
    const bool moreBefore = value < valueToShowTopImg;
    const bool moreAfter = value > valueToShowBottomImg;
    ShowHints(moreBefore, moreAfter);
}

void QGScrollView::Schedule(Check check) {
    // Routines cannot run on an inactive object; the check waits for it to be enabled again.
    if (!isActiveAndEnabled()) {
        (check == Check::UpdateScroll ? pendingUpdateScroll_ : pendingDesactivation_) = true;
        return;
    }
    StartCoroutine(CallLater(check));
}

engine::Routine QGScrollView::CallLater(Check check) {
    co_await engine::WaitForSeconds(kCheckDelay);
    RunCheck(check);
}

void QGScrollView::RunCheck(Check check) {
    if (check == Check::UpdateScroll) {
        WaitBeforeUpdateScroll();
    } else {
        WaitBeforeDesactivation();
    }
}

// Either image may be left unset; its hint is then skipped.
void QGScrollView::ShowHints(bool top, bool bottom) {
    if (engine::Image* image = topImgToShow.get()) {
        image->gameObject()->SetActive(top);
    }
    if (engine::Image* image = bottomImgToShow.get()) {
        image->gameObject()->SetActive(bottom);
    }
}

bool QGScrollView::ScrollsHorizontally() const {
    engine::ScrollRect* view = scrollRect.get();
    return view != nullptr && view->horizontal;
}

const engine::MethodTable& QGScrollView::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&engine::UIBehaviour::Methods())
            .Add("updateIsContentScrollable", &QGScrollView::updateIsContentScrollable)
            .Add("OnVerticalScrollValueChange", static_cast<void (QGScrollView::*)(core::Vector2)>(
                                                    &QGScrollView::OnVerticalScrollValueChange))
            .Add("WaitBeforeUpdateScroll", &QGScrollView::WaitBeforeUpdateScroll)
            .Add("WaitBeforeDesactivation", &QGScrollView::WaitBeforeDesactivation);
    return table;
}

void QGScrollView::Register() {
    engine::ComponentRegistry::Register<QGScrollView>("QGScrollView")
        .Member("topImgToShow", &QGScrollView::topImgToShow)
        .Member("bottomImgToShow", &QGScrollView::bottomImgToShow)
        .Member("valueToShowTopImg", &QGScrollView::valueToShowTopImg)
        .Member("valueToShowBottomImg", &QGScrollView::valueToShowBottomImg)
        .Member("defaultScrollValue", &QGScrollView::defaultScrollValue)
        .Member("forceDisableScrollRect", &QGScrollView::forceDisableScrollRect);
}
