#pragma once

#include <cstdint>
#include <string>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class AsyncImage;
class HudPower;

// The replay copy of one item button: its icon, grey while the item is not active, and the
// indicator that is on while it is.
class ItemReplayUI : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> indicator;
    engine::Ref<engine::GameObject> goDurationImage;
    int32_t durationType = 0;
    // Grey for an inactive item (the icon's own colour otherwise).
    core::Color grayscaleColor{0.45f, 0.45f, 0.45f, 1.0f};
    bool isGrey = false;
    std::string pictureFile;

    // Shows the item (or, without one, the "placeholder_no_item" picture) in grey.
    void InitItem(const HudPower* itemEntity);
    void OnActivate();
    void OnDeactivate();
    // The icon, found on first use as the child "MaskItem/ImgItem".
    AsyncImage* GetAsyncImage();

    static void Register();

private:
    void SetGrey(bool grey);
    engine::Ref<AsyncImage> asyncImage;
};
