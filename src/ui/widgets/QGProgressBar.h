#pragma once

#include "core/Vector.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"

// A bar that fills by moving the anchors of its fill: the fill spans from the left padding to
// the progress point, inside the top and bottom paddings.
class QGProgressBar : public engine::UIBehaviour {
public:
    // 0 to 1.
    float _progress = 0.0f;
    // Each part 0 to 0.5: left/bottom and right/top insets of the fill, in parts of the bar.
    core::Vector2 _minPadding{0.0f, 0.0f};
    core::Vector2 _maxPadding{0.0f, 0.0f};
    engine::Ref<engine::RectTransform> progressSprite;

    float progress() const { return _progress; }
    void SetProgress(float value);
    const core::Vector2& minPadding() const { return _minPadding; }
    void SetMinPadding(const core::Vector2& value);
    const core::Vector2& maxPadding() const { return _maxPadding; }
    void SetMaxPadding(const core::Vector2& value);

    void UpdateProgress();

    void Start() override;

    const engine::MethodTable& Methods() const override;
    static void Register();
};
