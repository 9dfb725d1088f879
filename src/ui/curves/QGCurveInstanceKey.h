#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/curves/QGCurveInstance.h"

// Keeps its object on a curve at a percentage of its length, every frame.
class QGCurveInstanceKey : public engine::Behaviour {
public:
    engine::Ref<QGCurveInstance> curve;
    float percentPosition = 0.0f;

    void Update() override;
};
