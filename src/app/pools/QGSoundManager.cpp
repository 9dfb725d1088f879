/*
 * Plays named sounds found among the children of one scene object, limits how many count as
 * playing at once, and crossfades music. Play and PlayOneShot pass through Admit and then Count,
 * whose coroutine lowers the counters again after the clip's length. PlayMusic bypasses those
 * counters: it tracks the current source and starts a FadeMusic coroutine to silence the previous
 * one. Several fades can overlap, so each one records its outgoing source in fadingOut_ under its
 * own number and touches that source only while the record stands.
 */
#include "app/pools/QGSoundManager.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "serializer/OstrelExceptions.h"

engine::Ref<QGSoundManager> QGSoundManager::_instance;

namespace {

constexpr const char* kLogDomain = "sound";
constexpr const char* kMissingSound = "QGSoundManager Play - sound not exist in scene  : ";

}  // namespace

void QGSoundManager::Awake() {
    static const bool registered = [] {
        core::Statics::Register("QGSoundManager::_instance",
                                [] { QGSoundManager::_instance.reset(); });
        return true;
    }();
    (void)registered;
    // The first instance to wake stays; a later one destroys its own object. The inner test keeps
    // a repeated Awake on the live instance from destroying it.
    if (_instance) {
        if (_instance != this)
            engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    if (transform()->parent() == nullptr)
        engine::DontDestroyOnLoad(gameObject());
}

void QGSoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live instance.
    if (_instance == this)
        _instance.reset();
}

// Searches the scene anew on each call and looks at direct children only. The first child with the
// name decides the result, even if a later one shares it.
engine::AudioSource* QGSoundManager::FindSound(const std::string& name) {
    engine::GameObject* sounds = engine::GameObject::Find(kSoundsObjectName);
    if (sounds == nullptr)
        return nullptr;
    engine::Transform* parent = sounds->transform();
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() == name)
            return child->GetComponent<engine::AudioSource>();
    }
    return nullptr;
}

// Answers the source to play, or null. A play over a limit is refused silently, before the scene
// search; only a missing sound is logged. Nothing is counted here, so the caller must call Count
// for a play it goes on with.
engine::AudioSource* QGSoundManager::Admit(const std::string& name, int32_t perNameLimit) {
    if (globalCounter >= nbSimultaneousGlobal)
        return nullptr;
    const auto counter = audioCounters.find(name);
    if (counter != audioCounters.end() && counter->second > perNameLimit)
        return nullptr;
    engine::AudioSource* source = FindSound(name);
    if (source == nullptr)
        core::Log::Warning(kLogDomain, kMissingSound + name);
    return source;
}

void QGSoundManager::Count(const std::string& name, engine::AudioSource& source) {
    ++audioCounters[name];
    ++globalCounter;
    // A source without a clip counts for zero seconds.
    const float length = source.clip ? source.clip->length() : 0.0f;
    StartCoroutine(EndOfPlay(name, length));
}

void QGSoundManager::Play(const std::string& name) {
    // The per-name test lets a name reach one more play than the limit: with 5, six count.
    engine::AudioSource* source = Admit(name, nbSimultaneousPerAudioSource);
    if (source == nullptr)
        return;
    Count(name, *source);
    source->Play();
}

void QGSoundManager::PlayOneShot(const std::string& name) {
    // Two counted plays of a name at most, whichever way they were started.
    engine::AudioSource* source = Admit(name, 1);
    if (source == nullptr)
        return;
    Count(name, *source);
    source->PlayOneShot(source->clip);
}

// Takes the name by value, since the caller's string may be gone when the wait ends. Stopping a
// sound does not shorten the wait, so a stopped play keeps its place in both counters until the
// clip's full length has passed.
engine::Routine QGSoundManager::EndOfPlay(std::string name, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    --audioCounters[name];
    --globalCounter;
}

void QGSoundManager::Stop(const std::string& name) {
    engine::AudioSource* source = FindSound(name);
    if (source == nullptr) {
        core::Log::Error(kLogDomain, kMissingSound + name);
        return;
    }
    source->Stop();
}

void QGSoundManager::StopAll(const std::string& name) {
    engine::AudioSource* source = FindSound(name);
    if (source == nullptr) {
        core::Log::Error(kLogDomain, kMissingSound + name);
        return;
    }
    // The source ends up enabled whatever its state was before.
    source->SetEnabled(false);
    source->SetEnabled(true);
}

void QGSoundManager::Reset() {
    audioCounters.clear();
}

void QGSoundManager::PlayMusic(const std::string& name, float fadeTime, CoroutineFadeEnd callback) {
    engine::AudioSource* source = FindSound(name);
    if (source == nullptr) {
        core::Log::Error(kLogDomain, kMissingSound + name);
        return;
    }
    PlayMusic(source, fadeTime, std::move(callback));
}

