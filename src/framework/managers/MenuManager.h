#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/Event.h"
#include "core/Value.h"
#include "framework/managers/Models.h"

namespace Ostrel {

// A menu as a flat map of points forming a tree through their parents; runs a chosen point's
// commands through the command manager.
class MenuManager {
public:
    using MenuMap = std::map<int32_t, std::shared_ptr<UMenu>>;
    using MenuEvent = core::Event<int32_t>;

    static inline MenuEvent OnChangeMenu;
    static inline MenuEvent OnChangeIndex;
    static inline MenuEvent OnPoint;

    static MenuManager& Instance();
    static MenuManager& GetInstance() { return Instance(); }

    static const std::shared_ptr<MenuMap>& Menu() { return _menu; }
    static void Menu(std::shared_ptr<MenuMap> menu);
    static int32_t MenuIndex() { return _menuIndex; }
    static void MenuIndex(int32_t index);

    static void AddPoint(int32_t pointIndex, const std::shared_ptr<UMenu>& menu);
    // replace: the manager shares the given map. Otherwise a held index throws
    // DuplicateKeyError and raises nothing.
    static void AddPoints(const std::shared_ptr<MenuMap>& newPoints, bool replace);
    static void RemovePoint(int32_t pointId);

    static MenuMap GetCurrentMenu() { return GetMenu(_menuIndex); }
    static MenuMap GetMenu(int32_t parentId);

    static std::optional<std::vector<core::Value>> Run(const UMenu& mp);

    static void Reset();

private:
    static inline std::shared_ptr<MenuMap> _menu = std::make_shared<MenuMap>();
    static inline int32_t _menuIndex = 0;
    static inline std::mutex lock_;
};

}  // namespace Ostrel
