#include "app/pools/PooledRef.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"

engine::GameObject* PooledRef::get() const {
    engine::GameObject* go = object_.get();
    if (go == nullptr)
        return nullptr;
    // Without the pool nothing can be handed out again: the object is what it was.
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr)
        return go;
    return pool->IsCurrent(go, generation_) ? go : nullptr;
}
