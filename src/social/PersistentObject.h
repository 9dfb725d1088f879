#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "net/QGISerializable.h"

// Base of server-stored objects: an id, positive once persisted. Its table form holds
// "className" (the most derived class), "HeritablePersistentObject" {"id"} and one part per
// class level named after the class.
class PersistentObject : public QGISerializable {
public:
    int32_t id = 0;
    bool IsPersistant() const { return id > 0; }

    virtual std::string ClassName() const = 0;
    core::TablePtr Serialize() override;
    // Reads the id when the "HeritablePersistentObject" part is there; without it the object
    // stays unpersisted (id 0).
    void Unserialize(const core::TablePtr& table) override;
};
