#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "match/api/GameConstants.h"

namespace engine {
class Transform;
}  // namespace engine

class GamePlay_Entity;
class RecordArgs;
class HeroScript;

// What the powers read of the match around them, in one place: the heroes of a side, who
// plays here, the manager, and the pool.
namespace powerctx {

using PLAYER_ID = GameConstants::PLAYER_ID;

// The side's heroes in list order (empty without a match control or for NEUTRAL).
std::vector<HeroScript*> Heroes(PLAYER_ID side);
// Whether the local side owns the turn (the client that decides outcomes).
bool IsPlayerTurn();
PLAYER_ID LocalSide();
bool IsAlive(const HeroScript& hero);
// Ends the power through the manager (nothing without one).
void Desactivate(GamePlay_Entity& entity);
bool IsActive(const GamePlay_Entity& entity);
// An object of that pool category at the position, no rotation; null without a pool.
engine::GameObject* TakeFromPool(int32_t category, const core::Vector3& position);
void ReturnToPool(int32_t category, engine::GameObject* go);
// The child of that name, made (a UI object) when there is none.
engine::GameObject* UIChild(engine::Transform* parent, const char* name);
// The component on the object, added when it has none.
template <class T>
T* Part(engine::GameObject* go) {
    T* component = go->GetComponent<T>();
    return component != nullptr ? component : go->AddComponent<T>();
}

// The power's component on a pooled object, added at its first use: the pool's templates carry
// only the pictures, so that they build without the match.
template <class T>
T* Ensure(engine::GameObject* go) {
    if (go == nullptr) {
        return nullptr;
    }
    T* component = go->GetComponent<T>();
    return component != nullptr ? component : go->AddComponent<T>();
}
// Writes what the board shows of one effect of power `powerId` ("power N: what", in the
// "board" log): a power record whose effect the board does not show is not played, and the
// census counts these lines, not the records.
void ShowOnBoard(int32_t powerId, const std::string& what);
// The hero uniqueID (0..7) a record argument names; none, logged, when the key is absent or
// its text is not such an id.
std::optional<int32_t> ParseHeroUniqueID(const RecordArgs& args, std::string_view key);

}  // namespace powerctx
