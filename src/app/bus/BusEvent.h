#pragma once

#include <string_view>

// A bus event: its exact name and the argument types of its listeners, together, so that a
// broadcast or a listener of the wrong argument types does not compile.
//
//   inline constexpr BusEvent<int> ON_SWITCH_TURN{"ON_SWITCH_TURN"};
//   Messenger::AddListener(ON_SWITCH_TURN, this, &Hud::OnSwitchTurn);  // void OnSwitchTurn(int)
//   Messenger::Broadcast(ON_SWITCH_TURN, round);
//
// Two descriptors may carry the same name (two classes naming one event); they must then carry
// the same types, which the bus still checks when the listeners meet at run time.
template <class... Args>
struct BusEvent {
    const char* name;

    constexpr explicit BusEvent(const char* eventName) : name(eventName) {}
    constexpr operator std::string_view() const { return name; }
};
