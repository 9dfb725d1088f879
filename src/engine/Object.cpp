/*
 * Checks requests to destroy, keep or find objects and passes them to the runtime and its
 * registry. Null and already destroyed objects are ignored. No object is destroyed here: the
 * registry either queues it or tears it down at once.
 */
#include "engine/Object.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ObjectRegistry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

// The id comes from the runtime's registry, so the runtime must be reachable before an Object is
// constructed.
Object::Object() : instanceId_(Runtime::Get().registry().NextInstanceId()) {}

Object::~Object() = default;

void Object::Destroy(Object* obj, float t) {
    if (obj == nullptr || obj->destroyed_) {
        return;
    }
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        core::Log::Error("engine", "a Transform cannot be destroyed; destroy its GameObject ('" +
                                       obj->name() + "')");
        return;
    }
    Runtime& rt = Runtime::Get();
    // Zero, negative and NaN delays all become 0. At time 10, t = 0 gives a due time of 10, which
    // goes straight to the destroy queue, while t = 2.5 gives 12.5 and waits.
    const double delay = t > 0.0f ? static_cast<double>(t) : 0.0;
    rt.registry().ScheduleDestroy(*obj, rt.time().time + delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr || obj->destroyed_) {
        return;
    }
    Runtime::Get().registry().DestroyNow(*obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (obj == nullptr || obj->destroyed_) {
        return;
    }
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(obj)) {
            go = c->gameObject();
        }
    }
    if (go == nullptr) {
        return;  // assets are not in scenes
    }
    if (go->transform()->parent() != nullptr) {
        core::Log::Warning(
            "engine", "DontDestroyOnLoad only works for root GameObjects ('" + go->name() + "')");
        return;
    }
    Runtime& rt = Runtime::Get();
    rt.MoveGameObjectToScene(go, rt.persistentScene());
}

void Object::VisitComponents(bool includeInactive, const std::function<bool(Object*)>& visit) {
    Runtime& rt = Runtime::Get();
    std::vector<Scene*> scenes = rt.scenes();
    scenes.push_back(&rt.persistentScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            bool more = true;
            // The visitor's answer is also kept in more, because ending the walk below one root
            // must end the loops over roots and scenes too.
            root->VisitInChildren(includeInactive, [&](Component* c) {
                more = visit(c);
                return more;
            });
            if (!more) {
                return;
            }
        }
    }
}

}  // namespace engine
