/*
 * Turns a failed lookup into one log warning for each owner and piece. FindPiece and the object
 * overload both end in the text overload, which asks a mutex-guarded set, shared by all threads,
 * whether the pair was seen before. The hook registered with core::Statics empties that set, after
 * which the same pair warns again.
 */
#include "engine/scene/MissingPiece.h"

#include <mutex>
#include <set>
#include <utility>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {

struct Reported {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> seen;
};

Reported& State() {
    static Reported state;
    static const bool registered = [] {
        core::Statics::Register("engine.MissingPiece", [] {
            std::lock_guard<std::mutex> lock(State().mutex);
            State().seen.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

std::string HierarchyPath(const GameObject* object) {
    if (object == nullptr) {
        return "(no object)";
    }
    std::string path = object->name();
    // Ancestors are put in front one by one: for Title under Panel under Canvas, the path grows
    // from Title to Panel/Title to Canvas/Panel/Title.
    for (const Transform* t = object->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

void WarnMissingPiece(std::string_view owner, std::string_view piece) {
    Reported& state = State();
    {
        // The lock covers the set only and is released before the warning is logged.
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.seen.emplace(std::string(owner), std::string(piece)).second) {
            return;
        }
    }
    core::Log::Warning("pieces", std::string(kMissingPieceMarker) + std::string(owner) +
                                     " has no " + std::string(piece));
}

void WarnMissingPiece(const GameObject* owner, std::string_view piece) {
    WarnMissingPiece(HierarchyPath(owner), piece);
}

Transform* FindPiece(const Transform* from, std::string_view path) {
    if (from == nullptr) {
        return nullptr;
    }
    Transform* found = from->Find(path);
    if (found == nullptr) {
        WarnMissingPiece(from->gameObject(), "child \"" + std::string(path) + "\"");
    }
    return found;
}

}  // namespace engine
