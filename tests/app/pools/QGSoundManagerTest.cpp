/*
 * Tests the sound manager on the instantiated "sounds/SoundManager" prefab, with sources found by
 * name. Effects are counted per name and globally; a count rises when a play is accepted and falls
 * once the clip's length has passed in game time. Music bypasses those counters: the manager
 * remembers one current source and fades out the previous one in real time. Most tests therefore
 * set clip lengths or volumes, start sounds, advance the clock to just before or after a boundary,
 * and check counters, sources and callbacks. The last one listens to the shipped clips through the
 * mixer.
 */
#include "app/pools/QGSoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pools/PoolComponents.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Instantiate.h"
#include "serializer/OstrelExceptions.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectComponents.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class QGSoundManagerTest : public testsupport::EngineFixture {
protected:
    // The component types are registered before the prefab is instantiated, because manager_ is
    // read from the component on its root.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPoolAndSoundComponents();
        RegisterEffectComponents();  // the pools' trails and followers
        root_ = engine::Instantiate("sounds/SoundManager");
        manager_ = root_->GetComponent<QGSoundManager>();
    }

    static AudioSource& Sound(const std::string& name) {
        AudioSource* source = QGSoundManager::FindSound(name);
        EXPECT_NE(source, nullptr) << name;
        return *source;
    }
    // Gives the sound a clip of that length (game seconds of counting).
    static AudioSource& WithLength(const std::string& name, float seconds) {
        // Swaps the clip on the prefab's source, so a count lasts a known time whatever the length
        // of the shipped file.
        AudioSource& source = Sound(name);
        source.clip = engine::AudioClip::WithLength(name, seconds);
        return source;
    }
    // Returns -1 for a name that was never counted, which differs from 0, the value left once all
    // counted plays have ended.
    int32_t Counter(const std::string& name) const {
        const auto it = manager_->audioCounters.find(name);
        return it == manager_->audioCounters.end() ? -1 : it->second;
    }

    GameObject* root_ = nullptr;
    QGSoundManager* manager_ = nullptr;
};

TEST_F(QGSoundManagerTest, TheFirstManagerStaysAcrossLoadsAndACopyRemovesItself) {
    EXPECT_EQ(QGSoundManager::instance(), manager_);
    EXPECT_EQ(root_->scene(), &runtime().persistentScene());
    EXPECT_EQ(manager_->nbSimultaneousPerAudioSource, 5);
    EXPECT_EQ(manager_->nbSimultaneousGlobal, 10);

    GameObject* copy = GameObject::Create("Copy");
    copy->AddComponent<QGSoundManager>();
    // The reference turns false when its object is destroyed, which a raw pointer could not show.
    const engine::Ref<GameObject> copyRef(copy);
    Frames(1);
    EXPECT_FALSE(copyRef);  // the copy destroyed itself
    EXPECT_EQ(QGSoundManager::instance(), manager_);
}

TEST_F(QGSoundManagerTest, TheGlobalLimitRefusesTheEleventhUntilOneHasEnded) {
    const std::vector<std::string> names = {"AudioS Bomb", "AudioS Boost", "AudioS Crystal",
                                            "AudioS Death", "AudioS Fail"};
    for (const auto& name : names)
        WithLength(name, 1.0f);
    WithLength("AudioS Gold", 3.0f);
    WithLength("AudioS Tap", 3.0f);
    // Each of the five names gets one Play and one PlayOneShot, 5 x 2 = 10 in all. Two per name
    // stays within the limits for a single name, so what refuses the next sound is the global
    // limit.
    for (const auto& name : names) {
        manager_->Play(name);
        manager_->PlayOneShot(name);
    }
    EXPECT_EQ(manager_->globalCounter, 10);

    manager_->Play("AudioS Gold");
    manager_->PlayOneShot("AudioS Tap");
    EXPECT_EQ(manager_->globalCounter, 10);
    EXPECT_FALSE(Sound("AudioS Gold").isPlaying()) << "a refusal plays nothing";
    EXPECT_EQ(Sound("AudioS Tap").oneShotCount(), 0);
    EXPECT_EQ(Counter("AudioS Gold"), -1);

    // Just past the 1 second clips, so all ten counts have run out and "AudioS Gold" is now
    // accepted.
    Advance(1.05);
    EXPECT_EQ(manager_->globalCounter, 0);
    manager_->Play("AudioS Gold");
    EXPECT_TRUE(Sound("AudioS Gold").isPlaying());
    EXPECT_EQ(manager_->globalCounter, 1);
}

