#pragma once

// Components and a fixture shared by the scene tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace scenetest {

// Hooks seen by the test components, "<label>.<Hook>", in order.
std::vector<std::string>& Journal();

class TestSpinner;

class TestLabel : public engine::Behaviour {
public:
    std::string text;
    engine::Ref<TestSpinner> owner;
};

class TestSpinner : public engine::Behaviour {
public:
    float speed = 0.0f;
    int32_t count = 0;
    bool flag = false;
    std::string label;
    core::Vector3 axis;
    core::Color tint;
    core::Quaternion turn = core::Quaternion::Identity();
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> other;
    engine::Ref<TestSpinner> peer;
    engine::Ref<TestLabel> title;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<float> values;

    int awakeCount = 0;
    bool awakeSawReferences = false;

    void Awake() override;
    void OnDestroy() override;
};

// Registers the components above (once per process).
void RegisterTestComponents();

// The engine fixture with the test components registered, the asset root on the scene fixtures
// and an empty journal.
class SceneFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override;
};

}  // namespace scenetest
