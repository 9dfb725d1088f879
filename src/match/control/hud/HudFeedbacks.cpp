/*
 * Shows the floating feedbacks of a purchase: the gold text and the level-up picture. Each Spawn()
 * takes an object from the pool or builds one, adds the components it lacks, records in pooled_
 * where it came from and calls InitFeedback(). Update() then moves and fades the object until its
 * duration is over, and Finish() hands it back or destroys it according to pooled_. Both kinds
 * hang under the container that FeedbackContainer() looks up at each start.
 */
#include "match/control/hud/HudFeedbacks.h"

#include "app/pools/Prefabs_Container.h"
#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/Player_UI.h"
#include "match/session/Round_Manager.h"

namespace {
// Far from the positions used below; a pooled object waits here until InitFeedback() gives it its
// starting place.
const core::Vector3 kParked{10000.0f, 10000.0f, 0.0f};

// A pooled object of the category when the pool has a template for it, else null.
engine::GameObject* FromPool(int32_t category) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    // A category without a template counts as no pool at all, which sends the caller to its own
    // construction of the object.
    if (pool == nullptr || pool->GetPrefab(category).empty()) {
        return nullptr;
    }
    return pool->GetGO(category, kParked, core::Quaternion::identity());
}

// Only an object that came from the pool may go back to it. One built on the spot is destroyed,
// and so is a pooled one whose pool no longer exists.
void Finish(engine::Behaviour& feedback, int32_t category, bool pooled) {
    if (pooled) {
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(category, feedback.gameObject());
            return;
        }
    }
    engine::Object::Destroy(feedback.gameObject());
}

// Does not clamp t, so the callers keep it between 0 and 1.
core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Each step may be missing: no round manager, no players HUD or no child of that name. The callers
// then leave the feedback under its present parent.
engine::Transform* FeedbackContainer() {
    Round_Manager* rounds = Round_Manager::Instance();
    Player_UI* ui = rounds != nullptr ? rounds->Players_UI.get() : nullptr;
    return ui != nullptr ? ui->transform()->Find("Feedback_ItemActivation_Container") : nullptr;
}

// The sign comes from the flag alone and the cost is expected to be positive: a cost of 150 gives
// "-150" when bought and "+150" when cancelled.
std::string FeedbackMenu_BuyItem::FeedbackText(int32_t cost, bool cancelled) {
    return (cancelled ? "+" : "-") + std::to_string(cost);
}

FeedbackMenu_BuyItem* FeedbackMenu_BuyItem::Spawn(float x, int32_t cost, bool cancelled) {
    engine::GameObject* go = FromPool(Prefabs_Container::PREFAB_MENU_SHOP_BUY_ITEM_FEEDBACK);
    const bool pooled = go != nullptr;
    if (go == nullptr) {
        go = engine::GameObject::CreateUI("FeedbackMenu_BuyItem");
    }
    // The pool's template is only a picture: the text is added at its first use.
    if (go->GetComponentInChildren<engine::Text>() == nullptr) {
        go->AddComponent<engine::Text>();
    }
    // A pooled object keeps the component from its earlier use, so it is added only once.
    auto* feedback = go->GetComponent<FeedbackMenu_BuyItem>();
    if (feedback == nullptr) {
        feedback = go->AddComponent<FeedbackMenu_BuyItem>();
    }
    // Set on every spawn, before the start, because Finish() relies on it at the end.
    feedback->pooled_ = pooled;
    feedback->InitFeedback(x, cost, cancelled);
    return feedback;
}

void FeedbackMenu_BuyItem::InitFeedback(float x, int32_t cost, bool cancelled) {
    timerFeedback = 0.0f;
    positionX = x;
    if (engine::Transform* container = FeedbackContainer()) {
        // With false the object keeps its local values instead of its world placement, which suits
        // the local position set below.
        transform()->SetParent(container, false);
    }
    // Looked up once and then kept, as the text stays on the object between uses.
    if (!textFeedback) {
        textFeedback = gameObject()->GetComponentInChildren<engine::Text>();
    }
    if (engine::Image* image = imgFeedback.get()) {
        image->color = core::Color::white();
    }
    if (engine::Text* text = textFeedback.get()) {
        text->color = kTextColor;
        text->SetText(FeedbackText(cost, cancelled));
    }
    transform()->SetLocalPosition({x, -600.0f, 0.0f});
    isInit = true;
}

