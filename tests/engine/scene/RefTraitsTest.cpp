/*
 * Converts handles to core::Value and back, the form in which reflected fields are read and
 * written. The type of the receiving handle decides what comes out: the object itself, one of its
 * components, or the object that a component sits on. What cannot be turned into that type throws
 * instead of giving a null handle.
 */
#include <gtest/gtest.h>

#include "engine/scene/RefTraits.h"
#include "engine/scene/SceneTestComponents.h"

using core::ReflectTraits;
using engine::GameObject;
using engine::Ref;
using scenetest::TestLabel;
using scenetest::TestSpinner;

namespace {

class RefTraitsTest : public scenetest::SceneFixture {};

// shared_from_this needs an object that a shared pointer already owns, so pass only objects the
// engine created.
core::Value ValueOf(engine::Object* o) {
    return core::Value(o->shared_from_this());
}

}  // namespace

TEST_F(RefTraitsTest, HandlesTravelAsObjectsAndTakeTheFieldsType) {
    GameObject* go = GameObject::Create("Holder");
    auto* spinner = go->AddComponent<TestSpinner>();

    // Round trip, and the null handle.
    EXPECT_EQ(ReflectTraits<Ref<TestSpinner>>::FromValue(
                  ReflectTraits<Ref<TestSpinner>>::ToValue(spinner))
                  .get(),
              spinner);
    EXPECT_TRUE(ReflectTraits<Ref<TestSpinner>>::ToValue(Ref<TestSpinner>()).IsNull());
    EXPECT_EQ(ReflectTraits<Ref<TestSpinner>>::FromValue(core::Value()).get(), nullptr);
    // A GameObject fills a component handle with its component, a component a GameObject handle.
    EXPECT_EQ(ReflectTraits<Ref<TestSpinner>>::FromValue(ValueOf(go)).get(), spinner);
    EXPECT_EQ(ReflectTraits<Ref<engine::Transform>>::FromValue(ValueOf(go)).get(), go->transform());
    EXPECT_EQ(ReflectTraits<Ref<GameObject>>::FromValue(ValueOf(spinner)).get(), go);
    // Anything else is refused.
    EXPECT_THROW(ReflectTraits<Ref<TestLabel>>::FromValue(ValueOf(go)), core::ReflectError);
    // Neither the component nor its object offers a TestLabel.
    EXPECT_THROW(ReflectTraits<Ref<TestLabel>>::FromValue(ValueOf(spinner)), core::ReflectError);
    EXPECT_ANY_THROW(ReflectTraits<Ref<TestLabel>>::FromValue(core::Value("Holder")));
    EXPECT_EQ(ReflectTraits<Ref<TestLabel>>::TypeName(), "Ref<TestLabel>");

    // A destroyed object reads as null.
    const Ref<TestSpinner> held(spinner);
    // Takes the spinner down with its object, leaving the handle made above pointing at something
    // destroyed.
    engine::DestroyImmediate(go);
    EXPECT_TRUE(ReflectTraits<Ref<TestSpinner>>::ToValue(held).IsNull());
}
