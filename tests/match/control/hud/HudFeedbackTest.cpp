// Damage numbers, stat pop-ups and the per-side orientation of arena visuals.
#include <gtest/gtest.h>

#include "core/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/Damage_Popup.h"
#include "match/control/hud/Rotation_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Builds small objects by hand, attaches the component under test and compares texts, colours and
// transforms after set amounts of match time. The pop-ups start with an Init call and then run on
// time alone until they switch their object off. The orientation tests write the
// Rotation_Manager's fields and the viewer's side, run one frame and read the result, since the
// manager applies them during frames. The viewer's side depends on global match settings too, so
// the test that changes those puts them back at its end.
class HudFeedbackTest : public matchtest::MatchFixture {};

// Zero is no gain: it shows as a plain 0 in the loss colour. A negative number brings its own
// minus sign, so a plus is added for gains alone.
TEST_F(HudFeedbackTest, ADamageNumberShowsGainsGreenWithAPlusAndEverythingElseRed) {
    struct Case {
        int32_t dmg;
        const char* text;
        bool green;
    };
    for (const Case& c : {Case{5, "+5", true}, Case{0, "0", false}, Case{-7, "-7", false}}) {
        engine::GameObject* go = engine::GameObject::CreateUI("Number");
        go->AddComponent<engine::Text>();
        auto* popup = go->AddComponent<Damage_Popup>();
        // The last argument asks for the large number. It is true here for -7 alone, which is why
        // that case expects a scale of 1.5.
        popup->InitPopup(go->transform(), c.dmg, c.dmg < 0);
        const engine::Text& text = *go->GetComponent<engine::Text>();
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.color, c.green ? Damage_Popup::kGain : Damage_Popup::kLoss) << c.dmg;
        EXPECT_EQ(go->name(), "DamagePopup");
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, c.dmg < 0 ? 1.5f : 1.0f);
    }
}

