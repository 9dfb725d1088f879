/*
 * Counts hero passages over a speed zone and turns the count into a stronger bonus and a new
 * picture. A live contact and a played-back record both end in OnHitByHeroReplay, so the level
 * rises by the same steps on either path. currentLevel is the state they share: it picks the
 * define key for the bonus and the sprite in ShowLevel.
 */
#include "match/arena/BoostBumper.h"

#include <memory>
#include <string>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/MapEventHooks.h"
#include "match/arena/RedirectingCollider.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/TutorialGame.h"

void BoostBumper::Start() {
    currentLevel = 1;
    // The pools take their instance at their own start, which may come after this one.
    StartCoroutine([](engine::Ref<BoostBumper> self) -> engine::Routine {
        if (!Prefabs_Container::Instance()) {
            co_await engine::NextFrame();
        }
        // The Ref is a parameter of the lambda and not a capture: parameters live in the
        // coroutine's own frame, while captures would die with the temporary lambda. It is tested
        // after the wait because the bumper may be gone by then.
        if (self) {
            self->ShowLevel();
        }
    }(engine::Ref<BoostBumper>(this)));
}

void BoostBumper::ShowLevel() {
    const Prefabs_Container* pools = Prefabs_Container::Instance().get();
    if (pools == nullptr) {
        engine::WarnMissingPiece(gameObject(), "Prefabs_Container (the level pictures' pool)");
        return;
    }
    const std::shared_ptr<engine::Sprite>& sprite = currentLevel >= 3 ? pools->sprite_Bumper_level_3
                                                    : currentLevel == 2
                                                        ? pools->sprite_Bumper_level_2
                                                        : pools->sprite_Bumper_level_1;
    if (!sprite) {
        engine::WarnMissingPiece(pools->gameObject(),
                                 "sprite_Bumper_level_" + std::to_string(currentLevel));
    }
    // The picture is the zone's, which pulses it.
    engine::Transform* picture = transform()->Find("Picture");
    engine::Image* image =
        picture != nullptr ? picture->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        engine::WarnMissingPiece(gameObject(), "child \"Picture\" with an Image");
        return;
    }
    image->sprite = sprite;
}

void BoostBumper::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* hero = other->GetComponentInParent<HeroScript>();
    if (hero == nullptr) {
        return;
    }
    // Only the deciding client counts a passage, in a turn under way; the other raises the
    // level from its record.
    if (!ArenaSession::DecidesContact()) {
        return;
    }
    // The record names the bumper as source and the hero as target. Play casts the two ids in that
    // order, so swapping them here would make playback return false.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        const core::Vector3 p = transform()->position();
        sync->AddCollisionInfo_Sampler(this, hero, core::Vector2(p),
                                       MoveRecordFormat::CollisionType::HERO_BOOSTER);
    }
    OnHitByHeroReplay(hero);
}

void BoostBumper::OnHitByHeroReplay(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    // The powers and the tutorial are told before the level changes, so they still see the level
    // the hero passed with, and they are told at the last level too.
    MapEventHooks::Current().OnHeroCollideBooster(*hero, gameObject());
    if (TutorialGame* tutorial = TutorialGame::InTutorial()) {
        tutorial->OnHeroUseBumper(hero, this);
    }
    if (currentLevel >= kMaxLevel) {
        return;
    }
    ++currentLevel;
    if (auto* zone = GetComponent<GenericRedirectingCollider>()) {
        // The first passage takes the level from 1 to 2 and reads BOOSTER_SPEED_LEVEL_2, the
        // second reads BOOSTER_SPEED_LEVEL_3, and later ones return above. The present bonus is
        // passed as the default.
        const std::string key = "BOOSTER_SPEED_LEVEL_" + std::to_string(currentLevel);
        zone->speedFlatBonus = MatchDefines::Float(key.c_str(), zone->speedFlatBonus);
    }
    ShowLevel();
}

bool BoostBumper::Play(const MoveRecordFormat::CollisionInfo& record) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return false;
    }
    auto* bumper = dynamic_cast<BoostBumper*>(sync->GetCollider(record.idSrc));
    auto* hero = dynamic_cast<HeroScript*>(sync->GetCollider(record.idTarget));
    if (bumper == nullptr || hero == nullptr) {
        return false;
    }
    bumper->OnHitByHeroReplay(hero);
    return true;
}

void BoostBumper::Register() {
    // Start sets currentLevel back to 1, so a registered value does not outlast it.
    engine::ComponentRegistry::Register<BoostBumper>("BoostBumper")
        .Base<GoColliderIndexed>()
        .Member("currentLevel", &BoostBumper::currentLevel);
}
