/*
 * Supplies the scene tests with their components' hooks, the journal those hooks write to and the
 * common setup. The setup registers the component types before any scene is loaded, since loading
 * needs their names and members.
 */
#include "engine/scene/SceneTestComponents.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"

namespace scenetest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void TestSpinner::Awake() {
    ++awakeCount;
    // Sampled at waking time. One set reference out of the three is enough, so tests that need a
    // particular one check it separately.
    awakeSawReferences = target || other || peer;
    Journal().push_back(label + ".Awake");
}

void TestSpinner::OnDestroy() {
    Journal().push_back(label + ".OnDestroy");
}

void RegisterTestComponents() {
    // The initialiser of a local static runs once, so the setup of every later test passes through
    // here without registering the types again.
    static const bool done = [] {
        engine::ComponentRegistry::Register<TestLabel>("TestLabel")
            .Member("text", &TestLabel::text)
            .Member("owner", &TestLabel::owner);
        engine::ComponentRegistry::Register<TestSpinner>("TestSpinner")
            .Member("speed", &TestSpinner::speed)
            .Member("count", &TestSpinner::count)
            .Member("flag", &TestSpinner::flag)
            .Member("label", &TestSpinner::label)
            .Member("axis", &TestSpinner::axis)
            .Member("tint", &TestSpinner::tint)
            .Member("turn", &TestSpinner::turn)
            .Member("target", &TestSpinner::target)
            .Member("other", &TestSpinner::other)
            .Member("peer", &TestSpinner::peer)
            .Member("title", &TestSpinner::title)
            .Member("targets", &TestSpinner::targets)
            .Member("values", &TestSpinner::values);
        return true;
    }();
    (void)done;
}

void SceneFixture::SetUp() {
    EngineFixture::SetUp();
    RegisterTestComponents();
    engine::Assets::SetRoot((engine::Assets::SourceDir() / "tests/fixtures/scenes").string());
    // The journal outlives a test, so without this the previous test's hooks would appear in the
    // next one's expected order.
    Journal().clear();
}

}  // namespace scenetest
