/*
 * Makes live object trees, either from a named template or by copying an existing object.
 * Templates come from TemplateLibrary and are built by SceneBuilder; copies are made by a Cloner,
 * which first creates the whole tree while recording what each original became, then copies the
 * registered fields through that record. Both ways share one order: build inactive, attach to the
 * parent, apply any given placement, and wake last, so that components wake with their final place
 * and fields.
 */
#include "engine/scene/Instantiate.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Reflect.h"
#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {
namespace {

// A position and rotation in world space, applied after parenting; scale is left as built.
struct Placement {
    core::Vector3 position;
    core::Quaternion rotation;
};

// Null without a parent: no particular scene is then asked for.
Scene* SceneOf(Transform* parent) {
    return parent ? parent->gameObject()->scene() : nullptr;
}

// With an unrotated, unscaled parent at (10, 0, 0) and a template root at (1, 0, 0), building
// under the parent puts the root at world (11, 0, 0); with worldPositionStays it is built outside
// and attached afterwards, staying at (1, 0, 0).
GameObject* BuildTemplate(std::string_view templateName, Transform* parent, bool worldPositionStays,
                          const std::optional<Placement>& place) {
    const std::string name(templateName);
    const std::string file = Assets::TemplatePath(name);
    std::vector<std::string> stack;
    const auto doc = scenefile::TemplateLibrary::Instance().Get(name, stack, file, "");
    // Building directly under the parent keeps the template's local values. A given placement
    // rules this out, as it is in world space.
    const bool under = parent != nullptr && !worldPositionStays && !place;
    scenefile::SceneBuilder builder(under ? nullptr : SceneOf(parent), under ? parent : nullptr);
    GameObject* root = nullptr;
    try {
        root = builder.BuildTemplate(*doc);
        if (parent && !under)
            root->transform()->SetParent(parent, true);
        // Set after SetParent, so the parent's own transform does not shift the requested world
        // placement.
        if (place) {
            root->transform()->SetPosition(place->position);
            root->transform()->SetRotation(place->rotation);
        }
    } catch (...) {
        builder.Abort();
        throw;
    }
    // Comes after parenting and placement, so that nothing wakes at a passing position.
    builder.Activate();
    return root;
}

// Copying an existing tree: objects first, then every registered field, with references into
// the copied tree moved over to the copy.
class Cloner {
public:
    // The mapping and the list of copies belong to one run and are not cleared, so each copy needs
    // a fresh Cloner.
    GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays,
                      const std::optional<Placement>& place) {
        const bool under = parent != nullptr && !worldPositionStays && !place;
        Scene* scene = under ? nullptr : SceneOf(parent);
        GameObject* root = nullptr;
        try {
            root = CloneObject(original, under ? parent : nullptr, scene, true, original->name());
            if (!under) {
                // At the root the copy takes the original's world placement.
                Transform* from = original->transform();
                // CloneObject copied local values, which for an original with a parent are not its
                // world ones. The copy has no parent yet, so setting local values here sets the
                // world placement, which SetParent then keeps.
                root->transform()->SetLocalPosition(from->position());
                root->transform()->SetLocalRotation(from->rotation());
                root->transform()->SetLocalScale(from->lossyScale());
                if (parent)
                    root->transform()->SetParent(parent, true);
            }
            if (place) {
                root->transform()->SetPosition(place->position);
                root->transform()->SetRotation(place->rotation);
            }
            // Needs the whole tree to exist: a field may refer to an object created later than its
            // owner.
            CopyFields();
        } catch (...) {
            if (root)
                Object::DestroyImmediate(root);
            throw;
        }
        // The root is the one object CloneObject leaves inactive, so this wakes the tree in one
        // go. A copy of an inactive original stays inactive.
        if (original->activeSelf())
            root->SetActive(true);
        return root;
    }

private:
    // A component pair whose fields are still to be copied; path is kept for error texts.
    struct Copy {
        const Component* from;
        Component* to;
        const ComponentRegistry::Entry* entry;
        std::string path;
    };

    // Copies one object and then its children, recursively. Only the top call passes a scene;
    // deeper objects are created under their parent. The path grows by name, as in
    // "Enemy/Arm/Hand", and serves errors only.
    GameObject* CloneObject(const GameObject* src, Transform* parent, Scene* scene, bool top,
                            const std::string& path) {
        // Taken first: the copy may be going under the original itself.
        std::vector<const GameObject*> children;
        for (int32_t i = 0; i < src->transform()->childCount(); ++i)
            children.push_back(src->transform()->GetChild(i)->gameObject());
        GameObject* go = (parent == nullptr && scene != nullptr)
                             ? GameObject::CreateInScene(src->name(), *scene)
                             : GameObject::Create(src->name(), parent);
        // The copy wakes only once complete, like a template.
        go->SetActive(false);
        go->SetTag(src->tag());
        go->SetLayer(src->layer());
        CopyTransform(*src->transform(), go);
        // Recorded after CopyTransform, which may add a RectTransform, so that the entry holds the
        // transform the copy ends up with.
        mapping_[src] = go;
        mapping_[src->transform()] = go->transform();
        for (Component* c : src->components()) {
            // CopyTransform has already dealt with it, and it needs no registration.
            if (c == src->transform())
                continue;
            // Looked up by the object's exact type, so a registered base class does not stand in
            // for an unregistered derived one.
            const ComponentRegistry::Entry* entry = ComponentRegistry::FindByObject(*c);
            if (!entry) {
                const Component& unknown = *c;
                throw SceneLoadError("", path,
                                     "component " + core::DemangledName(typeid(unknown)) +
                                         " is not registered and cannot be copied");
            }
            Component* copy = go->AddComponent(entry->create());
            if (!copy)
                throw SceneLoadError("", path, "component " + entry->name + " could not be added");
            // The entry was found by the exact type of c and creates that same type, so what holds
            // for the original holds for the copy and the static_cast is valid.
            if (auto* b = dynamic_cast<const Behaviour*>(c))
                static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
            mapping_[c] = copy;
            copies_.push_back(Copy{c, copy, entry, path});
        }
        for (const GameObject* child : children) {
            CloneObject(child, go->transform(), nullptr, false, path + "/" + child->name());
        }
        // A child takes its own flag back at once, yet cannot wake while the root above it is
        // inactive.
        if (!top)
            go->SetActive(src->activeSelf());
        return go;
    }

