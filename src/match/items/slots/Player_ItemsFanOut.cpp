// The gameplay events the slots hand on to the items of the side concerned. Each walk goes over
// a copy of the side's slots, in slot order, empty slots included (their hooks do nothing).
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/items/slots/ItemBomb.h"
#include "match/items/slots/ItemMissile.h"
#include "match/items/slots/Player_Items.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// A null hero counts as NEUTRAL, so the handlers below can pick a side without checking the
// pointer first. The pointer itself is still handed to the hooks unchanged.
PLAYER_ID SideOfHero(const HeroScript* hero) {
    return hero != nullptr ? hero->owner : PLAYER_ID::NEUTRAL;
}
}  // namespace

// The range-for keeps the copy alive until the loop ends, so a hook may change the side's slots
// without disturbing the walk under way; the change shows from the next ForSide call on. The
// template is defined in this source file, so code that instantiates it has to live here too.
template <typename F>
void Player_Items::ForSide(PLAYER_ID side, F&& call) const {
    for (const ItemPtr& item : Copy(side)) {
        if (item != nullptr) {
            call(*item);
        }
    }
}

void Player_Items::OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                          const std::vector<int32_t>& assistHeroesUniqueIDs) {
    // The side is worked out from the victim, not from heroSrc, so a kill with no source hero
    // still reaches the items opposing the victim.
    ForSide(OtherSide(SideOfHero(heroTarget)),
            [&](ItemBase& i) { i.OnKill(heroSrc, heroTarget, assistHeroesUniqueIDs); });
}

void Player_Items::OnSuccessQTE(PLAYER_ID _owner, SpellBase* _spell) {
    ForSide(_owner, [&](ItemBase& i) { i.OnSuccessQTE(_spell); });
}

void Player_Items::OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) {
    ForSide(SideOfHero(heroTarget), [&](ItemBase& i) { i.OnHitOpponent(heroSrc, heroTarget); });
}

void Player_Items::OnCollide(HeroScript* hero, const engine::Collision2D& col) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnCollide(hero, col); });
}

void Player_Items::OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget) {
    // Two walks, so that each side's items get their own hero as the first argument and the other
    // as the second. If both heroes have the same owner, that side's items are called twice, with
    // the arguments swapped.
    ForSide(SideOfHero(heroSrc),
            [&](ItemBase& i) { i.OnHeroesCollideReplay(heroSrc, heroTarget); });
    ForSide(SideOfHero(heroTarget),
            [&](ItemBase& i) { i.OnHeroesCollideReplay(heroTarget, heroSrc); });
}

void Player_Items::OnHereoResurrection(HeroScript* hero) {
    ForSide(OtherSide(SideOfHero(hero)),
            [&](ItemBase& i) { i.OnOpponnentHereoResurrection(hero); });
}

void Player_Items::OnMove(HeroScript* hero) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnMove(hero); });
}

void Player_Items::OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                              core::Vector2 currentPosition) {
    ForSide(SideOfHero(hero),
            [&](ItemBase& i) { i.OnMovement(hero, previousPosition, currentPosition); });
}

void Player_Items::OnEndMove(HeroScript* hero) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnEndMove(hero); });
}

void Player_Items::OnDead(HeroScript* hero) {
    // Read once before any hook runs, so both walks use the same pair of sides even if an OnDead
    // hook changes the hero's owner. The dead hero's own side is told first.
    const PLAYER_ID side = SideOfHero(hero);
    ForSide(side, [&](ItemBase& i) { i.OnDead(hero); });
    ForSide(OtherSide(side), [&](ItemBase& i) { i.OnEnnemyDead(hero); });
}

void Player_Items::OnLevelUp(PLAYER_ID _owner) {
    ForSide(_owner, [&](ItemBase& i) { i.OnLevelUp(_owner); });
}

void Player_Items::OnHeroSetVisibility(HeroScript* hero, bool visible) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnHeroSetVisibility(hero, visible); });
}