TEST_F(HudFeedbackTest, ADamageNumberRisesAboveItsMovingPieceAndGoesAfterThreeQuarters) {
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    engine::GameObject* go = engine::GameObject::CreateUI("Number");
    go->AddComponent<engine::Text>();
    auto* popup = go->AddComponent<Damage_Popup>();
    Frames(1);
    popup->InitPopup(piece->transform(), -3, false);
    // Half of the 0.75 s life. The piece moves only now, so a number that kept its starting place
    // would fail the check on x.
    Advance(0.375);
    piece->transform()->SetPosition({200.0f, 10.0f, 0.0f});
    Frames(1);
    // Halfway up, above where the piece is now.
    EXPECT_EQ(go->transform()->position().x, 200.0f);
    // 10 is the piece's new height and 50 the rise so far. The tolerance of 3 leaves room for the
    // extra frame that ran after the half.
    EXPECT_NEAR(go->transform()->position().y, 10.0f + 50.0f, 3.0f);
    // Brings the total past 0.775 s, just beyond the end. The number is switched off, not
    // destroyed, so it can still be read below.
    Advance(0.4);
    EXPECT_FALSE(popup->isInit);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(HudFeedbackTest, AStatPopUpHoldsHalfASecondThenFadesAndKeepsItsPictureForOtherStats) {
    engine::GameObject* go = engine::GameObject::CreateUI("PopupStat");
    auto* popup = go->AddComponent<PopupStat>();
    popup->imgStat =
        engine::GameObject::CreateUI("Stat", go->transform())->AddComponent<engine::Image>();
    popup->arrow =
        engine::GameObject::CreateUI("Arrow", go->transform())->AddComponent<engine::Image>();
    auto attack = std::make_shared<engine::Sprite>();
    auto life = std::make_shared<engine::Sprite>();
    // "life" has to find the second picture, so a pop-up that always took the first one would
    // fail.
    popup->statImg = {attack, life};
    Frames(1);
    // The first flag sets the arrow's direction: false turns it upside down with a y scale of -1,
    // true sets it upright again below.
    popup->InitPopupStat("life", false, false);
    EXPECT_EQ(popup->imgStat->sprite, life);
    EXPECT_EQ(popup->arrow->transform()->localScale().y, -1.0f);
    Advance(0.45);
    EXPECT_GE(popup->imgStat->color.a, 1.0f);
    // 1.4 s after the start the arrow is nearly gone. Another 0.2 s makes 1.6 s, and by then the
    // object is off.
    Advance(0.95);
    EXPECT_LT(popup->arrow->color.a, 0.15f);
    Advance(0.2);
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
    // The list holds no picture for "speed", so the one from "life" stays. The pop-up is used a
    // second time here, after being switched on again.
    popup->InitPopupStat("speed", true, false);
    EXPECT_EQ(popup->imgStat->sprite, life);
    EXPECT_EQ(popup->arrow->transform()->localScale().y, 1.0f);
}

TEST_F(HudFeedbackTest, TheViewersSideChoosesTheAnglesAndOffsetsAndEmptySlotsAreSkipped) {
    LoadArena();
    auto* rotations = engine::GameObject::Create("Rotations")->AddComponent<Rotation_Manager>();
    engine::GameObject* figure = engine::GameObject::Create("Figure");
    engine::GameObject* bar = engine::GameObject::Create("LifeBar");
    engine::GameObject* body = engine::GameObject::Create("Body");
    // The empty slot comes first, so the figure turns only if the manager goes on past it.
    rotations->RotatedObjects = {engine::Ref<engine::GameObject>(), figure};
    rotations->RedRotation_RotatedObjects = {0.0f, 0.0f, 90.0f};
    rotations->BlueRotation_RotatedObjects = {0.0f, 0.0f, 270.0f};
    rotations->RedHeroesHealthAndRole = {bar};
    rotations->R_Translation_RedHeroesHealthAndRole = {0.0f, 60.0f, 0.0f};
    rotations->B_Translation_RedHeroesHealthAndRole = {0.0f, -60.0f, 0.0f};
    rotations->BlueRotatedBodies = {body};
    // The matching angles for a viewer of side 1 keep their default, and the body is expected at 0
    // there.
    rotations->B_Rotation_BlueRotatedBodies = {0.0f, 0.0f, 180.0f};
    struct Case {
        PLAYER_ID viewer;
        float figureZ;
        float barY;
        float bodyZ;
    };
    // The choice is side 1 or not: NEUTRAL gets the same angles and offsets as side 2.
    for (const Case& c : {Case{PLAYER_ID::PLAYER_1, 90.0f, 60.0f, 0.0f},
                          Case{PLAYER_ID::PLAYER_2, 270.0f, -60.0f, 180.0f},
                          Case{PLAYER_ID::NEUTRAL, 270.0f, -60.0f, 180.0f}}) {
        control().player_owner = c.viewer;
        Frames(1);
        EXPECT_NEAR(figure->transform()->localEulerAngles().z, c.figureZ, 0.01f);
        EXPECT_EQ(bar->transform()->localPosition().y, c.barY);
        EXPECT_NEAR(body->transform()->localEulerAngles().z, c.bodyZ, 0.01f);
    }
    // Both sides on one device: the view stays side 1's whichever side holds the control,
    // except in the tutorial's matches, played from side 2.
    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    const bool tutorial = GameConstants::isTutorial;
    const bool oneDevice = GameConstants::oneDeviceMatch;
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    for (const bool inTutorial : {false, true}) {
        // As a match on the device sets them when it starts.
        GameConstants::isTutorial = inTutorial;
        GameConstants::oneDeviceMatch = !inTutorial;
        // The control sits on side 2 in both rounds. The ordinary match must still show side 1's
        // 90 degrees and offset 60, the tutorial side 2's 270 and -60.
        control().player_owner = PLAYER_ID::PLAYER_2;
        Frames(1);
        EXPECT_NEAR(figure->transform()->localEulerAngles().z, inTutorial ? 270.0f : 90.0f, 0.01f)
            << inTutorial;
        EXPECT_EQ(bar->transform()->localPosition().y, inTutorial ? -60.0f : 60.0f) << inTutorial;
    }
    GameConstants::GAME_MODE_CURRENT = mode;
    GameConstants::isTutorial = tutorial;
    GameConstants::oneDeviceMatch = oneDevice;
}

// The angles are turned into a rotation once and kept while they stay: angles changed between
// frames are followed, and each object gets the very bits its Euler angles give.
TEST_F(HudFeedbackTest, AnglesChangedBetweenFramesAreFollowedWithTheBitsOfTheirRotation) {
    LoadArena();
    auto* rotations = engine::GameObject::Create("Rotations")->AddComponent<Rotation_Manager>();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // A turned parent makes world and local angles differ, so the bar shows that its angles are
    // applied as world angles.
    holder->transform()->SetLocalEulerAngles({0.0f, 0.0f, 33.0f});
    engine::GameObject* figure = engine::GameObject::Create("Figure");
    engine::GameObject* bar = engine::GameObject::Create("LifeBar", holder->transform());
    // Has the bar's parent and gets the same angles through SetEulerAngles, so its local rotation
    // is the exact value to expect for the bar.
    engine::GameObject* twin = engine::GameObject::Create("Twin", holder->transform());
    rotations->RotatedObjects = {figure};
    rotations->RedHeroesHealthAndRole = {bar};
    control().player_owner = PLAYER_ID::PLAYER_1;
    // Compares with == on purpose: a rotation that is merely close does not pass.
    const auto same = [](const core::Quaternion& a, const core::Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };
    // The repeated 90 covers a frame with unchanged angles, where the kept rotation has to give
    // the same bits. 12.5 and -40 then need a new one.
    for (const float z : {90.0f, 90.0f, 12.5f, -40.0f}) {
        rotations->RedRotation_RotatedObjects = {0.0f, 0.0f, z};
        rotations->R_Rotation_RedHeroesHealthAndRole = {10.0f, 0.0f, z};
        Frames(1);
        EXPECT_TRUE(
            same(figure->transform()->localRotation(), core::Quaternion::Euler(0.0f, 0.0f, z)))
            << z;
        twin->transform()->SetEulerAngles({10.0f, 0.0f, z});
        EXPECT_TRUE(same(bar->transform()->localRotation(), twin->transform()->localRotation()))
            << z;
    }
}

}  // namespace
