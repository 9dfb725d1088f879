/*
 * Runs the three visual parts of the mummy item, which are drawn from pools and so must be fully
 * reset on each use. ItemMummyLine stretches a bandage between two mummies, grows it, and reports
 * opponents crossing its trigger to ItemMummy. Such a crossing also sends an ItemMummyStake from
 * each end, which flies to the hero, sticks, fades and returns to its pool. ItemMummySpikes plays
 * the retaliation on a struck mummy and gives itself back after a fixed time.
 */
#include "match/items/attached/ItemMummyParts.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "match/arena/ProjectileMotion.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroLine.h"
#include "match/heroes/HeroScript.h"
#include "match/items/attached/ItemMummy.h"
#include "match/items/powers/EChainLightning_Line.h"
#include "match/items/powers/PowerContext.h"

namespace {

constexpr const char* kSpellEffectPath =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";

}  // namespace

// --- ItemMummyLine ---

ItemMummyLine* ItemMummyLine::Of(engine::GameObject* line) {
    if (line == nullptr) {
        return nullptr;
    }
    // The working component sits on a named child of the pooled object. A reused line already has
    // that child, so it is created only the first time and calling this repeatedly is harmless.
    engine::Transform* found = line->transform()->Find(kChildName);
    engine::GameObject* bandage = found != nullptr
                                      ? found->gameObject()
                                      : engine::GameObject::CreateUI(kChildName, line->transform());
    auto* component = powerctx::Ensure<ItemMummyLine>(bandage);
    component->EnsureParts();
    return component;
}

void ItemMummyLine::EnsureParts() {
    engine::GameObject* go = gameObject();
    // Each part is added only when absent, since this runs at every call of Of, not just at
    // creation.
    if (go->GetComponent<engine::RawImage>() == nullptr) {
        auto* picture = go->AddComponent<engine::RawImage>();
        picture->material = engine::Material::Create("Bandage");
    }
    if (go->GetComponent<engine::BoxCollider2D>() == nullptr) {
        // As a trigger, the box lets heroes pass through the bandage and reports them to
        // OnTriggerEnter2D instead of stopping them.
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    }
}

engine::RectTransform* ItemMummyLine::rect() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

engine::RawImage* ItemMummyLine::image() const {
    return gameObject()->GetComponent<engine::RawImage>();
}

engine::BoxCollider2D* ItemMummyLine::box() const {
    return gameObject()->GetComponent<engine::BoxCollider2D>();
}

engine::GameObject* ItemMummyLine::lineObject() const {
    // The reverse of Of: callers handle the pooled parent, not the child that carries this
    // component, and Of searches below the object it is given.
    engine::Transform* parent = transform()->parent();
    return parent != nullptr ? parent->gameObject() : gameObject();
}

void ItemMummyLine::SetTargets(ItemMummy* _item, HeroScript* _hero, engine::GameObject* _hero1,
                               engine::GameObject* _hero2) {
    item = _item;
    hero = _hero;
    hero1 = _hero1;
    hero2 = _hero2;
    // Restarts the growth and clears any pending hide left from the bandage's previous use.
    initializationTimer = 0.0f;
    isInInitializationStep = true;
    spawned = true;
    timeHide = -1.0f;
    // Each placement takes a new generation number, which marks a delay still waiting from an
    // earlier placement as outdated.
    StartCoroutine(SpawnDelay(++generation_));
    // The opposing client does not see the bandage until Show; the picture alone is disabled, so
    // the trigger box still exists there.
    isOnOppClient = _hero != nullptr && _hero->owner != powerctx::LocalSide();
    if (engine::RawImage* picture = image()) {
        picture->SetEnabled(!isOnOppClient);
    }
    if (hero1 && hero2) {
        PlaceBetween(hero1->transform()->position(), hero2->transform()->position());
    }
}

engine::Routine ItemMummyLine::SpawnDelay(uint32_t generation) {
    co_await engine::WaitForSeconds(kSpawnDelay);
    // If the bandage is placed as generation 1 and again as 2 during the wait, the first routine
    // wakes with 1, sees 2 and does nothing; only the newest placement ends its delay.
    if (generation == generation_) {
        OnSpawnDelay();
    }
}

void ItemMummyLine::PlaceBetween(const core::Vector3& a, const core::Vector3& b) {
    engine::RectTransform* r = rect();
    if (r == nullptr || !hero1 || !hero2) {
        return;
    }
    HeroLine line = HeroLine::Measure(core::Vector2(a), core::Vector2(b));
    // While it grows the line still turns along the two mummies.
    const HeroLine whole = HeroLine::Measure(core::Vector2(hero1->transform()->position()),
                                             core::Vector2(hero2->transform()->position()));
    // The angle is taken from the two mummies rather than from a and b, because at the start of
    // the growth both points coincide and give no direction.
    line.angle = whole.angle;
    line.ApplyTo(*r, box());
    if (engine::RawImage* picture = image()) {
        // Read after ApplyTo has sized the rectangle. A bandage twice as long as kTextureLength
        // gets a width of 2, so the pattern keeps its scale instead of stretching.
        picture->uvRect.width = r->sizeDelta().x / kTextureLength;
        picture->uvRect.height = 1.0f;
    }
}

