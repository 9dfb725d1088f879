#pragma once

#include <cstdint>
#include <string>

// Observer of App's scene flow, called in this slot order over the course of a load.
class AppListener {
public:
    virtual ~AppListener() = default;
    // The start scene has just been shown.
    virtual void OnShowStartScene() = 0;
    // A scene change was requested (buildIndex -1 when no scene of that name is loaded).
    virtual void OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) = 0;
    // The new scene has finished loading and is the active scene.
    virtual void OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) = 0;
};