// The new source becomes current at once, before any fade ends, so a further call fades out this
// one. fadeTime and callback are used only when there is another source to fade from.
void QGSoundManager::PlayMusic(engine::AudioSource* source, float fadeTime,
                               CoroutineFadeEnd callback) {
    if (source == nullptr) {
        core::Log::Error(kLogDomain, "QGSoundManager PlayMusic - no audio source");
        return;
    }
    engine::AudioSource* current = currentAudioSourceMusic.get();
    // Fading the current music into itself would only stop it.
    if (current == source && source->isPlaying())
        return;
    // Must come before FadeMusic reads the incoming volume. If A began fading at 0.8 and is asked
    // for again halfway, it gets 0.8 back here; otherwise the half-faded level would be taken as
    // its own.
    ReclaimFromFade(source);
    currentAudioSourceMusic = source;
    if (current == nullptr || current == source) {
        source->Play();
        return;
    }
    StartCoroutine(FadeMusic(current, source, fadeTime, std::move(callback)));
}

// Only the outgoing source is ramped; the incoming one plays at its own volume from the start. The
// references are tested again after each wait because either source may be destroyed meanwhile.
engine::Routine QGSoundManager::FadeMusic(engine::Ref<engine::AudioSource> outgoing,
                                          engine::Ref<engine::AudioSource> incoming, float duration,
                                          CoroutineFadeEnd callback) {
    const float start = engine::Time::realtimeSinceStartup();
    const float end = start + duration;
    if (incoming && !incoming->isPlaying())
        incoming->Play();
    const float outStart = outgoing ? outgoing->volume() : 0.0f;
    const float inStart = incoming ? incoming->volume() : 0.0f;
    const uint64_t fade = ++lastFade_;
    if (outgoing)
        fadingOut_.push_back(FadingOut{outgoing, outStart, fade});

    // A duration of zero or less skips the loop, so the division by duration is never reached and
    // the outgoing source stops at once.
    while (engine::Time::realtimeSinceStartup() < end) {
        if (outgoing && incoming && FadeStillOwns(fade)) {
            // From a volume of 0.8 over 2 seconds, 0.5 seconds in gives t = 0.25 and a volume of
            // 0.6.
            const float t = (engine::Time::realtimeSinceStartup() - start) / duration;
            outgoing->SetVolume(std::clamp(outStart * (1.0f - t), 0.0f, 1.0f));
        }
        co_await engine::NextFrame();
    }
    // If the outgoing source was reclaimed during the fade, it is playing again as current music
    // and must not be stopped here.
    if (outgoing && FadeStillOwns(fade)) {
        outgoing->SetVolume(0.0f);
        outgoing->Stop();
        outgoing->SetTime(0.0f);
        // Stopped, it is silent either way; its own volume is what it must play at next time.
        outgoing->SetVolume(outStart);
    }
    EndFade(fade);
    // A later call may already be fading the incoming source out; resetting its volume would make
    // it jump back up in the middle of that fade.
    if (incoming && !IsFadingOut(incoming.get()))
        incoming->SetVolume(inStart);
    // Called last, with this fade's record gone, so the callback can start other music.
    if (callback)
        callback();
}

bool QGSoundManager::IsFadingOut(const engine::AudioSource* source) const {
    return std::any_of(fadingOut_.begin(), fadingOut_.end(),
                       [source](const FadingOut& f) { return f.source.get() == source; });
}

bool QGSoundManager::FadeStillOwns(uint64_t fade) const {
    return std::any_of(fadingOut_.begin(), fadingOut_.end(),
                       [fade](const FadingOut& f) { return f.fade == fade; });
}

// Takes a source back from the fade that is silencing it: restores the volume it had before and
// erases the record. That fade's routine runs on to its end but, with FadeStillOwns now false,
// leaves the source alone.
void QGSoundManager::ReclaimFromFade(engine::AudioSource* source) {
    const auto it = std::find_if(fadingOut_.begin(), fadingOut_.end(),
                                 [source](const FadingOut& f) { return f.source.get() == source; });
    if (it == fadingOut_.end())
        return;
    source->SetVolume(it->volume);
    fadingOut_.erase(it);
}

// Removes nothing when the record was already reclaimed.
void QGSoundManager::EndFade(uint64_t fade) {
    std::erase_if(fadingOut_, [fade](const FadingOut& f) { return f.fade == fade; });
}

void QGSoundManager::Play(const QGAudioClip&) {
    throw Ostrel::NotImplementedError("QGSoundManager::Play(clip) is not implemented");
}

void QGSoundManager::PlayOneShot(const QGAudioClip&) {
    throw Ostrel::NotImplementedError("QGSoundManager::PlayOneShot(clip) is not implemented");
}

void QGSoundManager::PlayMusic(const QGAudioClip&, float, CoroutineFadeEnd) {
    throw Ostrel::NotImplementedError("QGSoundManager::PlayMusic(clip) is not implemented");
}

void QGSoundManager::Register() {
    engine::ComponentRegistry::Register<QGSoundManager>("QGSoundManager")
        .Member("nbSimultaneousPerAudioSource", &QGSoundManager::nbSimultaneousPerAudioSource)
        .Member("nbSimultaneousGlobal", &QGSoundManager::nbSimultaneousGlobal);
}
