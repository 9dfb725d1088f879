#pragma once

#include "core/Value.h"

// An object that turns into a key-value table and back.
class QGISerializable {
public:
    virtual ~QGISerializable() = default;
    virtual core::TablePtr Serialize() = 0;
    virtual void Unserialize(const core::TablePtr& table) = 0;
};
