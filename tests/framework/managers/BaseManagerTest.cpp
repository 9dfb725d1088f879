#include "framework/managers/BaseManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Statics.h"
#include "framework/managers/Models.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"

namespace Ostrel {
namespace {

class Panel : public core::Reflectable {
public:
    int32_t shown = 0;                // marked
    int32_t hidden = 0;               // marked Allow = false
    int32_t plain = 0;                // no mark
    int32_t size = 3;                 // read-only property, marked
    int32_t volume = 0;               // read-write property, marked
    int32_t clicks = 0;               // method, marked
    static inline int32_t count = 0;  // static field, marked
};

class WidePanel : public Panel {
public:
    int32_t width = 0;
};

const AccessAllow kAllow{true};
const AccessAllow kDeny{false};

void Publish() {
    MemberTable::Publish<Panel>()
        .Field("shown", &Panel::shown, {kAllow})
        .Field("hidden", &Panel::hidden, {kDeny, kAllow})
        .Field("plain", &Panel::plain)
        .Property<int32_t>("size", [](const Panel& p) { return p.size; }, nullptr, {kAllow})
        .Property<int32_t>(
            "volume", [](const Panel& p) { return p.volume; },
            [](Panel& p, int32_t v) { p.volume = v; }, {kAllow})
        .Method("Click",
                [](Panel& p, const std::vector<core::Value>&) { return core::Value(++p.clicks); },
                {kAllow})
        .Event("Changed", {kAllow})
        .StaticField("count", &Panel::count, {kAllow});
    // The derived class redeclares "shown" without a mark: the base's mark no longer counts.
    MemberTable::Publish<WidePanel>()
        .Base<Panel>()
        .Field("shown", &WidePanel::shown)
        .Field("width", &WidePanel::width, {kAllow});
}

// Exposes the protected registry to the tests, as a derived manager reads it.
class Probe : public BaseManager {
public:
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, member] : Members) {
            keys.push_back(key);
        }
        return keys;
    }
    static core::ObjectPtr Target(const std::string& name) {
        auto it = Targets.find(name);
        return it == Targets.end() ? nullptr : it->second;
    }
    static MemberPtr Member(const std::string& key) {
        auto it = Members.find(key);
        return it == Members.end() ? nullptr : it->second;
    }
    static void Fill(const std::string& name, const core::ObjectPtr& target) {
        FillMembers(name, target);
    }
};

using Keys = std::vector<std::string>;

class BaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        Publish();
    }
    void TearDown() override { core::Statics::ResetAll(); }
};

TEST_F(BaseManagerTest, AddTargetExposesOnlyAllowedReadWriteFieldsAndProperties) {
    BaseManager::AddTarget("panel", std::make_shared<Panel>());
    EXPECT_EQ(Probe::Keys(), (Keys{"panel.count", "panel.shown", "panel.volume"}));
}

TEST_F(BaseManagerTest, InheritedMembersCountAndARedeclarationWithoutMarkHides) {
    auto wide = std::make_shared<WidePanel>();
    BaseManager::AddTarget("wide", wide);
    // The static "count" is Panel's own, so WidePanel does not show it.
    EXPECT_EQ(Probe::Keys(), (Keys{"wide.volume", "wide.width"}));
}

TEST_F(BaseManagerTest, ExposedMembersReadAndWriteTheRegisteredObject) {
    auto panel = std::make_shared<Panel>();
    BaseManager::AddTarget("panel", panel);
    MemberPtr volume = Probe::Member("panel.volume");
    ASSERT_NE(volume, nullptr);
    volume->SetValue(*Probe::Target("panel"), core::Value(7));
    EXPECT_EQ(panel->volume, 7);
    EXPECT_EQ(volume->GetValue(*panel), core::Value(7));
}

TEST_F(BaseManagerTest, AddTargetAgainDropsEveryKeyOfThatNameOnly) {
    auto first = std::make_shared<Panel>();
    BaseManager::AddTarget("panel", first);
    BaseManager::AddMember("panel", first, "plain");
    BaseManager::AddTarget("other", std::make_shared<Panel>());
    auto second = std::make_shared<WidePanel>();
    BaseManager::AddTarget("panel", second);
    EXPECT_EQ(Probe::Keys(),
              (Keys{"other.count", "other.shown", "other.volume", "panel.volume", "panel.width"}));
    EXPECT_EQ(Probe::Target("panel"), second);
}

