/*
 * Slides a strip in steps between x = 0 and FarEnd, resting between steps. One timer serves both
 * phases: Update counts it up to timeBetweenSwitch and calls Animate, then up to timeAnimSwitch
 * and calls Stop, each of which resets it.
 */
#include "ui/scroll/QGScrolling.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

void QGScrolling::Awake() {
    layoutGroup = GetComponent<engine::HorizontalLayoutGroup>();
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

// With offset 100, width 300 and spacing 10 this is -210, so the strip rests at 0, -100, -200 and
// -210 before turning back.
float QGScrolling::FarEnd() const {
    const float width = rectTransform ? rectTransform->sizeDelta().x : 0.0f;
    const float gap = layoutGroup ? layoutGroup->spacing : 0.0f;
    return offset - width - gap;
}

void QGScrolling::SetLocalX(float x) {
    core::Vector3 p = transform()->localPosition();
    p.x = x;
    transform()->SetLocalPosition(p);
}

void QGScrolling::Update() {
    timer += engine::Time::unscaledDeltaTime();
    if (!animated) {
        if (timer > timeBetweenSwitch) {
            Animate();
        }
        return;
    }
    if (timer > timeAnimSwitch) {
        Stop();
        return;
    }
    // A slide time of 0 or less counts as finished, which avoids dividing by zero.
    const float progress = timeAnimSwitch > 0.0f ? std::min(1.0f, timer / timeAnimSwitch) : 1.0f;
    float x = xInit - progress * offset * direction;
    // Keeps the shortened last step from running past its target.
    x = direction == 1.0f ? std::max(x, xTo) : std::min(x, xTo);
    SetLocalX(x);
}

void QGScrolling::Animate() {
    animated = true;
    xInit = transform()->localPosition().x;
    // Held between the far end and 0: from -200 the next step would be -300 and becomes -210.
    xTo = std::min(std::max(xInit - offset * direction, FarEnd()), 0.0f);
    timer = 0.0f;
}

void QGScrolling::Stop() {
    animated = false;
    timer = 0.0f;
    SetLocalX(xTo);
    // The exact comparison works because Animate copied FarEnd() itself into xTo when it limited
    // the step. At a target between the ends the direction stays as it was.
    if (xTo == FarEnd()) {
        direction = -1.0f;
    } else if (xTo == 0.0f) {
        direction = 1.0f;
    }
}

void QGScrolling::Register() {
    engine::ComponentRegistry::Register<QGScrolling>("QGScrolling")
        .Member("offset", &QGScrolling::offset)
        .Member("timeBetweenSwitch", &QGScrolling::timeBetweenSwitch)
        .Member("timeAnimSwitch", &QGScrolling::timeAnimSwitch)
        .Member("direction", &QGScrolling::direction);
}