    // The transform is fetched again after the RectTransform is added, so the local values go to
    // the one the object now uses.
    static void CopyTransform(const Transform& from, GameObject* go) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(&from)) {
            auto* to = go->AddComponent<RectTransform>();
            to->SetAnchorMin(rect->anchorMin());
            to->SetAnchorMax(rect->anchorMax());
            to->SetPivot(rect->pivot());
            to->SetAnchoredPosition(rect->anchoredPosition());
            to->SetSizeDelta(rect->sizeDelta());
        }
        Transform* to = go->transform();
        to->SetLocalPosition(from.localPosition());
        to->SetLocalRotation(from.localRotation());
        to->SetLocalScale(from.localScale());
    }

    // Turns a reference to a copied object, transform or component into one to its copy. A
    // reference to something outside the tree stays as it is, so original and copy both point at
    // it.
    core::Value Remap(const core::Value& v) const {
        if (v.IsObject()) {
            const auto* obj = dynamic_cast<const Object*>(v.AsObject().get());
            const auto it = obj ? mapping_.find(obj) : mapping_.end();
            return it == mapping_.end() ? v : core::Value(it->second->shared_from_this());
        }
        // Rebuilt with its element type and array flag, which a plain list would lose. Lists are
        // always new, so the copy can change its own without touching the original's.
        if (v.IsTypedList()) {
            auto list = core::List::Make();
            for (const core::Value& item : *v.AsList())
                list->Add(Remap(item));
            return core::Value(
                core::TypedList{v.AsTypedList().elementType, list, v.AsTypedList().array});
        }
        if (v.IsList()) {
            auto list = core::List::Make();
            for (const core::Value& item : *v.AsList())
                list->Add(Remap(item));
            return core::Value(list);
        }
        if (v.IsTable()) {
            // Tables carry references too (a UI event's calls name their targets in one); a
            // table whose values all come back unchanged stays shared.
            core::TablePtr copy;
            const core::Table& table = *v.AsTable();
            for (size_t i = 0; i < table.Count(); ++i) {
                const auto& [key, value] = table.Entries()[i];
                core::Value remapped = Remap(value);
                // The first changed value starts the copy, and the entries before it are filled in
                // then: if only the third of four changes, the first two are copied over here and
                // the fourth follows in the loop.
                if (!copy && remapped.SharedIdentity() != value.SharedIdentity()) {
                    copy = core::Table::Make();
                    for (size_t j = 0; j < i; ++j)
                        copy->Set(table.Entries()[j].first, table.Entries()[j].second);
                }
                if (copy)
                    copy->Set(key, std::move(remapped));
            }
            return copy ? core::Value(copy) : v;
        }
        return v;
    }

    // Members lacking a getter or a setter are skipped. Any failure is reported with the object's
    // path, component and field; the file is empty because a copied object is not read from one.
    void CopyFields() {
        for (const Copy& c : copies_) {
            const core::ReflectClass& cls = *c.entry->reflect;
            for (const core::ReflectMember& m : cls.Members()) {
                if (!m.get || !m.set)
                    continue;
                try {
                    m.set(*c.to, Remap(m.get(*c.from)));
                } catch (const std::exception& e) {
                    throw SceneLoadError("", c.path,
                                         c.entry->name + "." + m.name + ": " + e.what());
                }
            }
        }
    }

    // Original to copy, for game objects, transforms and components alike; filled by CloneObject
    // and read by Remap.
    std::map<const Object*, Object*> mapping_;
    std::vector<Copy> copies_;
};

}  // namespace

GameObject* Instantiate(std::string_view templateName, Transform* parent, bool worldPositionStays) {
    return BuildTemplate(templateName, parent, worldPositionStays, std::nullopt);
}

GameObject* Instantiate(std::string_view templateName, const core::Vector3& position,
                        const core::Quaternion& rotation, Transform* parent) {
    // worldPositionStays is passed as true, but the placement then overrides position and
    // rotation, so only the scale still depends on it.
    return BuildTemplate(templateName, parent, true, Placement{position, rotation});
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    // A null original gives null rather than an error.
    if (original == nullptr)
        return nullptr;
    return Cloner().Clone(original, parent, worldPositionStays, std::nullopt);
}

GameObject* Instantiate(const GameObject* original, const core::Vector3& position,
                        const core::Quaternion& rotation, Transform* parent) {
    if (original == nullptr)
        return nullptr;
    return Cloner().Clone(original, parent, true, Placement{position, rotation});
}

}  // namespace engine
