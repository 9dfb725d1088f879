#include "engine/scene/ComponentRegistry.h"

#include <deque>

namespace engine {
namespace {

// A deque keeps entry addresses stable while later components register. The table is
// configuration filled at start-up, like core::Reflect's, so a test reset leaves it in place.
std::deque<ComponentRegistry::Entry>& Entries() {
    static std::deque<ComponentRegistry::Entry> entries;
    return entries;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    for (auto& existing : Entries()) {
        if (existing.name == entry.name || existing.type == entry.type) {
            // Registering again (same name and type, as core::Reflect allows) refreshes in place.
            if (existing.name != entry.name || existing.type != entry.type)
                throw core::ReflectError("component '" + entry.name +
                                         "' clashes with the registration of '" + existing.name +
                                         "'");
            existing = std::move(entry);
            return;
        }
    }
    Entries().push_back(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    for (const auto& e : Entries()) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(std::type_index type) {
    for (const auto& e : Entries()) {
        if (e.type == type)
            return &e;
    }
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByObject(const Component& component) {
    return FindByType(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& e : Entries())
        names.push_back(e.name);
    return names;
}

}  // namespace engine
