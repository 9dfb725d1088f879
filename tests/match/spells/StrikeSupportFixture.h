#pragma once

// What the strike and support spell tests share: the defines these spells read, a contact
// handed to a spell as the physics would, heroes put in place, and the records of a move.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/support/ReplayHarness.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace matchtest {

inline void SetSpellDefine(const std::string& key, const char* type, const std::string& value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}
inline void SetIntDefine(const std::string& key, int32_t value) {
    SetSpellDefine(key, GDDefines::DEFINE_TYPE_INTEGER, std::to_string(value));
}
inline void SetFloatDefine(const std::string& key, float value) {
    SetSpellDefine(key, GDDefines::DEFINE_TYPE_FLOAT, std::to_string(value));
}
inline void SetBoolDefine(const std::string& key, bool value) {
    SetSpellDefine(key, GDDefines::DEFINE_TYPE_BOOL, value ? "true" : "false");
}

// A contact of the spell's owner with `other`, as the hero's collision routine hands it over.
inline engine::Collision2D ContactWith(engine::GameObject* other) {
    engine::Collision2D contact;
    contact.Set(nullptr, nullptr, nullptr, nullptr, engine::Ref<engine::GameObject>(other), {}, {});
    return contact;
}

class StrikeSupportFixture : public ReplayFixture {
protected:
    using Effects = HeroSpellsEffectManager;
    using ALT = GameConstants::ALTERATION_TYPES;
    using CollisionType = MoveRecordFormat::CollisionType;
    using Keys = MoveRecordFormat::CollisionKeyArgsAdditional;

    void SetUp() override {
        ReplayFixture::SetUp();
        SetDefines();
    }
    // The defines of every spell under test, at values the tests reason with.
    virtual void SetDefines();

    template <class T>
    T& Spell(int32_t heroId, int32_t spellID) const {
        return *dynamic_cast<T*>(hero(heroId).GetSpellMgr()->GetSpellByID(spellID));
    }
    // The owner `ownerId` runs into hero `otherId`.
    void Touch(SpellBase& spell, int32_t otherId, bool breakQTE = false) const {
        spell.OnCollide(ContactWith(hero(otherId).gameObject()), breakQTE);
    }
    void Place(int32_t id, core::Vector2 at) const;
    // The hero is the one its player launched in this move (recording started).
    void Launch(int32_t id) const;
    core::Vector2 At(int32_t id) const;
    // Every hero at level 1 of a cap of 3.
    void AtFirstLevel() const {
        for (int32_t id = 0; id < 8; ++id) {
            hero(id).level = 1;
            hero(id).heroEntityTier = 3;
        }
    }
    // The player taps the quick-time event shown (false when none is current).
    bool Tap() const;
    // Frames of 1/60 s for that long.
    void Run(float seconds);

    // The collision records of the move being recorded, or of the moves sent.
    std::vector<MoveRecordFormat::CollisionInfo> RecordedCollisions(CollisionType type) const;
    static std::vector<MoveRecordFormat::CollisionInfo> Collisions(
        const std::vector<MoveMessage>& moves, CollisionType type);
    static std::string Arg(const MoveRecordFormat::CollisionInfo& record, Keys key);
    static std::string SpellArg(const MoveRecordFormat::SpellInfo& record, const std::string& key);
};

}  // namespace matchtest