void ItemMummyLine::Show() {
    // On the owner's side the picture stays on; starting the countdown there would make Update
    // switch it off.
    if (!isOnOppClient) {
        return;
    }
    if (engine::RawImage* picture = image()) {
        picture->SetEnabled(true);
    }
    // Set afresh at each call, so a second showing during the first extends it to a full duration.
    timeHide = SHOW_DURATION;
}

void ItemMummyLine::UpdateTargetsPos() {
    if (hero1 && hero2) {
        PlaceBetween(hero1->transform()->position(), hero2->transform()->position());
    }
    if (isOnOppClient) {
        if (engine::RawImage* picture = image()) {
            // A moved bandage is hidden again from the opponent, even in the middle of a showing.
            picture->SetEnabled(false);
        }
    }
}

void ItemMummyLine::Update() {
    const float dt = engine::Time::deltaTime();
    // -1 means that no countdown runs. The exact comparison holds because a countdown reaching
    // zero or less is put back to -1 in the same frame.
    if (timeHide != -1.0f) {
        timeHide -= dt;
        if (timeHide <= 0.0f) {
            timeHide = -1.0f;
            if (engine::RawImage* picture = image()) {
                picture->SetEnabled(false);
            }
        }
    }
    if (!isInInitializationStep || !hero1 || !hero2) {
        return;
    }
    if (initializationTimer < kGrowDuration) {
        const core::Vector3 a = hero1->transform()->position();
        const core::Vector3 b = hero2->transform()->position();
        const float t = initializationTimer / kGrowDuration;
        // The far end slides from the first mummy to the second. With mummies at x 0 and 200, half
        // of kGrowDuration puts it at 100; positions are read each frame, so a moving mummy is
        // followed.
        PlaceBetween(a, a + (b - a) * t);
        initializationTimer += dt;
    } else {
        isInInitializationStep = false;
        initializationTimer = 0.0f;
        // The last growth step falls short of the full length, so the finished bandage is laid
        // once more from end to end.
        PlaceBetween(hero1->transform()->position(), hero2->transform()->position());
    }
}

void ItemMummyLine::OnTriggerEnter2D(engine::Collider2D* other) {
    // A crossing counts only after the spawn delay and while the bandage belongs to an item;
    // RemovePrefab clears that pointer when it pools the line.
    if (spawned || other == nullptr || !other->CompareTag("HERO") || item == nullptr || !hero) {
        return;
    }
    HeroScript* crossing = other->gameObject()->GetComponent<HeroScript>();
    // Heroes of the mummies' own side cross freely.
    if (crossing == nullptr || crossing->owner == hero->owner) {
        return;
    }
    item->OnLineCollideCB(other, hero.get(), lineObject());
    Show();
    const PlayerControl* control = PlayerControl::Instance();
    // The callback has ignored the crossing for the same reason, so no stakes fly either.
    if (control != nullptr && control->isBeginningTurn) {
        return;
    }
    // Each end throws its own stake, and an end that is gone or finds the pool empty does not hold
    // back the other.
    for (const engine::Ref<engine::GameObject>& end : {hero1, hero2}) {
        if (!end) {
            continue;
        }
        const core::Vector3 from = end->transform()->position();
        engine::GameObject* stake =
            powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_MUMMY_STAKE, from);
        if (stake == nullptr) {
            continue;
        }
        stake->SetName("ItemMummyStake");
        if (engine::GameObject* container = engine::GameObject::Find(kProjectiles)) {
            stake->transform()->SetParent(container->transform(), true);
        }
        powerctx::Ensure<ItemMummyStake>(stake)->InitStake(crossing->gameObject(), from);
    }
}

void ItemMummyLine::CoroutineSwingLine(engine::GameObject* _line) {
    ItemMummyLine* line = Of(_line);
    if (line == nullptr) {
        return;
    }
    engine::Ref<ItemMummyLine> ref(line);
    // The swing is hosted by the game manager when there is one, so it does not depend on the
    // pooled line it animates; the reference lets it notice when that line is gone.
    if (GameManager* host = GameManager::instance().get()) {
        host->StartCoroutine(Swing(ref));
    } else {
        line->StartCoroutine(Swing(ref));
    }
}

