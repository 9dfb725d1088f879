#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "net/QGISerializable.h"
#include "platform/socket/wire/SocketObject.h"

// Base of server-stored objects: an id, positive once persisted. Its table form holds
// "className" (the most derived class), "HeritablePersistentObject" {"id"} and one part per
// class level named after the class.
class PersistentObject : public QGISerializable {
public:
    int32_t id = 0;
    int32_t GetID() const { return id; }
    bool IsPersistant() const { return id > 0; }

    virtual std::string ClassName() const = 0;
    core::TablePtr Serialize() override;
    // Both read the id from the "HeritablePersistentObject" part. Without it the web reader
    // leaves id 0 and the socket reader throws std::invalid_argument "Serialized object is not
    // a Persistant object".
    void Unserialize(const core::TablePtr& table) override;
    virtual void UnserializeFromSocketObject(const platform::SocketObject& object);
};
