// The bubble on the aiming line: its anchoring, the trigger keys and the text it composes.
#include <gtest/gtest.h>

#include <map>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/InformationPopup.h"
#include "match/heroes/FirstTurn.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/support/MatchArena.h"
#include "testing/UIDriver.h"

namespace {

using PopupContact = InformationPopup::Contact;

// A spell that any contact may trigger; its catalogue texts decide what it shows.
class AnySpell : public SpellBase {
public:
    AnySpell(int32_t id, HeroScript* owner) : SpellBase(id, owner) {}
    bool CanSpellBeTriggered(HeroScript*, GoColliderIndexed*, GoColliderIndexed*,
                             GoColliderIndexed*) override {
        // As the spell never refuses, a text missing from the bubble comes from its trigger key or
        // from the popup's own checks.
        return true;
    }
};

// A catalogue that the tests fill by hand. It is installed by address, so entries added after
// SetUp are seen too.
class Texts : public SpellTooltipTexts {
public:
    std::optional<Entry> GetSpellByClientId(int32_t clientId) const override {
        auto found = entries.find(clientId);
        // An id without an entry gives no text, so a test that fills in 31 alone leaves spell 32
        // silent.
        return found != entries.end() ? std::optional<Entry>(found->second) : std::nullopt;
    }
    std::map<int32_t, Entry> entries;
};

TEST(InformationPopupAnchoringTest, TheSignsOfThePositionPickTheCornerAndZeroCountsAsPositive) {
    struct Case {
        core::Vector3 at;
        core::Vector2 tail;
        float rotation;
        core::Vector3 offset;
    };
    // The offset points back towards the middle: x is 45 on the left and -60 on the right, y is 45
    // below and -45 above. So {-5, 5} gives {45, -45}, and the origin gives the same row as {5,
    // 5}.
    const Case cases[] = {
        {{-5, -5, 0}, {0, 0}, 135.0f, {45, 45, 0}}, {{-5, 5, 0}, {0, 1}, 45.0f, {45, -45, 0}},
        {{5, -5, 0}, {1, 0}, 225.0f, {-60, 45, 0}}, {{5, 5, 0}, {1, 1}, 315.0f, {-60, -45, 0}},
        {{0, 0, 0}, {1, 1}, 315.0f, {-60, -45, 0}},
    };
    for (const Case& c : cases) {
        const InformationPopup::Anchoring a = InformationPopup::AnchoringFor(c.at);
        EXPECT_EQ(a.tailAnchor, c.tail) << c.at.x << "," << c.at.y;
        // The bubble's pivot is the same corner as its tail, so one expected value serves both.
        EXPECT_EQ(a.pivot, c.tail);
        EXPECT_EQ(a.tailRotation, c.rotation);
        EXPECT_EQ(a.offset, c.offset);
    }
}

TEST(InformationPopupAnchoringTest, TriggerKeysAcceptTheirContactsOnly) {
    struct Case {
        const char* key;
        PopupContact contact;
        bool accepted;
    };
    // The ally and enemy keys are tried with both contacts, so a key that accepted everything
    // would fail. The combined key must take either contact.
    const Case cases[] = {
        {"UPON_HITTING_AN_ENEMY", PopupContact::Enemy, true},
        {"UPON_HITTING_AN_ENEMY", PopupContact::Ally, false},
        {"UPON_HITTING_AN_ALLY", PopupContact::Ally, true},
        {"UPON_HITTING_AN_ALLY", PopupContact::Enemy, false},
        {"UPON_HITTING_AN_ALLY_OR_AN_ENEMY", PopupContact::Ally, true},
        {"UPON_HITTING_AN_ALLY_OR_AN_ENEMY", PopupContact::Enemy, true},
        {"UPON_HITTING_AN_OBSTACLE", PopupContact::Obstacle, true},
        {"UPON_HITTING_A_JUNGLE_CAMP", PopupContact::Jungle, true},
        {"UPON_HITTING_A_BUSH", PopupContact::Bush, true},
        {"UPON_HITTING_A_BUSH", PopupContact::Obstacle, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InformationPopup::KeyAccepts(c.key, c.contact), c.accepted) << c.key;
    }
}

// Hero 0 is selected and carries the two spells, and a bubble built by hand stands in for the
// arena's own, so ShowInformation can be called without any aiming.
class InformationPopupTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetRoster({});
        LoadArena();
        SpellTooltipTexts::Install(&texts);
        HeroSpellsManager* spells = hero(0).GetSpellMgr();
        // The order of adding matters: the bubble is expected to list 31 before 32.
        for (int32_t id : {31, 32}) {
            ASSERT_NE(spells->AddSpellOfClass<AnySpell>(id, &hero(0)), nullptr);
        }
        // ShowInformation is not told whose spells to list, so a hero has to be selected first.
        control().SelectHero(hero(0).gameObject());
        engine::GameObject* bubble = engine::GameObject::CreateUI("Bubble");
        popup = bubble->AddComponent<InformationPopup>();
        popup->informationText =
            engine::GameObject::CreateUI("Text", bubble->transform())->AddComponent<engine::Text>();
        // The bubble starts hidden, so a test that finds it open knows that ShowInformation opened
        // it.
        bubble->SetActive(false);
    }
    void TearDown() override {
        // The texts are a member of this fixture and must be uninstalled before it is destroyed.
        SpellTooltipTexts::Install(nullptr);
        MatchFixture::TearDown();
    }
    Texts texts;
    InformationPopup* popup = nullptr;
};

