#pragma once

#include <string>

#include "core/Value.h"
#include "engine/Behaviour.h"

// A small record of a named item, made from a key-value table.
class QGData : public engine::Behaviour {
public:
    std::string itemName;
    std::string itemId;
    core::TablePtr hashtableData;

    // hashtableData = the table, itemName and itemId = the texts under "name" and "id".
    void SetData(const core::TablePtr& table);
};

// Marks a field shown by the editor; no effect at run time.
struct DebugAttribute {};