void Player_Items::OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) {
    // The tower's owner selects the side, so a null tower leaves nobody to tell. The hero is not
    // checked and goes to the hooks as it came.
    if (tower == nullptr) {
        return;
    }
    ForSide(tower->owner,
            [&](ItemBase& i) { i.OnHeroAllyEnterTowerCatalyseurCollider(hero, tower); });
}

void Player_Items::OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) {
    if (tower == nullptr) {
        return;
    }
    ForSide(tower->owner,
            [&](ItemBase& i) { i.OnHeroAllyExitTowerCatalyseurCollider(hero, tower); });
}

void Player_Items::OnHeroPlay(HeroScript* hero) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnHeroPlay(hero); });
}

void Player_Items::OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnHeroLoseHP(hero, hpBeforeDamages); });
}

void Player_Items::OnHeroHPChanged(HeroScript* hero) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnHeroHPChanged(hero); });
}

void Player_Items::OnHeroColliderDisabled(HeroScript* hero) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnHeroColliderDisabled(hero); });
}

void Player_Items::OnTowerDestroy(TowerScript* tower) {
    if (tower == nullptr) {
        return;
    }
    ForSide(tower->owner, [&](ItemBase& i) { i.OnTowerDestroy(tower); });
}

HeroScript* Player_Items::OnHitTower(TowerScript* tower, HeroScript* heroSrc) {
    HeroScript* named = nullptr;
    if (tower == nullptr) {
        return named;
    }
    // Every item is asked, even after one has named a hero, and a later non-null answer replaces
    // an earlier one. With answers A, null, B the result is B; with A, null, null it is A; with no
    // answer it stays null.
    ForSide(tower->owner, [&](ItemBase& i) {
        if (HeroScript* hero = i.OnHitTower(tower, heroSrc)) {
            named = hero;
        }
    });
    return named;
}

HeroScript* Player_Items::OnHitCore(CoreScript* core, HeroScript* heroSrc) {
    HeroScript* named = nullptr;
    if (core == nullptr) {
        return named;
    }
    // Same rule as for towers: the last item in slot order that names a hero decides.
    ForSide(core->owner, [&](ItemBase& i) {
        if (HeroScript* hero = i.OnHitCore(core, heroSrc)) {
            named = hero;
        }
    });
    return named;
}

void Player_Items::OnHeroRecall(HeroScript* hero) {
    ForSide(SideOfHero(hero), [&](ItemBase& i) { i.OnHeroRecall(hero); });
}

void Player_Items::OnHeroChangeAllegiance(HeroScript* hero) {
    const PLAYER_ID side = SideOfHero(hero);
    // Both sides are told through the same hook, so the hero's current owner affects only which
    // side hears first.
    ForSide(side, [&](ItemBase& i) { i.OnHeroChangeAllegiance(hero); });
    ForSide(OtherSide(side), [&](ItemBase& i) { i.OnHeroChangeAllegiance(hero); });
}

int32_t Player_Items::ShootWithStructureItem(TowerScript* tower, engine::GameObject* hero) {
    if (tower == nullptr) {
        return 0;
    }
    // A structure without drop points drops no bomb: it keeps its own shot.
    if (auto* bomb = dynamic_cast<ItemBomb*>(GetItemWithID(tower->owner, ITEM_BOMB))) {
        // This branch returns either way, so a side holding the bomb never goes on to the missile,
        // even when the tower has no container. The hero is not needed here and may be null.
        return tower->MinesContainer ? bomb->ShootBombs(tower) : 0;
    }
    auto* missile = dynamic_cast<ItemMissile*>(GetItemWithID(tower->owner, ITEM_MISSILE));
    // The condition groups as both pointers being non-null; otherwise the result is 0. A
    // dynamic_cast gives null for a null pointer as well as for another type, so one test covers
    // both.
    return missile != nullptr && hero != nullptr ? missile->ShootMissiles(tower, hero) : 0;
}
