#pragma once

// Reading children's placement in a group's own space, measured from the group's top-left
// corner (x right, y down), and making children of given preferred sizes.

#include <gtest/gtest.h>

#include <string>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTestKit.h"

namespace layouttest {

struct Box {
    float x, y, w, h;
};

inline Box BoxIn(engine::GameObject* group, engine::GameObject* child) {
    engine::RectTransform* rt = uitest::RectOf(child);
    engine::RectTransform* g = uitest::RectOf(group);
    const core::Rect gr = engine::RectTransformUtility::GetRect(*g);
    const core::Vector2 local(rt->localPosition());
    const core::Rect r = engine::RectTransformUtility::GetRect(*rt);
    return {local.x + r.xMin() - gr.xMin(), gr.yMax() - (local.y + r.yMax()), r.width, r.height};
}

inline void ExpectBox(const Box& got, const Box& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

// A child whose preferred size is given by a layout element.
inline engine::GameObject* SizedChild(engine::GameObject* parent, const std::string& name,
                                      float preferredWidth, float preferredHeight) {
    engine::GameObject* c = uitest::MakeRect(name, parent);
    auto* e = c->AddComponent<engine::LayoutElement>();
    e->SetPreferredWidth(preferredWidth);
    e->SetPreferredHeight(preferredHeight);
    return c;
}

// A group rectangle of the given size centred in the parent, pivot top-left.
inline engine::GameObject* GroupRect(engine::GameObject* parent, float w, float h) {
    return uitest::MakeRect("Group", parent,
                            uitest::RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {w, h}});
}

}  // namespace layouttest
