#pragma once

// Test helpers: a behaviour that writes every hook it receives into a shared log.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace enginetest {

using EventLog = std::vector<std::string>;

// Logs "<label>.<Hook>" for each hook; optional actions run inside chosen hooks.
class Recorder : public engine::Behaviour {
public:
    std::shared_ptr<EventLog> log;
    std::string label;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onFixedUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", nullptr); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", nullptr); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "Pause(true)" : "Pause(false)", nullptr);
    }

    int Count(const std::string& hook) const {
        int n = 0;
        for (const std::string& e : *log) {
            if (e == label + "." + hook) {
                ++n;
            }
        }
        return n;
    }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        if (log) {
            log->push_back(label + "." + hook);
        }
        if (action) {
            action(*this);
        }
    }
};

// A Recorder added to a new object (optionally under parent) sharing `log`.
inline Recorder* AddRecorder(const std::shared_ptr<EventLog>& log, const std::string& label,
                             engine::GameObject* go) {
    // Log and label must be set before AddComponent runs Awake: attach a prepared component.
    auto r = std::make_shared<Recorder>();
    r->log = log;
    r->label = label;
    return static_cast<Recorder*>(go->AddComponent(std::shared_ptr<engine::Component>(r)));
}

// Runs fn once in the given hook point of the next frames (removes itself).
inline void Once(engine::Hook where, std::function<void()> fn) {
    auto id = std::make_shared<engine::Runtime::HookId>();
    *id = engine::Runtime::Get().AddHook(where, [id, fn = std::move(fn)] {
        engine::Runtime::Get().RemoveHook(*id);
        fn();
    });
}

}  // namespace enginetest