TEST_F(InformationPopupTest, TheBubbleListsTheSpellsThatTheContactWouldTriggerInOrder) {
    texts.entries[31] = {"Hurts enemies", "UPON_HITTING_AN_ENEMY"};
    texts.entries[32] = {"Touches anyone", "UPON_HITTING_AN_ALLY_OR_AN_ENEMY"};
    const core::Vector3 at{100.0f, -200.0f, 0.0f};
    // Hero 5 is of the other side, so both keys accept the contact and both texts appear, one to a
    // line.
    ASSERT_TRUE(popup->ShowInformation(at, hero(5).gameObject()));
    EXPECT_EQ(popup->informationText->text(), "Hurts enemies\nTouches anyone");
    EXPECT_EQ(popup->currentGOInfoDisplayedID, hero(5).gameObject()->GetInstanceID());
    // The point is right of the middle and below it, so {100, -200} moves by {-60, 45} to {40,
    // -155}.
    const core::Vector3 expected = at + core::Vector3{-60.0f, 45.0f, 0.0f};
    EXPECT_EQ(popup->transform()->position(), expected);
    // Hero 1 is an ally, which the enemy key refuses. The new text replaces the old one instead of
    // being added to it.
    ASSERT_TRUE(popup->ShowInformation(at, hero(1).gameObject()));
    EXPECT_EQ(popup->informationText->text(), "Touches anyone");
}

TEST_F(InformationPopupTest, ObjectsWithoutTextHideTheBubble) {
    texts.entries[31] = {"Hurts enemies", "UPON_HITTING_AN_ENEMY"};
    // Opened first, so that the checks below see a bubble being closed and not one that was never
    // open.
    ASSERT_TRUE(popup->ShowInformation({0, 0, 0}, hero(5).gameObject()));
    engine::GameObject* defence = engine::GameObject::Create("Defence");
    defence->SetTag("TOWER_DEFENSE");
    EXPECT_FALSE(popup->ShowInformation({0, 0, 0}, defence));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The id goes back to -1 with the hiding, so no object counts as displayed.
    EXPECT_EQ(popup->currentGOInfoDisplayedID, -1);
    // An enemy hidden in a bush gives nothing, nor does an ally to a spell that only hurts
    // enemies.
    hero(6).isInBush = true;
    EXPECT_FALSE(popup->ShowInformation({0, 0, 0}, hero(6).gameObject()));
    EXPECT_FALSE(popup->ShowInformation({0, 0, 0}, hero(2).gameObject()));
}

