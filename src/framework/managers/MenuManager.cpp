#include "framework/managers/MenuManager.h"

#include "core/Statics.h"
#include "framework/managers/CommandManager.h"
#include "framework/managers/SharedMaps.h"

namespace Ostrel {

MenuManager& MenuManager::Instance() {
    static MenuManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::MenuManager", &MenuManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

void MenuManager::Reset() {
    _menu = std::make_shared<MenuMap>();
    _menuIndex = 0;
    OnChangeMenu.RemoveAllListeners();
    OnChangeIndex.RemoveAllListeners();
    OnPoint.RemoveAllListeners();
}

void MenuManager::Menu(std::shared_ptr<MenuMap> menu) {
    Instance();
    _menu = menu ? std::move(menu) : std::make_shared<MenuMap>();
    OnChangeMenu.Invoke(static_cast<int32_t>(_menu->size()));
}

void MenuManager::MenuIndex(int32_t index) {
    if (index == _menuIndex) {
        return;
    }
    _menuIndex = index;
    OnChangeIndex.Invoke(index);
}

void MenuManager::AddPoint(int32_t pointIndex, const std::shared_ptr<UMenu>& menu) {
    Instance();
    (*_menu)[pointIndex] = menu;
    OnChangeMenu.Invoke(_menuIndex);
}

void MenuManager::AddPoints(const std::shared_ptr<MenuMap>& newPoints, bool replace) {
    Instance();
    AddEntries(_menu, newPoints, replace);
    OnChangeMenu.Invoke(_menuIndex);
}

void MenuManager::RemovePoint(int32_t pointId) {
    if (!_menu->count(pointId)) {
        return;
    }
    {
        std::lock_guard lock(lock_);
        _menu->erase(pointId);
    }
    OnChangeMenu.Invoke(_menuIndex);
}

MenuManager::MenuMap MenuManager::GetMenu(int32_t parentId) {
    MenuMap children;
    for (const auto& [index, point] : *_menu) {
        if (point && point->parent == parentId) {
            children.emplace(index, point);
        }
    }
    return children;
}

std::optional<std::vector<core::Value>> MenuManager::Run(const UMenu& mp) {
    OnPoint.Invoke(mp.id);
    if (!mp.commands.empty()) {
        return CommandManager::Execute(mp.commands);
    }
    if (!mp.commandIds.empty()) {
        return CommandManager::Execute(mp.commandIds);
    }
    return std::nullopt;
}

}  // namespace Ostrel
