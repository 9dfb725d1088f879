/*
 * Registers a probe type, then looks it up by name, by type and by object, expecting one and the
 * same entry pointer from all three. The registry is reached through static calls, and the steps
 * build on each other: the re-registration and the refusals only mean something once the first
 * registration stands.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTestComponents.h"

using engine::ComponentRegistry;

namespace {

class RegistryProbe : public engine::Behaviour {
public:
    int value = 0;
};

// Never registered successfully, so lookups by its type must stay empty throughout, even after the
// refused attempt.
class RegistryOther : public engine::Behaviour {};

}  // namespace

TEST(ComponentRegistryTest, FindsEntriesByNameTypeAndObjectAndRefreshesThemInPlace) {
    ComponentRegistry::Register<RegistryProbe>("RegistryProbe");
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find("RegistryProbe");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "RegistryProbe");
    EXPECT_EQ(ComponentRegistry::FindByType(typeid(RegistryProbe)), entry);
    RegistryProbe probe;
    EXPECT_EQ(ComponentRegistry::FindByObject(probe), entry);
    // One letter short of the registered name, so a prefix is not enough to match.
    EXPECT_EQ(ComponentRegistry::Find("RegistryProb"), nullptr);
    EXPECT_EQ(ComponentRegistry::FindByType(typeid(RegistryOther)), nullptr);

    // Registering again keeps the entry (and its place in the list) with the new fields.
    const size_t count = ComponentRegistry::Names().size();
    ComponentRegistry::Register<RegistryProbe>("RegistryProbe")
        .Member("value", &RegistryProbe::value);
    EXPECT_EQ(ComponentRegistry::Find("RegistryProbe"), entry);
    EXPECT_EQ(ComponentRegistry::Names().size(), count);
    // Read through the pointer taken before the second registration, which must therefore show the
    // new fields.
    ASSERT_NE(entry->reflect, nullptr);
    EXPECT_NE(entry->reflect->FindMember("value"), nullptr);

    // A name or a type taken by another registration is refused.
    EXPECT_THROW(ComponentRegistry::Register<RegistryOther>("RegistryProbe"), core::ReflectError);
    EXPECT_THROW(ComponentRegistry::Register<RegistryProbe>("RegistryProbe2"), core::ReflectError);
    EXPECT_EQ(ComponentRegistry::Find("RegistryProbe2"), nullptr);
    EXPECT_EQ(ComponentRegistry::FindByType(typeid(RegistryOther)), nullptr);
}
