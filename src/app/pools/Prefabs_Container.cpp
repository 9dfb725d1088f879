/*
 * Reuses scene objects by key: a request takes the oldest usable parked object of that key or
 * instantiates its template, and a release parks the object again. GetGO, GetGOWithoutSetActive
 * and GetPooled go through Take, while the collider lookup searches the same lists for one
 * particular object. A release reparents at once but enters the list only at the end of the frame,
 * in RemoveGo, which may then purge. Beside the lists, a lease per object records whether it is
 * out and under which generation, which is how PooledRef handles go stale. Start has to run first,
 * since it loads the templates and the limit.
 */
#include "app/pools/Prefabs_Container.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/Defines.h"
#include "app/pools/SynchronizedObjects.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/scene/Instantiate.h"

engine::Ref<Prefabs_Container> Prefabs_Container::instance;

namespace {

constexpr const char* kLogDomain = "pools";

void LogMissing(int32_t category) {
    core::Log::Error(kLogDomain,
                     "Prefabs_Container - GO null in pool : " + std::to_string(category));
}

}  // namespace

bool Prefabs_Container::IsPersistent(int32_t category) {
    return std::find(kPersistentCategories.begin(), kPersistentCategories.end(), category) !=
           kPersistentCategories.end();
}

void Prefabs_Container::Start() {
    static const bool registered = [] {
        core::Statics::Register("Prefabs_Container::instance",
                                [] { Prefabs_Container::instance.reset(); });
        return true;
    }();
    (void)registered;
    instance = this;
    count = 0;
    // Both limits must exist; the second is the one kept. A missing one throws and ends the
    // start-up here.
    (void)Defines::GetInt("POOL_PREFAB_MAX_OBJECTS");
    countMax = Defines::GetInt("POOL_PREFAB_MAX_OBJECTS_ANDROID");
    prefabs.assign(prefabSlots.begin(), prefabSlots.end());
    FillPreplacedMissiles();
}

void Prefabs_Container::FillPreplacedMissiles() {
    auto& missiles = pool[PREFAB_ITEM_MISSILE_ENTITY];
    // The list is rebuilt from the scene, so running Start again does not enter the same missile
    // twice.
    missiles.clear();
    engine::Transform* parking = nullptr;
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->name() == kParkingName) {
            parking = child;
            break;
        }
    }
    if (parking == nullptr)
        return;
    // The scene normally names the parking object itself; fall back on the child it must be.
    if (!transform_DesactivatePrefabsContainer)
        transform_DesactivatePrefabsContainer = parking;
    for (int32_t i = 0; i < parking->childCount(); ++i) {
        engine::GameObject* go = parking->GetChild(i)->gameObject();
        if (go->name() == kPreplacedMissileName) {
            missiles.emplace_back(go);
            // LeaseOf creates an entry marked as out, so a preplaced missile has to be marked
            // parked here; otherwise Hold would return a live handle to it while it still waits in
            // the parking object.
            LeaseOf(*go).out = false;
        }
    }
}

void Prefabs_Container::OnDestroy() {
    // A pool destroyed after its successor has started must not clear the successor's reference.
    if (instance == this)
        instance.reset();
}

const std::string& Prefabs_Container::GetPrefab(int32_t category) const {
    if (category < 0 || static_cast<size_t>(category) >= prefabs.size()) {
        throw std::out_of_range("Prefabs_Container: no template for key " +
                                std::to_string(category));
    }
    return prefabs[static_cast<size_t>(category)];
}

void Prefabs_Container::HandOut(int32_t category, engine::GameObject& go,
                                const core::Vector3& position, const core::Quaternion& rotation,
                                bool activate) {
    // The parent is not changed here, so an object in use can still sit under the parking object;
    // lease.out is what tells it from a parked one.
    MarkOut(go);
    if (activate)
        go.SetActive(true);
    go.transform()->SetPosition(position);
    go.transform()->SetRotation(rotation);
    // Persistent categories never raise the count, so they must not lower it either:
    // otherwise it drifts below zero and the limit stops bounding the pool.
    if (!IsPersistent(category))
        --count;
}

engine::GameObject* Prefabs_Container::Take(int32_t category, const core::Vector3& position,
                                            const core::Quaternion& rotation, bool activate,
                                            bool logMissing) {
    auto& list = pool[category];
    while (!list.empty()) {
        engine::GameObject* go = list.front().get();
        list.pop_front();
        if (go == nullptr) {
            if (logMissing)
                LogMissing(category);
            continue;
        }
        // Somebody took it out of the parking object: it is no longer ours to hand out.
        if (go->transform()->parent() != transform_DesactivatePrefabsContainer.get())
            continue;
        HandOut(category, *go, position, rotation, activate);
        return go;
    }
    // A new instance was never parked, so count stays as it is. The activate flag is not applied
    // to it either.
    engine::GameObject* made = engine::Instantiate(GetPrefab(category), position, rotation);
    if (made != nullptr)
        MarkOut(*made);
    return made;
}

engine::GameObject* Prefabs_Container::GetGO(int32_t category, const core::Vector3& position,
                                             const core::Quaternion& rotation) {
    return Take(category, position, rotation, true, false);
}

engine::GameObject* Prefabs_Container::GetGOWithoutSetActive(int32_t category,
                                                             const core::Vector3& position,
                                                             const core::Quaternion& rotation) {
    return Take(category, position, rotation, false, true);
}

