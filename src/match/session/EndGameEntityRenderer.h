#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}
class HeroScript;

// One slot of an end-screen line-up: a hero (or deck card) with its level, or an empty slot.
class EndGameEntityRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> entityLvl;
    engine::Ref<engine::Text> entityRarity;
    engine::Ref<engine::GameObject> emptySlot;
    engine::Ref<engine::GameObject> itemContent;
    bool isEmpty = true;

    void InitWithHeroData(const HeroScript& hero, bool showTxtOnLeft);
    void InitEmpty();

    static void Register();
};
