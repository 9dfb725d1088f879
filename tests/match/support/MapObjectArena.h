/*
 * Gives spell tests direct access to the camps, structures and obstacles of a loaded match, and to
 * a hero's spells as their concrete types. The lookups by name return live scene objects, so the
 * arena must be loaded first, and a wrong name ends the test with an exception that carries it.
 * Two helpers put a camp or a hero by hand into the state a spell expects.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/support/ReplayHarness.h"
#include "match/sync/Network_Synchronizator.h"

namespace matchtest {

// The test arena's camps, structures and obstacles by their scene names, for the spells that
// act on them.
class MapObjectFixture : public ReplayFixture {
protected:
    static void Define(const std::string& key, const char* type, const std::string& value) {
        GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
    }
    // "Jungle_B_A" ... "Jungle_R_C".
    static Jungle& Camp(const std::string& name) {
        for (Jungle* c : Jungle::GetAllJungles()) {
            if (c->gameObject()->name() == name) {
                return *c;
            }
        }
        throw std::runtime_error("no camp " + name);
    }
    // "Tower_P2_Bottom", "Portal_P2_Top" ...
    static TowerScript& Structure(const std::string& name) {
        // The control hands out towers as the opponents of a side, so asking for both sides in
        // turn covers every structure it lists.
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            for (engine::GameObject* s : PlayerControl::Instance()->GetOpponentTowers(side)) {
                if (s->name() == name) {
                    return *s->GetComponent<TowerScript>();
                }
            }
        }
        throw std::runtime_error("no structure " + name);
    }
    // "Obstacle_West", "Obstacle_NorthCentre" ...
    static CollidableObstacle& Obstacle(const std::string& name) {
        // The list can hold empty entries, which are skipped before the name is read.
        for (const auto& o : ObstaclesContainer::Instance()->obstacles_List) {
            if (o && o->gameObject()->name() == name) {
                return *o;
            }
        }
        throw std::runtime_error("no obstacle " + name);
    }
    // The camp stands, as after its respawn.
    static void StandCamp(Jungle& c) {
        // The pending round-based reactivation is dropped first, so that it does not run later on
        // a camp that already stands.
        c.RemoveActionRoundBased(Jungle::kReactivate);
        c.ShowCamp(true);
        c.ActivateJungle();
    }
    template <class T>
    T& SpellOf(int32_t heroId, int32_t spellId) const {
        // The cast is checked: an empty slot and a spell of another class both end in the
        // exception below.
        auto* spell = dynamic_cast<T*>(hero(heroId).GetSpellMgr()->GetSpellByID(spellId));
        if (spell == nullptr) {
            throw std::runtime_error("no such spell on the hero");
        }
        return *spell;
    }
    // The hero is the one its player launched and it rolls.
    void Launched(int32_t heroId) {
        // Only the flags and the recording are set; the hero gets no speed, so a test that needs
        // real motion uses ScriptedLaunch.
        HeroScript& h = hero(heroId);
        h.playing = true;
        h.isActivated = true;
        h.isMoving = true;
        sync().Start_Sampler("test move");
    }
};

}  // namespace matchtest
