#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityHeroDatas.h"
#include "data/SpellsDatas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "ui/gamepopups/AbilityCatalogue.h"
#include "ui/gamepopups/GamePopupFixture.h"
#include "ui/gamepopups/PopupSpellUnlock.h"
#include "ui/gamepopups/PopupSpellUnlockWithGoal.h"
#include "ui/popups/PopupAlert.h"

namespace {

using gamepopuptest::GamePopupFixture;

constexpr const char* kSound = "AudioS ChestReward";

class SpellUnlockPopupsTest : public GamePopupFixture {
protected:
    void SetUp() override {
        GamePopupFixture::SetUp();
        EntityHeroDatas::instance().LoadExternal(core::Value::List({datatest::HeroEntry(111)}));
        // The trigger words cover the marker's cases: "TAP" alone, inside a longer word, absent,
        // and in lower case.
        abilities_ = {
            {301, {"Explosion", "Area blast on tap", "explosion", "TAP"}},
            {302, {"Dispersion", "Fan of bolts", "dispersion", "DOUBLE_TAP_HOLD"}},
            {303, {"Shuriken", "Stars while moving", "shuriken", "AUTO"}},
            {304, {"Quiet", "Lower-case trigger", "quiet", "tap"}},
        };
        // The lookup reads abilities_ at the time of each call, so a test can add an entry after
        // set-up and still have it found.
        AbilityCatalogue::SetLookup([this](int32_t id) -> std::optional<AbilityInfo> {
            auto it = abilities_.find(id);
            if (it == abilities_.end())
                return std::nullopt;
            return it->second;
        });
    }
    std::map<int32_t, AbilityInfo> abilities_;
};

TEST_F(SpellUnlockPopupsTest, IsFilledFromTheHeroAndAbilityCatalogues) {
    PopupSpellUnlock* popup = PopupSpellUnlock::Show(111, "Win 3 games", 301);
    Frames(1);
    EXPECT_EQ(popup->name(), "Popup Spell Unlock");
    // Without a localised text the title falls back to English, with the ability's name in
    // capitals and italics.
    EXPECT_EQ(popup->GetTitle(), "ABILITY <i>EXPLOSION</i> UNLOCKED");
    const std::string path = PathOf(popup);
    EXPECT_EQ(ui_.TextOf(path + "/HeroName"), "Hero 111");
    EXPECT_EQ(ui_.TextOf(path + "/UnlockDescription"), "Win 3 games");
    EXPECT_EQ(ui_.TextOf(path + "/SpellName"), "Explosion");
    EXPECT_EQ(ui_.TextOf(path + "/SpellDescription"), "Area blast on tap");
    // The hero's face is requested before the ability's icon, and the comparison depends on that
    // order.
    EXPECT_EQ(pictures_->shown, (std::vector<std::string>{"entity_hero/face_v2/B_face_111 v1 png",
                                                          "ability/icon/explosion v1 png"}));
}

TEST_F(SpellUnlockPopupsTest, TheTitleIsLocalisedWhenTheTextIsThere) {
    // {0} takes the ability's name in capitals; the italics belong to the fallback text and are
    // not added to a translation.
    TextManager::dictionaryUI = {{"HERO_SPELL_UNLOCK_TITLE", "{0} DEBLOQUE"}};
    PopupSpellUnlock* popup = PopupSpellUnlock::Show(111, "", 302);
    EXPECT_EQ(popup->GetTitle(), "DISPERSION DEBLOQUE");
}

TEST_F(SpellUnlockPopupsTest, TheTapMarkerShowsForTriggersContainingTap) {
    struct MarkerCase {
        int32_t spell;
        bool marker;
    };
    // The match is by substring and respects case: 302 counts through "DOUBLE_TAP_HOLD", while 304
    // with "tap" does not.
    const MarkerCase cases[] = {{301, true}, {302, true}, {303, false}, {304, false}};
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.spell);
        PopupSpellUnlock* popup = PopupSpellUnlock::Show(111, "", c.spell);
        EXPECT_EQ(popup->rainbowQTE->activeSelf(), c.marker);
        popup->Close();
        Frames(1);
    }
}

