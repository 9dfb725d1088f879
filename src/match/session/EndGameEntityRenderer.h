#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/session/EndGameHost.h"

#include <string>

namespace engine {
class Text;
}
class AsyncImage;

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

    // A hero (its side's picture, tier and name) or a deck card (its picture, level and
    // rarity); side 1's texts stand on the left.
    void Init(const EndGameHost::LineUpCard& card);
    void InitEmpty();

    static void Register();

private:
    void InitWithHeroData(const EndGameHost::LineUpCard& hero, bool showTxtOnLeft);
    void InitWithItemData(const EndGameHost::LineUpCard& entity, bool showTxtOnLeft);
    void ShowPicture(const std::string& file);
};
