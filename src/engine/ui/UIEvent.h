#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/Callback.h"
#include "core/Event.h"
#include "core/ReflectTraits.h"
#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

// A call that a scene file wires to a UI event: a named method of a behaviour (through its
// MethodTable; a named routine is started), or, on a GameObject, "SetActive" or any method its
// behaviours have (SendMessage). Without an argument of its own the call gets the event's
// argument (a toggle's bool, an input field's text...).
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    core::Value argument;
    bool hasArgument = false;

    void Invoke(const core::Value& eventArgument) const;
};

// Scene form: [{"target": {"ref": ...}, "method": "Name", "argument": value}, ...].
struct PersistentCalls {
    std::vector<PersistentCall> calls;
    void Invoke(const core::Value& eventArgument) const;
};

// A UI event: the persistent calls from the scene, then the listeners added by code.
// RemoveAllListeners drops the code's listeners only, as scenes keep their wiring.
template <class... Args>
class UIEvent {
public:
    using Listener = core::Callback<Args...>;

    void AddListener(Listener listener) { listeners_.AddListener(std::move(listener)); }
    bool RemoveListener(const Listener& listener) { return listeners_.RemoveListener(listener); }
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
    size_t listenerCount() const { return listeners_.Count(); }
    size_t GetPersistentEventCount() const { return persistent.calls.size(); }

    void Invoke(Args... args) const {
        if (!persistent.calls.empty())
            persistent.Invoke(ArgumentValue(args...));
        listeners_.Invoke(args...);
    }

    PersistentCalls persistent;

private:
    static core::Value ArgumentValue(const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return core::Value();
        } else {
            const auto& first = std::get<0>(std::tie(args...));
            using A = std::decay_t<decltype(first)>;
            return core::ReflectTraits<A>::ToValue(first);
        }
    }

    core::Event<Args...> listeners_;
};

}  // namespace engine

namespace core {
CORE_DECLARE_REFLECT_TRAITS(engine::PersistentCalls);
}  // namespace core
