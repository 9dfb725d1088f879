#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/bus/BusEvent.h"
#include "app/bus/Callback.h"
#include "engine/Ref.h"

class MessengerHelper;

namespace messenger_detail {
template <class T>
struct IsCallback : std::false_type {};
template <class... A>
struct IsCallback<core::Callback<A...>> : std::true_type {};
template <class... A>
struct Pack {};
}  // namespace messenger_detail

// The client's static, string-keyed event bus. A name carries one listener signature, fixed by
// its first listener; listeners are called synchronously in the order they subscribed, over
// the set present when the broadcast started. Cleanup (at each scene change) empties the bus
// except for names marked permanent. Main thread only.
//
// A listener given as (object, method) on an engine object lasts only as long as that object:
// once it is destroyed the listener is no longer called and leaves the bus, whether or not the
// object unsubscribed (a component that never woke, say under an inactive parent, gets no
// OnDestroy in which to do so).
//
//   inline constexpr BusEvent<int> ON_SWITCH_TURN{"ON_SWITCH_TURN"};
//   Messenger::AddListener(ON_SWITCH_TURN, this, &Hud::OnSwitchTurn);   // void OnSwitchTurn(int)
//   Messenger::Broadcast(ON_SWITCH_TURN, round);
//   Messenger::RemoveListener(ON_SWITCH_TURN, this, &Hud::OnSwitchTurn);
//
// The game's events are BusEvent descriptors, so that the compiler checks every broadcast and
// listener against the event's argument types. The forms by bare name stay for the bus's own
// checks at run time (two descriptors of one name, names known only at run time); a broadcast
// by name takes its argument types explicitly, so that it never picks a signature by accident
// (a text literal is not a std::string).
class Messenger {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The listeners of one name, of one Callback type.
    class Listeners {
    public:
        virtual ~Listeners() = default;
        virtual std::type_index Type() const = 0;
        virtual std::string TypeName() const = 0;
        virtual std::size_t Count() const = 0;
    };
    // One entry per subscribed name; `listeners` is null for an entry that holds none.
    struct Entry {
        std::unique_ptr<Listeners> listeners;
    };
    using EventTable = std::map<std::string, Entry, std::less<>>;

    template <class... Args>
    static void AddListener(const std::string& eventType, Callback<Args...> handler);
    // A lambda or functor, with the argument types given: AddListener<int>("E", [](int) {}).
    // Its identity is its own, so keep the Callback to remove it later.
    template <class... Args, class F>
    requires(!messenger_detail::IsCallback<std::remove_cvref_t<F>>::value &&
             std::invocable<F&, Args...>) static void AddListener(const std::string& eventType,
                                                                  F&& functor) {
        AddListener<Args...>(eventType, Callback<Args...>(std::forward<F>(functor)));
    }
    template <class T, class C, class... P>
    requires std::derived_from<T, C>
    static void AddListener(const std::string& eventType, T* target, void (C::*method)(P...)) {
        Subscribe<std::decay_t<P>...>(eventType, Callback<std::decay_t<P>...>(target, method),
                                      OwnerOf(target));
    }

    template <class... Args>
    static void RemoveListener(const std::string& eventType, const Callback<Args...>& handler);
    template <class T, class C, class... P>
    requires std::derived_from<T, C>
    static void RemoveListener(const std::string& eventType, T* target, void (C::*method)(P...)) {
        RemoveListener<std::decay_t<P>...>(eventType, Callback<std::decay_t<P>...>(target, method));
    }

    template <class... Args>
    static void Broadcast(const std::string& eventType, std::type_identity_t<Args>... args);

    // The typed forms: the descriptor fixes the argument types of listeners and broadcasts.
    template <class... Args>
    static void AddListener(const BusEvent<Args...>& event,
                            Callback<std::type_identity_t<Args>...> handler) {
        AddListener<Args...>(event.name, std::move(handler));
    }
    template <class... Args, class F>
    requires(!messenger_detail::IsCallback<std::remove_cvref_t<F>>::value &&
             std::invocable<F&, Args...>) static void AddListener(const BusEvent<Args...>& event,
                                                                  F&& functor) {
        AddListener<Args...>(event.name, Callback<Args...>(std::forward<F>(functor)));
    }
    template <class... Args, class T, class C, class... P>
    requires std::derived_from<T, C> &&
        std::same_as<messenger_detail::Pack<Args...>, messenger_detail::Pack<std::decay_t<P>...>>
    static void AddListener(const BusEvent<Args...>& event, T* target, void (C::*method)(P...)) {
        Subscribe<Args...>(event.name, Callback<Args...>(target, method), OwnerOf(target));
    }
    template <class... Args>
    static void RemoveListener(const BusEvent<Args...>& event,
                               const Callback<std::type_identity_t<Args>...>& handler) {
        RemoveListener<Args...>(event.name, handler);
    }
    template <class... Args, class T, class C, class... P>
    requires std::derived_from<T, C> &&
        std::same_as<messenger_detail::Pack<Args...>, messenger_detail::Pack<std::decay_t<P>...>>
    static void RemoveListener(const BusEvent<Args...>& event, T* target, void (C::*method)(P...)) {
        RemoveListener<Args...>(event.name, Callback<Args...>(target, method));
    }
    template <class... Args>
    static void Broadcast(const BusEvent<Args...>& event, std::type_identity_t<Args>... args) {
        Broadcast<Args...>(event.name, args...);
    }
    template <class... Args>
    static void MarkAsPermanent(const BusEvent<Args...>& event) {
        MarkAsPermanent(std::string(event.name));
    }

    static void MarkAsPermanent(const std::string& eventType);
    static void Cleanup();

