/*
 * Owns the areas of one spell and carries out what they do to heroes. Spawn takes an object from
 * the pool, prepares it and appends it to areas_; the area then reports entries and exits by id,
 * and ReleaseAreaWithID undoes what is left and returns the object. The live hero handlers change
 * state and write a record, while the forms ending in _Replay change state alone and serve Replay
 * when a record is played back. The buff effect and the area's alteration list have to change
 * together, since both decide whether a hero can be buffed again.
 */
#include "match/spells/zones/ZoneAreaSet.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/common/ScenePlacement.h"
#include "match/spells/common/SpellObjectParts.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/zones/ZoneArea.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using Effects = HeroSpellsEffectManager;
// This effect is also the guard against a second buff: the entry handlers skip a hero who carries
// it, even when he walks into the other area of the set.
constexpr int32_t kBuffed = Effects::SPELL_EFFECT_TERRITORY;
constexpr int32_t kRevealed = Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH;
// An area object's circles before its first placing sizes them (scene units).
constexpr float kTemplateRadius = 100.0f;

// False when either singleton is absent, so a live entry then gives no heal and no speed.
bool LocalSideOwnsTheTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn;
}

ZoneArea* AreaOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<ZoneArea>() : nullptr;
}

}  // namespace

// Skips entries whose object is gone or carries no ZoneArea, so the result can be shorter than
// areas_.
std::vector<ZoneArea*> ZoneAreaSet::Areas() const {
    std::vector<ZoneArea*> out;
    for (const auto& object : areas_) {
        if (ZoneArea* area = AreaOf(object)) {
            out.push_back(area);
        }
    }
    return out;
}

// Null once the area of that id has been released, a case the callers have to handle.
ZoneArea* ZoneAreaSet::FindArea(int32_t _areaID) const {
    for (ZoneArea* area : Areas()) {
        if (area->areaID == _areaID) {
            return area;
        }
    }
    return nullptr;
}

std::shared_ptr<RecordArgs> ZoneAreaSet::PlacingArgs(core::Vector2 point) {
    auto args = std::make_shared<RecordArgs>();
    args->Set("x", SpellArgsReader::FloatText(point.x));
    args->Set("y", SpellArgsReader::FloatText(point.y));
    return args;
}

void ZoneAreaSet::Spawn(core::Vector3 position) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return;
    }
    // Dead entries go first: they must not count towards the limit, and the front entry is
    // dereferenced below without a null test.
    std::erase_if(areas_, [](const engine::Ref<engine::GameObject>& o) { return !AreaOf(o); });
    bool retired = false;
    if (areas_.size() >= kMaxAreas) {
        // The oldest leaves as it would at the end of its life: what it gave the heroes inside
        // goes with it (otherwise they would keep a permanent buff and never get another).
        ZoneArea* oldest = AreaOf(areas_.front());
        // Done before GetGO, so the old object is back in the pool when the new one is requested.
        // With two areas live, one is left here and the new one makes two again.
        Retire(*oldest);
        retired = true;
    }
    engine::GameObject* object = pool->GetGO(kind_.poolKey, position, core::Quaternion());
    if (object == nullptr) {
        return;
    }
    ZoneArea* area = object->GetComponent<ZoneArea>();
    // The circles are ensured before the component is added, so that they are there when InitArea
    // looks for them.
    if (area == nullptr && kind_.addArea != nullptr) {
        SpellObjectParts::EnsureCircle(*object, kTemplateRadius, true);
        SpellObjectParts::EnsureVision(*object, kTemplateRadius);
        area = kind_.addArea(*object);
    }
    if (area == nullptr) {
        return;
    }
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The list size is the index that an entry appended next would have: with 12 entries, numbered
    // 0 to 11, it is 12. Without a synchroniser, -1 leaves the area's index unset.
    const int32_t nextIndex = sync == nullptr ? -1 : static_cast<int32_t>(sync->goList.size());
    area->InitArea(&spell_, this, GDDefines::GetInt(Define("_DURATION")), nextIndex,
                   GDDefines::GetInt(Define("_SIZE")));
    PlaceUnder(*object,
               retired ? "Map_Elements" : "GameCanvas/GameCanvasContent/Elements/Elements_Top");
    // The release switches the vision circle off, so each placing has to switch it on again, here
    // after half a second.
    area->StartCoroutine(area->EnableVisionColliderAfterDelay(0.5f));
    // Appending keeps areas_ in the order of placing, which is what makes front() the oldest.
    areas_.emplace_back(object);
}

