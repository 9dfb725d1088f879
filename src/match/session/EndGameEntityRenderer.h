#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Text;
}
class AsyncImage;
class GamePlay_Entity;
class HeroScript;

// One slot of an end-screen line-up: a hero (or deck card) with its level, or an empty slot.
class EndGameEntityRenderer : public engine::Behaviour {
public:
    engine::Ref<AsyncImage> entityImg;
    engine::Ref<engine::Text> entityLvl;
    engine::Ref<engine::Text> entityRarity;
    engine::Ref<engine::GameObject> emptySlot;
    engine::Ref<engine::GameObject> itemContent;
    bool isEmpty = true;
    // The picture asked for ("entity/icon" file), for what the slot shows.
    std::string pictureFile;

    void InitWithHeroData(const HeroScript& hero, bool showTxtOnLeft);
    // A deck card: its picture, level and rarity.
    void InitWithItemData(const GamePlay_Entity& entity, bool showTxtOnLeft);
    void InitEmpty();

    static void Register();

private:
    void ShowPicture(const std::string& file);
};
