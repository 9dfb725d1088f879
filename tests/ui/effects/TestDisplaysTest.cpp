/*
 * Drives the frame-rate counter, its label and the hero-speed label through simulated frames, and
 * calls the obstacle highlight's trigger handlers directly. The timing tests fix the step size
 * before running frames, so each expected reading follows from the step and the frame count. Small
 * behaviours defined here implement the interfaces through which the displays and the highlight
 * reach a hero's speed, an arrow's contact list and a platform's arc. The highlight tests build an
 * obstacle first and then an arrow, and check the picture's tint together with the arrow's contact
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/effects/FpsCounter.h"
#include "ui/effects/ShowFPS.h"
#include "ui/effects/ShowHeroSpeed.h"
#include "ui/effects/test_highlight.h"

namespace {

using engine::GameObject;

class TestDisplaysTest : public testsupport::EngineFixture {};

// ---- FpsCounter and ShowFPS ----

TEST_F(TestDisplaysTest, FramesOfTwoHundredthsGiveFiftyAtTheNextRefresh) {
    runtime().SetStepSize(0.02);
    auto* counter = GameObject::Create("Fps")->AddComponent<FpsCounter>();
    Frames(5);
    EXPECT_EQ(counter->lastTimes.size(), 5u);
    EXPECT_EQ(counter->GetFPS(), 0.0f);  // still counting up to the first refresh
    // 5 + 22 frames of 0.02 s make 0.54 s, just past the 0.5 s period, so exactly the first
    // refresh is seen: 1 / 0.02 = 50.
    Frames(22);                          // the counter passes 0.5 s: the next frame refreshes
    EXPECT_NEAR(counter->GetFPS(), 50.0f, 1e-2f);
    EXPECT_EQ(counter->GetRoundedFPS(), 50);

    // 26 frames of 0.04 s last 1.04 s, longer than two refresh periods, so the last reading rests
    // on the new step alone: 1 / 0.04 = 25.
    runtime().SetStepSize(0.04);
    Frames(26);
    EXPECT_NEAR(counter->GetFPS(), 25.0f, 1e-2f);
}

TEST_F(TestDisplaysTest, TheFrameRateIgnoresTheGameTimeScale) {
    runtime().SetStepSize(0.02);
    // With a scale of zero the scaled frame time is 0, so a reading of 50 can only come from
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    auto* counter = GameObject::Create("Fps")->AddComponent<FpsCounter>();
    Frames(30);
    EXPECT_NEAR(counter->GetFPS(), 50.0f, 1e-2f);
}

TEST_F(TestDisplaysTest, RoundedFrameRateTakesHalvesToEven) {
    // The counter stands alone without a game object, so no frame update overwrites the rate set
    // by hand.
    FpsCounter counter;
    const struct {
        float fps;
        int32_t rounded;
    } cases[] = {{59.5f, 60}, {58.5f, 58}, {30.4f, 30}, {0.0f, 0}};
    for (const auto& c : cases) {
        counter.fps = c.fps;
        EXPECT_EQ(counter.GetRoundedFPS(), c.rounded) << c.fps;
    }
}

TEST_F(TestDisplaysTest, ShowFPSWritesTheCounterTwiceASecondFromTheFirstFrame) {
    // 0.125 is exact in binary, so four steps add up to exactly 0.5 and the edge of the period can
    // be tested without rounding noise.
    runtime().SetStepSize(0.125);
    auto* go = GameObject::CreateUI("FPS");
    auto* counter = go->AddComponent<FpsCounter>();
    counter->refreshRate = 1e9f;  // the test sets the rate itself
    auto* show = go->AddComponent<ShowFPS>();
    auto* text = go->AddComponent<engine::Text>();
    show->textFPS = text;
    // The label is written on the very first frame, while the counter still holds 0.
    Frames(1);
    EXPECT_EQ(text->text(), "FPS : 0");
    counter->fps = 61.6f;
    Frames(4);  // 0.125 .. 0.5 counted
    EXPECT_EQ(text->text(), "FPS : 0");
    // Reaching 0.5 s is not enough by itself; the write comes on the following frame, and 61.6 is
    // shown rounded as 62.
    Frames(1);
    EXPECT_EQ(text->text(), "FPS : 62");
}

// ---- ShowHeroSpeed ----

class SpeedSource : public engine::Behaviour, public HeroSpeedSource {
public:
    float speed = 0.0f;
    float HeroSpeed() const override { return speed; }
};

TEST_F(TestDisplaysTest, HeroSpeedIsShownUntilItFallsToFifty) {
    auto* label = GameObject::CreateUI("UICanvas")->AddComponent<engine::Text>();
    auto* display = label->gameObject()->AddComponent<ShowHeroSpeed>();
    auto* hero = GameObject::Create("Hero");
    auto* body = hero->AddComponent<engine::Rigidbody2D>();
    // The speed is the length of the velocity: 300 and 400 give 500.
    body->SetVelocity({300.0f, 400.0f});
    display->heroFocused = hero;
    Frames(1);
    EXPECT_EQ(label->text(), "Speed : 500");
    body->SetVelocity({50.9f, 0.0f});
    Frames(1);
    EXPECT_EQ(label->text(), "Speed : 50");  // truncated, still above 50
    body->SetVelocity({30.0f, 40.0f});       // exactly 50
    Frames(1);
    EXPECT_EQ(label->text(), "Speed : ----");
    // Falling to 50 also drops the reference to the hero, which is why the later speed of 500 does
    // not bring the number back.
    EXPECT_EQ(display->heroFocused.get(), nullptr);
    body->SetVelocity({300.0f, 400.0f});
    Frames(1);
    EXPECT_EQ(label->text(), "Speed : ----");  // no longer followed
}

TEST_F(TestDisplaysTest, HeroSpeedPrefersTheHerosOwnReading) {
    auto* label = GameObject::CreateUI("Speed")->AddComponent<engine::Text>();
    auto* display = label->gameObject()->AddComponent<ShowHeroSpeed>();
    auto* hero = GameObject::Create("Hero");
    // The body alone would read 10, which is under the limit of 50, so a shown 123 proves that the
    // hero's own reading was taken; 123.9 is truncated, not rounded.
    hero->AddComponent<engine::Rigidbody2D>()->SetVelocity({10.0f, 0.0f});
    hero->AddComponent<SpeedSource>()->speed = 123.9f;
    display->heroFocused = hero;
    Frames(1);
    EXPECT_EQ(label->text(), "Speed : 123");
    // An object with neither a speed reading nor a body counts as standing still.
    EXPECT_EQ(ShowHeroSpeed::SpeedOf(*GameObject::Create("Rock")), 0.0f);
}

// ---- test_highlight ----

class ContactList : public engine::Behaviour, public ArrowContactList {
public:
    std::vector<engine::Collider2D*> contacts;
    void AddContact(engine::Collider2D* c) override { contacts.push_back(c); }
    void RemoveContact(engine::Collider2D* c) override {
        // Removes every entry equal to c, and leaves the list as it is when c is not in it.
        contacts.erase(std::remove(contacts.begin(), contacts.end(), c), contacts.end());
    }
};

class OneWay : public engine::Behaviour, public OneWayPlatformArc {
public:
    // Full width of the arc in degrees, centred on the facing direction, so 90 reaches 45 to each
    // side.
    float arc = 0.0f;
    float SurfaceArc() const override { return arc; }
};

class HighlightTest : public TestDisplaysTest {
protected:
    // An obstacle picture at the origin, facing +y, one-way over `arc` degrees (0: plain).
    test_highlight* Obstacle(float arc) {
        auto* go = GameObject::CreateUI("Obstacle");
        // The object stays inactive while it is put together, so that the highlight starts with
        // the picture, the collider and the arc already in place.
        go->SetActive(false);
        picture = go->AddComponent<engine::Image>();
        collider = go->AddComponent<engine::CircleCollider2D>();
        if (arc > 0.0f)
            go->AddComponent<OneWay>()->arc = arc;
        auto* h = go->AddComponent<test_highlight>();
        go->SetActive(true);
        Frames(1);
        return h;
    }
    // The arrow at `degrees` from the obstacle's up direction, 100 units away.
    engine::Collider2D* ArrowAt(float degrees, const char* tag = "HERO_ARROW") {
        auto* go = GameObject::Create("HeroArrow");
        go->SetTag(tag);
        const float r = degrees * 3.14159265f / 180.0f;
        // Sine on x and cosine on y measure the angle from +y towards +x: 30 degrees gives about
        // (50, 86.6), and 0 gives (0, 100).
        go->transform()->SetPosition({100.0f * std::sin(r), 100.0f * std::cos(r), 0.0f});
        // Each call points list at the newest arrow's contacts, so check them before making
        // another arrow.
        list = go->AddComponent<ContactList>();
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        return c;
    }

    // Borrowed pointers to the components of the latest obstacle and arrow; the game objects own
    // them.
    engine::Image* picture = nullptr;
    engine::Collider2D* collider = nullptr;
    ContactList* list = nullptr;
};

TEST_F(HighlightTest, APlainObstacleTurnsRedForTheArrowAndWhiteWhenItLeaves) {
    test_highlight* h = Obstacle(0.0f);
    EXPECT_EQ(h->angle, 0.0f);
    // 120 degrees lies behind the obstacle's face, which makes no difference to a plain one.
    engine::Collider2D* arrow = ArrowAt(120.0f);
    h->OnTriggerEnter2D(arrow);
    EXPECT_EQ(picture->color, core::Color::red());
    EXPECT_EQ(list->contacts, (std::vector<engine::Collider2D*>{collider}));
    h->OnTriggerExit2D(arrow);
    EXPECT_EQ(picture->color, core::Color::white());
    EXPECT_TRUE(list->contacts.empty());
}

TEST_F(HighlightTest, AOneWayObstacleCountsTheArrowOnlyWithinItsArc) {
    // An arc of 90 accepts up to 45 degrees either way: 30 and -44 are inside, 60 and -60 outside,
    // and 180 is straight behind. A counted arrow tints a one-way obstacle blue, where a plain one
    // turns red.
    const struct {
        float arrowDegrees;
        bool counted;
    } cases[] = {{60.0f, false}, {-60.0f, false}, {30.0f, true}, {-44.0f, true}, {180.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrowDegrees);
        test_highlight* h = Obstacle(90.0f);
        EXPECT_EQ(h->angle, 90.0f);
        h->OnTriggerEnter2D(ArrowAt(c.arrowDegrees));
        EXPECT_EQ(picture->color, c.counted ? core::Color::blue() : core::Color::white());
        EXPECT_EQ(list->contacts.size(), c.counted ? 1u : 0u);
    }
}

TEST_F(HighlightTest, OtherObjectsAreIgnored) {
    test_highlight* h = Obstacle(0.0f);
    engine::Collider2D* other = ArrowAt(0.0f, "HERO");
    h->OnTriggerEnter2D(other);
    EXPECT_EQ(picture->color, core::Color::white());
    EXPECT_TRUE(list->contacts.empty());
    // Green is a colour the highlight is not seen to set, so finding it unchanged shows that the
    // exit did not repaint the picture white.
    picture->color = core::Color::green();
    h->OnTriggerExit2D(other);
    EXPECT_EQ(picture->color, core::Color::green());
}

}  // namespace
