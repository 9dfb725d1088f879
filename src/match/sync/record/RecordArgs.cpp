/*
 * Finds keys by a linear scan, so a key is held at most once and keeps the slot of its first Set;
 * the typed setters turn their value into text and go through Set.
 */
#include "match/sync/record/RecordArgs.h"

RecordArgs& RecordArgs::Set(std::string key, std::string value) {
    for (Entry& e : entries_) {
        if (e.first == key) {
            e.second = std::move(value);
            return *this;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
    return *this;
}

RecordArgs& RecordArgs::SetInt(std::string key, int64_t value) {
    return Set(std::move(key), std::to_string(value));
}

RecordArgs& RecordArgs::SetBool(std::string key, bool value) {
    return Set(std::move(key), RecordBoolText(value));
}

// Null means the key is absent. The pointer aims into entries_, so a later Set that adds a key can
// leave it dangling.
const std::string* RecordArgs::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.first == key) {
            return &e.second;
        }
    }
    return nullptr;
}

const char* RecordBoolText(bool value) {
    return value ? "True" : "False";
}
