#pragma once

#include "match/heroes/HeroContactHost.h"

// What a hero's contacts and sight ask of the arena, answered by the arena's pieces on the
// objects the hero meets: the towers' and cores' defense colliders, the obstacles, the camps,
// the sight colliders and the bushes.
class MatchHeroContactHost : public HeroContactHost {
public:
    static MatchHeroContactHost& Shared();

    std::optional<PLAYER_ID> CoreSideOf(engine::GameObject& part) const override;
    std::optional<PLAYER_ID> StructureSideOn(Structure kind,
                                             engine::GameObject& object) const override;
    GoColliderIndexed* DefenseOn(Structure kind, engine::GameObject& object) const override;
    void StrikeDefense(Structure kind, GoColliderIndexed* defense, core::Vector2 point,
                       engine::GameObject* hero) override;
    void StructureLosesLife(Structure kind, GoColliderIndexed* part, int32_t value) override;
    void StrikeObstacle(engine::GameObject& obstacle, HeroScript& hero,
                        core::Vector2 point) override;
    void ReplayCampContact(GoColliderIndexed* camp, HeroScript& hero) override;
    void SightEnters(engine::GameObject& seer, engine::GameObject* seen) override;
    void SightLeaves(engine::GameObject& seer, engine::GameObject* seen) override;
    engine::Ref<Bush> BushHandle(Bush* bush) const override;
    void LeaveBushNoLongerTouched(HeroScript& hero) override;
};
