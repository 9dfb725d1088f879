/*
 * Fills one line-up slot of the end screen from a card, or marks it as empty. Init picks the hero
 * or item path by the card's kind, and both switch from the empty view to the content view and
 * request a picture through ShowPicture. The side decides the text alignment and, for heroes, also
 * the picture file.
 */
#include "match/session/EndGameEntityRenderer.h"

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

// The file name is recorded even when the slot has no image component, so pictureFile tells what
// was requested, not what has loaded.
void EndGameEntityRenderer::ShowPicture(const std::string& file) {
    pictureFile = file;
    if (AsyncImage* picture = entityImg.get()) {
        picture->SetImage("entity/icon", file, 1, "png");
        engine::Transform* t = picture->transform();
        // The child count is checked first because a picture without children has nothing to hide.
        if (t->childCount() > 0) {
            t->GetChild(0)->gameObject()->SetActive(false);
        }
    }
}

void EndGameEntityRenderer::Init(const EndGameHost::LineUpCard& card) {
    if (card.hero) {
        InitWithHeroData(card, card.side1);
    } else {
        InitWithItemData(card, card.side1);
    }
}

// Fills the slot for a card that is not a hero. An empty image name skips the picture request, but
// level and rarity are still written.
void EndGameEntityRenderer::InitWithItemData(const EndGameHost::LineUpCard& entity,
                                             bool showTxtOnLeft) {
    isEmpty = false;
    ui::SetShown(emptySlot, false);
    ui::SetShown(itemContent, true);
    if (!entity.imageName.empty()) {
        ShowPicture(entity.imageName);
    }
    const auto align =
        showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    if (engine::Text* level = entityLvl.get()) {
        level->SetText(TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", entity.level));
        level->alignment = align;
    }
    if (engine::Text* rarity = entityRarity.get()) {
        // The number becomes part of the text key: rarity 2 looks up "_TXT_RARITY_2_SHORT" and
        // passes "rarity_2" along with it.
        const std::string code = std::to_string(entity.rarity);
        rarity->SetText(TextManager::Tr("_TXT_RARITY_" + code + "_SHORT", "rarity_" + code));
        rarity->alignment = align;
    }
}

void EndGameEntityRenderer::InitWithHeroData(const EndGameHost::LineUpCard& hero,
                                             bool showTxtOnLeft) {
    isEmpty = false;
    ui::SetShown(emptySlot, false);
    ui::SetShown(itemContent, true);
    if (!hero.imageName.empty()) {
        // The side flag also selects the picture variant: an image named "knight" becomes
        // "R_knight" for side 1 and "B_knight" for side 2. Item pictures have no such prefix.
        ShowPicture((showTxtOnLeft ? "R_" : "B_") + hero.imageName);
    }
    if (engine::Text* level = entityLvl.get()) {
        level->SetText(TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", hero.level));
        level->alignment =
            showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
    // A hero has no rarity line: its name stands there, to tell the faces apart.
    if (engine::Text* rarity = entityRarity.get()) {
        // The name takes two lookups, from the card's unique ID to the hero ID and from there to
        // the hero's entry. If either finds nothing, or the entry has no name, the line is set to
        // empty text, which also clears whatever the template held.
        const auto info = HeroInfo_Manager::instance().HeroInfoWithID(hero.uniqueID);
        const auto entry = info ? EntityHeroDatas::instance().GetHero(info->heroID) : nullptr;
        rarity->SetText(entry && entry->name ? *entry->name : "");
        rarity->alignment =
            showTxtOnLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
}

// Swaps the two views the opposite way from the other paths. The picture and texts are left as
// they are, hidden along with the content.
void EndGameEntityRenderer::InitEmpty() {
    isEmpty = true;
    ui::SetShown(emptySlot, true);
    ui::SetShown(itemContent, false);
}

// Makes the slot's parts assignable by name. The methods above test the picture and texts for null
// before use, so a template may leave those out.
void EndGameEntityRenderer::Register() {
    engine::ComponentRegistry::Register<EndGameEntityRenderer>("EndGameEntityRenderer")
        .Member("entityImg", &EndGameEntityRenderer::entityImg)
        .Member("entityLvl", &EndGameEntityRenderer::entityLvl)
        .Member("entityRarity", &EndGameEntityRenderer::entityRarity)
        .Member("emptySlot", &EndGameEntityRenderer::emptySlot)
        .Member("itemContent", &EndGameEntityRenderer::itemContent);
}
