/*
 * Runs the banner of an activated power from setup to its return to the pool. InitFeedback fills
 * the texts and icon, picks colour and side, and sets isInit; from then on Step moves and fades
 * the banner by timerFeedback alone. At the end of its life Step clears isInit, so a pooled banner
 * stays idle until the next InitFeedback.
 */
#include "match/items/powers/GPE_ActivationFeedback.h"

#include <algorithm>

#include "app/pictures/AsyncImage.h"
#include "app/pools/Prefabs_Container.h"
#include "app/texts/TextManager.h"
#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/control/Player_UI.h"
#include "match/items/powers/GamePlay_Entity.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Round_Manager.h"

std::string GPE_ActivationFeedback::LevelText(int32_t level) {
    return TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", level);
}

std::string GPE_ActivationFeedback::RarityText(int32_t rarity) {
    // Rarity 2 asks for the key "_TXT_RARITY_2_SHORT" and passes "rarity_2" as the default text.
    const std::string r = std::to_string(rarity);
    return TextManager::Tr("_TXT_RARITY_" + r + "_SHORT", "rarity_" + r);
}

void GPE_ActivationFeedback::Awake() {
    // The backing has no field of its own: InitFeedback and Step look it up on this object, and
    // skip the tint if it is not there.
    powerctx::Part<engine::Image>(gameObject());
    engine::GameObject* icon = powerctx::UIChild(transform(), "Icon");
    // References that are already set are kept; only empty ones are filled from the children.
    if (!entityImage) {
        entityImage = powerctx::Part<engine::RawImage>(icon);
    }
    if (!entityImageLoader) {
        entityImageLoader = powerctx::Part<AsyncImage>(icon);
    }
    if (!textLevel) {
        textLevel = powerctx::Part<engine::Text>(powerctx::UIChild(transform(), "Text_Level"));
    }
    if (!textRarity) {
        textRarity = powerctx::Part<engine::Text>(powerctx::UIChild(transform(), "Text_Rarity"));
    }
}

void GPE_ActivationFeedback::InitFeedback(const GamePlay_Entity& _gEntity) {
    timerFeedback = 0.0f;
    if (entityImageLoader) {
        entityImageLoader->SetImage("entity/icon", _gEntity.Get_imageName(), 1, "png");
    }
    if (const Round_Manager* rounds = Round_Manager::Instance();
        rounds != nullptr && rounds->Players_UI) {
        if (engine::Transform* container =
                rounds->Players_UI->transform()->Find("Feedback_ItemActivation_Container")) {
            transform()->SetParent(container, false);
        }
    }
    if (textLevel) {
        textLevel->SetText(LevelText(_gEntity.Get_entityLevel()));
        // Step leaves the text at alpha 0 when its fade completes, so a reused banner has to be
        // made opaque again.
        textLevel->color.a = 1.0f;
    }
    if (textRarity) {
        textRarity->SetText(RarityText(_gEntity.Get_rarity()));
    }
    isPlayer1 = _gEntity.Get_owner() == GameConstants::PLAYER_ID::PLAYER_1;
    indicatorColor = isPlayer1 ? GameConstants::PLAYER_1_COLOR : GameConstants::PLAYER_2_COLOR;
    if (engine::Image* backing = gameObject()->GetComponent<engine::Image>()) {
        backing->color = indicatorColor;
    }
    // The sign is set for player 1's view and flipped for player 2's. A power of player 2 starts
    // at 400, and on player 2's own client becomes -400, the same place player 1 sees their own
    // powers.
    startPosX = isPlayer1 ? -400.0f : 400.0f;
    const GameConstants::PLAYER_ID local = powerctx::LocalSide();
    if (local == GameConstants::PLAYER_ID::PLAYER_2) {
        startPosX = -startPosX;
    }
    startY_ = _gEntity.Get_owner() == local ? -500.0f : 500.0f;
    // Set after the change of parent, because the position is local to the container. The banner
    // waits far out of view until the first Step puts it at startY_.
    transform()->SetLocalPosition({startPosX, kOffscreenY, 0.0f});
    isInit = true;
}

void GPE_ActivationFeedback::Update() {
    Step(engine::Time::deltaTime());
}

void GPE_ActivationFeedback::Step(float dt) {
    if (!isInit) {
        return;
    }
    if (timerFeedback <= kLifetime) {
        // At 0.75 s t is 0.5, so a banner that started at -500 stands at -250. The cap at 1 holds
        // it at 0 after the slide.
        const float t = std::min(timerFeedback / kSlideTime, 1.0f);
        transform()->SetLocalPosition(
            core::Vector3::Lerp({startPosX, startY_, 0.0f}, {startPosX, 0.0f, 0.0f}, t));
    }
    if (timerFeedback >= 1.0f) {
        // The clamp keeps f at 0 from 1.0 s to 1.5 s, so the colours stay opaque there; at 1.7 s f
        // is about 0.5, and from 1.9 s on it is 1.
        const float f = std::clamp((timerFeedback - kFadeStart) / kFadeLength, 0.0f, 1.0f);
        const core::Color icon =
            core::Color::Lerp(core::Color::white(), core::Color{1.0f, 1.0f, 1.0f, 0.0f}, f);
        if (entityImage) {
            entityImage->color = icon;
        }
        if (engine::Image* backing = gameObject()->GetComponent<engine::Image>()) {
            // Keeps the side's red, green and blue and drops only alpha, so the tint does not
            // shift during the fade.
            core::Color clear = indicatorColor;
            clear.a = 0.0f;
            backing->color = core::Color::Lerp(indicatorColor, clear, f);
        }
        if (textLevel) {
            textLevel->color.a = icon.a;
        }
        if (textRarity) {
            textRarity->color.a = icon.a;
        }
    }
    // Advanced after drawing, so the first frame shows the start of the slide whatever its dt.
    timerFeedback += dt;
    if (timerFeedback >= kLifetime) {
        // The backing and icon go back to the pool opaque, as the fade has left them transparent.
        if (engine::Image* backing = gameObject()->GetComponent<engine::Image>()) {
            backing->color = indicatorColor;
        }
        if (entityImage) {
            entityImage->color = core::Color::white();
        }
        isInit = false;
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ENTITY_ACTIVATION_FEEDBACK, gameObject());
    }
}

void GPE_ActivationFeedback::Register() {
    engine::ComponentRegistry::Register<GPE_ActivationFeedback>("GPE_ActivationFeedback")
        .Member("entityImage", &GPE_ActivationFeedback::entityImage)
        .Member("entityImageLoader", &GPE_ActivationFeedback::entityImageLoader)
        .Member("textLevel", &GPE_ActivationFeedback::textLevel)
        .Member("textRarity", &GPE_ActivationFeedback::textRarity);
}
