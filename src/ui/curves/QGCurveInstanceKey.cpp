/*
 * Moves the object each frame to the curve point at percentPosition, and leaves it where it is
 * while there is no curve.
 */
#include "ui/curves/QGCurveInstanceKey.h"

#include "engine/Transform.h"

void QGCurveInstanceKey::Update() {
    if (const QGCurveInstance* c = curve.get())
        transform()->SetPosition(c->GetPoint(percentPosition));
}
