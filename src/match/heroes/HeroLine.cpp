#include "match/heroes/HeroLine.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"

HeroLine HeroLine::Measure(core::Vector2 hero1, core::Vector2 hero2) {
    HeroLine line;
    const core::Vector2 d = hero1 - hero2;
    line.midpoint = (hero1 + hero2) * 0.5f;
    line.angle = std::atan2(d.y, d.x) * (180.0f / 3.14159265358979f);
    line.width = std::sqrt(d.x * d.x + d.y * d.y);
    // Heroes closer than the shortening (overlapping at a turn's start) leave no box, rather
    // than a negative one the physics refuses.
    line.boxSize = {std::max(0.0f, line.width - kBoxShortening), kBoxHeight};
    return line;
}

void HeroLine::ApplyTo(engine::RectTransform& rect, engine::BoxCollider2D* box) const {
    const core::Vector3 at = rect.position();
    rect.SetPosition({midpoint.x, midpoint.y, at.z});
    rect.SetEulerAngles({0.0f, 0.0f, angle});
    rect.SetSizeDelta({width, rect.sizeDelta().y});
    if (box != nullptr) {
        box->SetSize(boxSize);
    }
}
