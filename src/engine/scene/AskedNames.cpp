/*
 * Collects names in one set shared by the whole program while a flag is on. Note adds to the set
 * and Recorded copies it out.
 */
#include "engine/scene/AskedNames.h"

#include <atomic>
#include <mutex>
#include <set>

#include "core/Statics.h"

namespace engine {

namespace {

struct State {
    // Atomic so that Note can test it without taking the mutex, which guards names.
    std::atomic<bool> recording{false};
    std::mutex mutex;
    std::set<AskedNames::Name> names;
};

State& Shared() {
    static State state;
    static const bool registered = [] {
        core::Statics::Register("engine.AskedNames", [] {
            State& s = Shared();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.recording = false;
            s.names.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void AskedNames::StartRecording() {
    Shared().recording = true;
}

void AskedNames::StopRecording() {
    // The names gathered so far stay for Recorded to return.
    Shared().recording = false;
}

bool AskedNames::IsRecording() {
    return Shared().recording;
}

void AskedNames::Note(Kind kind, std::string_view name) {
    State& s = Shared();
    if (!s.recording || name.empty()) {
        return;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    // A set, so a name noted twice is kept once.
    s.names.insert(Name{kind, std::string(name)});
}

std::vector<AskedNames::Name> AskedNames::Recorded() {
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.names.begin(), s.names.end()};
}

}  // namespace engine
