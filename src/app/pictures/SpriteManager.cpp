/*
 * Serves sprites from the lists of whichever component last ran Awake. The static getters go
 * through that shared instance, so before Awake and after OnDestroy they return null or an empty
 * list instead of failing. With an instance present, two lookup rules apply: At is strict and
 * throws on a bad index, while Pack falls back to the last entry. The lists themselves are filled
 * from outside, under the names given in Register.
 */
#include "app/pictures/SpriteManager.h"

#include <stdexcept>
#include <string>

#include "core/Statics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<SpriteManager> SpriteManager::instance;

namespace {

// Awake runs again for every new component, but the static flag lets the reset be registered only
// once per process.
void RegisterInstanceReset() {
    static const bool registered = [] {
        core::Statics::Register("SpriteManager::instance", [] { SpriteManager::instance.reset(); });
        return true;
    }();
    (void)registered;
}

// The name goes into the exception text, so a bad index tells which list was too short.
SpriteManager::SpritePtr At(const SpriteManager::SpriteList& list, int32_t index,
                            const char* name) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string("SpriteManager: ") + name + " has no entry " +
                                std::to_string(index));
    }
    return list[static_cast<size_t>(index)];
}

// Clamps only at the upper end: with 4 pictures, index 2 gives entry 2 and index 6 gives entry 3.
// The empty test comes first, because back() on an empty vector is undefined; it also means a
// negative index gives null on an empty list and throws on a filled one.
SpriteManager::SpritePtr Pack(const SpriteManager::SpriteList& list, int32_t index) {
    if (list.empty()) {
        return nullptr;
    }
    if (index < 0) {
        throw std::out_of_range("SpriteManager: negative pack index " + std::to_string(index));
    }
    return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                    : list.back();
}

}  // namespace

void SpriteManager::Awake() {
    RegisterInstanceReset();
    instance = this;
}

void SpriteManager::OnDestroy() {
    // If another component's Awake has already taken over the instance, destroying this one must
    // not clear it.
    if (instance == this) {
        instance.reset();
    }
}

// The list getters return the vector by value: changing the result does not change the component,
// though both share the sprites. In the index getters further down, #field turns the member's name
// into the text that At reports.
#define SPRITE_LIST_GETTER(Getter, field)                 \
    SpriteManager::SpriteList SpriteManager::Getter() {   \
        return instance ? instance->field : SpriteList(); \
    }
SPRITE_LIST_GETTER(getPlayerRankBadgesSprites, playerRankBadgesSprites)
SPRITE_LIST_GETTER(getTeamRankBadgesSprites, teamRankBadgesSprites)
SPRITE_LIST_GETTER(getTopTeamsAndPlayersSprites, topTeamsAndPlayersSprites)
SPRITE_LIST_GETTER(getBuildItemBakgroundSprites, buildItemBakground)
#undef SPRITE_LIST_GETTER

#define SPRITE_INDEX_GETTER(Getter, field)                              \
    SpriteManager::SpritePtr SpriteManager::Getter(int32_t index) {     \
        return instance ? At(instance->field, index, #field) : nullptr; \
    }
SPRITE_INDEX_GETTER(getPlayerRankBadgeSprite, playerRankBadgesSprites)
SPRITE_INDEX_GETTER(getTeamRankBadgeSprite, teamRankBadgesSprites)
SPRITE_INDEX_GETTER(getTopTeamsAndPlayersSprite, topTeamsAndPlayersSprites)
SPRITE_INDEX_GETTER(getBuildItemBakgroundSprite, buildItemBakground)
#undef SPRITE_INDEX_GETTER

SpriteManager::SpritePtr SpriteManager::getSoftCurrencySprite() {
    return instance ? At(instance->currencyImages, 0, "currencyImages") : nullptr;
}

// A list holding only the soft icon makes this throw, since entry 1 is then out of range; null
// comes back only without an instance or for an unassigned entry.
SpriteManager::SpritePtr SpriteManager::getHardCurrencySprite() {
    return instance ? At(instance->currencyImages, 1, "currencyImages") : nullptr;
}

// Reads entry 2 of buildItemBakground, so that list needs at least three entries once an instance
// exists.
SpriteManager::SpritePtr SpriteManager::getEmptySlotSprite() {
    return getBuildItemBakgroundSprite(EMPTY_SLOT_BACKGROUND);
}

SpriteManager::SpritePtr SpriteManager::getSoftCurrencyPack(int32_t index) {
    return instance ? Pack(instance->softCurrencyPackImages, index) : nullptr;
}

SpriteManager::SpritePtr SpriteManager::getHardCurrencyPack(int32_t index) {
    return instance ? Pack(instance->hardCurrencyPackImages, index) : nullptr;
}

// The strings are the names by which scene data finds the fields. Renaming a C++ member is
// harmless as long as its string stays the same.
void SpriteManager::Register() {
    engine::ComponentRegistry::Register<SpriteManager>("SpriteManager")
        .Member("playerRankBadgesSprites", &SpriteManager::playerRankBadgesSprites)
        .Member("teamRankBadgesSprites", &SpriteManager::teamRankBadgesSprites)
        .Member("hardCurrencyPackImages", &SpriteManager::hardCurrencyPackImages)
        .Member("softCurrencyPackImages", &SpriteManager::softCurrencyPackImages)
        .Member("topTeamsAndPlayersSprites", &SpriteManager::topTeamsAndPlayersSprites)
        .Member("currencyImages", &SpriteManager::currencyImages)
        .Member("buildItemBakground", &SpriteManager::buildItemBakground);
}