// The sixth play finds a count of 5 and is accepted; the seventh finds 6 and is refused. The
// global count of 6 is below its limit of 10, so the refusal comes from the name's own count.
TEST_F(QGSoundManagerTest, OneNameCountsSixPlaysWithTheLimitOfFive) {
    AudioSource& bomb = WithLength("AudioS Bomb", 2.0f);
    for (int i = 0; i < 7; ++i)
        manager_->Play("AudioS Bomb");
    EXPECT_EQ(Counter("AudioS Bomb"), 6);
    EXPECT_EQ(manager_->globalCounter, 6);
    EXPECT_TRUE(bomb.isPlaying());
}

// Plays and one-shots of a name share one count, and a one-shot is accepted only while it is below
// two. Three one-shots thus leave 2 playing, two plays leave no room for a one-shot, and one play
// leaves room for one of two. Each case ends with a count of 2.
TEST_F(QGSoundManagerTest, OneShotsOfANameStopAtTwoCountedPlays) {
    struct Case {
        const char* label;
        int plays;
        int oneShots;
        int expectedOneShotsPlaying;
    };
    for (const Case c : {Case{"three one-shots", 0, 3, 2}, Case{"after two plays", 2, 1, 0},
                         Case{"after one play", 1, 2, 1}}) {
        SCOPED_TRACE(c.label);
        manager_->Reset();
        // Reset clears the counts per name but not the global one, which would otherwise carry
        // over from case to case.
        manager_->globalCounter = 0;
        AudioSource& slash = WithLength("AudioS Slash", 1.0f);
        // Ends the one-shots of the case before; the second case expects 0, although the first
        // leaves 2 playing.
        slash.Stop();
        for (int i = 0; i < c.plays; ++i)
            manager_->Play("AudioS Slash");
        for (int i = 0; i < c.oneShots; ++i)
            manager_->PlayOneShot("AudioS Slash");
        EXPECT_EQ(slash.oneShotCount(), c.expectedOneShotsPlaying);
        EXPECT_EQ(Counter("AudioS Slash"), 2);
    }
}

TEST_F(QGSoundManagerTest, CountsLastTheClipLengthInGameTime) {
    WithLength("AudioS Skull", 1.0f);
    manager_->Play("AudioS Skull");
    engine::Time::SetTimeScale(0.5f);
    // At half speed 1.5 real seconds are 0.75 game seconds, short of the 1 second clip. The next
    // 0.6 brings the total to 2.1 real, or 1.05 game seconds, and the count ends.
    Advance(1.5);
    EXPECT_EQ(Counter("AudioS Skull"), 1) << "slow motion lengthens the count";
    Advance(0.6);
    EXPECT_EQ(Counter("AudioS Skull"), 0);
    EXPECT_EQ(manager_->globalCounter, 0);
}

TEST_F(QGSoundManagerTest, StoppingLeavesTheCountersAndStopAllEndsOneShotsToo) {
    AudioSource& whip = WithLength("AudioS Whip", 5.0f);
    manager_->Play("AudioS Whip");
    manager_->PlayOneShot("AudioS Whip");
    manager_->StopAll("AudioS Whip");
    EXPECT_FALSE(whip.isPlaying());
    EXPECT_EQ(whip.oneShotCount(), 0);
    EXPECT_TRUE(whip.enabled());
    manager_->Play("AudioS Whip");
    manager_->Stop("AudioS Whip");
    EXPECT_FALSE(whip.isPlaying());
    // Play, PlayOneShot and Play again make 3. Neither Stop nor StopAll takes anything off, since
    // a count ends with time and not with the sound.
    EXPECT_EQ(Counter("AudioS Whip"), 3);

    manager_->Reset();
    EXPECT_TRUE(manager_->audioCounters.empty());
    // Reset empties the table of names while the global count keeps its 3.
    EXPECT_EQ(manager_->globalCounter, 3);
}