TEST_F(SpellUnlockPopupsTest, UnknownIdsLeaveTheirPartsEmpty) {
    core::LogCapture log;
    // The pop-up still opens with both lookups failing: each logs a warning, the goal text has no
    // bearing on it, and no picture is requested.
    PopupSpellUnlock* popup = PopupSpellUnlock::Show(999, "Goal", 777);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no hero 999"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no ability 777"));
    EXPECT_EQ(popup->heroName->text(), "");
    EXPECT_EQ(popup->spellName->text(), "");
    EXPECT_FALSE(popup->rainbowQTE->activeSelf());
    EXPECT_EQ(popup->GetTitle(), "ABILITY <i></i> UNLOCKED");
    EXPECT_TRUE(pictures_->shown.empty());
}

TEST_F(SpellUnlockPopupsTest, ThePulseGrowsAndShrinksByThirtyFiveOverPointEightSeconds) {
    PopupSpellUnlock* popup = PopupSpellUnlock::Show(111, "", 301);
    // Starts the pulse in its growing half, so that the list of expected sizes has a known
    // beginning.
    popup->isExpending = true;
    auto* marker = uitest::RectOf(popup->rainbowQTE.get());
    marker->SetSizeDelta({12.0f, 12.0f});  // the start size is (1, 1) whatever the template says
    // Frames of 0.2 s: the size is taken at the pulse time before the frame's advance.
    const float expected[] = {1.0f, 18.5f, 36.0f, 18.5f, 1.0f, 18.5f, 36.0f};
    // The size climbs by 35 in 0.4 s and falls back in the next 0.4 s. At 0.2 s it is 1 + 17.5 =
    // 18.5, at 0.4 s it peaks at 36, and at 0.8 s it is back at 1, where the cycle repeats.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        Step(0.2);
        EXPECT_NEAR(marker->sizeDelta().x, expected[i], 1e-3f);
        EXPECT_NEAR(marker->sizeDelta().y, expected[i], 1e-3f);
    }
    // Clockwise at 50 degrees a second: 7 frames of 0.2 s.
    EXPECT_NEAR(marker->localEulerAngles().z, 360.0f - 70.0f, 1e-2f);
}

TEST_F(SpellUnlockPopupsTest, TheSoundPlaysWhenAskedForAndAgainWhenShown) {
    PopupSpellUnlock::Show(111, "", 301);
    // One play comes from the request and one from the pop-up being shown; with nothing in front,
    // both happen inside Show.
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{kSound, kSound}));  // shown at once

    sounds_->played.clear();
    PopupAlert* alert = PopupAlert::Show("Other", "In front");
    // Current is still the unlock pop-up opened first, as the alert was queued behind it.
    PopupManager::current()->Close();  // the unlock pop-up goes: the alert is shown
    Frames(1);
    ASSERT_EQ(Current(), alert);
    PopupSpellUnlock::Show(111, "", 303);
    EXPECT_EQ(sounds_->played, std::vector<std::string>{kSound});  // queued behind the alert
    // Closing the alert brings the queued pop-up forward, which adds the second play.
    alert->Close();
    Frames(1);
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{kSound, kSound}));
}

