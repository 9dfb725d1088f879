// The back key's screen stack as the match reaches it: the lobby installs it at start-up.
#include "match/api/MatchEntry.h"

namespace {

// Installed once at start-up, like the other entry points.
MatchEntry::BackKeyStack& InstalledBackKeyStack() {
    static MatchEntry::BackKeyStack stack;
    return stack;
}

}  // namespace

void MatchEntry::InstallBackKeyStack(const BackKeyStack& stack) {
    InstalledBackKeyStack() = stack;
}

void MatchEntry::AddBackFunction(const core::Callback<>& backFunction) {
    if (const auto add = InstalledBackKeyStack().add) {
        add(backFunction);
    }
}

void MatchEntry::RemoveLastBackFunction() {
    if (const auto removeLast = InstalledBackKeyStack().removeLast) {
        removeLast();
    }
}

void MatchEntry::RemoveBackFunctionsOf(const void* target) {
    if (const auto removeAllOf = InstalledBackKeyStack().removeAllOf) {
        removeAllOf(target);
    }
}

void MatchEntry::SetSceneBackAction(engine::Object* owner, const core::Callback<>& action) {
    if (const auto setSceneAction = InstalledBackKeyStack().setSceneAction) {
        setSceneAction(owner, action);
    }
}
