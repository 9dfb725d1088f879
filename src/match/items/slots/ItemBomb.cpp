#include "match/items/slots/ItemBomb.h"

#include <string>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/slots/ItemRecords.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
constexpr const char* kLog = "items";
constexpr const char* kBombName = "TowerBomb";

engine::GameObject* ChildNamed(engine::Transform* parent, const std::string& name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}
// Where a bomb dropped on `point` lies: the point itself, or, when the point's tower has gone
// from the board here, the nearest ancestor still standing. A tower that falls during its last
// shot lingers for it on the client deciding the turn; the client playing the move back fires
// no shot of its own, so its tower goes at once and the salvo's record comes after. Laid under
// the inactive point, the bomb could not start its life, never showed, and never went back to
// the pool.
engine::Transform* StandingParent(engine::GameObject* point) {
    engine::Transform* parent = point->transform();
    while (parent != nullptr && !parent->gameObject()->activeInHierarchy()) {
        parent = parent->parent();
    }
    return parent;
}
}  // namespace

// --- The bomb ---

ItemBombEntity* ItemBombEntity::DropOn(TowerScript* tower, engine::GameObject* point) {
    if (tower == nullptr || point == nullptr) {
        return nullptr;
    }
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return nullptr;
    }
    engine::GameObject* go =
        pool->GetGO(Prefabs_Container::PREFAB_ITEM_BOMB_ENTITY, point->transform()->position(),
                    core::Quaternion::identity());
    if (go == nullptr) {
        return nullptr;
    }
    go->transform()->SetParent(StandingParent(point), true);
    go->SetName(kBombName);
    auto* bomb = go->GetComponent<ItemBombEntity>();
    if (bomb == nullptr) {
        bomb = go->AddComponent<ItemBombEntity>();
    }
    bomb->InitBomb(tower);
    return bomb;
}

void ItemBombEntity::InitBomb(TowerScript* _TowerOwner) {
    TowerOwner = _TowerOwner;
    owner = _TowerOwner != nullptr ? _TowerOwner->owner : PLAYER_ID::NEUTRAL;
    endAttack = false;
    released_ = false;
    ++generation_;
    if (engine::GameObject* particle = ChildNamed(transform(), "Particle")) {
        particle->SetActive(false);
    }
    StartCoroutine(ReleaseBombAfterDelay(kLifeSeconds));
}

void ItemBombEntity::OnTriggerEnter2D(engine::Collider2D* other) {
    if (released_ || other == nullptr) {
        return;
    }
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->isBeginningTurn || !control->IsPlayerTurn()) {
        return;
    }
    if (!other->CompareTag("HERO")) {
        return;
    }
    // The hero's collider may sit on a child of the hero's body.
    engine::Rigidbody2D* body = other->attachedRigidbody();
    HeroScript* hero =
        StructureHero::FromObject(body != nullptr ? body->gameObject() : other->gameObject());
    TowerScript* tower = TowerOwner.get();
    if (hero == nullptr || hero->owner == owner || tower == nullptr) {
        return;
    }
    const int32_t damage = tower->Attack(hero);
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsSceneObjects(owner, "bombs_projectiles", 1, false);
    }
    hero->LoseHP(damage, nullptr, "TowerMines", 1);
    ArenaSession::PlaySound("AudioS Bomb");
    ArenaSession::PlaySound("AudioS HeroHitByMissile");
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("Item Mine Damage");
        const core::Vector3 at = hero->transform()->position();
        sync->AddCollisionInfo_Sampler(tower, hero, core::Vector2(at),
                                       MoveRecordFormat::CollisionType::TOWER_DAMAGE_TO_HERO,
                                       ArenaSession::DamageArgs(damage));
    }
    EndAttack();
}

void ItemBombEntity::EndAttack() {
    // A bomb holds one unit of its tower's attacks, whatever number of heroes it hits.
    if (endAttack) {
        return;
    }
    endAttack = true;
    if (TowerScript* tower = TowerOwner.get()) {
        tower->OnEndAttack();
    }
}

engine::Routine ItemBombEntity::ReleaseBombAfterDelay(float _delay) {
    const int32_t armed = generation_;
    co_await engine::WaitForSeconds(_delay);
    if (armed != generation_) {
        co_return;  // re-armed since: the newer routine ends it
    }
    EndAttack();
    Release();
}

void ItemBombEntity::Release() {
    if (released_) {
        core::Log::Warning(kLog, "a tower bomb was handed back twice; the second is refused");
        return;
    }
    released_ = true;
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_ITEM_BOMB_ENTITY, gameObject());
    }
}

void ItemBombEntity::Register() {
    engine::ComponentRegistry::Register<ItemBombEntity>("ItemBombEntity");
}

// --- The item ---

ItemBomb::ItemBomb(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_BOMB, _owner, _upgrade) {}

int32_t ItemBomb::ShootBombs(TowerScript* _srcTower) {
    if (_srcTower == nullptr) {
        return 0;
    }
    int32_t dropped = 0;
    engine::GameObject* container = _srcTower->MinesContainer.get();
    engine::GameObject* group =
        container != nullptr
            ? ChildNamed(container->transform(), upgrade == 0 ? "Upgrade0" : "Upgrade1+")
            : nullptr;
    if (group != nullptr) {
        // The points first: a bomb becomes a child of its point, not of the group.
        std::vector<engine::Ref<engine::GameObject>> points;
        for (int32_t i = 0; i < group->transform()->childCount(); ++i) {
            points.emplace_back(group->transform()->GetChild(i)->gameObject());
        }
        for (const auto& point : points) {
            dropped += ShootSingleBomb(_srcTower, point.get()) ? 1 : 0;
        }
    }
    ArenaSession::PlaySound("AudioS Bomb");
    if (ArenaSession::IsLocalTurn()) {
        auto args = std::make_shared<RecordArgs>();
        args->SetInt("bomb_src", _srcTower->GetIndex());
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->DispatchItemArgs(_srcTower->owner, Player_Items::ITEM_BOMB, std::move(args));
        }
    }
    return dropped;
}

bool ItemBomb::ShootSingleBomb(TowerScript* _srcTower, engine::GameObject* _targetPosition) {
    // The item's volley puts one bomb per point at a time.
    if (_targetPosition == nullptr ||
        ChildNamed(_targetPosition->transform(), kBombName) != nullptr) {
        return false;
    }
    return ItemBombEntity::DropOn(_srcTower, _targetPosition) != nullptr;
}

void ItemBomb::OnReceiveReplayArgs(const RecordArgs& args) {
    if (args.Find("bomb_src") == nullptr) {
        return;
    }
    if (TowerScript* tower = itemrecords::Structure(args, "bomb_src")) {
        ShootBombs(tower);
    }
}
