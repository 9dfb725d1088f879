/*
 * Reads a record argument in layers: the text is parsed as an integer, the integer is looked up as
 * a collider index, and the object found is cast to the type asked for. The layer that meets a
 * failure logs it and answers none or null, and the layers above pass that on without logging it
 * again.
 */
#include "match/items/slots/ItemRecords.h"

#include <charconv>
#include <string>

#include "core/Log.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/RecordArgs.h"

namespace itemrecords {

namespace {
constexpr const char* kLog = "items";

void Dropped(std::string_view key, const std::string& why) {
    core::Log::Warning(kLog, "item record argument \"" + std::string(key) + "\" " + why);
}
}  // namespace

std::optional<int32_t> Int(const RecordArgs& args, std::string_view key) {
    const std::string* text = args.Find(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character it cannot use, so the end check refuses a partial
    // number: "12a" reads 12 with one character left and is dropped. A number too large for 32
    // bits comes back as an error.
    if (error != std::errc() || at != end) {
        Dropped(key, "is not a decimal integer: \"" + *text + "\"");
        return std::nullopt;
    }
    return value;
}

GoColliderIndexed* Indexed(const RecordArgs& args, std::string_view key) {
    const std::optional<int32_t> index = Int(args, key);
    if (!index) {
        return nullptr;
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    GoColliderIndexed* object = sync != nullptr ? sync->GetCollider(*index) : nullptr;
    if (object == nullptr) {
        Dropped(key, "names no object: " + std::to_string(*index));
    }
    return object;
}

HeroScript* Hero(const RecordArgs& args, std::string_view key) {
    GoColliderIndexed* object = Indexed(args, key);
    auto* hero = dynamic_cast<HeroScript*>(object);
    // A null object was either absent or already logged by Indexed, so this warns about a wrong
    // type alone.
    if (object != nullptr && hero == nullptr) {
        Dropped(key, "names an object that is not a hero");
    }
    return hero;
}

TowerScript* Structure(const RecordArgs& args, std::string_view key) {
    GoColliderIndexed* object = Indexed(args, key);
    auto* tower = dynamic_cast<TowerScript*>(object);
    if (object != nullptr && tower == nullptr) {
        Dropped(key, "names an object that is not a tower or portal");
    }
    return tower;
}

}  // namespace itemrecords