void ZoneAreaSet::Retire(ZoneArea& area) {
    const int32_t id = area.areaID;
    ReleaseAreaWithID(id);
}

// Takes back what the area gave, without writing records. Allies lose the stored alteration and
// the buff. The enemy list is copied and emptied first, so the exit handling works on an area that
// no longer lists anyone. Heroes that no longer exist are skipped.
void ZoneAreaSet::UndoOnHeroesInside(ZoneArea& area) {
    for (auto& [hero, alteration] : area.alterationsByHero) {
        if (!hero) {
            continue;
        }
        if (alteration) {
            hero->heroAlterationMgr.RemoveAlterationCaract(alteration);
        }
        if (hero->spellEffectMgr.HasSpellEffect(kBuffed)) {
            hero->spellEffectMgr.RemoveEffectWithSpellEffectID(kBuffed, true);
        }
    }
    area.alterationsByHero.clear();
    const auto opponents = area.listOpponentHeroesInArea;
    area.listOpponentHeroesInArea.clear();
    for (const auto& hero : opponents) {
        if (!hero) {
            continue;
        }
        // The mark goes before visibility is worked out again, the same order as in a normal exit.
        if (hero->spellEffectMgr.HasSpellEffect(kRevealed)) {
            hero->spellEffectMgr.RemoveEffectWithSpellEffectID(kRevealed, true);
        }
        OnOpponentHeroExitArea_Replay(hero.get());
    }
}

// The order matters: members are forgotten first, the vision is shut down before the object goes
// to the pool, and the heroes are undone after that. The entry is erased last because its Ref and
// the raw pointers taken from it are used until then. Nothing in between may add or remove areas,
// or the iterator becomes invalid. An unknown id is ignored, so a second release of the same area
// does nothing.
void ZoneAreaSet::ReleaseAreaWithID(int32_t _areaID) {
    const auto it = std::find_if(areas_.begin(), areas_.end(), [&](const auto& o) {
        const ZoneArea* a = AreaOf(o);
        return a != nullptr && a->areaID == _areaID;
    });
    if (it == areas_.end()) {
        return;
    }
    ZoneArea* area = AreaOf(*it);
    engine::GameObject* object = it->get();
    // The heroes inside are undone below, once each, without records.
    area->ForgetMembers();
    if (VisionCollider* vision = area->Vision()) {
        vision->ToDoBeforeDesactivation();
    }
    if (engine::CircleCollider2D* circle = area->VisionCircle()) {
        circle->SetEnabled(false);
    }
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(kind_.poolKey, object);
    }
    UndoOnHeroesInside(*area);
    areas_.erase(it);
}

// The key says what happened and its value is the area id, for example buff = 7. Replay looks for
// each key by name, so a new key needs a branch there too.
void ZoneAreaSet::Record(HeroScript* target, const char* key, int32_t _areaID) {
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(key, _areaID);
    spell_.DispatchSpell(target, args);
    spell_.FinishSpell();
}

