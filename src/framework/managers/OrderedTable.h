/*
 * Keeps key and value pairs in a vector, so iteration follows the order in which keys were first
 * set. Each lookup walks the entries from the front, and Set goes through the same search, which
 * keeps every key unique.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Ostrel {

// An insertion-ordered table by text key whose values are shared, so that a table installed
// "itself" shows later changes made through either side.
template <class V>
class OrderedTable {
public:
    using Entries = std::vector<std::pair<std::string, V>>;

    // The pointer goes stale once Set appends a new key or Remove erases an entry, since both can
    // move the vector's elements.
    V* Find(const std::string& key) {
        for (auto& [k, v] : entries_) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
    const V* Find(const std::string& key) const {
        for (const auto& [k, v] : entries_) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
    bool Contains(const std::string& key) const {
        for (const auto& [k, v] : entries_) {
            if (k == key) {
                return true;
            }
        }
        return false;
    }
    // Replacing a value keeps the key's place: setting a, b, then a again leaves the order a, b.
    void Set(const std::string& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
        } else {
            entries_.emplace_back(key, std::move(value));
        }
    }
    void Remove(const std::string& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return;
            }
        }
    }
    size_t Count() const { return entries_.size(); }
    const Entries& All() const { return entries_; }

private:
    Entries entries_;
};

}  // namespace Ostrel
