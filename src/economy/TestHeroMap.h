#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/EntityDatas.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class AsyncImage;
class RaceManager;

// The small hero figure that walks a chest-map path while its slot's chest counts down: it
// stands at `percentProgress` (0 the start, 1 the end) of its path, with its deck hero's
// picture and the ornament of the card's tier.
class TestHeroMap : public engine::Behaviour {
public:
    float percentProgress = 0.0f;
    engine::Ref<RaceManager> raceManager;
    engine::Ref<engine::GameObject> spikesContainer;
    // One ornament template per tier from 2 up (entry tier - 2).
    std::vector<std::string> spikeTemplates;
    engine::Ref<AsyncImage> image;
    engine::Ref<AsyncImage> shadow;
    engine::Ref<engine::GameObject> currentSpike;

    // Clamps the progress into 0..1 and stands at that share of the path. After the frame's
    // updates, so that a progress set during the frame shows in it.
    void LateUpdate() override;

    // Shows a deck hero (none: only the ornament goes).
    void SetHero(const std::shared_ptr<EntityDatas::EntityData>& heroData);
    // The picture's own material back, as the figure arrives.
    void ColorHero();

    static void Register();
};