// The live entry goes on only where the local side has the turn. The hero must have neither the
// effect nor an alteration stored in this area, so that a repeated entry cannot heal him or speed
// him up twice.
void ZoneAreaSet::OnAllyHeroCollideArea(HeroScript* hero, int32_t _areaID) {
    if (hero == nullptr || hero->spellEffectMgr.HasSpellEffect(kBuffed)) {
        return;
    }
    ZoneArea* area = FindArea(_areaID);
    if (area == nullptr || !LocalSideOwnsTheTurn() ||
        std::any_of(area->alterationsByHero.begin(), area->alterationsByHero.end(),
                    [&](const auto& e) { return e.first == hero; })) {
        return;
    }
    const float speed = GDDefines::GetFloat(Define("_SPEED_BUFF"));
    // The returned alteration is stored with the hero because his exit, or the area's end, needs
    // that same object to take the speed away again.
    area->alterationsByHero.emplace_back(
        hero, hero->heroAlterationMgr.AddAlterationCaract("speed", speed, -1));
    // The roster's base life, not the current maximum.
    const HeroInfo_Manager::HeroInfoPtr info =
        HeroInfo_Manager::instance().HeroInfoWithID(hero->uniqueID);
    const int32_t baseHP = info == nullptr ? 0 : info->base_HP;
    // The ratio part is cut to a whole number before the sum. With a base heal of 50, a ratio of
    // 0.25 and a base life of 750, the heal is 50 + 187 (from 187.5) = 237. A hero missing from
    // the roster gets the flat part alone.
    const int32_t heal = GDDefines::GetInt(Define("_BASE_HEAL")) +
                         static_cast<int32_t>(GDDefines::GetFloat(Define("_RATIO_HEAL")) *
                                              static_cast<float>(baseHP));
    if (kind_.countsAllyTelemetry && Analytics_Manager::instance) {
        // Ids 0 to 3 become 1 to 4, and higher ids are lowered by 3, so 4 becomes 1 and 7 becomes
        // 4. Ids 0 and 4 therefore share a number.
        const int32_t n = hero->uniqueID < 4 ? hero->uniqueID + 1 : hero->uniqueID - 3;
        const HeroScript* caster = spell_.heroOwner.get();
        const GameConstants::PLAYER_ID side =
            caster == nullptr ? GameConstants::PLAYER_ID::PLAYER_1 : caster->owner;
        Analytics_Manager::instance->SetAnalyticsGameSkills(
            side, "territory_heal_hero_" + std::to_string(n), heal);
        Analytics_Manager::instance->SetAnalyticsGameSkills(
            side, "territory_speed_hero_" + std::to_string(n), speed);
    }
    // A hero may enter outside a move (between moves, at the start of a turn): the heal is
    // recorded all the same, or the other client would only learn of it at the next turn.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("Zone area heal");
    }
    hero->HealHero(heal, false, false);
    hero->spellEffectMgr.AddSpellEffect(&spell_, kBuffed, -1);
    Record(hero, "buff", _areaID);
}

// Makes the same change as the live entry but leaves out the turn test, heal, telemetry and
// record. The heal is recorded separately by the live side, so healing here would apply it twice.
void ZoneAreaSet::OnAllyHeroCollideArea_Replay(HeroScript* hero, int32_t _areaID) {
    if (hero == nullptr || hero->spellEffectMgr.HasSpellEffect(kBuffed)) {
        return;
    }
    ZoneArea* area = FindArea(_areaID);
    if (area == nullptr ||
        std::any_of(area->alterationsByHero.begin(), area->alterationsByHero.end(),
                    [&](const auto& e) { return e.first == hero; })) {
        return;
    }
    area->alterationsByHero.emplace_back(
        hero, hero->heroAlterationMgr.AddAlterationCaract(
                  "speed", GDDefines::GetFloat(Define("_SPEED_BUFF")), -1));
    hero->spellEffectMgr.AddSpellEffect(&spell_, kBuffed, -1);
}

// Does nothing for an area that has ended, since its release has already undone the heroes. Effect
// and alteration are both removed, as either one left behind would block the hero's next buff in
// this area.
void ZoneAreaSet::OnAllyHeroExitArea_Replay(HeroScript* hero, int32_t _areaID) {
    if (hero == nullptr || !hero->spellEffectMgr.HasSpellEffect(kBuffed)) {
        return;
    }
    ZoneArea* area = FindArea(_areaID);
    if (area == nullptr) {
        return;
    }
    hero->spellEffectMgr.RemoveEffectWithSpellEffectID(kBuffed, true);
    const auto it = std::find_if(area->alterationsByHero.begin(), area->alterationsByHero.end(),
                                 [&](const auto& e) { return e.first == hero; });
    if (it != area->alterationsByHero.end()) {
        if (it->second) {
            hero->heroAlterationMgr.RemoveAlterationCaract(it->second);
        }
        area->alterationsByHero.erase(it);
    }
}