TEST_F(InformationPopupTest, DuringTheComputersTurnTheBubbleNeverOpens) {
    texts.entries[31] = {"Hurts enemies", "UPON_HITTING_AN_ENEMY"};
    // The text, the enemy and the position are those that open the bubble in the test above; the
    // AI mode and the turn of side 2 make the difference.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::AI;
    rounds().player_turn = GameConstants::PLAYER_ID::PLAYER_2;
    EXPECT_FALSE(popup->ShowInformation({0, 0, 0}, hero(5).gameObject()));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The arena's own line under the arrow and its bubble, aimed through pointer presses as a
// finger does it (the UI test driver, through the scene's camera).
class AimingLineTest : public matchtest::MatchFixture {
protected:
    // Both heroes stand at this x, so a drag straight up the lane aims at the enemy.
    static constexpr float kLane = -540.0f;
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetRoster({});
        LoadArena();
        matchtest::LaunchFirstTurn();
        SpellTooltipTexts::Install(&texts);
        // Hero 1 is the one the test presses, so the spell has to be on that hero.
        ASSERT_NE(hero(1).GetSpellMgr()->AddSpellOfClass<AnySpell>(31, &hero(1)), nullptr);
        texts.entries[31] = {"Hurts enemies", "UPON_HITTING_AN_ENEMY"};
    }
    void TearDown() override {
        SpellTooltipTexts::Install(nullptr);
        MatchFixture::TearDown();
    }
    // Lets the test name its presses in arena coordinates.
    static core::Vector2 Screen(float x, float y) { return MatchPointer::WorldToScreen({x, y, 0}); }
    // The bubble the arrow's line drives (it starts hidden).
    engine::GameObject& Bubble() const {
        // Follows the chain from the arrow to the popup without checking any link, so the test
        // asserts the line, its component and the popup before the first call.
        const engine::GameObject* line = control().goHeroArrow->indicationLine.get();
        return *line->GetComponent<InformationLine>()->informationPopup->gameObject();
    }
    Texts texts;
    engine::testing::UIDriver ui;
};

TEST_F(AimingLineTest, TheLineUnderTheArrowOpensTheBubbleOnTheEnemyAheadAndClosesItWhenItLeaves) {
    hero(1).transform()->SetPosition({kLane, -300.0f, 0.0f});
    hero(5).transform()->SetPosition({kLane, 0.0f, 0.0f});
    hero(5).Increment_NumberOfColliders();  // seen by side 1
    Frames(1);
    const engine::GameObject* line = control().goHeroArrow->indicationLine.get();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->CompareTag("INFORMATION_LINE"));
    ASSERT_NE(line->GetComponent<InformationLine>(), nullptr);
    ASSERT_TRUE(line->GetComponent<InformationLine>()->informationPopup);
    EXPECT_FALSE(Bubble().activeSelf());

    ui.PointerDownAt(Screen(kLane, -300.0f));
    // The pointer moves 250 up from the hero and stops 50 short of the enemy at y 0, so it is the
    // line and not the pointer that has to reach the enemy.
    ui.PointerMoveTo(Screen(kLane, -50.0f));
    ui.Frame(3);
    ASSERT_TRUE(control().goHeroArrow->gameObject()->activeSelf());
    ASSERT_TRUE(Bubble().activeSelf());
    EXPECT_EQ(Bubble().GetComponent<InformationPopup>()->informationText->text(), "Hurts enemies");
    EXPECT_EQ(Bubble().GetComponent<InformationPopup>()->currentGOInfoDisplayedID,
              hero(5).gameObject()->GetInstanceID());
    // Left of the middle and on it: the bubble stands up and to the right of the hero.
    const core::Vector3 at = Bubble().transform()->position();
    // The enemy stands at {-540, 0}: x is negative and a y of zero counts as positive, so the
    // offset is {45, -45} and the bubble lands at {-495, -45}.
    EXPECT_FLOAT_EQ(at.x, kLane + 45.0f);
    EXPECT_FLOAT_EQ(at.y, -45.0f);

    // Turned away from the enemy, the line leaves it and the bubble closes.
    ui.PointerMoveTo(Screen(kLane + 250.0f, -300.0f));
    ui.Frame(3);
    EXPECT_FALSE(Bubble().activeSelf());
}

}  // namespace
