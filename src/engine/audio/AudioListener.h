#pragma once

#include "engine/Behaviour.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

// The ears of the scene. Headless there is one mix whatever the listener count; the
// component carries the usual static pause and volume.
class AudioListener : public Behaviour {
public:
    static bool pause() { return Audio::listenerPaused(); }
    static void SetPause(bool paused) { Audio::SetListenerPaused(paused); }
    static float volume() { return Audio::listenerVolume(); }
    static void SetVolume(float v) { Audio::SetListenerVolume(v); }
};

}  // namespace engine
