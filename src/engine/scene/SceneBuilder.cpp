/*
 * Turns scene and template documents into live objects in three phases. The build walks the
 * descriptions recursively, keeps the top objects inactive and sets plain field values at once,
 * while fields holding references wait in a list. That list is resolved when the whole tree
 * stands, since a reference may point at an object built later. Activate then switches on the tops
 * authored as active; a builder destroyed before that, for instance because a build threw,
 * destroys the tops instead. Each document or template instance has its own scope of ids, so one
 * template can be used twice without a clash.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValues.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/ScenePath.h"

namespace engine::scenefile {
namespace {

GameObject* OwnerOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o))
        return go;
    if (auto* c = dynamic_cast<Component*>(o))
        return c->gameObject();
    return nullptr;
}

std::string LastSegment(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// ReflectClass::IsInstance, with the class's own objects told by their type alone: references
// and edits look through every component of an object, and a failing dynamic_cast on a deep
// game class costs thousands of instructions.
bool IsInstance(const core::ReflectClass& cls, const Component& c) {
    const std::type_info& type = typeid(c);
    if (cls.Type() == std::type_index(type))
        return true;
    // The answer for a class and an object's own type never changes: each pair is asked once.
    thread_local std::map<std::pair<const core::ReflectClass*, const std::type_info*>, bool> known;
    const auto key = std::make_pair(&cls, &type);
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    const bool is = cls.IsInstance(c);
    known.emplace(key, is);
    return is;
}

const ComponentRegistry::Entry& EntryFor(const std::string& type, const std::string& file,
                                         const std::string& path) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
    if (!entry)
        throw SceneLoadError(file, path + ".type", "unknown component type '" + type + "'");
    return *entry;
}

}  // namespace

SceneBuilder::SceneBuilder(Scene* scene, Transform* parent) : scene_(scene), parent_(parent) {}

SceneBuilder::~SceneBuilder() {
    if (!done_)
        Abort();
}

// The reference, and pointers to it in instances and pending fields, are kept while nested
// instances add more scopes, so scopes_ must be a container whose elements stay put on
// emplace_back.
SceneBuilder::Scope& SceneBuilder::NewScope(std::string file, bool isTemplate) {
    Scope& s = scopes_.emplace_back();
    s.file = std::move(file);
    s.isTemplate = isTemplate;
    return s;
}

std::vector<GameObject*> SceneBuilder::BuildScene(const SceneDoc& doc) {
    Scope& scope = NewScope(doc.file, false);
    for (const ObjectDesc& o : doc.objects)
        scope.roots.push_back(BuildObject(o, parent_, scope, true));
    ResolvePending();
    return scope.roots;
}

GameObject* SceneBuilder::BuildTemplate(const TemplateDoc& doc) {
    Scope& scope = NewScope(doc.file, true);
    GameObject* root = doc.root.templ
                           ? BuildInstance(doc.root, parent_, scope, true)
                           : BuildPlain(doc.root, parent_, scope, true, LastSegment(doc.name));
    scope.roots = {root};
    ResolvePending();
    return root;
}

GameObject* SceneBuilder::BuildObject(const ObjectDesc& d, Transform* parent, Scope& scope,
                                      bool top) {
    return d.templ ? BuildInstance(d, parent, scope, top)
                   : BuildPlain(d, parent, scope, top, "GameObject");
}

GameObject* SceneBuilder::CreateObject(const std::string& name, Transform* parent, bool top) {
    GameObject* go = (parent == nullptr && scene_ != nullptr)
                         ? GameObject::CreateInScene(name, *scene_)
                         : GameObject::Create(name, parent);
    if (top) {
        // Nothing in the tree may wake before the whole tree and its references are in place.
        go->SetActive(false);
        // The true is the authored state until a description says otherwise: a top with no active
        // value is switched on by Activate.
        tops_.emplace_back(Ref<GameObject>(go), true);
    }
    return go;
}

// Properties come before components and children because a rect description can replace the
// object's transform, and the children must be parented to the final one.
GameObject* SceneBuilder::BuildPlain(const ObjectDesc& d, Transform* parent, Scope& scope, bool top,
                                     const std::string& defaultName) {
    GameObject* go = CreateObject(d.props.name.value_or(defaultName), parent, top);
    ApplyProps(go, d.props);
    if (!d.id.empty())
        scope.ids[d.id] = go;
    for (const ComponentDesc& c : d.components)
        AddComponent(go, c, scope);
    for (const ObjectDesc& child : d.children)
        BuildObject(child, go->transform(), scope, false);
    return go;
}

// Values are applied from the inside out, and a later one wins: the template's own, then the
// instance's properties and component edits, then its added children, and last the overrides. Ids
// and references spelled in the instance's file use outer; those spelled in the template's file
// use inner.
GameObject* SceneBuilder::BuildInstance(const ObjectDesc& d, Transform* parent, Scope& outer,
                                        bool top) {
    const TemplateDoc& templ = *d.templ;
    Scope& inner = NewScope(templ.file, true);
    // When the template's root is an instance too, this recurses down to a plain root. Passing top
    // along registers that single object in tops_ once.
    GameObject* root = templ.root.templ
                           ? BuildInstance(templ.root, parent, inner, top)
                           : BuildPlain(templ.root, parent, inner, top, LastSegment(templ.name));
    inner.roots = {root};
    ApplyProps(root, d.props);
    for (const ComponentDesc& c : d.components)
        EditComponent(root, c, outer);
    for (const ObjectDesc& child : d.children)
        BuildObject(child, root->transform(), outer, false);
    for (const OverrideDesc& o : d.overrides)
        ApplyOverride(root, inner, o, outer);
    // The recorded inner scope is what makes #a#b work: a leads to this scope, where b is looked
    // up. Without an id, a reference in the outer file cannot reach the template's ids.
    if (!d.id.empty()) {
        outer.ids[d.id] = root;
        outer.instances[d.id] = &inner;
    }
    return root;
}

void SceneBuilder::ApplyProps(GameObject* go, const ObjectProps& props) {
    if (props.name)
        go->SetName(*props.name);
    if (props.tag)
        go->SetTag(*props.tag);
    if (props.layer)
        go->SetLayer(*props.layer);
    if (props.transform)
        ApplyTransform(go, *props.transform);
    if (props.active)
        SetAuthoredActive(go, *props.active);
}

// Absent values leave the placement as it is. An object that already has a RectTransform takes the
// rect values even when t.rect is false.
void SceneBuilder::ApplyTransform(GameObject* go, const TransformDesc& t) {
    auto* rect = dynamic_cast<RectTransform*>(go->transform());
    if (t.rect && rect == nullptr)
        rect = go->AddComponent<RectTransform>();
    // Fetched only after the possible AddComponent, since the new RectTransform takes the place of
    // the transform the object had.
    Transform* tr = go->transform();
    if (t.position)
        tr->SetLocalPosition(*t.position);
    if (t.rotation)
        tr->SetLocalEulerAngles(*t.rotation);
    if (t.scale)
        tr->SetLocalScale(*t.scale);
    if (!rect)
        return;
    if (t.anchorMin)
        rect->SetAnchorMin(*t.anchorMin);
    if (t.anchorMax)
        rect->SetAnchorMax(*t.anchorMax);
    if (t.pivot)
        rect->SetPivot(*t.pivot);
    if (t.anchoredPosition)
        rect->SetAnchoredPosition(*t.anchoredPosition);
    if (t.sizeDelta)
        rect->SetSizeDelta(*t.sizeDelta);
}

// A top must stay inactive until Activate, so its state is only noted here. The template, the
// instance and an override may each set it, and the last one counts. Lower objects are switched
// directly, which wakes nothing while their top is inactive.
void SceneBuilder::SetAuthoredActive(GameObject* go, bool active) {
    for (auto& [top, authored] : tops_) {
        if (top.get() == go) {
            authored = active;
            return;
        }
    }
    go->SetActive(active);
}

Component* SceneBuilder::AddComponent(GameObject* go, const ComponentDesc& c, Scope& scope) {
    const ComponentRegistry::Entry& entry = EntryFor(c.type, scope.file, c.path);
    Component* component = go->AddComponent(entry.create());
    if (!component)
        throw SceneLoadError(scope.file, c.path, "component '" + c.type + "' could not be added");
    if (!c.id.empty())
        scope.ids[c.id] = component;
    ApplyComponent(component, c, scope);
    return component;
}

// Edits the first component that is of the named type or derives from it, and adds one when there
// is none. refScope belongs to the file that spells the edit, not to the template being edited, so
// references in the new values resolve against that file's ids.
Component* SceneBuilder::EditComponent(GameObject* go, const ComponentDesc& c, Scope& refScope) {
    const ComponentRegistry::Entry& entry = EntryFor(c.type, refScope.file, c.path);
    for (Component* existing : go->components()) {
        if (IsInstance(*entry.reflect, *existing)) {
            ApplyComponent(existing, c, refScope);
            return existing;
        }
    }
    Component* component = go->AddComponent(entry.create());
    if (!component)
        throw SceneLoadError(refScope.file, c.path,
                             "component '" + c.type + "' could not be added");
    ApplyComponent(component, c, refScope);
    return component;
}

void SceneBuilder::ApplyComponent(Component* component, const ComponentDesc& c, Scope& refScope) {
    if (c.enabled) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!behaviour)
            throw SceneLoadError(refScope.file, c.path + ".enabled",
                                 "'" + c.type + "' cannot be disabled");
        behaviour->SetEnabled(*c.enabled);
    }
    // Fields are looked up on the object's own class rather than on c.type, so an edit that names
    // a base type can still set fields of the derived class.
    const core::ReflectClass* cls = core::Reflect::FindByObject(*component);
    for (const FieldDesc& f : c.fields) {
        const core::ReflectMember* member = cls ? cls->FindMember(f.name) : nullptr;
        if (!member)
            throw SceneLoadError(refScope.file, FieldPath(c, f),
                                 "unknown field '" + f.name + "' of " + c.type);
        if (!member->set)
            throw SceneLoadError(refScope.file, FieldPath(c, f),
                                 "field '" + f.name + "' of " + c.type + " is read-only");
        // The field's path, spelled only in an error text.
        const Where componentPlace(c.path);
        const Where fieldsPlace(componentPlace, "fields");
        const Where place(fieldsPlace, f.name);
        CheckFieldShape(member->typeName, f.value, refScope.file, place);
        // A later value for the same field (an override) replaces an earlier one still waiting.
        const auto key = std::make_pair(component, std::string_view(f.name));
        if (const auto it = pendingIndex_.find(key); it != pendingIndex_.end()) {
            // Marked rather than erased, because pendingIndex_ holds positions. Say a template's
            // reference waits at position 3 and an override gives a plain value: without the mark,
            // resolving entry 3 later would overwrite the override.
            pending_[it->second].replaced = true;
            pendingIndex_.erase(it);
        }
        if (f.hasRefs) {
            pendingIndex_[key] = pending_.size();
            // The entry points into the description and the index key views the field's name, so
            // the documents must stay alive and unmoved until ResolvePending has run.
            pending_.push_back(PendingField{component, cls, member, &c, &f, &refScope, false});
        } else {
            SetField(*component, *cls, *member, f.value, refScope.file, place);
        }
    }
}

Object* SceneBuilder::FindById(Scope& scope, const std::string& head, const std::string& path,
                               const std::string& file) {
    // "#a#b": the id b inside the template instance a.
    Scope* s = &scope;
    // For #a#b, start is 1 and next is 2, so id is a and the search moves to that instance's
    // scope; then start is 3, no further # is found, and b is looked up in that scope's ids. An
    // empty id, as in ##b, throws.
    size_t start = 1;
    while (true) {
        const size_t next = head.find('#', start);
        const std::string id =
            head.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (id.empty())
            throw SceneLoadError(file, path, "bad reference '" + head + "'");
        if (next == std::string::npos) {
            const auto it = s->ids.find(id);
            if (it == s->ids.end())
                throw SceneLoadError(file, path,
                                     "bad reference '" + head + "': no id '" + id + "'");
            return it->second;
        }
        const auto inst = s->instances.find(id);
        if (inst == s->instances.end())
            throw SceneLoadError(
                file, path,
                "bad reference '" + head + "': '" + id + "' is not a template instance");
        s = inst->second;
        start = next + 1;
    }
}

// Three forms are told apart: #id with an optional path below it, a path below the root in a
// template, and a path that starts with a root's name in a scene. With an empty component the
// result is whatever was found, which for an id may itself be a component.
Object* SceneBuilder::Lookup(const std::string& ref, const std::string& component, Scope& scope,
                             const std::string& path) {
    Object* found = nullptr;
    if (ref.front() == '#') {
        const size_t slash = ref.find('/');
        found = FindById(scope, ref.substr(0, slash), path, scope.file);
        if (slash != std::string::npos) {
            // The id may name a component, so the path starts at the object that owns it. For
            // #panel/Row/Label, Find gets Row/Label.
            Transform* t = OwnerOf(found)->transform()->Find(ref.substr(slash + 1));
            if (!t)
                throw SceneLoadError(scope.file, path,
                                     "bad reference '" + ref + "': no object at that path");
            found = t->gameObject();
        }
    } else if (scope.isTemplate) {
        Transform* t = scope.roots.empty() ? nullptr : scope.roots.front()->transform()->Find(ref);
        if (!t)
            throw SceneLoadError(scope.file, path,
                                 "bad reference '" + ref + "': no object at that path");
        found = t->gameObject();
    } else {
        const size_t slash = ref.find('/');
        const std::string rootName = ref.substr(0, slash);
        // Roots can share a name, so one that lacks the path does not end the search. For
        // Canvas/Panel/Title, rootName is Canvas and Find gets Panel/Title.
        for (GameObject* root : scope.roots) {
            if (root->name() != rootName)
                continue;
            Transform* t = slash == std::string::npos
                               ? root->transform()
                               : root->transform()->Find(ref.substr(slash + 1));
            if (t) {
                found = t->gameObject();
                break;
            }
        }
        if (!found)
            throw SceneLoadError(scope.file, path,
                                 "bad reference '" + ref + "': no object at that path");
    }
    if (component.empty())
        return found;

    GameObject* go = OwnerOf(found);
    // Transforms are taken straight from the object, without the registry. Asking for Transform
    // also accepts a RectTransform, but not the other way round.
    if (component == "Transform" || component == "RectTransform") {
        if (component == "RectTransform" && !dynamic_cast<RectTransform*>(go->transform()))
            throw SceneLoadError(scope.file, path,
                                 "bad reference '" + ref + "': object has no RectTransform");
        return go->transform();
    }
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(component);
    if (!entry)
        throw SceneLoadError(scope.file, path, "unknown component type '" + component + "'");
    for (Component* c : go->components()) {
        if (IsInstance(*entry->reflect, *c))
            return c;
    }
    throw SceneLoadError(
        scope.file, path,
        "bad reference '" + ref + "': object '" + go->name() + "' has no " + component);
}

// A table with a ref key stands for one reference and becomes the target object; other tables and
// lists are rebuilt item by item. The description is never written to, which matters because
// several instances can share one template document.
core::Value SceneBuilder::Resolve(const core::Value& v, Scope& scope, const std::string& path) {
    if (v.IsTable()) {
        const core::Table& t = *v.AsTable();
        if (const core::Value* ref = t.Find("ref")) {
            const core::Value& component = t.Get("component");
            Object* target =
                Lookup(ref->AsText(), component.IsText() ? component.AsText() : std::string(),
                       scope, path);
            return core::Value(target->shared_from_this());
        }
        auto copy = core::Table::Make();
        for (const auto& [key, item] : t)
            copy->Set(key, Resolve(item, scope, path + "." + (key.IsText() ? key.AsText() : "?")));
        return core::Value(copy);
    }
    if (v.IsList()) {
        auto copy = core::List::Make();
        const core::List& list = *v.AsList();
        for (size_t i = 0; i < list.Count(); ++i)
            copy->Add(Resolve(list[i], scope, path + "[" + std::to_string(i) + "]"));
        return core::Value(copy);
    }
    return v;
}

// The target is sought inside the template: empty means its root, #id uses the inner scope, and
// anything else is a path below the root. The edits and error texts use outer, the scope of the
// file that spells the override.
void SceneBuilder::ApplyOverride(GameObject* root, Scope& inner, const OverrideDesc& o,
                                 Scope& outer) {
    GameObject* target = root;
    const std::string targetPath = o.path + ".target";
    if (!o.target.empty() && o.target.front() == '#') {
        const size_t slash = o.target.find('/');
        target = OwnerOf(FindById(inner, o.target.substr(0, slash), targetPath, outer.file));
        if (slash != std::string::npos) {
            Transform* t = target->transform()->Find(o.target.substr(slash + 1));
            if (!t)
                throw SceneLoadError(outer.file, targetPath,
                                     "no object '" + o.target + "' in the template");
            target = t->gameObject();
        }
    } else if (!o.target.empty()) {
        Transform* t = root->transform()->Find(o.target);
        if (!t)
            throw SceneLoadError(outer.file, targetPath,
                                 "no object '" + o.target + "' in the template");
        target = t->gameObject();
    }
    ApplyProps(target, o.props);
    for (const ComponentDesc& c : o.components)
        EditComponent(target, c, outer);
}

void SceneBuilder::ResolvePending() {
    // Setting a field may not add pending work, but take the list to be safe against it.
    std::vector<PendingField> pending = std::move(pending_);
    pending_.clear();
    pendingIndex_.clear();
    for (PendingField& p : pending) {
        // Skipped before any lookup, so an overridden reference that leads nowhere raises no
        // error.
        if (p.replaced)
            continue;
        const std::string path = FieldPath(*p.desc, *p.field);
        const core::Value resolved = Resolve(p.field->value, *p.scope, path);
        SetField(*p.component, *p.cls, *p.member, resolved, p.scope->file, path);
    }
}

// Meant to follow a finished build. done_ is set first, so if a waking object throws, the
// destructor does not tear the tree down.
void SceneBuilder::Activate() {
    done_ = true;
    // A waking object may destroy another top object: the handles read null then.
    for (auto& [go, active] : tops_) {
        if (active && go)
            go->SetActive(true);
    }
}

// The newest tops go first. Destroying one may take others with it, whose handles then read null.
// With tops_ cleared, a later Activate has nothing to switch on.
void SceneBuilder::Abort() {
    done_ = true;
    for (auto it = tops_.rbegin(); it != tops_.rend(); ++it) {
        if (GameObject* go = it->first.get())
            Object::DestroyImmediate(go);
    }
    tops_.clear();
}

}  // namespace engine::scenefile
