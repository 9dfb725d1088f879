#include "app/pools/PoolComponents.h"

#include <memory>
#include <string>

#include "app/pools/EffectPool.h"
#include "app/pools/Particles_Manager.h"
#include "app/pools/PopupSounds.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QAssetsBundle.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/render/MediaSystems.h"

namespace {

class ManagerPopupSounds final : public PopupSounds {
public:
    void Play(const std::string& audioSourceName) override {
        if (auto manager = QGSoundManager::instance()) {
            manager->Play(audioSourceName);
            return;
        }
        core::Log::Info("sound", "sound '" + audioSourceName + "' (no sound manager)");
    }
};

void ReleaseToTemplatePool(engine::GameObject* object, int32_t category) {
    if (auto pool = Prefabs_Container::Instance()) {
        pool->ReleaseGO(category, object);
        return;
    }
    // Outside a match there is no pool to file into: keep the object switched off.
    object->SetActive(false);
}

}  // namespace

void RegisterPoolAndSoundComponents() {
    // The pool templates carry audio sources, particle systems and sprites (their trails and
    // followers are the UI toolkit's effects, registered with it).
    engine::RegisterMediaComponents();
    Prefabs_Container::Register();
    Particles_Manager::Register();
    QGSoundManager::Register();
    QAssetsBundleMgr::Register();
    EffectPool::SetReleaser(&ReleaseToTemplatePool);
    PopupSounds::SetCurrent(std::make_shared<ManagerPopupSounds>());
}