TEST_F(BaseManagerTest, AddMemberExposesAnyKindByNameWithoutMarks) {
    auto panel = std::make_shared<Panel>();
    for (const char* name : {"hidden", "plain", "size", "Click"}) {
        BaseManager::AddMember("panel", panel, name);
    }
    EXPECT_EQ(Probe::Keys(), (Keys{"panel.Click", "panel.hidden", "panel.plain", "panel.size"}));
    EXPECT_EQ(Probe::Member("panel.Click")->Invoke(*panel, {}), core::Value(1));
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_THROW(Probe::Member("panel.size")->SetValue(*panel, core::Value(1)), MemberAccessError);
}

TEST_F(BaseManagerTest, AddMemberTwiceFailsAndKeepsTheTarget) {
    auto panel = std::make_shared<Panel>();
    BaseManager::AddMember("panel", panel, "plain");
    auto other = std::make_shared<Panel>();
    EXPECT_THROW(BaseManager::AddMember("panel", other, "plain"), DuplicateKeyError);
    EXPECT_EQ(Probe::Target("panel"), other);
    EXPECT_EQ(Probe::Keys(), (Keys{"panel.plain"}));
}

TEST_F(BaseManagerTest, AddMemberOfAnUnknownNameSetsTheTargetOnly) {
    auto panel = std::make_shared<Panel>();
    ULog::UseDebug = true;
    core::LogCapture log;
    BaseManager::AddMember("panel", panel, "missing");
    EXPECT_EQ(Probe::Target("panel"), panel);
    EXPECT_TRUE(Probe::Keys().empty());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text.rfind("Member missing not find in panel (", 0), 0u);
}

TEST_F(BaseManagerTest, FillMembersStopsAtADuplicateKeepingTheKeysBefore) {
    auto panel = std::make_shared<Panel>();
    BaseManager::AddMember("panel", panel, "volume");
    EXPECT_THROW(Probe::Fill("panel", panel), DuplicateKeyError);
    // "shown" comes before "volume" in the publication, "count" after it.
    EXPECT_EQ(Probe::Keys(), (Keys{"panel.shown", "panel.volume"}));
}

TEST_F(BaseManagerTest, RemovalsOfAbsentNamesChangeNothing) {
    BaseManager::AddTarget("panel", std::make_shared<Panel>());
    BaseManager::RemoveMembers("nothing");
    BaseManager::RemoveTarget("nothing");
    BaseManager::RemoveMember("panel", "nothing");
    EXPECT_EQ(Probe::Keys().size(), 3u);
}

TEST_F(BaseManagerTest, RemoveMembersKeepsTheTargetAndRemoveTargetDropsBoth) {
    BaseManager::AddTarget("panel", std::make_shared<Panel>());
    BaseManager::AddTarget("panel2", std::make_shared<Panel>());
    BaseManager::RemoveMember("panel", "shown");
    EXPECT_EQ(Probe::Member("panel.shown"), nullptr);
    BaseManager::RemoveMembers("panel");
    EXPECT_NE(Probe::Target("panel"), nullptr);
    EXPECT_EQ(Probe::Keys(), (Keys{"panel2.count", "panel2.shown", "panel2.volume"}));
    BaseManager::RemoveTarget("panel2");
    EXPECT_EQ(Probe::Target("panel2"), nullptr);
    EXPECT_TRUE(Probe::Keys().empty());
}

TEST(ModelsTest, PlaceholderEqualsNoOtherValue) {
    UModel a;
    UModel b;
    EXPECT_NE(a.value, b.value);
    EXPECT_NE(a.value, core::Value());
    EXPECT_EQ(a.value, a.value);
    EXPECT_EQ(UCompare().condition, "==");
}

TEST(ModelsTest, GetCopySharesTheValueObjects) {
    UValue v;
    v.key = "k";
    v.min = core::Value::List({core::Value(1)});
    v.changed = true;
    v.parameters.push_back(core::Value::Table());
    auto copy = v.GetCopy();
    EXPECT_EQ(copy->key, "k");
    EXPECT_TRUE(copy->changed);
    EXPECT_EQ(copy->min.AsList(), v.min.AsList());
    EXPECT_EQ(copy->value, v.value);
    EXPECT_EQ(copy->parameters[0].AsTable(), v.parameters[0].AsTable());
}

TEST(ModelsTest, StringHasNoBlankSpaces) {
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case& c : {Case{"", true}, Case{"a\tb", true}, Case{"a b", false}, Case{" ", false},
                          Case{"ab\n", true}}) {
        EXPECT_EQ(Assert::StringHasNoBlankSpaces(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace Ostrel
