/*
 * Checks how TeamSystem loads the role section and finds its strongest and weakest role. A good
 * load replaces the whole table, an empty one included, and a bad one throws and changes nothing.
 * With no roles loaded, both ends are -1.
 */
#include "social/TeamSystem.h"

#include <gtest/gtest.h>

#include "data/RecordReaders.h"
#include "support/EngineFixture.h"

namespace {

using core::Value;

// Id and power are Values so that tests can pass numbers, numeric strings or malformed content.
Value Role(Value id, const char* slug, Value power) {
    return Value::Table(
        {{"properties", Value::Table({{"id", id}, {"slug", slug}, {"power", power}})}});
}

Value Section(std::initializer_list<Value> roles) {
    return Value::Table({{"roles", Value::List(roles)}});
}

using TeamSystemTest = testsupport::EngineFixture;

TEST_F(TeamSystemTest, TheFirstOfTheHighestAndOfTheLowestPowerAreTheEnds) {
    EXPECT_EQ(TeamSystem::GetStrongestRoleID(), -1);
    TeamSystem::LoadExternal(
        Section({Role("2", "member", "10"), Role("4", "officer", "50"), Role(1, "leader", 100),
                 Role(3, "recruit", 10), Role(5, "chief", 100)}));
    ASSERT_EQ(TeamSystem::GetRoles().size(), 5u);
    EXPECT_EQ(TeamSystem::GetRoles()[0].slug, "member");
    EXPECT_EQ(TeamSystem::GetStrongestRoleID(), 1);
    EXPECT_EQ(TeamSystem::GetWeakestRoleID(), 2);
    EXPECT_EQ(TeamSystem::GetRole(4)->power, 50);
    EXPECT_FALSE(TeamSystem::GetRole(9));

    TeamSystem::LoadExternal(Section({}));
    EXPECT_TRUE(TeamSystem::GetRoles().empty());
    EXPECT_EQ(TeamSystem::GetWeakestRoleID(), -1);
}

TEST_F(TeamSystemTest, AMalformedSectionKeepsTheRolesItHad) {
    TeamSystem::LoadExternal(Section({Role(1, "leader", 100)}));
    // The fourth section has a valid role before the broken one. Role 2 must not be kept from it,
    // so a load may not store roles until the whole section has been read.
    for (const Value& bad :
         {Value(), Value::List(), Value::Table(), Section({Role(2, "x", 1), Value("role")}),
          Section({Value::Table({{"properties", "p"}})}), Section({Role("two", "x", 1)}),
          Section({Role(2, "x", Value())})}) {
        EXPECT_THROW(TeamSystem::LoadExternal(bad), MalformedRecord);
    }
    ASSERT_EQ(TeamSystem::GetRoles().size(), 1u);
    EXPECT_EQ(TeamSystem::GetStrongestRoleID(), 1);
}

}  // namespace
