/*
 * Gives the powers plain functions over the match's singletons: the player control, the entity
 * manager and the prefab pool. Each singleton reached here is tested for null first, and its
 * absence gives an empty, false or null answer, or no action, so a power can call these while the
 * match is not fully set up.
 */
#include "match/items/powers/PowerContext.h"

#include <charconv>
#include <string>

#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/sync/record/RecordArgs.h"

namespace powerctx {

void ShowOnBoard(int32_t powerId, const std::string& what) {
    core::Log::Info("board", "power " + std::to_string(powerId) + ": " + what);
}

std::vector<HeroScript*> Heroes(PLAYER_ID side) {
    std::vector<HeroScript*> heroes;
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || (side != PLAYER_ID::PLAYER_1 && side != PLAYER_ID::PLAYER_2)) {
        return heroes;
    }
    const auto found = control->heroesScriptDict.find(side);
    if (found == control->heroesScriptDict.end() || !found->second) {
        return heroes;
    }
    for (const engine::Ref<HeroScript>& hero : *found->second) {
        // Heroes already gone are left out, so an index in the result may differ from the one in
        // the control's list.
        if (HeroScript* h = hero.get()) {
            heroes.push_back(h);
        }
    }
    return heroes;
}

bool IsPlayerTurn() {
    return GamePlayEntity_Manager::IsLocalTurn();
}

PLAYER_ID LocalSide() {
    return GamePlayEntity_Manager::LocalSide();
}

bool IsAlive(const HeroScript& hero) {
    // The count of dead rounds decides, not the HP: 0 is alive, 1 or more is dead.
    return hero.deadNbRound < 1;
}

void Desactivate(GamePlay_Entity& entity) {
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        manager->DesactivateEntity(entity.Get_owner(), &entity);
    }
}

bool IsActive(const GamePlay_Entity& entity) {
    const GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance();
    if (manager == nullptr) {
        return false;
    }
    for (const auto& e : manager->get_ActiveEntities_WithOwner(entity.Get_owner())) {
        // Compared by address: another entity of the same kind and owner does not count.
        if (e.get() == &entity) {
            return true;
        }
    }
    return false;
}

engine::GameObject* TakeFromPool(int32_t category, const core::Vector3& position) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    return pool != nullptr ? pool->GetGO(category, position, core::Quaternion::Identity())
                           : nullptr;
}

void ReturnToPool(int32_t category, engine::GameObject* go) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool != nullptr && go != nullptr) {
        pool->ReleaseGO(category, go);
    }
}

engine::GameObject* UIChild(engine::Transform* parent, const char* name) {
    if (engine::Transform* found = parent->Find(name)) {
        return found->gameObject();
    }
    return engine::GameObject::CreateUI(name, parent);
}

std::optional<int32_t> ParseHeroUniqueID(const RecordArgs& args, std::string_view key) {
    const std::string* text = args.Find(key);
    // An absent key returns quietly; only a text that fails the checks below is logged.
    if (text == nullptr) {
        return std::nullopt;
    }
    int32_t id = -1;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), id);
    // The whole text must be the number: "3" gives 3, while "3x" stops before its end, "8" is out
    // of range and an empty text fails to parse.
    if (ec != std::errc() || end != text->data() + text->size() || id < 0 || id > 7) {
        core::Log::Warning("powers", "power record \"" + std::string(key) + "\" = \"" + *text +
                                         "\" dropped: not a hero id");
        return std::nullopt;
    }
    return id;
}

}  // namespace powerctx
