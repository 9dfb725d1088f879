#pragma once

#include <memory>
#include <string>

#include "serializer/OstrelExceptions.h"

namespace Ostrel {

// How the managers take a map of entries by id: with replace they share the given map itself
// (later changes on either side show on both); otherwise each entry is added, and an id
// already held throws DuplicateKeyError (the entries added before it stay).
template <class Map>
void AddEntries(std::shared_ptr<Map>& into, const std::shared_ptr<Map>& from, bool replace) {
    if (replace) {
        into = from ? from : std::make_shared<Map>();
        return;
    }
    if (!from) {
        return;
    }
    for (const auto& [id, entry] : *from) {
        if (!into->emplace(id, entry).second) {
            throw DuplicateKeyError("A duplicate key : " + std::to_string(id) + ".");
        }
    }
}

}  // namespace Ostrel
