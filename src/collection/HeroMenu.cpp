/*
 * Puts a deck hero's picture and tier decoration on the lobby figure and moves that figure about
 * on a timer. HeroAnimationMenu::Update counts the time and draws a slot, a place and a light;
 * ShowHero turns the slot into a hero, hands it to HeroMenu::SetHero, then moves the figure under
 * the place's spawn object and plays that place's movement. The method tables and Register
 * functions expose methods and members by name, so those strings have to match whatever refers to
 * them.
 */
#include "collection/HeroMenu.h"

#include <exception>

#include "app/pictures/AsyncImage.h"
#include "core/Log.h"
#include "core/Random.h"
#include "data/EntityCollectionDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RawImage.h"

void HeroMenu::SetHero(const std::shared_ptr<EntityDatas::EntityData>& heroData) {
    // The old decoration goes before anything else, so a null hero, a low tier or a failed
    // instantiation leaves the figure without one instead of with the previous hero's.
    if (currentSpike) {
        engine::Destroy(currentSpike.get());
        currentSpike.reset();
    }
    if (heroData && image) {
        image->SetImage("entity_hero/face_v2", "B_" + heroData->image_name.value_or(""));
    }
    if (heroData) {
        const auto record = EntityCollectionDatas::instance().GetEntityCollection(heroData->id);
        const int32_t tier = record ? record->tier : 0;
        const int32_t index = tier - 2;
        // Tier 2 uses entry 0 and tier 4 entry 2; with only two templates tier 4 gets no
        // decoration. The tier > 1 test keeps the index from being negative before it is cast to
        // size_t, and a hero missing from the collection counts as tier 0.
        if (tier > 1 && spikesContainer && index < static_cast<int32_t>(spikeTemplates.size())) {
            try {
                currentSpike = engine::Instantiate(spikeTemplates[static_cast<size_t>(index)],
                                                   spikesContainer->transform());
            } catch (const std::exception& error) {
                core::Log::Error("collection", std::string("HeroMenu: ") + error.what());
            }
        }
    }
    if (image) {
        if (auto* raw = image->Element()) {
            raw->material = nullptr;
        }
    }
}

void HeroMenu::setHeroAnimationActive(bool active) {
    engine::Transform* t = transform();
    // Only the direct children are switched; the figure's own object is left alone, so this
    // component can still be called to show them again.
    for (int32_t i = 0; i < t->childCount(); ++i) {
        t->GetChild(i)->gameObject()->SetActive(active);
    }
}

void HeroAnimationMenu::Update() {
    // Time also runs on while the animation is off, so after more than CHANGE_SECONDS of pause the
    // next hero comes on the first Update after it is turned on.
    if (time > CHANGE_SECONDS && animationHeroActive) {
        core::Random& random = core::Random::Visual();
        const int32_t slot = random.Range(1, 5);
        const int32_t place = random.Range(0, 4);
        const int32_t light = random.Range(0, 3);
        ShowHero(slot, place, light);
        return;
    }
    time += engine::Time::deltaTime();
}

void HeroAnimationMenu::ShowHero(int32_t slot, int32_t place, int32_t light) {
    time = 0.0f;  // the next change comes CHANGE_SECONDS after this one, whoever asked for it
    // The place indexes both lists, so it has to fit both. The timer is already back at zero here,
    // so a refused change is tried again after the full interval, not on each frame.
    if (!heroMenu || place < 0 || place >= static_cast<int32_t>(heroSpwanList.size()) ||
        place >= static_cast<int32_t>(heroAnimationList.size())) {
        return;
    }
    std::shared_ptr<EntityDatas::EntityData> hero;
    try {
        hero = EntityDatas::instance().GetEntity(PlayerEntityDeck::instance().GetHero(slot));
    } catch (const std::out_of_range&) {
        hero = nullptr;  // a deck without that slot: the figure shows nobody
    }
    heroMenu->SetHero(hero);
    // A place with an empty spawn reference leaves the figure under its present parent, but the
    // movement still plays.
    if (const auto& spawn = heroSpwanList[static_cast<size_t>(place)]) {
        heroMenu->transform()->SetParent(spawn->transform(), false);
    }
    heroMenu->SetLight(light);
    if (auto* animator = heroMenu->GetComponent<engine::Animator>()) {
        animator->Play(heroAnimationList[static_cast<size_t>(place)]);
    }
}

void HeroAnimationMenu::setHeroAnimationActive(bool active) {
    animationHeroActive = active;
    // Turning off also hides the figure's children; turning on only lets Update choose heroes
    // again.
    if (!active && heroMenu) {
        heroMenu->setHeroAnimationActive(false);
    }
}

const engine::MethodTable& HeroMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("setHeroAnimationActive", &HeroMenu::setHeroAnimationActive);
    return table;
}

const engine::MethodTable& HeroAnimationMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("setHeroAnimationActive", &HeroAnimationMenu::setHeroAnimationActive);
    return table;
}

void HeroMenu::Register() {
    engine::ComponentRegistry::Register<HeroMenu>("HeroMenu")
        .Member("image", &HeroMenu::image)
        .Member("spikesContainer", &HeroMenu::spikesContainer)
        .Member("spikeTemplates", &HeroMenu::spikeTemplates);
}

void HeroAnimationMenu::Register() {
    // heroAnimationList is not registered, so the movement names are those set in the header,
    // matched by index to heroSpwanList.
    engine::ComponentRegistry::Register<HeroAnimationMenu>("HeroAnimationMenu")
        .Member("heroMenu", &HeroAnimationMenu::heroMenu)
        .Member("heroSpwanList", &HeroAnimationMenu::heroSpwanList);
}

void HeroMenuStateMachine::OnStateEnter(engine::Animator& animator,
                                        const engine::AnimatorStateInfo& /*state*/,
                                        int32_t /*layerIndex*/) {
    // Entry and exit both look the component up afresh, so the reference follows the animator that
    // made the latest call.
    heroMenu = engine::Ref<HeroMenu>(animator.GetComponent<HeroMenu>());
}

void HeroMenuStateMachine::OnStateExit(engine::Animator& animator,
                                       const engine::AnimatorStateInfo& /*state*/,
                                       int32_t /*layerIndex*/) {
    heroMenu = engine::Ref<HeroMenu>(animator.GetComponent<HeroMenu>());
}
