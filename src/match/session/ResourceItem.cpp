/*
 * Moves a pooled item through its life as a small state machine driven by Update: arc to the
 * ground, rest, flight to the target, then back to the pool. Init or InitFromBush must run each
 * time the item leaves the pool, because SetUp clears what the last use left behind. The timer
 * field is shared by the arc, the bush rest and the pointer check. Resources_Manager is told of a
 * pick at a different moment for each kind of item.
 */
#include "match/session/ResourceItem.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Resources_Manager.h"

namespace {
using Stat = ResourceItem::ResourceStat;

void PlaySound(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Distance(const core::Vector3& a, const core::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// Resets a reused instance but leaves currentStat alone; both Init methods set it last, so the
// drop starts from complete data. The start position is read from the transform, so the item must
// already be placed.
void ResourceItem::SetUp(int32_t type, int32_t key, core::Vector3 direction, core::Vector3 target,
                         bool autoCollect, bool bush) {
    prefabKeyName = key;
    resourceType = type;
    fromBush = bush;
    delay = bush ? 0.6f : 0.8f;
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    PlaySound("AudioS ItemEject");
    if (engine::Text* text = textCounter.get()) {
        text->SetText("");
        text->color.a = 1.0f;
    }
    dropDirection = direction;
    const core::Vector3 at = transform()->position();
    const core::Vector2 landing = RandomPositionCircle(core::Vector2(at));
    dropPosition = {landing.x, landing.y, 0.0f};
    finalPos = target;
    timer = 0.0f;
    originePos = at;
    resourceCollected = false;
    auto_collect = autoCollect;
}

void ResourceItem::Init(int32_t _resourceType, int32_t _prefabKeyName, core::Vector3 direction,
                        core::Vector3 _finalPos, bool _auto_collect) {
    // Nothing is credited on this path at set-up. Resources_Manager adds the gold before it
    // creates such coins, so crediting here would count it twice.
    SetUp(_resourceType, _prefabKeyName, direction, _finalPos, _auto_collect, false);
    currentStat = Stat::Droping;
}

void ResourceItem::InitFromBush(int32_t _resourceType, int32_t _prefabKeyName,
                                core::Vector3 direction, core::Vector3 _finalPos,
                                bool _auto_collect) {
    SetUp(_resourceType, _prefabKeyName, direction, _finalPos, _auto_collect, true);
    // Gold is credited before the flight, so it does not depend on the item arriving. Timer items
    // are left out here because the Finished state reports them.
    if (auto_collect && resourceType != GameConstants::RESOURCE_TIMER) {
        if (resourceType == GameConstants::RESOURCE_GOLD) {
            Analytics_Manager::AddResource("gold_bush", 1);
        }
        if (Resources_Manager* resources = Resources_Manager::instance.get()) {
            resources->OnResourcePick(*this);
        }
    }
    currentStat = Stat::Droping;
}

core::Vector2 ResourceItem::RandomPositionCircle(core::Vector2 position) {
    core::Random& random = core::Random::Shared();
    float x = 0.0f;
    float y = 0.0f;
    // A point inside the unit circle, not its centre, so that it has a direction.
    do {
        x = random.Range(-1.0f, 1.0f);
        y = random.Range(-1.0f, 1.0f);
    } while (x * x + y * y > 1.0f || (x == 0.0f && y == 0.0f));
    // Dividing by the length puts the point exactly 200 units away before clamping. From (700, 0)
    // with direction (1, 0) the x of 900 is cut to 800, so near an edge the item lands closer.
    const float length = std::sqrt(x * x + y * y);
    const float px = std::clamp(position.x + x / length * 200.0f, -830.0f, 800.0f);
    const float py = std::clamp(position.y + y / length * 200.0f, -410.0f, 390.0f);
    return {px, py};
}

void ResourceItem::Update() {
    switch (currentStat) {
        case Stat::Droping:
            if (timer < delay) {
                MoveCloche(dropPosition);
            }
            // Tested again because MoveCloche has just advanced the timer. With a delay of 0.8, a
            // timer of 0.79 and a step of 0.016 it reaches 0.806, and the item lands in this
            // frame.
            if (timer < delay) {
                break;
            }
            // Landed: a flying item starts its collection flight in this same frame.
            currentStat = Stat::OnTheGround;
            if (fromBush) {
                // Restarts the clock so that the 0.4 second rest below is counted from the landing
                // and not from the start of the arc.
                timer = 0.0f;
            }
            [[fallthrough]];
        case Stat::OnTheGround:
            // Items that are not collected automatically stay in this state until OnPointerEnter
            // moves them on.
            if (!auto_collect) {
                break;
            }
            if (fromBush) {
                timer += engine::Time::deltaTime();
                if (timer <= 0.4f) {
                    break;
                }
            }
            currentStat = Stat::Collecting;
            [[fallthrough]];
        case Stat::Collecting:
            // The flight covers a share of the remaining distance per frame and so only approaches
            // the target; the 2-unit margin is what ends it. At 60 frames a second, 200 units take
            // about 53 frames.
            if (Distance(transform()->position(), finalPos) > 2.0f) {
                MoveTranslateLinear(finalPos);
            } else {
                currentStat = Stat::Finished;
            }
            break;
        case Stat::Finished:
            // An item picked by the pointer was already reported in OnPointerEnter, so
            // auto_collect keeps its time from being granted twice.
            if (auto_collect && resourceType == GameConstants::RESOURCE_TIMER) {
                if (fromBush) {
                    Analytics_Manager::AddResource("timer_bush", 1);
                }
                if (Resources_Manager* resources = Resources_Manager::instance.get()) {
                    resources->OnResourcePick(*this);
                }
            }
            // Set before the release so that a pooled item is idle and cannot be released again by
            // a later Update.
            currentStat = Stat::Idle;
            Release();
            break;
        case Stat::Idle:
            break;
    }
}

// Adds a sine-shaped lift to a straight path. Halfway along a 200-unit drop h is 1, so the item is
// 80 units above the line and at 1.25 times its size; at both ends lift and extra size are
// practically zero.
void ResourceItem::MoveCloche(core::Vector3 targetPosition) {
    timer += engine::Time::deltaTime();
    const float t = std::min(timer / delay, 1.0f);
    const float d = Distance(dropPosition, originePos);
    const float h = std::sin(t * 3.14159265f);
    core::Vector3 at = Lerp(originePos, targetPosition, t);
    at.y += h * 0.4f * d;
    transform()->SetPosition(at);
    const float s = 1.0f + 0.25f * h;
    transform()->SetLocalScale({s, s, s});
}

void ResourceItem::MoveTranslateLinear(core::Vector3 targetPosition) {
    transform()->SetPosition(Lerp(transform()->position(), targetPosition,
                                  std::min(1.0f, engine::Time::deltaTime() * 5.0f)));
}

void ResourceItem::Release() {
    if (const engine::Ref<Prefabs_Container> pools = Prefabs_Container::Instance()) {
        // The key has to be the one the instance was taken with, since it selects the pool. With
        // no container left, the item is just hidden.
        pools->ReleaseGO(prefabKeyName, gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void ResourceItem::OnPointerEnter(engine::PointerEventData& eventData) {
    (void)eventData;
    if (timer < delay || auto_collect) {
        return;
    }
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->SetEnabled(false);
    }
    currentStat = Stat::Collecting;
    if (Resources_Manager* resources = Resources_Manager::instance.get()) {
        const std::string text = resources->OnResourcePick(*this);
        if (engine::Text* label = textCounter.get(); label != nullptr && !text.empty()) {
            label->SetText(text);
        }
    }
    originePos = transform()->position();
    finalPos = {originePos.x, originePos.y + 150.0f, originePos.z};
    // With the timer below the delay again, and not advanced while collecting, further pointer
    // events are turned away, so one item is picked once.
    timer = 0.0f;
    PlaySound("AudioS Gold");
}

void ResourceItem::RemoveRessource() {
    // -1 is the field's initial value and SetUp replaces it with 0, so this acts on an item that
    // has not been set up. The value is exact in a float, so direct comparison works.
    if (timer == -1.0f) {
        finalPos = {0.0f, 0.0f, 0.0f};
        originePos = transform()->position();
        timer = 0.0f;
    }
}

void ResourceItem::Register() {
    engine::ComponentRegistry::Register<ResourceItem>("ResourceItem")
        .Member("textCounter", &ResourceItem::textCounter)
        .Member("delay", &ResourceItem::delay);
}