// All five calls log the same text, even those that are not Play; only the level differs. The two
// that play effects warn, while the stops and the music report an error.
TEST_F(QGSoundManagerTest, AMissingSoundIsLoggedAndChangesNothing) {
    struct Case {
        const char* label;
        core::LogLevel level;
        void (*call)(QGSoundManager&);
    };
    const Case cases[] = {
        {"Play", core::LogLevel::Warning, [](QGSoundManager& m) { m.Play("AudioS Nope"); }},
        {"PlayOneShot", core::LogLevel::Warning,
         [](QGSoundManager& m) { m.PlayOneShot("AudioS Nope"); }},
        {"Stop", core::LogLevel::Error, [](QGSoundManager& m) { m.Stop("AudioS Nope"); }},
        {"StopAll", core::LogLevel::Error, [](QGSoundManager& m) { m.StopAll("AudioS Nope"); }},
        {"PlayMusic", core::LogLevel::Error,
         [](QGSoundManager& m) { m.PlayMusic("AudioS Nope", 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case, so the total of exactly one message belongs to that call
        // alone.
        core::LogCapture capture;
        c.call(*manager_);
        EXPECT_TRUE(capture.Contains(
            c.level, "QGSoundManager Play - sound not exist in scene  : AudioS Nope"));
        EXPECT_EQ(capture.Count(core::LogLevel::Warning) + capture.Count(core::LogLevel::Error),
                  1u);
        EXPECT_EQ(manager_->globalCounter, 0);
        EXPECT_TRUE(manager_->audioCounters.empty());
        EXPECT_FALSE(manager_->currentAudioSourceMusic);
    }
}

TEST_F(QGSoundManagerTest, TheFirstMusicStartsAtOnceAndTheNextFadesItOut) {
    AudioSource& menu = Sound("AudioS MainMenu");
    AudioSource& select = Sound("AudioS ChampionSelect");
    menu.SetVolume(0.8f);
    select.SetVolume(0.6f);
    int callbacks = 0;
    manager_->PlayMusic("AudioS MainMenu", 2.0f, [&callbacks] { ++callbacks; });
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(manager_->currentAudioSourceMusic, &menu);
    Advance(1.0);
    EXPECT_EQ(callbacks, 0) << "the first music has no fade to end";

    manager_->PlayMusic("AudioS ChampionSelect", 2.0f, [&callbacks] { ++callbacks; });
    EXPECT_EQ(manager_->currentAudioSourceMusic, &select);
    EXPECT_TRUE(select.isPlaying());
    EXPECT_EQ(manager_->globalCounter, 0) << "music is not counted";
    Advance(1.0);
    // Halfway through the 2 second fade the volume is half of the source's own: 0.8 x 0.5 = 0.4.
    // The tolerance allows for the fade moving in whole frames.
    EXPECT_NEAR(menu.volume(), 0.4f, 0.02f);
    EXPECT_FLOAT_EQ(select.volume(), 0.6f) << "no fade-in";
    EXPECT_EQ(callbacks, 0);
    Advance(1.05);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(menu.isPlaying());
    // The end of the fade also rewinds the outgoing source, so it later starts from the beginning.
    EXPECT_FLOAT_EQ(menu.time(), 0.0f);
    EXPECT_TRUE(select.isPlaying());
    EXPECT_FLOAT_EQ(select.volume(), 0.6f);

    // Back to the lobby later: the faded music plays at its own volume again, not silenced.
    manager_->PlayMusic("AudioS MainMenu", 1.0f);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FLOAT_EQ(menu.volume(), 0.8f);
}

TEST_F(QGSoundManagerTest, AFadeFollowsRealTimeNotTheTimeScale) {
    manager_->PlayMusic("AudioS Music");
    int callbacks = 0;
    manager_->PlayMusic("AudioS WinJingle", 1.0f, [&callbacks] { ++callbacks; });
    // A scale of 0 stops game time, so a fade measured in it would never end. Counts of effects do
    // follow the scale.
    engine::Time::SetTimeScale(0.0f);
    Advance(1.05);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Sound("AudioS Music").isPlaying());
}

// No frame is stepped here: with a duration of 0 the old music is stopped and the callback run
// inside the call itself.
TEST_F(QGSoundManagerTest, AFadeOfZeroEndsBeforePlayMusicReturns) {
    manager_->PlayMusic("AudioS Music");
    int callbacks = 0;
    manager_->PlayMusic("AudioS LoseJingle", 0.0f, [&callbacks] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Sound("AudioS Music").isPlaying());
    EXPECT_TRUE(Sound("AudioS LoseJingle").isPlaying());
}

TEST_F(QGSoundManagerTest, AFadeWhoseOutgoingSourceIsDestroyedStillEndsOnTime) {
    GameObject* sceneSounds = GameObject::Create("LevelSounds");
    GameObject* old = GameObject::Create("AudioS Old", sceneSounds->transform());
    auto* oldSource = old->AddComponent<AudioSource>();
    oldSource->clip = engine::AudioClip::WithLength("old", 60.0f);
    oldSource->playOnAwake = false;
    manager_->PlayMusic(oldSource);

    AudioSource& music = Sound("AudioS Music");
    music.SetVolume(0.7f);
    int callbacks = 0;
    manager_->PlayMusic(&music, 2.0f, [&callbacks] { ++callbacks; });
    Advance(0.5);
    // Destroying the parent takes the outgoing source with it, 0.5 seconds into a 2 second fade.
    // The fade has to go on without it, or the callback would be lost.
    engine::Destroy(sceneSounds);
    Advance(0.5);
    music.SetVolume(0.3f);  // a change during the fade is undone at its end
    Advance(0.9);
    // 0.5 + 0.5 + 0.9 = 1.9 seconds, just short of the end; the next 0.15 passes it.
    EXPECT_EQ(callbacks, 0);
    Advance(0.15);
    EXPECT_EQ(callbacks, 1);
    // 0.7 is the volume the incoming source had when PlayMusic was called.
    EXPECT_FLOAT_EQ(music.volume(), 0.7f);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(QGSoundManagerTest, AskingForTheMusicAlreadyPlayingDoesNothing) {
    AudioSource& menu = Sound("AudioS MainMenu");
    manager_->PlayMusic("AudioS MainMenu");
    Advance(3.0);
    const float position = menu.time();
    int callbacks = 0;
    manager_->PlayMusic("AudioS MainMenu", 2.0f, [&callbacks] { ++callbacks; });
    Advance(3.0);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_GT(menu.time(), position) << "neither stopped nor restarted";
    // The ignored request drops its callback too, so a caller cannot rely on it to continue.
    EXPECT_EQ(callbacks, 0);

    menu.Stop();  // the current music, but silent: asking for it starts it again
    manager_->PlayMusic("AudioS MainMenu", 2.0f);
    EXPECT_TRUE(menu.isPlaying());
}

TEST_F(QGSoundManagerTest, GoingBackToAMusicDuringItsFadeOutKeepsItPlaying) {
    AudioSource& menu = Sound("AudioS MainMenu");
    AudioSource& select = Sound("AudioS ChampionSelect");
    menu.SetVolume(0.8f);
    manager_->PlayMusic(&menu);
    manager_->PlayMusic(&select, 2.0f);
    Advance(0.5);
    // The first fade is a quarter done and has turned the menu music down. Asking for it again
    // gives back its full 0.8 at once and fades out the other source instead.
    manager_->PlayMusic(&menu, 2.0f);
    EXPECT_FLOAT_EQ(menu.volume(), 0.8f);
    // Reaches 3.1 seconds after the first fade began, past the ends of both: the first was due at
    // 2.0 and the second, begun at 0.5, at 2.5.
    Advance(2.6);
    EXPECT_TRUE(menu.isPlaying()) << "the first fade must not stop the music asked for again";
    EXPECT_FLOAT_EQ(menu.volume(), 0.8f);
    EXPECT_FALSE(select.isPlaying());
    EXPECT_EQ(manager_->currentAudioSourceMusic, &menu);
}

// The three overloads that take a QGAudioClip throw instead of playing, so sounds have to be asked
// for by name or, for music, by source.
TEST_F(QGSoundManagerTest, ClipFormsAreNotSupported) {
    const QGAudioClip clip{engine::AudioClip::WithLength("x", 1.0f), -1};
    EXPECT_THROW(manager_->Play(clip), Ostrel::NotImplementedError);
    EXPECT_THROW(manager_->PlayOneShot(clip), Ostrel::NotImplementedError);
    EXPECT_THROW(manager_->PlayMusic(clip, 1.0f), Ostrel::NotImplementedError);
}

// The shipped sound set: every name the game plays is a source, every effect a clip file of
// real sound routed through its mixer group, the music silence of its length; what plays is
// heard through the group's volume.
TEST_F(QGSoundManagerTest, TheShippedSetIsHeardThroughTheMixersGroups) {
    const std::vector<std::string> music = {"AudioS ChampionSelect", "AudioS MainMenu",
                                            "AudioS Music", "AudioS MusicRewards"};
    engine::Transform* sounds = root_->transform()->Find(QGSoundManager::kSoundsObjectName);
    ASSERT_NE(sounds, nullptr);
    // The 51 names of the set and the border's "AudioS ThudRock".
    EXPECT_EQ(sounds->childCount(), 52);
    for (int32_t i = 0; i < sounds->childCount(); ++i) {
        const std::string name = sounds->GetChild(i)->gameObject()->name();
        const AudioSource& source = Sound(name);
        ASSERT_TRUE(source.clip) << name;
        ASSERT_TRUE(source.outputAudioMixerGroup) << name;
        EXPECT_EQ(source.outputAudioMixerGroup->audioMixer()->name(), "Master") << name;
        const bool isMusic = std::find(music.begin(), music.end(), name) != music.end();
        // Only the four music names have no sample data. Everything else, jingles included, must
        // have some and last longer than 0.02 seconds.
        EXPECT_EQ(source.clip->pcm() == nullptr, isMusic) << name;
        if (isMusic)
            EXPECT_EQ(source.outputAudioMixerGroup->name(), "Music") << name;
        else
            EXPECT_GT(source.clip->length(), 0.02f) << name;
    }
    // The jingle shares the music's group, and so its volume, although it is not in the list of
    // silent music above.
    EXPECT_EQ(Sound("AudioS WinJingle").outputAudioMixerGroup->name(), "Music");
    EXPECT_EQ(Sound("AudioS Tap").outputAudioMixerGroup->name(), "UI");

    engine::SilentAudioBackend& out = *engine::Audio::Silent();
    manager_->Play("AudioS TowerHit");
    manager_->PlayOneShot("AudioS Tap");
    EXPECT_TRUE(out.Hears("AudioS TowerHit"));
    EXPECT_TRUE(out.Hears("AudioS Tap"));
    // The effects slider at 0: the effects go quiet in the next frame, the interface does not.
    const auto mixer = engine::AudioMixer::Load("Master");
    ASSERT_TRUE(mixer->SetFloat("VolumeFX", 0.0f));
    Frames(1);
    EXPECT_FALSE(out.Hears("AudioS TowerHit"));
    EXPECT_TRUE(out.Hears("AudioS Tap"));
    // A sound started while its group is silent does not count as a heard start.
    manager_->Play("AudioS Gold");
    EXPECT_EQ(out.HeardStarts("AudioS Gold"), 0);
    // The master volume also reaches the interface group, which the effects volume left alone.
    ASSERT_TRUE(mixer->SetFloat("VolumeMaster", 0.0f));
    Frames(1);
    EXPECT_FALSE(out.Hears("AudioS Tap"));
}

}  // namespace
