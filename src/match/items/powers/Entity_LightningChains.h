#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

// Lightning between the side's heroes: every two living heroes of the owner are joined by an
// invisible chain that follows them; an opponent hero crossing a chain takes the card's damage
// and the chain flashes (permanent). Chains go with a hero's death or departure from the arena
// and come back with its return.
//
// The crossing is decided on the client that owns the turn: the damage travels as a hero damage
// record, the flash as a {"hero1", "hero2"} record naming the chain's two heroes' objects.
class Entity_LightningChains : public GamePlay_Entity {
public:
    Entity_LightningChains(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                           std::string imageName, std::string tierJsonExtras,
                           std::string jsonExtras);

    static constexpr const char* kHero1Key = "hero1";
    static constexpr const char* kHero2Key = "hero2";

    struct ActiveChain {
        engine::Ref<engine::GameObject> line;
        engine::Ref<HeroScript> hero1;
        engine::Ref<HeroScript> hero2;
    };
    // The chains in the order they were made (playback flashes the first that matches).
    std::vector<ActiveChain> dict_ActiveChains;
    // The chains that end at each own hero.
    std::map<HeroScript*, std::vector<engine::Ref<engine::GameObject>>> dict_ChainsByHero;
    // Damage per crossing (tier extras, entry 0).
    int32_t damage = 0;

    void OnActivation() override;
    void OnDead(HeroScript* hero) override;
    void OnHeroGameObjectDesactivated(HeroScript* _hero) override;
    void OnHeroResurrection(HeroScript* _heroRez) override;
    void OnHeroGameObjectReactivated(HeroScript* _hero) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;

    void InitEntityChainLightning();
    void CreateLine(HeroScript* _hero1, HeroScript* _hero2);
    void RemoveLine(engine::GameObject* _goLine, HeroScript* _hero);
    void OnLineCollideCB(engine::Collider2D* _col, HeroScript* heroSrc, engine::GameObject* _line);
    bool IsActiveChain(const engine::GameObject* line) const;

private:
    void RemoveChainsOf(HeroScript* hero);
    void JoinToOthers(HeroScript* hero);
    bool Joined(const HeroScript* a, const HeroScript* b) const;
};
