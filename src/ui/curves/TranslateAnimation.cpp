/*
 * Moves a transform along three curves read at the accumulated elapsed time. Update advances the
 * clock and then calls Animate, which writes the position through PlaceIn. OnEnable can save the
 * position beforehand and OnDisable puts it back, both going through the same space helpers.
 */
#include "ui/curves/TranslateAnimation.h"

#include "engine/Time.h"

namespace {

core::Vector3 PositionIn(const engine::Transform& t, engine::Space space) {
    return space == engine::Space::World ? t.position() : t.localPosition();
}

void PlaceIn(engine::Transform& t, engine::Space space, const core::Vector3& p) {
    if (space == engine::Space::World)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}

}  // namespace

engine::Transform* TranslateAnimation::Target() const {
    engine::Transform* t = _target.get();
    return t != nullptr ? t : transform();
}

void TranslateAnimation::OnEnable() {
    // The position has to be read before Animate first overwrites it, or the restore would return
    // an animated position.
    if (_restoreOriginalTranslationWhenDisabled) {
        _originalTranslation = PositionIn(*Target(), _space);
        storedSpace_ = _space;
        _originalTranslationStored = true;
    }
    if (_resetAnimationWhenEnabled)
        _elapsed = 0.0f;
}

void TranslateAnimation::Start() {
    Animate();
}

void TranslateAnimation::Update() {
    _elapsed += engine::Time::deltaTime();
    Animate();
}

void TranslateAnimation::Animate() {
    // A clip replaces all three curves together; the component's own are then ignored. The choice
    // is made on each call, so a new clip shows at the next step.
    const engine::AnimationCurve& x = _clip ? _clip->_xCurve : _xCurve;
    const engine::AnimationCurve& y = _clip ? _clip->_yCurve : _yCurve;
    const engine::AnimationCurve& z = _clip ? _clip->_zCurve : _zCurve;
    PlaceIn(*Target(), _space, {x.Evaluate(_elapsed), y.Evaluate(_elapsed), z.Evaluate(_elapsed)});
}

void TranslateAnimation::OnDisable() {
    // Both tests are needed: if the option was switched on after OnEnable, no position was stored
    // and nothing is moved.
    if (_restoreOriginalTranslationWhenDisabled && _originalTranslationStored)
        PlaceIn(*Target(), storedSpace_, _originalTranslation);
    _originalTranslationStored = false;
}
