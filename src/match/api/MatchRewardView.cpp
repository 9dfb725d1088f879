/*
 * Keeps one unowned view pointer in a function-local static; Get returns null until Install.
 */
#include "match/api/MatchRewardView.h"

namespace {
MatchRewardView*& Installed() {
    static MatchRewardView* view = nullptr;
    return view;
}
}  // namespace

void MatchRewardView::Install(MatchRewardView* view) {
    Installed() = view;
}

MatchRewardView* MatchRewardView::Get() {
    return Installed();
}
