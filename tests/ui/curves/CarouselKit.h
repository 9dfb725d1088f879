/*
 * Assembles a small carousel in code for tests that derive from its fixture. Build must run first,
 * since it creates the curve, the panel, the places and the items; AddScroller then attaches the
 * scroller to that panel, and the accessors read the result back.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/curves/QGCurvePanel.h"
#include "ui/curves/QGCurvePanelScroller.h"

namespace carouseltest {

// A carousel on a three-point arch: places at the given percentages, as many items, a panel
// and (inactive until Start is wanted) a scroller driving it.
class CarouselFixture : public testsupport::EngineFixture {
protected:
    // A negative itemCount means one item per place, while an explicit 0 gives a panel without
    // items. Items all start at percent 0, whatever the places are.
    void Build(std::initializer_list<float> placePercents, int itemCount = -1) {
        auto* curveObject = engine::GameObject::Create("Curve");
        curve = curveObject->AddComponent<QGCurveInstance>();
        const core::Vector3 points[] = {{0, 0, 0}, {100, 200, 0}, {200, 0, 0}};
        for (const auto& p : points) {
            auto* c = engine::GameObject::Create("Control", curveObject->transform());
            c->transform()->SetPosition(p);
            curve->controls.emplace_back(c);
        }
        panel = engine::GameObject::Create("Panel")->AddComponent<QGCurvePanel>();
        panel->curve = curve;
        int k = 0;
        for (float percent : placePercents)
            panel->curveKeys.emplace_back(MakeKey("Place" + std::to_string(k++), percent));
        const int items = itemCount < 0 ? static_cast<int>(placePercents.size()) : itemCount;
        for (int i = 0; i < items; ++i)
            panel->items.emplace_back(MakeKey("Item" + std::to_string(i), 0.0f));
    }

    QGCurvePanelScroller* AddScroller() {
        auto* go = engine::GameObject::Create("DragArea");
        // The panel is assigned while the object is inactive, so the scroller already has it when
        // it is enabled. The object is active again on return.
        go->SetActive(false);
        scroller = go->AddComponent<QGCurvePanelScroller>();
        scroller->curvePanel = panel;
        go->SetActive(true);
        return scroller;
    }

    // Indexing is unchecked here and in the two accessors below, so i must be less than the number
    // of items built.
    float ItemPercent(int i) const {
        return panel->items[static_cast<std::size_t>(i)]->percentPosition;
    }
    QGCurveInstanceKey* Place(int k) const {
        return panel->curveKeys[static_cast<std::size_t>(k)].get();
    }
    QGCurveInstanceKey* Item(int i) const {
        return panel->items[static_cast<std::size_t>(i)].get();
    }

    // These stay null until Build, or AddScroller for the last one. They point at components of
    // engine objects, and the fixture does not delete them.
    QGCurveInstance* curve = nullptr;
    QGCurvePanel* panel = nullptr;
    QGCurvePanelScroller* scroller = nullptr;

private:
    // Copies the current curve pointer into the key, so Build has to set curve before it makes any
    // place or item.
    QGCurveInstanceKey* MakeKey(const std::string& name, float percent) {
        auto* key = engine::GameObject::Create(name)->AddComponent<QGCurveInstanceKey>();
        key->curve = curve;
        key->percentPosition = percent;
        return key;
    }
};

}  // namespace carouseltest
