#pragma once

#include "core/Reflectable.h"
#include "core/Value.h"

// An object that turns into a key-value table and back. It can travel inside a value (a list
// row's table holds the team or message it shows).
class QGISerializable : public core::Reflectable {
public:
    virtual core::TablePtr Serialize() = 0;
    virtual void Unserialize(const core::TablePtr& table) = 0;
};
