// Lookups by name and tag, and calls by name, of GameObject.

#include <string>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Every loaded scene, the persistent one last.
std::vector<Scene*> AllScenes() {
    Runtime& rt = Runtime::Get();
    // A local copy, so adding the persistent scene leaves the runtime's own list alone.
    std::vector<Scene*> scenes = rt.scenes();
    scenes.push_back(&rt.persistentScene());
    return scenes;
}

// Depth-first over the active objects of all scenes until visit returns true.
GameObject* FirstActive(const std::function<bool(GameObject*)>& match) {
    for (Scene* scene : AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<Transform*> stack{root->transform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* go = t->gameObject();
                // The children are not pushed either, which leaves out the whole inactive subtree.
                if (!go->activeInHierarchy()) {
                    continue;
                }
                if (match(go)) {
                    return go;
                }
                // Last child first, so that the first comes off the stack next and siblings are
                // visited in order.
                for (int32_t i = t->childCount() - 1; i >= 0; --i) {
                    stack.push_back(t->GetChild(i));
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    if (name.find('/') == std::string_view::npos) {
        return FirstActive([name](GameObject* go) { return go->name() == name; });
    }
    const bool anchored = name.front() == '/';
    if (anchored) {
        name.remove_prefix(1);
    }
    // For "/Root/Child/Leaf" the leading slash is already gone, slash is 4, first is "Root" and
    // rest is "Child/Leaf". In "Root/" the rest is empty, so the object Root itself is the target.
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    // Kept apart from FirstActive's result, which is the object matching the first part and not
    // the one at the end of the path.
    GameObject* found = nullptr;
    FirstActive([&](GameObject* go) {
        if (anchored && go->transform()->parent() != nullptr) {
            return false;
        }
        if (go->name() != first) {
            return false;
        }
        // If the rest does not lead to an active object, the walk goes on, so another object with
        // the same first name can still match.
        Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
        if (t != nullptr && t->gameObject()->activeInHierarchy()) {
            found = t->gameObject();
            return true;
        }
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstActive([tag](GameObject* go) { return go->CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> all;
    FirstActive([&](GameObject* go) {
        if (go->CompareTag(tag)) {
            all.push_back(go);
        }
        // Never reports a match, so the walk covers the active objects of all scenes instead of
        // stopping at the first.
        return false;
    });
    return all;
}

bool GameObject::Deliver(std::string_view method, const core::Value& arg) {
    // Receivers are gathered before any is called, because a method may add or remove components
    // and so break a loop over components_. One added meanwhile is not called, and one destroyed
    // before its turn reads null and is skipped.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : components_) {
        if (auto* b = c->AsBehaviour()) {
            if (b->Methods().Find(method) != nullptr) {
                receivers.emplace_back(b);
            }
        }
    }
    // A string_view need not end in a null character, and CallHook is given a C string.
    const std::string hook(method);
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* b = ref.get();
        if (b == nullptr) {
            continue;
        }
        const MethodTable::Entry* entry = b->Methods().Find(method);
        if (entry->call) {
            detail::Lifecycle::CallHook(*b, hook.c_str(), [&] { entry->call(*b, arg); });
        } else {
            b->StartCoroutine(method, arg);
        }
    }
    // Says whether there was a receiver at the start, even if it was destroyed before its turn.
    return !receivers.empty();
}

void GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
    SendMessage(method, core::Value(), options);
}

void GameObject::SendMessage(std::string_view method, const core::Value& arg,
                             SendMessageOptions options) {
    if (!activeInHierarchy_ || destroyed_) {
        return;
    }
    // A receiver may destroy this object. The extra owner keeps its members, such as name_ for the
    // error below, valid until the end.
    std::shared_ptr<const Object> keep = shared_from_this();
    if (!Deliver(method, arg) && options == SendMessageOptions::RequireReceiver) {
        core::Log::Error("engine", "SendMessage '" + std::string(method) +
                                       "' has no receiver on '" + name_ + "'");
    }
}

void GameObject::BroadcastMessage(std::string_view method, SendMessageOptions options) {
    BroadcastMessage(method, core::Value(), options);
}

void GameObject::BroadcastMessage(std::string_view method, const core::Value& arg,
                                  SendMessageOptions options) {
    if (!activeInHierarchy_ || destroyed_) {
        return;
    }
    std::vector<Ref<GameObject>> targets;
    for (GameObject* go : detail::Lifecycle::Subtree(*this)) {
        targets.emplace_back(go);
    }
    bool received = false;
    for (const Ref<GameObject>& ref : targets) {
        GameObject* go = ref.get();
        // Tested at each turn, since an earlier receiver may have destroyed or deactivated a later
        // target.
        if (go != nullptr && go->activeInHierarchy_) {
            // Deliver stands on the left because || would otherwise skip the call once one object
            // had received the message.
            received = go->Deliver(method, arg) || received;
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        core::Log::Error("engine", "BroadcastMessage '" + std::string(method) +
                                       "' has no receiver under '" + name_ + "'");
    }
}

}  // namespace engine
