/*
 * Turns a progress value and two paddings into anchors for the fill. Each setter clamps its input,
 * stores it and calls UpdateProgress, which recomputes both anchors from the stored values, so the
 * setters can come in any order.
 */
#include "ui/widgets/QGProgressBar.h"

#include "core/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

core::Vector2 ClampPadding(const core::Vector2& value) {
    // With each side at most 0.5, opposite paddings add up to at most 1, so the fill's far edge
    // cannot cross its near one.
    return {core::Mathf::Clamp(value.x, 0.0f, 0.5f), core::Mathf::Clamp(value.y, 0.0f, 0.5f)};
}

}  // namespace

void QGProgressBar::SetProgress(float value) {
    _progress = core::Mathf::Clamp01(value);
    UpdateProgress();
}

void QGProgressBar::SetMinPadding(const core::Vector2& value) {
    _minPadding = ClampPadding(value);
    UpdateProgress();
}

void QGProgressBar::SetMaxPadding(const core::Vector2& value) {
    _maxPadding = ClampPadding(value);
    UpdateProgress();
}

void QGProgressBar::UpdateProgress() {
    engine::RectTransform* fill = progressSprite.get();
    if (fill == nullptr) {
        // The values are already stored; Start applies them later.
        return;
    }
    fill->SetAnchorMin({_minPadding.x, _minPadding.y});
    // Progress scales only the width between the paddings: left 0.1, right 0.2 and progress 0.5
    // give 0.1 + 0.5 * 0.7 = 0.45.
    fill->SetAnchorMax(
        {_minPadding.x + _progress * (1.0f - _minPadding.x - _maxPadding.x), 1.0f - _maxPadding.y});
}

void QGProgressBar::Start() {
    // Scene values may arrive before the fill does.
    UpdateProgress();
}

const engine::MethodTable& QGProgressBar::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&UIBehaviour::Methods())
            .Add("SetProgress", &QGProgressBar::SetProgress)
            .Add("UpdateProgress", &QGProgressBar::UpdateProgress);
    return table;
}

void QGProgressBar::Register() {
    engine::ComponentRegistry::Register<QGProgressBar>("QGProgressBar")
        .Property("_progress", &QGProgressBar::progress, &QGProgressBar::SetProgress)
        .Property("_minPadding", &QGProgressBar::minPadding, &QGProgressBar::SetMinPadding)
        .Property("_maxPadding", &QGProgressBar::maxPadding, &QGProgressBar::SetMaxPadding)
        .Member("progressSprite", &QGProgressBar::progressSprite);
}
