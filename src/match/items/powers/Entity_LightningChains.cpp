/*
 * Keeps one chain between each pair of own heroes it has joined, and turns a hero's contact with a
 * chain into damage and a flash. Activation builds the chains; deaths and departures take a hero's
 * chains away, and returns join it again. Two collections describe the same chains, one flat list
 * and one list per hero, so they have to change together, which CreateLine and RemoveLine do.
 * Contacts are judged only during the player's own turn; a received record merely repeats the
 * flash.
 */
#include "match/items/powers/Entity_LightningChains.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/EChainLightning_Line.h"
#include "match/items/powers/PowerContext.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "match/sync/record/RecordArgs.h"

namespace {

constexpr const char* kElementsTop = "GameCanvas/GameCanvasContent/Elements/Elements_Top";

// Both tests are needed: a living hero may have its object switched off, and a fallen one may
// still have it on.
bool OnArena(const HeroScript& hero) {
    return hero.gameObject()->activeInHierarchy() && powerctx::IsAlive(hero);
}

}  // namespace

Entity_LightningChains::Entity_LightningChains(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                               int32_t rarity_, std::string imageName_,
                                               std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_CHAIN_LIGHTNING, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    damage = ExtraInt(tierJsonExtras, 0, 0);
}

void Entity_LightningChains::OnActivation() {
    GamePlay_Entity::OnActivation();
    InitEntityChainLightning();
}

void Entity_LightningChains::InitEntityChainLightning() {
    // A second activation starts afresh rather than doubling every chain.
    while (!dict_ActiveChains.empty()) {
        // RemoveLine takes one entry off the flat list at each call, so the loop comes to an end.
        RemoveLine(dict_ActiveChains.back().line.get(), dict_ActiveChains.back().hero1.get());
    }
    dict_ChainsByHero.clear();
    const std::vector<HeroScript*> heroes = powerctx::Heroes(owner);
    for (HeroScript* hero : heroes) {
        // Fallen heroes get an empty list as well, though no chain is made for them yet.
        dict_ChainsByHero[hero] = {};
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
        // Starting at i + 1 visits each pair once and never pairs a hero with itself: four living
        // heroes give 3 + 2 + 1 = 6 chains.
        for (size_t j = i + 1; j < heroes.size(); ++j) {
            if (powerctx::IsAlive(*heroes[i]) && powerctx::IsAlive(*heroes[j])) {
                CreateLine(heroes[i], heroes[j]);
            }
        }
    }
}

void Entity_LightningChains::CreateLine(HeroScript* _hero1, HeroScript* _hero2) {
    engine::GameObject* line = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_ENTITY_CHAIN_LIGHTNING_LINE, {0.0f, 0.0f, 0.0f});
    if (line == nullptr) {
        // When the pool gives no object, the pair stays unjoined and neither collection is
        // touched.
        return;
    }
    if (engine::GameObject* top = engine::GameObject::Find(kElementsTop)) {
        line->transform()->SetParent(top->transform(), true);
    }
    line->SetName("ChainLightning_" + _hero1->gameObject()->name() + "_" +
                  _hero2->gameObject()->name());
    EChainLightning_Line::Of(line)->SetTargets(this, _hero1, _hero2);
    // From here the chain counts as active. It must be entered once in the flat list and once
    // under each of its two heroes, because RemoveLine undoes exactly these three entries.
    dict_ActiveChains.push_back({line, _hero1, _hero2});
    dict_ChainsByHero[_hero1].emplace_back(line);
    dict_ChainsByHero[_hero2].emplace_back(line);
}

bool Entity_LightningChains::IsActiveChain(const engine::GameObject* line) const {
    return line != nullptr &&
           std::any_of(dict_ActiveChains.begin(), dict_ActiveChains.end(),
                       [line](const ActiveChain& c) { return c.line.get() == line; });
}

// Takes a chain out of the flat list and out of both heroes' lists, then gives its object back to
// the pool. The hero passed in matters only when the line is no longer active.
void Entity_LightningChains::RemoveLine(engine::GameObject* _goLine, HeroScript* _hero) {
    const auto found =
        std::find_if(dict_ActiveChains.begin(), dict_ActiveChains.end(),
                     [_goLine](const ActiveChain& c) { return c.line.get() == _goLine; });
    const auto dropFrom = [this, _goLine](HeroScript* hero) {
        // Looks up with find, not with the index operator, so that a hero without a list does not
        // gain an empty one.
        const auto list = dict_ChainsByHero.find(hero);
        if (list == dict_ChainsByHero.end()) {
            return;
        }
        auto& lines = list->second;
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [_goLine](const auto& l) { return l.get() == _goLine; });
        if (at != lines.end()) {
            lines.erase(at);
        }
    };
    // The line has already left the flat list, so it is not returned to the pool a second time.
    // Dropping it from the given hero's list still matters: RemoveChainsOf loops until that list
    // is empty.
    if (found == dict_ActiveChains.end()) {
        dropFrom(_hero);
        return;
    }
    // Copied because the erase below destroys the element, while its two heroes are still needed.
    const ActiveChain chain = *found;
    dict_ActiveChains.erase(found);
    dropFrom(chain.hero1.get());
    dropFrom(chain.hero2.get());
    powerctx::ReturnToPool(Prefabs_Container::PREFAB_ENTITY_CHAIN_LIGHTNING_LINE, _goLine);
}

