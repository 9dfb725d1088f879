/*
 * Keeps one function pointer, shared by the whole program, that IsOver calls; while it is null the
 * answer is true.
 */
#include "data/TutorialProgress.h"

namespace {

TutorialProgress::Source& Installed() {
    static TutorialProgress::Source source = nullptr;
    return source;
}

}  // namespace

bool TutorialProgress::IsOver() {
    const Source source = Installed();
    return source == nullptr || source();
}

void TutorialProgress::SetSource(Source source) {
    Installed() = source;
}
