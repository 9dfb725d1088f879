#pragma once

// One object of the lobby scene as the screens below the lobby reach it: the lobby says where
// it is found (its class's instance while a lobby scene is loaded), the screens ask Current().
// Without a source, or with none of those objects alive, Current() is null.
//
//   class LobbyPanels : public LobbyFound<LobbyPanels> { ... };
//   LobbyPanels::SetSource([]() -> LobbyPanels* { return LaunchMenu::instance.get(); });
template <class Owner, class T = Owner>
class LobbyFound {
public:
    using Source = T* (*)();

    static T* Current() { return source_ != nullptr ? source_() : nullptr; }
    static void SetSource(Source source) { source_ = source; }

private:
    static inline Source source_ = nullptr;
};
