#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

class HeroScript;

// The disguise over a hero of a camouflaged side: drawn exactly when the hero's picture is
// drawn, and at the scale of its parent.
class ECamouflage_Image : public engine::Behaviour {
public:
    std::shared_ptr<engine::Texture2D> textureHiddenHero;  // the neutral picture
    engine::Ref<HeroScript> heroTarget;

    // With a name, loads that hero face; without, shows the neutral picture.
    void InitECamouflageImage(HeroScript* _heroTarget, const std::string* _heroImageName);
    // Its picture and loader, made when missing.
    void Awake() override;
    void Update() override;
    engine::RawImage* Image() const;

    static void Register();
};
