#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/Ref.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class GameObject;
}

class GoColliderIndexed;
class HeroScript;
class SpellBase;
class ZoneArea;

// The areas of one healing spot or territory spell and what they do to heroes: placing (at
// most two live, a third retires the oldest), the ally and enemy entries and exits with their
// records, their playback forms, and the end of an area. The two spells differ only in the
// values below.
class ZoneAreaSet {
public:
    struct Kind {
        int32_t poolKey = -1;
        // Define prefix: "SPELL_HEALING_SPOT" or "SPELL_TERRITORY".
        std::string definePrefix;
        // Telemetry of each ally buffed ("territory_heal_hero_N" / "territory_speed_hero_N").
        bool countsAllyTelemetry = false;
        // Adds the kind's area component to a pooled object that lacks it.
        ZoneArea* (*addArea)(engine::GameObject& object) = nullptr;
    };

    ZoneAreaSet(SpellBase& spell, Kind kind) : spell_(spell), kind_(std::move(kind)) {}

    static constexpr size_t kMaxAreas = 2;

    // Places an area at that world point.
    void Spawn(core::Vector3 position);
    // Ends the area of that id: vision released, area back to the pool, buffs and forced vision
    // undone on the heroes still inside. Nothing is recorded.
    void ReleaseAreaWithID(int32_t _areaID);

    void OnAllyHeroCollideArea(HeroScript* _collidingHero, int32_t _areaID);
    void OnAllyHeroExitArea(HeroScript* _exitingHero, int32_t _areaID);
    void OnOpponentHeroCollideArea(HeroScript* _collidingHero, int32_t _areaID);
    void OnOpponentHeroExitArea(HeroScript* _exitingHero, int32_t _areaID);
    void OnAllyHeroCollideArea_Replay(HeroScript* _collidingHero, int32_t _areaID);
    void OnAllyHeroExitArea_Replay(HeroScript* _exitingHero, int32_t _areaID);
    void OnOpponentHeroCollideArea_Replay(HeroScript* _collidingHero);
    void OnOpponentHeroExitArea_Replay(HeroScript* _exitingHero);

    // Playback of this spell's records: "x"/"y" place an area; "buff", "debuff",
    // "opp_forcevision" and "opp_removevision" act on the target with the area id.
    void Replay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs);
    // The record arguments of a placing at that point.
    static std::shared_ptr<RecordArgs> PlacingArgs(core::Vector2 point);

    ZoneArea* FindArea(int32_t _areaID) const;
    // The live areas, oldest first.
    std::vector<ZoneArea*> Areas() const;
    const Kind& kind() const { return kind_; }

private:
    void Retire(ZoneArea& area);
    void UndoOnHeroesInside(ZoneArea& area);
    void Record(HeroScript* target, const char* key, int32_t _areaID);
    std::string Define(const char* suffix) const { return kind_.definePrefix + suffix; }

    SpellBase& spell_;
    Kind kind_;
    std::vector<engine::Ref<engine::GameObject>> areas_;
};