engine::GameObject* Prefabs_Container::GetColliderIndexedGoWithIndex(
    int32_t category, const core::Vector3& position, const core::Quaternion& rotation,
    int32_t colliderIndex) {
    if (colliderIndex < 0 || colliderIndex >= SynchronizedObjects::Count())
        return nullptr;
    // Using find avoids creating a list for an unknown key. Unlike Take, this lookup never
    // instantiates: without a matching parked object the result is null.
    const auto found = pool.find(category);
    if (found == pool.end())
        return nullptr;
    engine::Transform* wanted = SynchronizedObjects::At(colliderIndex);
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end();) {
        engine::GameObject* go = it->get();
        if (go == nullptr) {
            // A destroyed entry can never be handed out: drop it on the way.
            LogMissing(category);
            it = list.erase(it);
            continue;
        }
        if (wanted == nullptr || go->transform() != wanted) {
            ++it;
            continue;
        }
        it = list.erase(it);
        if (go->transform()->parent() != transform_DesactivatePrefabsContainer.get())
            continue;  // taken out of the parking object by somebody else
        // One parked object per index: the first match is the one.
        HandOut(category, *go, position, rotation, true);
        return go;
    }
    return nullptr;
}

Prefabs_Container::Lease& Prefabs_Container::LeaseOf(engine::GameObject& go) {
    Lease& lease = leases_[&go];
    // An entry left by a destroyed object whose address came back belongs to nobody.
    if (lease.object.get() != &go) {
        lease.object = &go;
        lease.generation = ++nextGeneration_;
        // An object the pool has not seen before counts as out, so its first release is accepted.
        lease.out = true;
    }
    return lease;
}

void Prefabs_Container::MarkOut(engine::GameObject& go) {
    Lease& lease = LeaseOf(go);
    // Each hand-out gets a fresh number. If a handle holds generation 5, the next hand-out is at
    // least 6, so the old handle stays null even though the object is out again.
    lease.generation = ++nextGeneration_;
    lease.out = true;
}

bool Prefabs_Container::IsCurrent(const engine::GameObject* go, uint64_t generation) const {
    const auto found = leases_.find(go);
    if (found == leases_.end())
        return false;
    const Lease& lease = found->second;
    // The address is only a lookup key; the stored Ref must still resolve to it, which rules out a
    // destroyed object.
    return lease.out && lease.generation == generation && lease.object.get() == go;
}

PooledRef Prefabs_Container::Hold(engine::GameObject* go) {
    if (go == nullptr)
        return {};
    Lease& lease = LeaseOf(*go);
    if (!lease.out) {
        if (go->transform()->parent() == transform_DesactivatePrefabsContainer.get())
            return {};
        // Taken out of the parking object by other means: whoever has it now holds it.
        MarkOut(*go);
    }
    return PooledRef(go, lease.generation);
}

PooledRef Prefabs_Container::GetPooled(int32_t category, const core::Vector3& position,
                                       const core::Quaternion& rotation) {
    return Hold(GetGO(category, position, rotation));
}

void Prefabs_Container::Release(int32_t category, PooledRef& handle) {
    engine::GameObject* go = handle.get();
    // The handle is emptied even when it was already stale, and a stale one releases nothing, so
    // the object's next user keeps it.
    handle.reset();
    if (go != nullptr)
        ReleaseGO(category, go);
}

void Prefabs_Container::ReleaseGO(int32_t category, engine::GameObject* go) {
    if (go == nullptr)
        return;
    Lease& lease = LeaseOf(*go);
    if (!lease.out && go->transform()->parent() == transform_DesactivatePrefabsContainer.get()) {
        core::Log::Warning(kLogDomain, "Prefabs_Container - refused a second release of " +
                                           go->name() + " in pool : " + std::to_string(category));
        return;
    }
    // Marked before the coroutine runs, so a second release in the same frame is refused instead
    // of queuing the object twice.
    lease.out = false;
    ++lease.generation;
    go->transform()->SetParent(transform_DesactivatePrefabsContainer.get(), true);
    StartCoroutine(RemoveGo(category, engine::Ref<engine::GameObject>(go)));
}

engine::Routine Prefabs_Container::RemoveGo(int32_t category, engine::Ref<engine::GameObject> go) {
    // Until the frame ends the object is in no list, so Take cannot hand it out again in the frame
    // of its release. It may be destroyed meanwhile, which the Ref check catches.
    co_await engine::WaitForEndOfFrame();
    if (go) {
        pool[category].push_back(go);
        if (!IsPersistent(category))
            ++count;
    }
    // Reaching the limit is allowed: with countMax 50, the 51st counted object triggers the purge
    // and is destroyed along with the others.
    if (count > countMax)
        Purge();
}

void Prefabs_Container::Purge() {
    std::vector<int32_t> keys;
    keys.reserve(pool.size());
    for (const auto& [key, list] : pool)
        keys.push_back(key);
    for (int32_t key : keys) {
        if (IsPersistent(key))
            continue;
        auto& list = pool[key];
        for (const auto& go : list) {
            // Dropping the lease makes remaining handles read null at once and leaves no entry
            // behind for a reused address.
            leases_.erase(go.get());
            engine::Destroy(go.get());
        }
        list.clear();
    }
    // Only non-persistent objects are counted, and their lists are now empty.
    count = 0;
}
