#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/curves/QGCurveInstanceKey.h"
#include "ui/curves/QGLoop.h"

// A carousel: items roll along a curve through fixed places. Place k of n has the nominal
// roll position k / n; a roll between two places puts every item the same fraction of the
// way between the places it travels between (places may be spaced unevenly on the curve).
// One full turn of the roll (1) moves every item through all places. Items follow their new
// percentPosition on their own next frame.
class QGCurvePanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<QGCurveInstanceKey>> items;
    std::vector<engine::Ref<QGCurveInstanceKey>> curveKeys;
    engine::Ref<QGCurveInstance> curve;
    float rollPosition = 0.0f;
    QGLoop looper{1.0f};

    float GetRollPosition() const { return rollPosition; }
    // Sets the roll and lays the items out.
    void SetRollPosition(float value);
    void UpdateItems();

    // By the places' actual percentPositions on the curve: the place before / after position
    // (wrapping round); none (-1) without places.
    QGCurveInstanceKey* GetPreviousKey(float position) const;
    int32_t GetPreviousKeyIndex(float position) const;
    QGCurveInstanceKey* GetNextKey(float position) const;
    int32_t GetNextKeyIndex(float position) const;
    // By nominal roll positions k / n: the largest below positionPercent (else the last
    // place), the smallest above (else the first); -1 without places.
    int32_t GetPreviousKeyOnPercentCircle(float positionPercent) const;
    int32_t GetNextKeyOnPercentCircle(float position) const;

private:
    std::vector<float> KeyPercents() const;
    float KeyPercent(int32_t index) const;
    // The place at or below the wrapped roll, by nominal positions.
    int32_t PlaceAtOrBelow(float p) const;
};