// Repeats the guards of the playback form, so that an exit that changes nothing writes no record.
void ZoneAreaSet::OnAllyHeroExitArea(HeroScript* hero, int32_t _areaID) {
    if (hero == nullptr || !hero->spellEffectMgr.HasSpellEffect(kBuffed) ||
        FindArea(_areaID) == nullptr) {
        return;
    }
    OnAllyHeroExitArea_Replay(hero, _areaID);
    Record(hero, "debuff", _areaID);
}

void ZoneAreaSet::OnOpponentHeroCollideArea_Replay(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    hero->forceVisionInBush = true;
    hero->set_OpponentVisibility(true, false);
    hero->UpdateVisionCollisions();
}

void ZoneAreaSet::OnOpponentHeroExitArea_Replay(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    // The flag is not simply cleared: the hero decides it, given the effect that is ending. He is
    // hidden only if isVisibleByOpponent then says no, so another reason to be seen keeps him
    // visible.
    hero->forceVisionInBush = hero->RequestForceVisionInBushFalse(kRevealed);
    if (!hero->isVisibleByOpponent()) {
        hero->set_OpponentVisibility(false, false);
    }
    hero->UpdateVisionCollisions();
}

// Needs no turn test and no area lookup, unlike the ally entry; the id serves only for the record.
void ZoneAreaSet::OnOpponentHeroCollideArea(HeroScript* hero, int32_t _areaID) {
    if (hero == nullptr) {
        return;
    }
    OnOpponentHeroCollideArea_Replay(hero);
    Record(hero, "opp_forcevision", _areaID);
}

void ZoneAreaSet::OnOpponentHeroExitArea(HeroScript* hero, int32_t _areaID) {
    if (hero == nullptr) {
        return;
    }
    OnOpponentHeroExitArea_Replay(hero);
    Record(hero, "opp_removevision", _areaID);
}

// The keys are tested one after another, so a single record could both place an area and act on a
// hero. The coordinates count only as a pair: x without y places nothing.
void ZoneAreaSet::Replay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    const std::optional<float> x = SpellArgsReader::ReadFloat(spellArgs, "x");
    const std::optional<float> y = SpellArgsReader::ReadFloat(spellArgs, "y");
    if (x && y) {
        Spawn({*x, *y, 0.0f});
    }
    auto* hero = dynamic_cast<HeroScript*>(goTarget);
    if (hero == nullptr) {
        return;
    }
    if (const auto id = SpellArgsReader::ReadInt(spellArgs, "buff")) {
        OnAllyHeroCollideArea_Replay(hero, *id);
    }
    if (const auto id = SpellArgsReader::ReadInt(spellArgs, "debuff")) {
        OnAllyHeroExitArea_Replay(hero, *id);
    }
    // The enemy's mark (effect 20) and the area's list follow the record too, so that both
    // clients hold the same effects and the area's end undoes the same heroes.
    if (const auto id = SpellArgsReader::ReadInt(spellArgs, "opp_forcevision")) {
        // Only the list and the mark need the area. If it has already ended, the visibility change
        // below is still applied.
        if (ZoneArea* area = FindArea(*id)) {
            area->NoteOpponentInside(hero);
        }
        OnOpponentHeroCollideArea_Replay(hero);
    }
    if (const auto id = SpellArgsReader::ReadInt(spellArgs, "opp_removevision")) {
        if (ZoneArea* area = FindArea(*id)) {
            area->NoteOpponentOutside(hero);
        }
        OnOpponentHeroExitArea_Replay(hero);
    }
}
