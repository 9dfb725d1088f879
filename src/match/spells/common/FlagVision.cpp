/*
 * Gives the vision circles of mark spells their place in the synchronised list, their viewer test
 * and their delayed start. Register and ActivateAfterDelay are separate steps that work on the
 * same circle, while ShowsSide reads only the game mode and the local control.
 */
#include "match/spells/common/FlagVision.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/sync/Network_Synchronizator.h"

namespace FlagVision {

void Register(VisionCollider* vision) {
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The membership test makes a second call for the same circle harmless, so its index cannot
    // change.
    if (vision == nullptr || sync == nullptr || sync->isColliderInGoList(vision->gameObject())) {
        return;
    }
    // The index is the size before the insertion: with 12 entries listed, the circle asks for
    // index 12.
    sync->InsertIntoGoList_NewVisionCollider_WithIndexCheck(
        vision, static_cast<int32_t>(sync->goList.size()));
}

bool ShowsSide(GameConstants::PLAYER_ID side) {
    // In a replay the watched side decides and the local control is not consulted.
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        return HeroReplayView::IsWatchingPlayer(side);
    }
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->player_owner == side;
}

engine::Routine ActivateAfterDelay(float delay, engine::Ref<VisionCollider> vision) {
    co_await engine::WaitForSeconds(delay);
    // The circle may be destroyed during the wait, so its handle is tested before use.
    if (!vision) {
        co_return;
    }
    auto* circle = vision->gameObject()->GetComponent<engine::CircleCollider2D>();
    if (circle == nullptr) {
        co_return;
    }
    circle->SetEnabled(true);
    const core::Vector3 at = vision->transform()->position();
    engine::Collider2D* found =
        engine::Physics2D::OverlapCircle(core::Vector2(at), circle->radius());
    if (found == nullptr || !found->CompareTag("HERO")) {
        co_return;
    }
    HeroScript* hero = found->gameObject()->GetComponent<HeroScript>();
    engine::Transform* visibility =
        hero == nullptr ? nullptr : hero->transform()->Find("Hero_Visibility");
    auto* seen = visibility == nullptr
                     ? nullptr
                     : visibility->gameObject()->GetComponent<engine::CircleCollider2D>();
    // Entry is reported by hand, so a hero already inside when the circle comes on is seen without
    // having to cross its edge.
    if (seen != nullptr) {
        vision->OnTriggerEnter2D(seen);
    }
}

}  // namespace FlagVision
