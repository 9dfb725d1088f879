#pragma once

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/StructureArena.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

namespace matchtest {

// The test arena's camps and obstacles, and what a hero's contact with them does.
class JungleFixture : public StructureFixture {
protected:
    using ALT = GameConstants::ALTERATION_TYPES;

    // "Jungle_B_A" ... "Jungle_R_C" (hidden camps included).
    static Jungle& camp(const std::string& name) {
        for (Jungle* c : Jungle::GetAllJungles()) {
            if (c->gameObject()->name() == name) {
                return *c;
            }
        }
        throw std::runtime_error("no camp " + name);
    }
    // "Obstacle_West", "Obstacle_West_Rubble", ... (hidden states included).
    static CollidableObstacle& obstacle(const std::string& name) {
        for (const auto& o : ObstaclesContainer::Instance()->obstacles_List) {
            if (o && o->gameObject()->name() == name) {
                return *o;
            }
        }
        throw std::runtime_error("no obstacle " + name);
    }
    static ObstaclesParent& stack(const CollidableObstacle& o) {
        return *o.transform()->parent()->gameObject()->GetComponent<ObstaclesParent>();
    }

    // The camp stands now, as after its respawn.
    static void StandCamp(Jungle& c) {
        c.RemoveActionRoundBased(Jungle::kReactivate);
        c.ShowCamp(true);
        c.ActivateJungle();
    }
    // The hero's body enters the camp's trigger during a recorded move.
    void Touch(int32_t heroId, Jungle& c) {
        sync().Start_Sampler("test camp");
        c.OnTriggerEnter2D(hero(heroId).GetComponent<engine::CircleCollider2D>());
    }
    // The hero bounces off the obstacle during a recorded move.
    void Hit(int32_t heroId, CollidableObstacle& o) {
        sync().Start_Sampler("test obstacle");
        const core::Vector3 p = o.transform()->position();
        o.OnHitByHero(&hero(heroId), {p.x, p.y});
    }
    // A hero of no spell, buff or burn, alive.
    void Plain(int32_t heroId) {
        HeroScript& h = hero(heroId);
        h.RemoveAllBuff();
        h.specialAltMoveSup = false;
        h.deadNbRound = 0;
    }
};

}  // namespace matchtest
