/*
 * Mirrors the state of one item button on a replay copy. InitItem picks the picture, and
 * OnActivate and OnDeactivate then switch the indicator and the icon's tint together. The icon
 * component is looked up once and cached, and a missing icon is tolerated throughout.
 */
#include "match/control/hud/ItemReplayUI.h"

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "match/control/hud/HudPowers.h"

AsyncImage* ItemReplayUI::GetAsyncImage() {
    // A failed lookup is not remembered, so the next call tries again.
    if (!asyncImage) {
        if (engine::Transform* icon = transform()->Find("MaskItem/ImgItem")) {
            asyncImage = icon->gameObject()->GetComponent<AsyncImage>();
        }
    }
    return asyncImage.get();
}

void ItemReplayUI::SetGrey(bool grey) {
    isGrey = grey;
    AsyncImage* icon = GetAsyncImage();
    if (auto* raw =
            icon != nullptr ? icon->gameObject()->GetComponent<engine::RawImage>() : nullptr) {
        // The grey comes from tinting the picture, and white is the neutral tint that shows its
        // own colours.
        raw->color = grey ? grayscaleColor : core::Color::white();
    }
}

void ItemReplayUI::InitItem(const HudPower* itemEntity) {
    AsyncImage* icon = GetAsyncImage();
    if (itemEntity != nullptr) {
        pictureFile = itemEntity->imageName;
        durationType = static_cast<int32_t>(itemEntity->durationType);
        // An item starts out inactive. Only this branch sets the tint; the placeholder keeps the
        // one the icon already had.
        SetGrey(true);
    } else {
        pictureFile = "placeholder_no_item";
        if (engine::GameObject* duration = goDurationImage.get()) {
            duration->SetActive(false);
        }
    }
    // Without a picture cache (a match with no server) the icon keeps its plain square.
    if (icon != nullptr && ImageManager::GetInstance()) {
        icon->SetImage("entity/icon", pictureFile, 1, "png");
    }
}

void ItemReplayUI::OnActivate() {
    // The indicator is optional, and the tint changes with or without it.
    if (engine::Toggle* toggle = indicator.get()) {
        toggle->SetIsOn(true);
    }
    SetGrey(false);
}

void ItemReplayUI::OnDeactivate() {
    if (engine::Toggle* toggle = indicator.get()) {
        toggle->SetIsOn(false);
    }
    SetGrey(true);
}

void ItemReplayUI::Register() {
    engine::ComponentRegistry::Register<ItemReplayUI>("ItemReplayUI")
        .Member("indicator", &ItemReplayUI::indicator)
        .Member("goDurationImage", &ItemReplayUI::goDurationImage)
        .Member("grayscaleColor", &ItemReplayUI::grayscaleColor);
}
