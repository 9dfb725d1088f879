// The boot scene gives each step of the tutorial's matches every picture its lines show: a
// picture left out leaves a narrator's line without its icon.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/Reflect.h"
#include "engine/scene/Assets.h"
#include "match/api/MatchEntry.h"
#include "support/EngineFixture.h"

namespace {

class ShippedTutorialPicturesTest : public testsupport::EngineFixture {};

// The expected pictures come from the reflected Sprite members of each step's class, not from the
// scene, so a field the scene omits altogether is caught too.
TEST_F(ShippedTutorialPicturesTest, EveryStepOfTheBootSceneNamesEachPictureItShows) {
    RegisterMatchComponents();
    const auto doc = nlohmann::json::parse(engine::Assets::ReadText("scenes/Boot.json"));
    int32_t steps = 0;
    int32_t pictures = 0;
    // A lambda cannot name itself, so it is passed in as `self`. The void return type is needed by
    // ASSERT_NE, which leaves just the current node on failure.
    auto visit = [&](const auto& self, const nlohmann::json& node) -> void {
        if (node.is_array()) {
            for (const auto& child : node) {
                self(self, child);
            }
            return;
        }
        if (!node.is_object()) {
            return;
        }
        const std::string type = node.value("type", "");
        // A prefix test: "TutorialGameStep1" counts, "TutorialProGameStep3" does not.
        if (type.starts_with("TutorialGameStep")) {
            ++steps;
            const core::ReflectClass* cls = core::Reflect::Find(type);
            ASSERT_NE(cls, nullptr) << type;
            // Without a "fields" entry the object is empty, and each Sprite member is then
            // reported.
            const nlohmann::json fields = node.value("fields", nlohmann::json::object());
            for (const core::ReflectMember& member : cls->Members()) {
                if (member.typeName != "Sprite") {
                    continue;
                }
                ++pictures;
                const auto field = fields.find(member.name);
                if (field == fields.end() || !field->contains("texture")) {
                    ADD_FAILURE() << type << " shows no picture for " << member.name;
                    continue;
                }
                const std::string texture = field->at("texture").get<std::string>();
                EXPECT_TRUE(engine::Assets::Exists(texture + ".png"))
                    << type << "." << member.name << ": " << texture << " is not shipped";
            }
        }
        for (const auto& [key, child] : node.items()) {
            self(self, child);
        }
    };
    visit(visit, doc);
    // The exact totals keep the test from passing on nothing, for instance if the prefix matched
    // no node. Pictures are counted per declared member, whether or not the scene fills it.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(pictures, 9);
}

}  // namespace
