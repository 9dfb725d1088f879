/*
 * Turns one roll value into a curve position for each item. UpdateItems finds the two neighbouring
 * places by their nominal positions and the fraction travelled between them, then applies that
 * fraction to the actual percentPosition values of the pair of places belonging to each item. The
 * circle queries compare with nominal positions, the other key queries with the percentPosition
 * stored in the keys. Code that changes rollPosition, items or curveKeys directly has to call
 * UpdateItems for the layout to follow.
 */
#include "ui/curves/QGCurvePanel.h"

#include <cmath>

void QGCurvePanel::SetRollPosition(float value) {
    rollPosition = value;
    UpdateItems();
}

int32_t QGCurvePanel::GetPreviousKeyOnPercentCircle(float positionPercent) const {
    const auto n = static_cast<int32_t>(curveKeys.size());
    if (n == 0)
        return -1;
    // Scanning downwards makes the first hit the largest. With n = 4, a position of 0.5 gives
    // place 1, as 2 / 4 is not strictly below it, and 0 wraps to place 3.
    for (int32_t k = n - 1; k >= 0; --k) {
        if (static_cast<float>(k) / static_cast<float>(n) < positionPercent)
            return k;
    }
    return n - 1;
}

int32_t QGCurvePanel::GetNextKeyOnPercentCircle(float position) const {
    const auto n = static_cast<int32_t>(curveKeys.size());
    if (n == 0)
        return -1;
    // With n = 4, a position of 0.5 gives place 3, and 0.75 or more wraps to place 0.
    for (int32_t k = 0; k < n; ++k) {
        if (static_cast<float>(k) / static_cast<float>(n) > position)
            return k;
    }
    return 0;
}

int32_t QGCurvePanel::PlaceAtOrBelow(float p) const {
    const auto n = static_cast<int32_t>(curveKeys.size());
    // Place 0 needs no test, since a wrapped p is at least 0.
    for (int32_t k = n - 1; k > 0; --k) {
        if (static_cast<float>(k) / static_cast<float>(n) <= p)
            return k;
    }
    return 0;
}

void QGCurvePanel::UpdateItems() {
    const auto n = static_cast<int32_t>(curveKeys.size());
    // Zero places would make the modulo operations below divide by zero.
    if (n == 0)
        return;
    const float p = looper.GetNormalizedPosition(rollPosition);
    // The place the roll has passed and the next one. Taking the place at or below (rather
    // than strictly below) keeps a roll that sits exactly on a place on that place: with the
    // strict rule the neighbours would be two places apart, which puts items between places
    // on an uneven curve and divides by zero with one or two places.
    const int32_t a = PlaceAtOrBelow(p);
    const int32_t b = (a + 1) % n;
    const float nf = static_cast<float>(n);
    const float between =
        looper.GetDistance(static_cast<float>(a) / nf, static_cast<float>(b) / nf);
    // With n = 4 and p = 0.3, a is 1, b is 2 and f is 0.05 / 0.25 = 0.2. With a single place a and
    // b coincide, so between is 0 and f stays 0.
    const float f =
        between > 0.0f ? looper.GetDistance(p, static_cast<float>(a) / nf) / between : 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        QGCurveInstanceKey* item = items[i].get();
        if (item == nullptr)
            continue;
        // Item i travels i places ahead of item 0. Items beyond the number of places share them:
        // with 4 places, item 5 moves together with item 1.
        const auto offset = static_cast<int32_t>(i % static_cast<std::size_t>(n));
        const float from = KeyPercent((a + offset) % n);
        const float to = KeyPercent((b + offset) % n);
        // The span is added forwards, so each place must lie ahead of the one before it by at most
        // half a turn. From 0.9 to 0.1 the span is 0.2, and f = 0.75 gives 1.05, wrapped to 0.05.
        const float span = looper.GetDistance(from, to);
        item->percentPosition = looper.GetNormalizedPosition(from + f * span);
    }
}

std::vector<float> QGCurvePanel::KeyPercents() const {
    std::vector<float> percents;
    percents.reserve(curveKeys.size());
    for (std::size_t i = 0; i < curveKeys.size(); ++i)
        percents.push_back(KeyPercent(static_cast<int32_t>(i)));
    return percents;
}

float QGCurvePanel::KeyPercent(int32_t index) const {
    const QGCurveInstanceKey* key = curveKeys[static_cast<std::size_t>(index)].get();
    // A place whose key is gone counts as position 0 instead of being dropped, which keeps the
    // indexes of KeyPercents in line with curveKeys.
    return key != nullptr ? key->percentPosition : 0.0f;
}

int32_t QGCurvePanel::GetPreviousKeyIndex(float position) const {
    const std::vector<float> percents = KeyPercents();
    return looper.GetPreviousPositionIndex(position, percents);
}

int32_t QGCurvePanel::GetNextKeyIndex(float position) const {
    const std::vector<float> percents = KeyPercents();
    return looper.GetNextPositionIndex(position, percents);
}

QGCurveInstanceKey* QGCurvePanel::GetPreviousKey(float position) const {
    const int32_t i = GetPreviousKeyIndex(position);
    return i >= 0 ? curveKeys[static_cast<std::size_t>(i)].get() : nullptr;
}

QGCurveInstanceKey* QGCurvePanel::GetNextKey(float position) const {
    const int32_t i = GetNextKeyIndex(position);
    return i >= 0 ? curveKeys[static_cast<std::size_t>(i)].get() : nullptr;
}