// Serves both death and departure. When both happen to one hero, the second call finds an empty
// list and does nothing. Heroes of the other side are turned away here, so the callers need not
// check.
void Entity_LightningChains::RemoveChainsOf(HeroScript* hero) {
    const auto list = dict_ChainsByHero.find(hero);
    if (hero == nullptr || hero->owner != owner || list == dict_ChainsByHero.end()) {
        return;
    }
    // From the last chain to the first; each removal shortens the list.
    while (!list->second.empty()) {
        // RemoveLine shortens this very list but leaves the map entry in place, so the iterator
        // stays valid through the loop.
        RemoveLine(list->second.back().get(), hero);
    }
}

bool Entity_LightningChains::Joined(const HeroScript* a, const HeroScript* b) const {
    return std::any_of(dict_ActiveChains.begin(), dict_ActiveChains.end(),
                       [a, b](const ActiveChain& c) {
                           // A chain has no direction, so the pair is matched in either order.
                           return (c.hero1.get() == a && c.hero2.get() == b) ||
                                  (c.hero1.get() == b && c.hero2.get() == a);
                       });
}

// Gives a returning hero a chain to each own hero on the arena. Only the others are tested for
// being there; the hero itself is taken to be back, as its callers announce. Resurrection and
// reactivation may both be reported for one return, and the Joined test keeps the second from
// doubling the chains.
void Entity_LightningChains::JoinToOthers(HeroScript* hero) {
    if (hero == nullptr || hero->owner != owner) {
        return;
    }
    for (HeroScript* other : powerctx::Heroes(owner)) {
        // A pair already joined (a return heard twice) keeps its one chain.
        if (other != hero && OnArena(*other) && !Joined(hero, other)) {
            CreateLine(hero, other);
        }
    }
}

void Entity_LightningChains::OnDead(HeroScript* hero) {
    GamePlay_Entity::OnDead(hero);
    RemoveChainsOf(hero);
}

void Entity_LightningChains::OnHeroGameObjectDesactivated(HeroScript* _hero) {
    GamePlay_Entity::OnHeroGameObjectDesactivated(_hero);
    RemoveChainsOf(_hero);
}

void Entity_LightningChains::OnHeroResurrection(HeroScript* _heroRez) {
    GamePlay_Entity::OnHeroResurrection(_heroRez);
    JoinToOthers(_heroRez);
}

void Entity_LightningChains::OnHeroGameObjectReactivated(HeroScript* _hero) {
    GamePlay_Entity::OnHeroGameObjectReactivated(_hero);
    JoinToOthers(_hero);
}

void Entity_LightningChains::OnLineCollideCB(engine::Collider2D* _col, HeroScript* heroSrc,
                                             engine::GameObject* _line) {
    const PlayerControl* control = PlayerControl::Instance();
    // Contacts do not count while a turn is beginning, on a line that is no longer one of this
    // power's chains, or outside the player's own turn. The last condition leaves the damage to be
    // decided on one client.
    if ((control != nullptr && control->isBeginningTurn) || !IsActiveChain(_line) ||
        !powerctx::IsPlayerTurn() || _col == nullptr || heroSrc == nullptr) {
        return;
    }
    HeroScript* hit = _col->gameObject()->GetComponent<HeroScript>();
    if (hit == nullptr) {
        return;
    }
    // Always finds an entry, since IsActiveChain has just matched the same line in the same list;
    // that is why the result is used without a test for the end.
    const auto chain =
        std::find_if(dict_ActiveChains.begin(), dict_ActiveChains.end(),
                     [_line](const ActiveChain& c) { return c.line.get() == _line; });
    // The flash is recorded even when the hit takes no life, matching the swing below, which is
    // not conditional either. The names are read before the damage is applied, and the chain entry
    // is not touched afterwards.
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance();
        manager != nullptr && chain->hero1 && chain->hero2) {
        auto args = std::make_shared<RecordArgs>();
        args->Set(kHero1Key, chain->hero1->gameObject()->name());
        args->Set(kHero2Key, chain->hero2->gameObject()->name());
        manager->DispatchEntityArgs(owner, clientID, std::move(args));
    }
    // The record goes before the hit (whose death record follows it), and only for a hit that
    // takes life here (see HeroScript::LoseHPRecorded).
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance();
        sync != nullptr && hit->CanLoseLife()) {
        sync->Start_Sampler("ChainLightning");
    }
    const int32_t before = hit->HP();
    hit->LoseHPRecorded(damage, heroSrc, "EntityChainLightning",
                        core::Vector2(hit->transform()->position()));
    // Shows the life really lost, which can be less than the damage, and says nothing when none
    // was lost.
    if (hit->HP() < before) {
        powerctx::ShowOnBoard(clientID, "hero " + std::to_string(hit->uniqueID) +
                                            " struck by a chain for " +
                                            std::to_string(before - hit->HP()));
    }
    EChainLightning_Line::CoroutineSwingLine(_line);
}

void Entity_LightningChains::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    const std::string* name1 = args.Find(kHero1Key);
    const std::string* name2 = args.Find(kHero2Key);
    if (name1 == nullptr || name2 == nullptr) {
        return;
    }
    for (const ActiveChain& chain : dict_ActiveChains) {
        if (!chain.hero1 || !chain.hero2) {
            continue;
        }
        const std::string& a = chain.hero1->gameObject()->name();
        const std::string& b = chain.hero2->gameObject()->name();
        // The order of the two names may differ between the copies. Activation makes a chain as
        // (A, B) in the order of the hero list, but after B leaves and returns, JoinToOthers makes
        // it as (B, A).
        if ((a == *name1 && b == *name2) || (a == *name2 && b == *name1)) {
            EChainLightning_Line::CoroutineSwingLine(chain.line.get());
            return;
        }
    }
}
