/*
 * Checks the static menu manager by filling a point table and collecting the numbers its three
 * events raise. The fixture resets global state, subscribes its recording lists, and lets each
 * test run a sequence of calls whose events are compared in order. The manager's state is shared
 * by the whole process, so the reset before and after a test keeps points and handlers apart.
 */
#include <gtest/gtest.h>

#include "core/Statics.h"
#include "framework/managers/CommandManager.h"
#include "framework/managers/MenuManager.h"
#include "serializer/OstrelExceptions.h"

using Ostrel::MenuManager;

namespace {

std::shared_ptr<UMenu> Point(int32_t id, int32_t parent) {
    auto p = std::make_shared<UMenu>();
    p->id = id;
    p->parent = parent;
    return p;
}

class MenuManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        MenuManager::Instance();
        // The handlers capture this fixture, so they must not be called after it is destroyed.
        MenuManager::OnChangeMenu += [this](int32_t n) { changes.push_back(n); };
        MenuManager::OnChangeIndex += [this](int32_t n) { indexes.push_back(n); };
        MenuManager::OnPoint += [this](int32_t n) { points.push_back(n); };
    }
    void TearDown() override { core::Statics::ResetAll(); }
    std::vector<int32_t> changes, indexes, points;
};

}  // namespace

TEST_F(MenuManagerTest, EventsCarryTheSizeOrTheCurrentIndex) {
    auto map = std::make_shared<MenuManager::MenuMap>();
    for (int32_t i = 0; i < 4; ++i) {
        (*map)[i] = Point(i, 0);
    }
    MenuManager::Menu(map);
    MenuManager::MenuIndex(0);  // unchanged: nothing
    MenuManager::MenuIndex(2);
    MenuManager::AddPoint(10, Point(10, 2));
    MenuManager::RemovePoint(99);
    MenuManager::RemovePoint(10);
    // Setting the map raises its size, 4. Adding and removing point 10 each raise the current
    // index, 2, not the point's id, and removing the unknown id 99 raises nothing.
    EXPECT_EQ(changes, (std::vector<int32_t>{4, 2, 2}));
    EXPECT_EQ(indexes, std::vector<int32_t>{2});
}

TEST_F(MenuManagerTest, CurrentMenuHoldsTheChildrenOfTheIndex) {
    MenuManager::AddPoint(1, Point(1, 0));
    MenuManager::AddPoint(2, Point(2, 1));
    MenuManager::AddPoint(3, Point(3, 1));
    MenuManager::MenuIndex(1);
    const auto current = MenuManager::GetCurrentMenu();
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current.begin()->first, 2);
    EXPECT_TRUE(MenuManager::GetMenu(7).empty());
}

TEST_F(MenuManagerTest, AddingAHeldIndexFailsWithoutAnEvent) {
    MenuManager::AddPoint(1, Point(1, 0));
    // Drops the event raised by the first AddPoint, so the later check sees the failed call alone.
    changes.clear();
    auto map = std::make_shared<MenuManager::MenuMap>();
    (*map)[1] = Point(5, 0);
    EXPECT_THROW(MenuManager::AddPoints(map, false), Ostrel::DuplicateKeyError);
    EXPECT_TRUE(changes.empty());
}

TEST_F(MenuManagerTest, RunPrefersCommandsOverIds) {
    auto both = Point(4, 0);
    auto command = std::make_shared<UCommand>();
    command->target = "nobody";
    both->commands = {command};
    both->commandIds = {1, 2};
    const auto results = MenuManager::Run(*both);
    ASSERT_TRUE(results.has_value());
    // One command against two ids: a single result shows that the id list was not run as well.
    EXPECT_EQ(results->size(), 1u);
    EXPECT_FALSE(MenuManager::Run(*Point(5, 0)).has_value());
    EXPECT_EQ(points, (std::vector<int32_t>{4, 5}));
}
