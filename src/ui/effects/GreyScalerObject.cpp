/*
 * Gathers the pictures under its object afresh on each SetGrey, swaps in tinted grey copies and
 * keeps snapshots for Reset.
 */
#include "ui/effects/GreyScalerObject.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/effects/GreyScaler.h"

void GreyScalerObject::SetGrey() {
    // The originals must be back before new snapshots are taken, or grey copies would be saved as
    // originals. This happens even when the grey material is missing.
    Reset();
    if (!greyScaleMaterial) {
        GreyScaler::WarnNoGreyMaterial(*this);
        return;
    }
    std::vector<engine::Graphic*> seen;
    for (engine::Graphic* picture : GetComponentsInChildren<engine::Graphic>(true)) {
        // Handling a picture twice would save its grey copy as the material to restore.
        if (std::find(seen.begin(), seen.end(), picture) != seen.end())
            continue;
        seen.push_back(picture);
        if (dynamic_cast<engine::Text*>(picture) != nullptr ||
            picture->GetComponent<GrayScaleIgnore>() != nullptr)
            continue;
        TakeSnapShot(picture);
    }
}

void GreyScalerObject::TakeSnapShot(engine::Graphic* target) {
    if (target == nullptr)
        return;
    auto copy = GreyScaler::GreyCopyOf(greyScaleMaterial, *this);
    if (!copy)
        return;
    // The copy takes the picture's colour, so two pictures with different tints need separate
    // copies.
    copy->SetColor("_Color", target->color);
    // The snapshot must read the material before the next line replaces it.
    snapshots.push_back({target, target->material, copy});
    target->material = copy;
}

void GreyScalerObject::Reset() {
    for (TargetSnapshot& s : snapshots) {
        s.greyMaterialGenerated.reset();
        if (engine::Graphic* picture = s.target.get())
            picture->material = s.material;
    }
    snapshots.clear();
}

// Pictures can outlive this component, so they get their own materials back here.
void GreyScalerObject::OnDestroy() {
    Reset();
}

const engine::MethodTable& GreyScalerObject::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("SetGrey", &GreyScalerObject::SetGrey)
                                                 .Add("Reset", &GreyScalerObject::Reset);
    return table;
}