void FeedbackMenu_BuyItem::Update() {
    if (!isInit) {
        return;
    }
    // One reading of the timer serves both the move and the fade of this frame. At t = 0.75 the
    // text is at y = -375 with an alpha of 0.5.
    const float t = timerFeedback;
    if (t <= 1.0f) {
        transform()->SetLocalPosition(
            Lerp({positionX, -600.0f, 0.0f}, {positionX, -300.0f, 0.0f}, t));
    }
    if (t >= 0.5f) {
        // Doubling maps the second half, 0.5 to 1, onto the full fade from 0 to 1; the clamp
        // covers a t beyond the end.
        const float fade = core::Mathf::Clamp01((t - 0.5f) * 2.0f);
        if (engine::Image* image = imgFeedback.get()) {
            image->color = core::Color{1.0f, 1.0f, 1.0f, 1.0f - fade};
        }
        if (engine::Text* text = textFeedback.get()) {
            text->color.a = 1.0f - fade;
        }
    }
    timerFeedback += engine::Time::deltaTime();
    if (timerFeedback >= kDuration) {
        // Cleared before the object is handed back, so that Update() does nothing until the next
        // InitFeedback().
        isInit = false;
        if (engine::Image* image = imgFeedback.get()) {
            image->color = core::Color::white();
        }
        if (engine::Text* text = textFeedback.get()) {
            // The fade left the alpha near 0; the full color is put back before the object returns
            // to its pool.
            text->color = kTextColor;
        }
        Finish(*this, Prefabs_Container::PREFAB_MENU_SHOP_BUY_ITEM_FEEDBACK, pooled_);
    }
}

void FeedbackMenu_BuyItem::Register() {
    engine::ComponentRegistry::Register<FeedbackMenu_BuyItem>("FeedbackMenu_BuyItem");
}

LevelUpFeedbackMenu* LevelUpFeedbackMenu::Spawn() {
    engine::GameObject* go = FromPool(Prefabs_Container::PREFAB_MENU_SHOP_LEVEL_UP);
    const bool pooled = go != nullptr;
    if (go == nullptr) {
        go = engine::GameObject::CreateUI("LevelUpFeedbackMenu");
    }
    // The picture is looked up on the object itself, not its children, here and in the methods
    // below.
    if (go->GetComponent<engine::Image>() == nullptr) {
        go->AddComponent<engine::Image>();
    }
    auto* feedback = go->GetComponent<LevelUpFeedbackMenu>();
    if (feedback == nullptr) {
        feedback = go->AddComponent<LevelUpFeedbackMenu>();
    }
    feedback->pooled_ = pooled;
    feedback->InitFeedback();
    return feedback;
}

void LevelUpFeedbackMenu::InitFeedback() {
    timerFeedback = 0.0f;
    if (engine::Transform* container = FeedbackContainer()) {
        transform()->SetParent(container, false);
    }
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        image->color = core::Color::white();
    }
    transform()->SetLocalPosition({-630.0f, -150.0f, 0.0f});
    isInit = true;
}

void LevelUpFeedbackMenu::Update() {
    if (!isInit) {
        return;
    }
    const float t = timerFeedback;
    auto* image = gameObject()->GetComponent<engine::Image>();
    // Dividing by the duration turns 0 to 1.5 s into 0 to 1: at 0.75 s the picture is halfway, at
    // y = 25.
    if (t <= kDuration) {
        transform()->SetLocalPosition(
            Lerp({-630.0f, -150.0f, 0.0f}, {-630.0f, 200.0f, 0.0f}, t / kDuration));
    }
    if (t >= 1.0f && image != nullptr) {
        // At 1.2 s the alpha is 0.5. From 1.4 s the clamp holds it at 0, so the picture makes the
        // last 0.1 s of its rise unseen.
        image->color =
            core::Color{1.0f, 1.0f, 1.0f, 1.0f - core::Mathf::Clamp01((t - 1.0f) / 0.4f)};
    }
    timerFeedback += engine::Time::deltaTime();
    if (timerFeedback >= kDuration) {
        isInit = false;
        if (image != nullptr) {
            image->color = core::Color::white();
        }
        Finish(*this, Prefabs_Container::PREFAB_MENU_SHOP_LEVEL_UP, pooled_);
    }
}

void LevelUpFeedbackMenu::Register() {
    engine::ComponentRegistry::Register<LevelUpFeedbackMenu>("LevelUpFeedbackMenu");
}
