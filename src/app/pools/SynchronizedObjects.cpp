/*
 * Forwards reads of the match's object list to a pair of functions kept in one function-local
 * static, and answers 0 or null while none are set. A lookup first checks its index against a
 * fresh count, so an index in range calls both readers.
 */
#include "app/pools/SynchronizedObjects.h"

#include <utility>

#include "core/Statics.h"

namespace {

struct Source {
    SynchronizedObjects::CountReader count;
    SynchronizedObjects::EntryReader entry;
};

Source& Current() {
    static Source source;
    static const bool registered = [] {
        core::Statics::Register("SynchronizedObjects", [] { source = Source{}; });
        return true;
    }();
    (void)registered;
    return source;
}

}  // namespace

int32_t SynchronizedObjects::Count() {
    const Source& source = Current();
    if (!source.count)
        return 0;
    const int32_t n = source.count();
    // A negative count from the reader is taken as an empty list, so At then refuses every index.
    return n > 0 ? n : 0;
}

engine::Transform* SynchronizedObjects::At(int32_t index) {
    const Source& source = Current();
    if (!source.entry || index < 0 || index >= Count())
        return nullptr;
    return source.entry(index);
}

void SynchronizedObjects::SetSource(CountReader count, EntryReader entry) {
    if (!count || !entry) {
        Current() = Source{};
        return;
    }
    Current() = Source{std::move(count), std::move(entry)};
}
