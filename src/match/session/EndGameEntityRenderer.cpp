#include "match/session/EndGameEntityRenderer.h"

#include "app/texts/TextManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroScript.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) {
        go->SetActive(shown);
    }
}
}  // namespace

void EndGameEntityRenderer::InitWithHeroData(const HeroScript& hero, bool showTxtOnLeft) {
    isEmpty = false;
    SetShown(emptySlot, false);
    SetShown(itemContent, true);
    if (engine::Text* level = entityLvl.get()) {
        level->SetText(
            TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", hero.Get_heroEntityTier()));
        level->alignment =
            showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
    if (engine::Text* rarity = entityRarity.get()) {
        rarity->SetText("");
    }
}

void EndGameEntityRenderer::InitEmpty() {
    isEmpty = true;
    SetShown(emptySlot, true);
    SetShown(itemContent, false);
}

void EndGameEntityRenderer::Register() {
    engine::ComponentRegistry::Register<EndGameEntityRenderer>("EndGameEntityRenderer")
        .Member("entityLvl", &EndGameEntityRenderer::entityLvl)
        .Member("entityRarity", &EndGameEntityRenderer::entityRarity)
        .Member("emptySlot", &EndGameEntityRenderer::emptySlot)
        .Member("itemContent", &EndGameEntityRenderer::itemContent);
}
