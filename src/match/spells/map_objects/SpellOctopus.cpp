/*
 * Passes the octopus spell's events straight to the spell base and runs the small picture that
 * carries an order number. InitOctopusFeedback paints the number and picture and stores the index;
 * FadeOutFeedBack then starts a coroutine that dims both frame by frame and hands the object back
 * to the prefab pool. The text and the image are looked up by child name at each use, so a picture
 * that lacks one of them still works with the other.
 */
#include "match/spells/map_objects/SpellOctopus.h"

#include <string>

#include "app/pools/Prefabs_Container.h"
#include "engine/Prelude.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SpellOctopus::OnJungleCollide(Jungle* jungle) {
    SpellBase::OnJungleCollide(jungle);
}

void SpellOctopus::OnDead() {
    SpellBase::OnDead();
}

void SpellOctopus::OnEndMove() {
    SpellBase::OnEndMove();
}

namespace {

engine::Text* OrderText(engine::GameObject* self) {
    engine::Transform* t = self->transform()->Find("Text_Order");
    return t != nullptr ? t->GetComponent<engine::Text>() : nullptr;
}

engine::Image* SpellImage(engine::GameObject* self) {
    engine::Transform* t = self->transform()->Find("Image_Spell");
    return t != nullptr ? t->GetComponent<engine::Image>() : nullptr;
}

// Holds t within 0 to 1, so a result cannot overshoot either colour.
core::Color Lerp(const core::Color& a, const core::Color& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// Puts both colours back to their starting values, which a pooled object needs after an earlier
// fade. Index 0 reads as "1", while indexFeedback keeps the zero-based value.
void SpellOctopusFeedback::InitOctopusFeedback(int32_t _index) {
    if (engine::Text* text = OrderText(gameObject())) {
        text->color = core::Color::black();
        text->SetText(std::to_string(_index + 1));
    }
    if (engine::Image* image = SpellImage(gameObject())) {
        image->color = core::Color::white();
    }
    indexFeedback = _index;
}

void SpellOctopusFeedback::FadeOutFeedBack() {
    StartCoroutine(FadeOut());
}

engine::Routine SpellOctopusFeedback::FadeOut() {
    const core::Color clearBlack{0.0f, 0.0f, 0.0f, 0.0f};
    const core::Color clearWhite{1.0f, 1.0f, 1.0f, 0.0f};
    // Each step starts from the current colour, so the fade speeds up toward its end.
    for (float t = 0.0f; t < 2.0f; t += engine::Time::deltaTime()) {
        // With frames of half a second the factors are 0, 0.25, 0.5 and 0.75, so an alpha of 1
        // goes to 1, 0.75, 0.375 and about 0.09 before the loop ends.
        if (engine::Text* text = OrderText(gameObject())) {
            text->color = Lerp(text->color, clearBlack, t * 0.5f);
        }
        if (engine::Image* image = SpellImage(gameObject())) {
            image->color = Lerp(image->color, clearWhite, t * 0.5f);
        }
        co_await engine::NextFrame{};
    }
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_OCTOPUS_FEEDBACK, gameObject());
    }
}

void SpellOctopusFeedback::Register() {
    engine::ComponentRegistry::Register<SpellOctopusFeedback>("SpellOctopusFeedback")
        .Member("indexFeedback", &SpellOctopusFeedback::indexFeedback);
}
