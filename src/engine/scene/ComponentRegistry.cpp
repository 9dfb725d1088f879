#include "engine/scene/ComponentRegistry.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

// Name lookups by a string_view without building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// A deque keeps entry addresses stable while later components register; the two indexes find
// an entry by name and by type without walking the list (a scene build asks for every
// component it adds). The table is configuration filled at start-up, like core::Reflect's, so
// a test reset leaves it in place.
struct Table {
    std::deque<ComponentRegistry::Entry> entries;
    std::unordered_map<std::string, ComponentRegistry::Entry*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, ComponentRegistry::Entry*, core::TypeAddressHash> byType;
};

Table& Entries() {
    static Table table;
    return table;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    Table& table = Entries();
    const auto named = table.byName.find(entry.name);
    const auto typed = table.byType.find(entry.type);
    if (named != table.byName.end() || typed != table.byType.end()) {
        // Registering again (same name and type, as core::Reflect allows) refreshes in place.
        Entry* existing = named != table.byName.end() ? named->second : typed->second;
        if (existing->name != entry.name || existing->type != entry.type)
            throw core::ReflectError("component '" + entry.name +
                                     "' clashes with the registration of '" + existing->name + "'");
        *existing = std::move(entry);
        return;
    }
    Entry& added = table.entries.emplace_back(std::move(entry));
    table.byName.emplace(added.name, &added);
    table.byType.emplace(added.type, &added);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    const Table& table = Entries();
    const auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(std::type_index type) {
    const Table& table = Entries();
    const auto it = table.byType.find(type);
    return it == table.byType.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByObject(const Component& component) {
    return FindByType(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& e : Entries().entries)
        names.push_back(e.name);
    return names;
}

}  // namespace engine
