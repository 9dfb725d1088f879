/*
 * Places a figure along a race path each frame and dresses it for a given hero. SetHero loads the
 * pictures and swaps the tier ornament held in currentSpike, while LateUpdate turns
 * percentProgress into a position through the race manager. The two share no state, so either may
 * run first.
 */
#include "economy/TestHeroMap.h"

#include <algorithm>
#include <exception>

#include "app/pictures/AsyncImage.h"
#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "economy/RaceManager.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RawImage.h"

void TestHeroMap::LateUpdate() {
    // The clamped value is written back to the field, so later readers see it too. At 0.25 on a
    // path of length 80, the figure stands at distance 20.
    percentProgress = std::clamp(percentProgress, 0.0f, 1.0f);
    if (const RaceManager* race = raceManager.get()) {
        transform()->SetPosition(race->getRacePosition(percentProgress * race->getRaceDistance()));
    }
}

void TestHeroMap::SetHero(const std::shared_ptr<EntityDatas::EntityData>& heroData) {
    // The old ornament goes before the null check, so a null hero still clears it and repeated
    // calls never stack ornaments.
    if (currentSpike) {
        engine::Destroy(currentSpike.get());
        currentSpike.reset();
    }
    if (!heroData) {
        return;
    }
    const std::string file = "B_" + heroData->image_name.value_or("");
    for (AsyncImage* picture : {image.get(), shadow.get()}) {
        if (picture != nullptr) {
            picture->SetImage("entity/icon", file, 1, "png");
        }
    }
    const auto record = EntityCollectionDatas::instance().GetEntityCollection(heroData->id);
    const int32_t tier = record ? record->tier : 0;
    // Tier 2 takes template 0 and tier 4 takes template 2. Tiers 0 and 1, or no collection record,
    // give a negative index and leave below, before the cast to size_t.
    const int32_t index = tier - 2;
    if (tier <= 1 || !spikesContainer) {
        return;
    }
    if (index >= static_cast<int32_t>(spikeTemplates.size())) {
        core::Log::Warning("economy", "TestHeroMap: no ornament for tier " + std::to_string(tier));
        return;
    }
    // A failed instantiation is logged and leaves currentSpike empty; the pictures requested above
    // stay.
    try {
        currentSpike = engine::Instantiate(spikeTemplates[static_cast<size_t>(index)],
                                           spikesContainer->transform());
    } catch (const std::exception& error) {
        core::Log::Error("economy", std::string("TestHeroMap: ") + error.what());
    }
}

void TestHeroMap::ColorHero() {
    if (AsyncImage* picture = image.get()) {
        if (engine::RawImage* raw = picture->Element()) {
            raw->material = nullptr;
        }
    }
}

void TestHeroMap::Register() {
    engine::ComponentRegistry::Register<TestHeroMap>("TestHeroMap")
        .Member("percentProgress", &TestHeroMap::percentProgress)
        .Member("raceManager", &TestHeroMap::raceManager)
        .Member("spikesContainer", &TestHeroMap::spikesContainer)
        .Member("spikeTemplates", &TestHeroMap::spikeTemplates)
        .Member("image", &TestHeroMap::image)
        .Member("shadow", &TestHeroMap::shadow);
}
