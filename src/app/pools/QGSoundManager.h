#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Callback.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Run when a music fade ends.
using CoroutineFadeEnd = Callback<>;

// A clip with its own limit of simultaneous plays (-1: none).
struct QGAudioClip {
    std::shared_ptr<engine::AudioClip> audioClip;
    int32_t maxSimultaneous = -1;
};

// Plays the game's sound effects and music by name. The sounds are audio sources in the scene,
// one child per sound under the object "Sounds", each named after its sound ("AudioS Bomb");
// they are looked up at each call. Effects are limited globally and per name while their clip
// lasts (game time); music switches with a fade of the outgoing music (real time). One
// manager for the whole run: the first one made becomes the instance and stays across scene
// loads, a later copy destroys its own object.
class QGSoundManager : public engine::Behaviour {
public:
    static constexpr const char* kSoundsObjectName = "Sounds";

    static engine::Ref<QGSoundManager> _instance;
    static engine::Ref<QGSoundManager> instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    // Restarts the named source unless a limit refuses it (silently); counted until its clip's
    // length has passed.
    void Play(const std::string& name);
    // Plays the source's clip once more over what it plays; at most two counted plays of a name.
    void PlayOneShot(const std::string& name);
    // Counters are not changed by either.
    void Stop(const std::string& name);
    // Ends everything the source plays, one-shots included (disables and enables it again).
    void StopAll(const std::string& name);
    // Makes the named source the current music, fading the previous one out over fadeTime
    // seconds of real time; callback runs when the fade ends. The first music starts at once
    // without a fade and without the callback. Asking for the music already playing does
    // nothing.
    void PlayMusic(const std::string& name, float fadeTime = 0.0f,
                   CoroutineFadeEnd callback = nullptr);
    void PlayMusic(engine::AudioSource* source, float fadeTime = 0.0f,
                   CoroutineFadeEnd callback = nullptr);
    // Empties audioCounters; globalCounter stays.
    void Reset();

    // Playing a clip directly is not supported: these throw Ostrel::NotImplementedError.
    void Play(const QGAudioClip& clip);
    void PlayOneShot(const QGAudioClip& clip);
    void PlayMusic(const QGAudioClip& clip, float fadeTime = 0.0f,
                   CoroutineFadeEnd callback = nullptr);

    // The source of that sound under "Sounds", or null.
    static engine::AudioSource* FindSound(const std::string& name);

    static void Register();

    int32_t nbSimultaneousPerAudioSource = 5;
    int32_t nbSimultaneousGlobal = 10;
    std::map<std::string, int32_t> audioCounters;
    int32_t globalCounter = 0;
    engine::Ref<engine::AudioSource> currentAudioSourceMusic;

private:
    // The source of a counted play, after the limits; null when refused or missing.
    engine::AudioSource* Admit(const std::string& name, int32_t perNameLimit);
    void Count(const std::string& name, engine::AudioSource& source);
    engine::Routine EndOfPlay(std::string name, float seconds);
    engine::Routine FadeMusic(engine::Ref<engine::AudioSource> outgoing,
                              engine::Ref<engine::AudioSource> incoming, float duration,
                              CoroutineFadeEnd callback);

    // A music being faded out, with the volume it had when its fade began.
    struct FadingOut {
        engine::Ref<engine::AudioSource> source;
        float volume = 1.0f;
        uint64_t fade = 0;
    };
    bool IsFadingOut(const engine::AudioSource* source) const;
    bool FadeStillOwns(uint64_t fade) const;
    // A music asked for again while it fades out leaves that fade with its own volume back.
    void ReclaimFromFade(engine::AudioSource* source);
    void EndFade(uint64_t fade);

    std::vector<FadingOut> fadingOut_;
    uint64_t lastFade_ = 0;
};