    // The subscribed names (a name has an entry from its first subscription until its last
    // listener goes or Cleanup runs).
    static const EventTable& eventTable();
    static const std::vector<std::string>& permanentMessages();
    static engine::Ref<MessengerHelper> messengerHelper();

private:
    // The engine object a listener's lifetime is bound to, if any.
    struct Owner {
        engine::Ref<const engine::Object> object;
        bool bound = false;
        bool Gone() const { return bound && object.get() == nullptr; }
    };
    template <class T>
    static Owner OwnerOf(T* target) {
        if constexpr (std::derived_from<T, engine::Object>) {
            // An object not (or no longer) owned by the engine, say one still being
            // constructed, has no lifetime to follow: its listener stays until removed.
            engine::Ref<const engine::Object> object(target);
            const bool bound = object.get() != nullptr;
            return Owner{std::move(object), bound};
        } else {
            return Owner{};
        }
    }

    template <class... Args>
    class TypedListeners final : public Listeners {
    public:
        struct Slot {
            Callback<Args...> callback;
            Owner owner;
        };
        std::type_index Type() const override { return typeid(Callback<Args...>); }
        std::string TypeName() const override { return core::CallbackTypeName<Args...>(); }
        std::size_t Count() const override { return items.size(); }
        // Drops the listeners whose object has been destroyed.
        void Prune() {
            std::erase_if(items, [](const Slot& slot) { return slot.owner.Gone(); });
        }
        std::vector<Slot> items;
    };

    template <class... Args>
    static void Subscribe(const std::string& eventType, Callback<Args...> handler, Owner owner);
    // Drops the destroyed objects' listeners of a name, and its entry once none is left.
    template <class... Args>
    static void PruneGone(const std::string& eventType);

    struct State;
    static State& Shared();
    static EventTable& Table();
    static Entry* FindEntry(const std::string& eventType);
    static void RemoveEntry(const std::string& eventType);

    [[noreturn]] static void ThrowAddMismatch(const std::string& eventType,
                                              const Listeners& current, const std::string& adding);
    [[noreturn]] static void ThrowRemoveUnknown(const std::string& eventType);
    [[noreturn]] static void ThrowRemoveEmpty(const std::string& eventType);
    [[noreturn]] static void ThrowRemoveMismatch(const std::string& eventType,
                                                 const Listeners& current,
                                                 const std::string& removing);
    [[noreturn]] static void ThrowBroadcastMismatch(const std::string& eventType);
    [[noreturn]] static void ThrowEmptyHandler(const std::string& eventType);
};

template <class... Args>
void Messenger::AddListener(const std::string& eventType, Callback<Args...> handler) {
    Subscribe<Args...>(eventType, std::move(handler), Owner{});
}

template <class... Args>
void Messenger::Subscribe(const std::string& eventType, Callback<Args...> handler, Owner owner) {
    if (!handler) {
        ThrowEmptyHandler(eventType);
    }
    Entry& entry = Table()[eventType];
    if (entry.listeners && entry.listeners->Type() != typeid(Callback<Args...>)) {
        ThrowAddMismatch(eventType, *entry.listeners, core::CallbackTypeName<Args...>());
    }
    if (!entry.listeners) {
        entry.listeners = std::make_unique<TypedListeners<Args...>>();
    }
    auto& listeners = static_cast<TypedListeners<Args...>&>(*entry.listeners);
    listeners.Prune();
    listeners.items.push_back({std::move(handler), std::move(owner)});
}

template <class... Args>
void Messenger::PruneGone(const std::string& eventType) {
    Entry* entry = FindEntry(eventType);
    if (entry == nullptr || !entry->listeners ||
        entry->listeners->Type() != typeid(Callback<Args...>)) {
        return;
    }
    auto& listeners = static_cast<TypedListeners<Args...>&>(*entry->listeners);
    listeners.Prune();
    if (listeners.items.empty()) {
        RemoveEntry(eventType);
    }
}

template <class... Args>
void Messenger::RemoveListener(const std::string& eventType, const Callback<Args...>& handler) {
    Entry* entry = FindEntry(eventType);
    if (entry == nullptr) {
        ThrowRemoveUnknown(eventType);
    }
    if (!entry->listeners) {
        ThrowRemoveEmpty(eventType);
    }
    if (entry->listeners->Type() != typeid(Callback<Args...>)) {
        ThrowRemoveMismatch(eventType, *entry->listeners, core::CallbackTypeName<Args...>());
    }
    auto& listeners = static_cast<TypedListeners<Args...>&>(*entry->listeners);
    // A destroyed object's listener goes first: a new object at its address must not be
    // mistaken for it.
    listeners.Prune();
    auto& items = listeners.items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->callback == handler) {
            items.erase(std::next(it).base());
            break;
        }
    }
    if (items.empty()) {
        RemoveEntry(eventType);
    }
}

template <class... Args>
void Messenger::Broadcast(const std::string& eventType, std::type_identity_t<Args>... args) {
    Entry* entry = FindEntry(eventType);
    if (entry == nullptr) {
        return;
    }
    if (!entry->listeners || entry->listeners->Type() != typeid(Callback<Args...>)) {
        ThrowBroadcastMismatch(eventType);
    }
    // A copy: listeners may subscribe or unsubscribe (or empty the bus) while being called.
    const auto current = static_cast<TypedListeners<Args...>&>(*entry->listeners).items;
    bool gone = false;
    for (const auto& slot : current) {
        // Checked at each call: an earlier listener may have destroyed this one's object.
        if (slot.owner.Gone()) {
            gone = true;
            continue;
        }
        slot.callback(args...);
    }
    if (gone) {
        PruneGone<Args...>(eventType);
    }
}
