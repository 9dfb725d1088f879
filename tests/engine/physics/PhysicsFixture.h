/*
 * Gives physics tests a running engine with a known step length, short builders for bodies and
 * static boxes, and a component that records physics callbacks. A test derives from the fixture,
 * places objects, advances time with Steps, then reads positions and velocities or the recorded
 * log. Logging needs an EventLogger added to the object whose callbacks are wanted.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/EngineFixture.h"

namespace physicstest {

// The engine fixture with the physics components registered and helpers to build bodies.
class PhysicsFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterPhysicsComponents();
        // At 0.02 seconds a step, Steps(50) simulates one second.
        runtime().SetStepSize(0.02);  // one fixed step per frame
    }

    // Runs n frames of one fixed step each.
    void Steps(int n) { Frames(n); }

    // Without a body the type argument has no effect.
    static engine::GameObject* Circle(
        const std::string& name, core::Vector2 at, float radius,
        engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic, bool withBody = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(core::Vector3(at.x, at.y, 0.0f));
        if (withBody) {
            go->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
        }
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return go;
    }

    // A static box (no body).
    static engine::GameObject* Box(const std::string& name, core::Vector2 at, core::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(core::Vector3(at.x, at.y, 0.0f));
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // Four walls around the box from (-half.x, -half.y) to (half.x, half.y), each 100 thick.
    static void Walls(core::Vector2 half) {
        // Each centre lies half a thickness outside, so the inner face is exactly at half. For
        // half = (400, 300) the left wall spans x from -500 to -400 and y from -400 to 400; the
        // extra 200 closes the corners.
        Box("WallLeft", {-half.x - 50.0f, 0.0f}, {100.0f, 2.0f * half.y + 200.0f});
        Box("WallRight", {half.x + 50.0f, 0.0f}, {100.0f, 2.0f * half.y + 200.0f});
        Box("WallBottom", {0.0f, -half.y - 50.0f}, {2.0f * half.x + 200.0f, 100.0f});
        Box("WallTop", {0.0f, half.y + 50.0f}, {2.0f * half.x + 200.0f, 100.0f});
    }

    // Gives nullptr for an object without a body, such as one made by Box.
    static engine::Rigidbody2D* Body(engine::GameObject* go) {
        return go->GetComponent<engine::Rigidbody2D>();
    }
    static core::Vector2 Pos(engine::GameObject* go) {
        const core::Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
};

// Writes every physics callback it hears as "Kind:otherName" (with the step it came in).
class EventLogger : public engine::Behaviour {
public:
    std::vector<std::string> log;
    // Holds copies of collision callbacks only, so its indices stop matching those of log once a
    // trigger event is logged.
    std::vector<engine::Collision2D> collisions;

    void OnCollisionEnter2D(engine::Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay2D(engine::Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Note("TriggerExit", other); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const std::string& e : log) {
            // Matches only at the start of the entry, and the colon makes the kind match whole,
            // whatever the other object is called.
            if (e.rfind(kind + ":", 0) == 0)
                ++n;
        }
        return n;
    }
    std::vector<std::string> Folded() const { return Fold(log); }

    // Repeated neighbours folded: {"A", "B", "B"} -> {"A", "B x2"}.
    static std::vector<std::string> Fold(const std::vector<std::string>& entries) {
        std::vector<std::string> out;
        int repeat = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            ++repeat;
            // A run is written out at its last entry; testing for the end first keeps entries[i +
            // 1] in range. Only neighbours fold: {"A", "B", "A"} stays three entries.
            if (i + 1 == entries.size() || entries[i + 1] != entries[i]) {
                out.push_back(repeat > 1 ? entries[i] + " x" + std::to_string(repeat) : entries[i]);
                repeat = 0;
            }
        }
        return out;
    }

private:
    void Note(const char* kind, engine::Collision2D& c) {
        engine::Collider2D* other = c.collider();
        // A missing other collider is logged as "null" so that the event still counts.
        log.push_back(std::string(kind) + ":" + (other != nullptr ? other->name() : "null"));
        collisions.push_back(c);
    }
    void Note(const char* kind, engine::Collider2D* other) {
        log.push_back(std::string(kind) + ":" + (other != nullptr ? other->name() : "null"));
    }
};

}  // namespace physicstest
