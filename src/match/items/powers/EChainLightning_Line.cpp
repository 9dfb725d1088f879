/*
 * Stretches a trigger line between two heroes and reports opponents that touch it to the lightning
 * chains power. Of finds or builds the chain on a pooled line, SetTargets resets it for a new pair
 * and starts the arming delay, and Update places it again every frame. Contacts go out through
 * OnLineCollideCB with the pooled parent object, the same kind of object that CoroutineSwingLine
 * takes to play the flash. The flash runs as a routine of its own and touches only the picture's
 * visibility and the line's height.
 */
#include "match/items/powers/EChainLightning_Line.h"

#include <algorithm>

#include "app/shell/GameManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroLine.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/Entity_LightningChains.h"
#include "match/items/powers/PowerContext.h"

namespace {

float Lerp(float a, float b, float t) {
    // The clamp is what holds a swing at rest once its last phase is over: unclamped, a line of
    // rest height 30 would shrink to 12 at 0.6 s.
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace

EChainLightning_Line* EChainLightning_Line::Of(engine::GameObject* line) {
    if (line == nullptr) {
        return nullptr;
    }
    // Looked up by name, so a line that comes back from the pool reuses the chain built on its
    // first use.
    engine::Transform* found = line->transform()->Find(kChildName);
    engine::GameObject* chain = found != nullptr
                                    ? found->gameObject()
                                    : engine::GameObject::CreateUI(kChildName, line->transform());
    auto* component = powerctx::Ensure<EChainLightning_Line>(chain);
    component->EnsureParts();
    return component;
}

void EChainLightning_Line::EnsureParts() {
    engine::GameObject* go = gameObject();
    if (go->GetComponent<engine::RawImage>() == nullptr) {
        auto* picture = go->AddComponent<engine::RawImage>();
        // Its own material, so that one chain's texture never reaches another's.
        picture->material = engine::Material::Create("Chain");
    }
    if (go->GetComponent<engine::BoxCollider2D>() == nullptr) {
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    }
}

engine::RectTransform* EChainLightning_Line::rect() const {
    // The object's transform is its only one: GetComponent finds it first, when it is one.
    return rect_.Get(*gameObject());
}

engine::RawImage* EChainLightning_Line::image() const {
    return image_.Get(*gameObject());
}

engine::BoxCollider2D* EChainLightning_Line::box() const {
    return box_.Get(*gameObject());
}

void EChainLightning_Line::SetTargets(Entity_LightningChains* _eChainLightning, HeroScript* _hero1,
                                      HeroScript* _hero2) {
    eChainLightning = _eChainLightning;
    hero1 = _hero1;
    hero2 = _hero2;
    initializationTimer = 0.0f;
    spawned = true;
    isInInitializationStep = false;
    // Each call takes a new generation, which makes earlier delays void. If the chain is set at 0
    // s and again at 0.3 s, the delay ending at 0.5 s carries an old number and does nothing; the
    // chain is armed at 0.8 s.
    StartCoroutine(SpawnDelay(++generation_));
    // Placed at once rather than at the next Update, so that the picture and trigger do not stay
    // where the previous pair left them.
    Place();
    if (engine::RawImage* picture = image()) {
        if (picture->material != nullptr) {
            // Player 1's chains are red; any other owner, or no power at all, gives blue.
            picture->material->mainTexture =
                _eChainLightning != nullptr &&
                        _eChainLightning->Get_owner() == GameConstants::PLAYER_ID::PLAYER_1
                    ? textureRedTeam
                    : textureBlueTeam;
        }
        // Hidden from the start, whatever state the last use left; Swing is what turns the picture
        // on.
        picture->SetEnabled(false);
    }
}

engine::Routine EChainLightning_Line::SpawnDelay(uint32_t generation) {
    co_await engine::WaitForSeconds(kSpawnDelay);
    // A chain taken again from the pool meanwhile counts its own delay.
    if (generation == generation_) {
        OnSpawnDelay();
    }
}

void EChainLightning_Line::Place() {
    HeroScript* a = hero1.get();
    HeroScript* b = hero2.get();
    engine::RectTransform* r = rect();
    // When either hero is gone the chain stays at its last placement.
    if (a == nullptr || b == nullptr || r == nullptr) {
        return;
    }
    const HeroLine line = HeroLine::Measure(core::Vector2(a->transform()->position()),
                                            core::Vector2(b->transform()->position()));
    line.ApplyTo(*r, box());
    if (engine::RawImage* picture = image()) {
        // Read after ApplyTo has sized the rect, so the tiling matches the new width: 1280 units
        // show the texture 2.5 times.
        picture->uvRect.width = r->sizeDelta().x / kTextureLength;
        picture->uvRect.height = 1.0f;
    }
}

void EChainLightning_Line::Update() {
    Place();
}

void EChainLightning_Line::OnTriggerEnter2D(engine::Collider2D* other) {
    if (spawned || other == nullptr || !other->CompareTag("HERO") || eChainLightning == nullptr) {
        return;
    }
    HeroScript* hero = other->gameObject()->GetComponent<HeroScript>();
    // Heroes of the power's own side pass through without effect.
    if (hero == nullptr || hero->GetOwner() == eChainLightning->Get_owner()) {
        return;
    }
    // The chain's object is the pooled parent the power knows.
    engine::Transform* parent = transform()->parent();
    eChainLightning->OnLineCollideCB(other, hero1.get(),
                                     parent != nullptr ? parent->gameObject() : gameObject());
}

// For a rest height of 30 the line shrinks to 10 at 0.1 s and grows to 75 at 0.35 s. Just after
// that the last phase is already 0.4 of the way along, so the height continues from 57, reaches 30
// at 0.5 s and stays there until the flash ends.
float EChainLightning_Line::SwingHeight(float h, float e) {
    if (e <= 0.1f) {
        return Lerp(h, h / 3.0f, e / 0.1f);
    }
    if (e <= 0.35f) {
        return Lerp(h / 3.0f, 2.5f * h, (e - 0.1f) * 4.0f);
    }
    // The last phase runs from 0.25 s, not from 0.35 s: the chain is back at rest by 0.5 s.
    return Lerp(2.5f * h, h, (e - 0.25f) * 4.0f);
}

void EChainLightning_Line::CoroutineSwingLine(engine::GameObject* _line) {
    EChainLightning_Line* chain = Of(_line);
    if (chain == nullptr) {
        return;
    }
    // The routine may run on an object that outlives the chain, so it holds a Ref it can test
    // after each frame instead of a bare pointer.
    engine::Ref<EChainLightning_Line> ref(chain);
    if (GameManager* host = GameManager::instance().get()) {
        host->StartCoroutine(Swing(ref));
    } else {
        chain->StartCoroutine(Swing(ref));
    }
}

engine::Routine EChainLightning_Line::Swing(engine::Ref<EChainLightning_Line> line) {
    if (!line) {
        co_return;
    }
    if (engine::RawImage* picture = line->image()) {
        picture->SetEnabled(true);
    }
    const float h = line->rect()->sizeDelta().y;
    float e = 0.0f;
    // Tested again after every wait, the chain's existence first. A chain that is deactivated in
    // mid-flash leaves the loop early and still gets its height restored and its picture hidden
    // below.
    while (line && line->gameObject()->activeInHierarchy() && e <= 0.6f) {
        engine::RectTransform* r = line->rect();
        // The width is read afresh each frame because Place changes it as the heroes move; a width
        // saved at the start would undo that.
        r->SetSizeDelta({r->sizeDelta().x, SwingHeight(h, e)});
        co_await engine::NextFrame{};
        e += engine::Time::deltaTime();
    }
    if (line) {
        engine::RectTransform* r = line->rect();
        r->SetSizeDelta({r->sizeDelta().x, h});
        if (engine::RawImage* picture = line->image()) {
            picture->SetEnabled(false);
        }
    }
}

void EChainLightning_Line::Register() {
    engine::ComponentRegistry::Register<EChainLightning_Line>("EChainLightning_Line");
}
