#pragma once

#include "engine/Behaviour.h"
#include "engine/physics/Collider2D.h"

// The contact list of a test scene's aiming arrow; the arrow's test component implements it.
class ArrowContactList {
public:
    virtual ~ArrowContactList() = default;
    virtual void AddContact(engine::Collider2D* collider) = 0;
    virtual void RemoveContact(engine::Collider2D* collider) = 0;
};

// The surface arc (degrees) of a one-way platform effect on an obstacle; the component that
// makes an obstacle one-way implements it.
class OneWayPlatformArc {
public:
    virtual ~OneWayPlatformArc() = default;
    virtual float SurfaceArc() const = 0;
};

// On an obstacle picture of a test scene: shows whether the aiming arrow touching it counts,
// red for a plain obstacle, blue for a one-way one entered within its arc, white once the
// arrow leaves; counted contacts go on the arrow's contact list.
class test_highlight : public engine::Behaviour {
public:
    static constexpr const char* kArrowTag = "HERO_ARROW";

    float angle = 0.0f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Paint(const core::Color& color);
    static ArrowContactList* ListOf(engine::Collider2D* arrow);
};
