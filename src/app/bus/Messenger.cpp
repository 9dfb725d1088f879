/*
 * Holds the bus's one shared state and the work that does not depend on listener types: finding
 * and erasing entries, the sweep at a scene change and the throwing of errors. The templates in
 * the header come here through Table and FindEntry, and these go through Shared, so whichever use
 * comes first creates the helper object. Names are matched exactly, in the table as in the
 * permanent list.
 */
#include "app/bus/Messenger.h"

#include <algorithm>

#include "app/bus/MessengerHelper.h"
#include "core/Format.h"
#include "core/Statics.h"
#include "engine/GameObject.h"

struct Messenger::State {
    EventTable eventTable;
    std::vector<std::string> permanentMessages;
    engine::Ref<MessengerHelper> messengerHelper;
    bool set = false;
};

// The reset registered here, once per process, puts a new State in place; its set flag is false
// again, so the next use of the bus creates a new helper.
Messenger::State& Messenger::Shared() {
    static State state;
    static const bool registered = [] {
        core::Statics::Register("Messenger", [] { state = State(); });
        return true;
    }();
    (void)registered;
    if (!state.set) {
        // Set up on first use of the bus: its helper object, then empty tables.
        state.set = true;
        // The set flag is already true at this point, so a use of the bus from within the creation
        // returns the state instead of creating a second helper.
        engine::GameObject* object = engine::GameObject::Create(MessengerHelper::kObjectName);
        state.messengerHelper = object->AddComponent<MessengerHelper>();
    }
    return state;
}

Messenger::EventTable& Messenger::Table() {
    return Shared().eventTable;
}

const Messenger::EventTable& Messenger::eventTable() {
    return Table();
}

const std::vector<std::string>& Messenger::permanentMessages() {
    return Shared().permanentMessages;
}

engine::Ref<MessengerHelper> Messenger::messengerHelper() {
    return Shared().messengerHelper;
}

// Null for a name without an entry; unlike operator[], the lookup adds none. The pointer stays
// good until that entry is erased, as map nodes do not move.
Messenger::Entry* Messenger::FindEntry(const std::string& eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    return it == table.end() ? nullptr : &it->second;
}

void Messenger::RemoveEntry(const std::string& eventType) {
    Table().erase(eventType);
}

// The name needs no entry yet, and marking it twice is harmless: Cleanup only asks whether it
// occurs.
void Messenger::MarkAsPermanent(const std::string& eventType) {
    Shared().permanentMessages.push_back(eventType);
}

void Messenger::Cleanup() {
    State& state = Shared();
    std::vector<std::string> doomed;
    for (const auto& [name, entry] : state.eventTable) {
        const auto& kept = state.permanentMessages;
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) {
            doomed.push_back(name);
        }
    }
    // Erased in a second pass, since erasing the element under the loop above would invalidate its
    // iterator. With entries A, B and C and B permanent, doomed holds A and C.
    for (const std::string& name : doomed) {
        state.eventTable.erase(name);
    }
}

void Messenger::ThrowAddMismatch(const std::string& eventType, const Listeners& current,
                                 const std::string& adding) {
    throw ListenerException(core::Format(
        "Attempting to add listener with inconsistent signature for event type {0}. Current "
        "listeners have type {1} and listener being added has type {2}",
        eventType, current.TypeName(), adding));
}

void Messenger::ThrowRemoveUnknown(const std::string& eventType) {
    throw ListenerException(core::Format(
        "Attempting to remove listener for type \"{0}\" but Messenger doesn't know about this "
        "event type.",
        eventType));
}

void Messenger::ThrowRemoveEmpty(const std::string& eventType) {
    throw ListenerException(core::Format(
        "Attempting to remove listener with for event type \"{0}\" but current listener is null.",
        eventType));
}

void Messenger::ThrowRemoveMismatch(const std::string& eventType, const Listeners& current,
                                    const std::string& removing) {
    throw ListenerException(core::Format(
        "Attempting to remove listener with inconsistent signature for event type {0}. Current "
        "listeners have type {1} and listener being removed has type {2}",
        eventType, current.TypeName(), removing));
}

// Also reached for an entry that holds no listeners; a name without an entry makes Broadcast
// return quietly instead.
void Messenger::ThrowBroadcastMismatch(const std::string& eventType) {
    throw BroadcastException(core::Format(
        "Broadcasting message \"{0}\" but listeners have a different signature than the "
        "broadcaster.",
        eventType));
}

// Subscribe checks for this before it touches the table, so an empty handler leaves no entry
// behind.
void Messenger::ThrowEmptyHandler(const std::string& eventType) {
    throw ListenerException("Attempting to add an empty listener for event type " + eventType);
}