engine::Routine ItemMummyLine::Swing(engine::Ref<ItemMummyLine> line) {
    if (!line) {
        co_return;
    }
    // The resting height is kept for the whole swing: every step is computed from it, not from the
    // height of the frame before, so the changes do not add up.
    const float h = line->rect()->sizeDelta().y;
    float e = 0.0f;
    // Checked again after every wait, since the line may have been destroyed or switched off
    // meanwhile.
    while (line && line->gameObject()->activeInHierarchy() && e <= 0.6f) {
        engine::RectTransform* r = line->rect();
        // The width is read anew each frame, so a bandage that is growing or being laid again
        // keeps its current length while it swings.
        r->SetSizeDelta({r->sizeDelta().x, EChainLightning_Line::SwingHeight(h, e)});
        co_await engine::NextFrame{};
        e += engine::Time::deltaTime();
    }
    if (line) {
        engine::RectTransform* r = line->rect();
        // Reached also when the line was switched off mid-swing, so it does not go into its next
        // use with a swung height.
        r->SetSizeDelta({r->sizeDelta().x, h});
    }
}

void ItemMummyLine::Register() {
    engine::ComponentRegistry::Register<ItemMummyLine>("ItemMummyLine");
}

// --- ItemMummyStake ---

void ItemMummyStake::InitStake(engine::GameObject* _goTarget, const core::Vector3& _startPosition) {
    goTarget = _goTarget;
    transform()->SetPosition(_startPosition);
    // Starts the flight and clears the stuck state; together the two flags tell Update whether the
    // stake flies, fades or rests.
    isInit = true;
    hasHit = false;
    fadeTimer = 0.0f;
    if (auto* image = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        image->color = core::Color::white();
    }
}

void ItemMummyStake::Update() {
    auto* image = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (isInit) {
        engine::GameObject* target = goTarget.get();
        if (target == nullptr) {
            // Its target is gone: nothing to stick to, so the stake goes back at once.
            isInit = false;
            powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_MUMMY_STAKE, gameObject());
            return;
        }
        // Aims at the target's present position each frame, so the stake follows a moving hero
        // until Step reports the arrival.
        if (StakeMotion::Step(*transform(), target->transform()->position())) {
            isInit = false;
            hasHit = true;
            if (engine::Transform* parent = target->transform()->Find(kSpellEffectPath)) {
                // Once stuck, the stake hangs on the hero's effect node and travels with it while
                // fading.
                transform()->SetParent(parent, true);
            }
        }
        return;
    }
    if (!hasHit) {
        return;
    }
    fadeTimer += engine::Time::deltaTime();
    // Capped at 1, because the last frame usually overshoots the duration.
    const float t = std::min(fadeTimer / kFadeDuration, 1.0f);
    if (image != nullptr) {
        image->color =
            core::Color::Lerp(core::Color::white(), core::Color(1.0f, 1.0f, 1.0f, 0.0f), t);
    }
    if (fadeTimer >= kFadeDuration) {
        // With both flags down, Update does nothing more, so the stake is not returned to the pool
        // twice.
        hasHit = false;
        if (image != nullptr) {
            image->color = core::Color::white();
        }
        gameObject()->SetActive(false);
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_MUMMY_STAKE, gameObject());
    }
}

void ItemMummyStake::Register() {
    engine::ComponentRegistry::Register<ItemMummyStake>("ItemMummyStake");
}

// --- ItemMummySpikes ---

void ItemMummySpikes::StrikeBackOn(HeroScript& hero, const char* path, const char* name) {
    // The node is looked up before the pool is used, so a hero without it costs a log entry and no
    // spikes.
    engine::Transform* parent = hero.transform()->Find(path);
    if (parent == nullptr) {
        core::Log::Error("items", hero.gameObject()->name() + " has no " + path +
                                      " to show the retaliation spikes on");
        return;
    }
    engine::GameObject* spikes = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_ITEM_MUMMY_RETALIATION, hero.transform()->position());
    if (spikes == nullptr) {
        return;
    }
    spikes->transform()->SetParent(parent, false);
    // The local scale and position are set anew, since a pooled object may still carry those of
    // its last use.
    spikes->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    spikes->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    spikes->SetName(name);
    powerctx::Ensure<ItemMummySpikes>(spikes)->InitSpikes();
}

void ItemMummySpikes::InitSpikes() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->Play("MummySpikesExpand");
    }
    // Started whether or not there is an animator: this routine is what brings the spikes back to
    // the pool.
    StartCoroutine(ReleaseLater());
}

engine::Routine ItemMummySpikes::ReleaseLater() {
    co_await engine::WaitForSeconds(kLifetime);
    powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_MUMMY_RETALIATION, gameObject());
}

void ItemMummySpikes::Register() {
    engine::ComponentRegistry::Register<ItemMummySpikes>("ItemMummySpikes");
}
