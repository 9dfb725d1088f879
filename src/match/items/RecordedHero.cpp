/*
 * Turns a record's text into a hero by parsing it as an index and looking that up among the
 * synchronizer's colliders; a failure at any step ends in the same warning and a null result.
 */
#include "match/items/RecordedHero.h"

#include <charconv>
#include <cstdint>

#include "core/Log.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

HeroScript* RecordedHero(const std::string& text, std::string_view what,
                         std::string_view logDomain) {
    int32_t index = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    HeroScript* hero = nullptr;
    // The number must fill the whole text: "3x" parses as 3 but stops early, so it is refused.
    if (ec == std::errc() && end == text.data() + text.size() && sync != nullptr) {
        hero = dynamic_cast<HeroScript*>(sync->GetCollider(index));
    }
    if (hero == nullptr) {
        core::Log::Warning(
            logDomain, std::string(what) + " record naming \"" + text + "\" dropped: not a hero");
    }
    return hero;
}