TEST_F(SpellUnlockPopupsTest, TheCloseButtonRunsTheCloseCallback) {
    int closed = 0;
    PopupSpellUnlock* popup =
        PopupSpellUnlock::Show(111, "", 301, {}, Popup::Action([&closed] { ++closed; }));
    Frames(1);
    ui_.Press(PathOf(popup) + "/CloseButton");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(SpellUnlockPopupsTest, TheGoalPopupShowsBothAbilitiesWithTheirOwnMarkers) {
    PopupSpellUnlockWithGoal* popup =
        PopupSpellUnlockWithGoal::Show(111, "Reach level 3", 303, "Win 10 games", 301);
    Frames(1);
    EXPECT_EQ(popup->name(), "Popup Spell Unlock with goal");
    EXPECT_EQ(popup->GetTitle(), "ABILITY <i>SHURIKEN</i> UNLOCKED");  // the first ability's
    const std::string path = PathOf(popup);
    EXPECT_EQ(ui_.TextOf(path + "/FirstGoal"), "Reach level 3");
    EXPECT_EQ(ui_.TextOf(path + "/SecondGoal"), "Win 10 games");
    EXPECT_EQ(ui_.TextOf(path + "/SpellName"), "Shuriken");
    EXPECT_EQ(ui_.TextOf(path + "/Spell2Name"), "Explosion");
    EXPECT_EQ(ui_.TextOf(path + "/Spell2Description"), "Area blast on tap");
    // Each marker follows its own ability: 303 has "AUTO" and stays unmarked, 301 has "TAP".
    EXPECT_FALSE(popup->rainbowQTE->activeSelf());
    EXPECT_TRUE(popup->rainbowQTE2->activeSelf());
    // Two abilities still make only the usual two plays, one for the request and one for the
    // showing.
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{kSound, kSound}));

    // One marker showing is enough to run the shared pulse.
    popup->isExpending = true;
    // The frame run above has already moved the pulse on, so its time is set back to zero. The
    // first step then sizes at 0 s and the second at 0.2 s, which gives 18.5.
    popup->timerScaleEffect = 0.0f;
    Step(0.2);
    Step(0.2);
    EXPECT_NEAR(uitest::RectOf(popup->rainbowQTE2.get())->sizeDelta().x, 18.5f, 1e-3f);
    // The hidden marker is left at its start size; only the one showing is pulsed.
    EXPECT_NEAR(uitest::RectOf(popup->rainbowQTE.get())->sizeDelta().x, 1.0f, 1e-3f);
}

TEST_F(SpellUnlockPopupsTest, TheSpellCatalogueGivesNameAndIconByDefault) {
    // Clearing the lookup brings back the default one, which reads the spell data loaded on the
    // next line.
    AbilityCatalogue::SetLookup(nullptr);
    SpellsDatas::instance().LoadExternal(core::Value::List({datatest::SpellEntry(301, 0)}));
    const auto info = AbilityCatalogue::Get(301);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, "Spell 0");
    EXPECT_EQ(info->slug, "spell_0");
    // An id missing from the spell data gives no value at all, not an entry with empty texts.
    EXPECT_FALSE(AbilityCatalogue::Get(302).has_value());
}

// The tap marker reads the catalogue's word, not its translation: "TAP" reads otherwise in French.
TEST_F(SpellUnlockPopupsTest, ATranslatedTapTriggerStillShowsTheTapMarker) {
    AbilityCatalogue::SetLookup(nullptr);
    TextManager::dictionaryUI["TAP"] = "TOUCHER";
    core::Value entry = datatest::SpellEntry(301, 0);
    entry.AsTable()->Set("trigger_type", "TAP");
    SpellsDatas::instance().LoadExternal(core::Value::List({entry}));
    // The loaded spell carries the translated word, which no longer contains "TAP", so a marker
    // test on this field would miss it.
    EXPECT_EQ(SpellsDatas::instance().GetSpell(301)->trigger_type, "TOUCHER");
    const auto info = AbilityCatalogue::Get(301);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->trigger_type, "TAP");
    // The dictionary is static and not part of this test's own objects, so the entry is taken out
    // again by hand.
    TextManager::dictionaryUI.erase("TAP");
}

TEST_F(SpellUnlockPopupsTest, PictureNamesFromServerDataMustBePlainFileNames) {
    // The icon's file name is built from this third field, and its path separators keep it from
    // being a plain name.
    abilities_[305] = {"Bad", "", "../../etc/passwd", "AUTO"};
    core::LogCapture log;
    PopupSpellUnlock::Show(111, "", 305);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "not a plain file name"));
    // Only the icon is dropped; the hero's face is still requested.
    EXPECT_EQ(pictures_->shown, std::vector<std::string>{"entity_hero/face_v2/B_face_111 v1 png"});
}

}  // namespace
