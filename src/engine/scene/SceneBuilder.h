#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Reflect.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/scene/SceneDocument.h"

namespace engine {
class Component;
class GameObject;
class Object;
class Scene;
class Transform;
}  // namespace engine

namespace engine::scenefile {

// Turns checked scene and template descriptions into objects, in two passes: the whole tree
// with its plain field values first, then the references, which may point anywhere in it. The
// top objects stay inactive until Activate, so no Awake runs on a half-built tree; Abort
// destroys everything built so far.
class SceneBuilder {
public:
    // Top objects go to the root of scene (null: the active scene) or, when parent is set, under
    // it.
    SceneBuilder(Scene* scene, Transform* parent);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Both throw SceneLoadError; the caller then calls Abort.
    std::vector<GameObject*> BuildScene(const SceneDoc& doc);
    GameObject* BuildTemplate(const TemplateDoc& doc);

    // Wakes the top objects that are authored active.
    void Activate();
    void Abort();

private:
    struct Scope {
        std::string file;
        bool isTemplate = false;
        std::vector<GameObject*> roots;
        std::map<std::string, Object*> ids;
        std::map<std::string, Scope*> instances;
    };
    // A field whose value holds references, set once the whole tree stands. It points into the
    // description being built, which outlives the build.
    struct PendingField {
        Component* component;
        const core::ReflectClass* cls;
        const core::ReflectMember* member;
        const ComponentDesc* desc;
        const FieldDesc* field;
        Scope* scope;
        bool replaced;
    };

    Scope& NewScope(std::string file, bool isTemplate);
    GameObject* BuildObject(const ObjectDesc& d, Transform* parent, Scope& scope, bool top);
    GameObject* BuildPlain(const ObjectDesc& d, Transform* parent, Scope& scope, bool top,
                           const std::string& defaultName);
    GameObject* BuildInstance(const ObjectDesc& d, Transform* parent, Scope& outer, bool top);
    GameObject* CreateObject(const std::string& name, Transform* parent, bool top);
    void ApplyProps(GameObject* go, const ObjectProps& props);
    void ApplyTransform(GameObject* go, const TransformDesc& t);
    void SetAuthoredActive(GameObject* go, bool active);
    Component* AddComponent(GameObject* go, const ComponentDesc& c, Scope& scope);
    Component* EditComponent(GameObject* go, const ComponentDesc& c, Scope& refScope);
    void ApplyComponent(Component* component, const ComponentDesc& c, Scope& refScope);
    void ApplyOverride(GameObject* root, Scope& inner, const OverrideDesc& o, Scope& outer);
    void ResolvePending();
    core::Value Resolve(const core::Value& v, Scope& scope, const std::string& path);
    Object* Lookup(const std::string& ref, const std::string& component, Scope& scope,
                   const std::string& path);
    Object* FindById(Scope& scope, const std::string& head, const std::string& path,
                     const std::string& file);

    Scene* scene_;
    Transform* parent_;
    std::deque<Scope> scopes_;
    std::vector<PendingField> pending_;
    std::map<std::pair<Component*, std::string_view>, size_t> pendingIndex_;
    std::vector<std::pair<Ref<GameObject>, bool>>
        tops_;  // top objects and their authored active flag
    bool done_ = false;
};

}  // namespace engine::scenefile
