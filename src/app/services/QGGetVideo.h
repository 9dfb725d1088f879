#pragma once

#include <string>

#include "engine/Behaviour.h"

// A video button: resolves videoId into a playable address once (kept for later plays) and
// plays it full screen through platform::VideoPlayer.
class QGGetVideo : public engine::Behaviour {
public:
    std::string videoId;
    std::string videoURL;

    // Starts the routine "LoadVideo".
    void PlayVideo();
    engine::Routine LoadVideo();

    const engine::MethodTable& Methods() const override;
    static void Register();
};
