#pragma once

#include <memory>
#include <string>

// The sounds the game's pop-ups play, by the name of their sound source. The sound manager
// comes later; until it is set here, plays are only logged.
class PopupSounds {
public:
    virtual ~PopupSounds() = default;
    virtual void Play(const std::string& audioSourceName) = 0;

    static PopupSounds& Current();
    // Null goes back to the logging stand-in.
    static void SetCurrent(std::shared_ptr<PopupSounds> sounds);
};
