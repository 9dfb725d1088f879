/*
 * Keeps the process-wide registry of reflected classes, and reads, writes and creates objects
 * through it. Add creates or resets a ReflectClass, the builder then fills it, and CopyMembers
 * folds in a base's members. Lookups by name or by dynamic type lead to that same ReflectClass,
 * whose accessors do the work. The mutex covers the registry's containers only: a ReflectClass is
 * filled and read without it, so registration must be over before other threads use the class.
 */
#include "core/Reflect.h"

#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace core {

namespace {

// Name lookups by a string_view without building a string.
struct NameHash {
    using is_transparent = void;
    // Hashes string keys and string_view queries alike; with std::equal_to<> this lets find take a
    // view.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<ReflectClass>> classes;  // registration order, stable addresses
    std::unordered_map<std::string, ReflectClass*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, ReflectClass*, TypeAddressHash> byType;
};

Registry& TheRegistry() {
    // Built on first use, so a static Registrar that runs before main finds it ready.
    static Registry registry;
    return registry;
}

const ReflectClass& ClassOf(const Reflectable& object) {
    // The exact dynamic type is looked up: an object of an unregistered subclass throws even when
    // its base is registered.
    const ReflectClass* cls = Reflect::FindByObject(object);
    if (!cls) {
        throw ReflectError("class " + DemangledName(typeid(object)) + " is not registered");
    }
    return *cls;
}

}  // namespace

const ReflectMember* ReflectClass::FindMember(std::string_view name) const {
    for (const ReflectMember& m : members_) {
        if (m.name == name) {
            // The pointer holds only until members_ changes, as when a member is added or the
            // class is registered again.
            return &m;
        }
    }
    return nullptr;
}

std::unique_ptr<Reflectable> ReflectClass::CreateUnique() const {
    if (!factory_) {
        throw ReflectError("class " + name_ + " cannot be created from data (no factory)");
    }
    return factory_();
}

bool ReflectClass::IsA(const ReflectClass& other) const {
    for (const ReflectClass* c = this; c; c = c->base_) {
        // A registered class is a single object, so comparing addresses is enough.
        if (c == &other) {
            return true;
        }
    }
    return false;
}

Value ReflectClass::Get(const Reflectable& object, std::string_view member) const {
    const ReflectMember* m = FindMember(member);
    if (!m) {
        throw ReflectError(name_, std::string(member), "no such member");
    }
    // Tested before the accessor runs so that the error names this class and member.
    if (!isInstance_(object)) {
        throw ReflectError(name_, m->name, "the object is not a " + name_);
    }
    return m->get(object);
}

void ReflectClass::Set(Reflectable& object, std::string_view member, const Value& value) const {
    const ReflectMember* m = FindMember(member);
    if (!m) {
        throw ReflectError(name_, std::string(member), "no such member");
    }
    Set(object, *m, value);
}

void ReflectClass::Set(Reflectable& object, const ReflectMember& member, const Value& value) const {
    const ReflectMember* m = &member;
    if (!m->set) {
        throw ReflectError(name_, m->name, "the member is read-only");
    }
    // The object's own class is told by its type alone, without a dynamic_cast (a scene sets
    // thousands of fields).
    if (std::type_index(typeid(object)) != type_ && !isInstance_(object)) {
        throw ReflectError(name_, m->name, "the object is not a " + name_);
    }
    try {
        m->set(object, value);
    } catch (const ReflectError& e) {
        // An error that already names a class passes through unchanged; one without a class name
        // is thrown again with this class and member added.
        if (!e.className().empty()) {
            throw;
        }
        throw ReflectError(name_, m->name, e.what());
    } catch (const ValueError& e) {
        throw ReflectError(name_, m->name, e.what());
    }
}

void ReflectClass::AddMember(ReflectMember member) {
    for (ReflectMember& m : members_) {
        if (m.name == member.name) {
            // The slot is kept, so a derived class that redeclares a base member leaves the order
            // as it was.
            m = std::move(member);
            return;
        }
    }
    members_.push_back(std::move(member));
}

ReflectClass& Reflect::Add(std::string name, std::type_index type) {
    if (name.empty()) {
        throw ReflectError("a registered class needs a name");
    }
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // The same name and type reuse the existing object, so pointers handed out earlier stay valid.
    // Register sets isInstance_ again after this returns.
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        ReflectClass& existing = *it->second;
        if (existing.type_ != type) {
            throw ReflectError("class name " + name + " is already registered for another type");
        }
        existing.members_.clear();
        existing.base_ = nullptr;
        existing.factory_ = nullptr;
        return existing;
    }
    // A type may have only one name, since byType leads from an object to a single class.
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        throw ReflectError("type already registered as " + it->second->name_ + ", not " + name);
    }
    // make_unique cannot reach the private constructor. The name is copied here because it is
    // still needed as the map key below.
    r.classes.push_back(std::unique_ptr<ReflectClass>(new ReflectClass(name, type)));
    ReflectClass* cls = r.classes.back().get();
    r.byName.emplace(std::move(name), cls);
    r.byType.emplace(type, cls);
    return *cls;
}

void Reflect::CopyMembers(ReflectClass& into, const ReflectClass& base) {
    into.base_ = &base;
    // This is a copy, so members added to the base later do not reach the derived class. A base
    // with a, b and own members b, c give a, the own b, then c.
    std::vector<ReflectMember> merged = base.members_;
    for (ReflectMember& own : into.members_) {
        bool replaced = false;
        for (ReflectMember& m : merged) {
            if (m.name == own.name) {
                m = own;
                replaced = true;
            }
        }
        if (!replaced) {
            merged.push_back(own);
        }
    }
    // Base members work on the derived object: they cast to the base type themselves.
    into.members_ = std::move(merged);
}

const ReflectClass* Reflect::Find(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ReflectClass* Reflect::FindByType(std::type_index type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const ReflectClass* Reflect::FindByObject(const Reflectable& object) {
    return FindByType(std::type_index(typeid(object)));
}

std::vector<std::string> Reflect::ClassNames() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& c : r.classes) {
        names.push_back(c->name_);
    }
    return names;
}

ObjectPtr Reflect::Create(std::string_view name) {
    return ObjectPtr(CreateUnique(name));
}

std::unique_ptr<Reflectable> Reflect::CreateUnique(std::string_view name) {
    // Find has released the lock by the time the factory runs, so a factory may itself look up
    // classes.
    const ReflectClass* cls = Find(name);
    if (!cls) {
        // At most 80 characters of the requested name are echoed, which bounds the message.
        throw ReflectError("unknown class " + std::string(name.substr(0, 80)));
    }
    return cls->CreateUnique();
}

Value Reflect::Get(const Reflectable& object, std::string_view member) {
    return ClassOf(object).Get(object, member);
}

void Reflect::Set(Reflectable& object, std::string_view member, const Value& value) {
    ClassOf(object).Set(object, member, value);
}

}  // namespace core
