#include "match/session/EndGameEntityRenderer.h"

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/GamePlay_Entity.h"
#include "ui/widgets/WidgetSteps.h"

void EndGameEntityRenderer::ShowPicture(const std::string& file) {
    pictureFile = file;
    if (AsyncImage* picture = entityImg.get()) {
        picture->SetImage("entity/icon", file, 1, "png");
        engine::Transform* t = picture->transform();
        if (t->childCount() > 0) {
            t->GetChild(0)->gameObject()->SetActive(false);
        }
    }
}

void EndGameEntityRenderer::InitWithItemData(const GamePlay_Entity& entity, bool showTxtOnLeft) {
    isEmpty = false;
    ui::SetShown(emptySlot, false);
    ui::SetShown(itemContent, true);
    if (!entity.Get_imageName().empty()) {
        ShowPicture(entity.Get_imageName());
    }
    const auto align =
        showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    if (engine::Text* level = entityLvl.get()) {
        level->SetText(
            TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", entity.Get_entityLevel()));
        level->alignment = align;
    }
    if (engine::Text* rarity = entityRarity.get()) {
        const std::string code = std::to_string(entity.Get_rarity());
        rarity->SetText(TextManager::Tr("_TXT_RARITY_" + code + "_SHORT", "rarity_" + code));
        rarity->alignment = align;
    }
}

void EndGameEntityRenderer::InitWithHeroData(const HeroScript& hero, bool showTxtOnLeft) {
    isEmpty = false;
    ui::SetShown(emptySlot, false);
    ui::SetShown(itemContent, true);
    if (!hero.heroImageName.empty()) {
        ShowPicture((showTxtOnLeft ? "R_" : "B_") + hero.heroImageName);
    }
    if (engine::Text* level = entityLvl.get()) {
        level->SetText(
            TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", hero.Get_heroEntityTier()));
        level->alignment =
            showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
    // A hero has no rarity line: its name stands there, to tell the faces apart.
    if (engine::Text* rarity = entityRarity.get()) {
        const auto info = HeroInfo_Manager::instance().HeroInfoWithID(hero.uniqueID);
        const auto entry = info ? EntityHeroDatas::instance().GetHero(info->heroID) : nullptr;
        rarity->SetText(entry && entry->name ? *entry->name : "");
        rarity->alignment =
            showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
}

void EndGameEntityRenderer::InitEmpty() {
    isEmpty = true;
    ui::SetShown(emptySlot, true);
    ui::SetShown(itemContent, false);
}

void EndGameEntityRenderer::Register() {
    engine::ComponentRegistry::Register<EndGameEntityRenderer>("EndGameEntityRenderer")
        .Member("entityImg", &EndGameEntityRenderer::entityImg)
        .Member("entityLvl", &EndGameEntityRenderer::entityLvl)
        .Member("entityRarity", &EndGameEntityRenderer::entityRarity)
        .Member("emptySlot", &EndGameEntityRenderer::emptySlot)
        .Member("itemContent", &EndGameEntityRenderer::itemContent);
}
