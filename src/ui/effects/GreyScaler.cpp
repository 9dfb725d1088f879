/*
 * Swaps the listed pictures to grey copies and back, with the snapshots as both the undo record
 * and the "already grey" flag. GreyCopyOf and its warning are also used by GreyScalerObject.
 */
#include "ui/effects/GreyScaler.h"

#include "core/Log.h"
#include "engine/GameObject.h"

void GreyScaler::WarnNoGreyMaterial(const engine::Component& owner) {
    core::Log::Warning("ui", "'" + owner.name() + "' has no grey material to grey with");
}

std::shared_ptr<engine::Material> GreyScaler::GreyCopyOf(
    const std::shared_ptr<engine::Material>& grey, const engine::Component& owner) {
    if (!grey) {
        WarnNoGreyMaterial(owner);
        return nullptr;
    }
    return engine::Material::CopyOf(*grey);
}

void GreyScaler::SetGrey() {
    // A second pass would record the grey copies as the materials to restore.
    if (!snapshots.empty())
        return;
    for (const auto& ref : targets) {
        engine::Graphic* picture = ref.get();
        if (picture == nullptr)
            continue;
        auto copy = GreyCopyOf(greyScaleMaterial, *this);
        // All targets share one source material, so if it is missing the rest would fail too, and
        // stopping here logs a single warning.
        if (!copy)
            return;
        snapshots.push_back({picture, picture->material, copy});
        picture->material = copy;
    }
}

void GreyScaler::Reset() {
    for (TargetSnapshot& s : snapshots) {
        s.GrayMaterial.reset();
        // A picture destroyed while grey is skipped. Any material set on a live one since SetGrey
        // is overwritten by the saved one.
        if (engine::Graphic* picture = s.target.get())
            picture->material = s.material;
    }
    snapshots.clear();
}

void GreyScaler::OnDestroy() {
    Reset();
}

const engine::MethodTable& GreyScaler::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("SetGrey", &GreyScaler::SetGrey)
                                                 .Add("Reset", &GreyScaler::Reset);
    return table;
}
