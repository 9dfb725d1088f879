#pragma once

#include <string>

#include "core/Reflectable.h"
#include "core/Value.h"

namespace Ostrel {

struct UEventType {
    static constexpr const char* NONE = "NONE";
    static constexpr const char* CLICK = "CLICK";
};

// An event passed from stage to stage: each stage that passes it on makes a new record with
// itself as owner and the other fields copied.
class UEvent : public core::Reflectable {
public:
    core::Value sender;  // where the event started
    core::Value owner;   // the stage that raises this record
    core::Value value;   // the payload
    std::string eventType = UEventType::NONE;

    // A new record raised by `newOwner`, with the other fields of this one.
    template <class E = UEvent>
    E PassedOn(core::Value newOwner) const {
        E next;
        next.sender = sender;
        next.owner = std::move(newOwner);
        next.value = value;
        next.eventType = eventType;
        return next;
    }
};

}  // namespace Ostrel
