/*
 * Covers a hero's picture with another one, either a named face fetched through the AsyncImage
 * loader or the neutral texture set directly on the raw image. Awake provides both components,
 * InitECamouflageImage picks the source and the hero to follow, and Update then copies scale and
 * visibility every frame.
 */
#include "match/items/powers/ECamouflage_Image.h"

#include "app/pictures/AsyncImage.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

engine::RawImage* ECamouflage_Image::Image() const {
    return gameObject()->GetComponent<engine::RawImage>();
}

void ECamouflage_Image::Awake() {
    powerctx::Part<engine::RawImage>(gameObject());
    powerctx::Part<AsyncImage>(gameObject());
}

void ECamouflage_Image::InitECamouflageImage(HeroScript* _heroTarget,
                                             const std::string* _heroImageName) {
    heroTarget = _heroTarget;
    // The null pointer, not an empty string, selects the neutral picture: any name that is passed
    // goes to the loader.
    if (_heroImageName != nullptr) {
        if (AsyncImage* loader = gameObject()->GetComponent<AsyncImage>()) {
            loader->SetImage("entity_hero/face_v2", *_heroImageName, 1, "png");
        }
    } else if (engine::RawImage* image = Image()) {
        image->texture = textureHiddenHero;
        // A missing texture is reported but does not stop the disguise; the image is simply left
        // with no texture.
        if (textureHiddenHero == nullptr) {
            engine::WarnMissingPiece(gameObject(), "textureHiddenHero (the hidden hero's picture)");
        }
    }
}

void ECamouflage_Image::Update() {
    if (const engine::Transform* parent = transform()->parent()) {
        transform()->SetLocalScale(parent->localScale());
    }
    engine::RawImage* image = Image();
    // If the hero or its picture is gone, the disguise keeps the last enabled state it was given.
    if (image != nullptr && heroTarget && heroTarget->heroImage) {
        image->SetEnabled(heroTarget->heroImage->enabled());
    }
}

void ECamouflage_Image::Register() {
    engine::ComponentRegistry::Register<ECamouflage_Image>("ECamouflage_Image")
        .Member("textureHiddenHero", &ECamouflage_Image::textureHiddenHero);
}
