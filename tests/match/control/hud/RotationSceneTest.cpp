// The match scene's rotation manager: a viewer of side 2 sees the arena turned half a turn, with
// the heroes' graphics upright; a viewer of side 1 sees it as it is.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/support/MatchArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class RotationSceneTest : public matchtest::MatchFixture {};

TEST_F(RotationSceneTest, EachSideSeesTheArenaFromItsOwnEnd) {
    matchtest::SetRoster({});
    LoadArena();
    const struct {
        PLAYER_ID viewer;
        float cameraZ;
    } cases[] = {{PLAYER_ID::PLAYER_2, 180.0f}, {PLAYER_ID::PLAYER_1, 0.0f}};
    for (const auto& c : cases) {
        control().player_owner = c.viewer;
        Frames(1);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float z = camera->transform()->eulerAngles().z;
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.cameraZ, 0.01f) << static_cast<int>(c.viewer);
        // The heroes' graphics turn with the camera, so that they stand upright for the viewer.
        for (int32_t id : {0, 5}) {
            engine::Transform* graphics = hero(id).transform()->Find("Animated_Graphics_Container");
            ASSERT_NE(graphics, nullptr);
            EXPECT_NEAR(std::fmod(graphics->eulerAngles().z + 360.0f, 360.0f), c.cameraZ, 0.01f)
                << id;
        }
    }
}

}  // namespace
