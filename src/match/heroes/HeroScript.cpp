#include "match/heroes/HeroScript.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/pictures/AsyncImage.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroRegistry.h"

int32_t HeroScript::nbLastsPositionToStore = 2;

namespace {

// Every HeroScript constructed and not yet destroyed, attached or not.
std::vector<HeroScript*>& LiveHeroes() {
    static auto* live = new std::vector<HeroScript*>();  // outlives the statics' teardown
    return *live;
}

// Where the scene walk meets the hero: its scene's place (the persistent scene last), the
// index of each object from the root down among its siblings, then the hero's among its
// object's components. Empty when the walk does not reach it (detached, in no loaded scene,
// under an inactive object).
std::vector<int32_t> WalkPlace(const HeroScript& hero) {
    const engine::GameObject* go = hero.gameObject();
    if (go == nullptr) {
        return {};
    }
    const std::vector<engine::Component*> components = go->components();
    const auto own = std::find(components.begin(), components.end(), &hero);
    if (own == components.end()) {
        return {};
    }
    // Built from the hero up, then turned round. An object's components come before its
    // children: the 0 after an object's index sorts before any child's index (+1).
    std::vector<int32_t> place{static_cast<int32_t>(own - components.begin()), 0};
    for (const engine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        const engine::GameObject* at = t->gameObject();
        if (at == nullptr || !at->activeInHierarchy()) {
            return {};
        }
        if (t->parent() == nullptr && at->scene() == nullptr) {
            return {};
        }
        const int32_t sibling = t->GetSiblingIndex();
        if (sibling < 0) {
            return {};
        }
        place.push_back(t->parent() == nullptr ? sibling : sibling + 1);
        if (t->parent() == nullptr) {
            engine::Runtime& rt = engine::Runtime::Get();
            int32_t scene = rt.SceneIndex(at->scene());
            if (scene < 0) {
                if (at->scene() != &rt.persistentScene()) {
                    return {};
                }
                scene = INT32_MAX;
            }
            place.push_back(scene);
        }
    }
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

HeroScript::HeroScript() {
    LiveHeroes().push_back(this);
}

HeroScript::~HeroScript() {
    std::vector<HeroScript*>& live = LiveHeroes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<HeroScript*> heroregistry::HeroesInSceneOrder() {
    std::vector<std::pair<std::vector<int32_t>, HeroScript*>> placed;
    for (HeroScript* hero : LiveHeroes()) {
        std::vector<int32_t> place = WalkPlace(*hero);
        if (!place.empty()) {
            placed.emplace_back(std::move(place), hero);
        }
    }
    // Depth-first order is the order of the index paths, compared element by element.
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HeroScript*> heroes;
    heroes.reserve(placed.size());
    for (const auto& entry : placed) {
        heroes.push_back(entry.second);
    }
    return heroes;
}

void HeroScript::Register() {
    engine::ComponentRegistry::Register<HeroScript>("HeroScript")
        .Base<GoCIRoundBased>()
        .Member("owner", &HeroScript::owner)
        .Member("heroImage", &HeroScript::heroImage)
        .Member("targetImage", &HeroScript::targetImage)
        .Member("targetRed", &HeroScript::targetRed)
        .Member("targetGreen", &HeroScript::targetGreen)
        .Member("shadow", &HeroScript::shadow)
        .Member("_textHeroLevel", &HeroScript::_textHeroLevel)
        .Member("_heroImagePostEffect", &HeroScript::_heroImagePostEffect)
        .Member("_heroBlinkImageColor", &HeroScript::_heroBlinkImageColor)
        .Member("_heroGreenLayerImage", &HeroScript::_heroGreenLayerImage)
        .Member("_trailFluidEffect", &HeroScript::_trailFluidEffect)
        .Member("_prefabFluidSelfCollisionEffect", &HeroScript::_prefabFluidSelfCollisionEffect)
        .Member("goGlow", &HeroScript::goGlow)
        .Member("goHeroCircle", &HeroScript::goHeroCircle)
        .Member("goLifeBarContainer", &HeroScript::goLifeBarContainer)
        .Member("goRoleIcon", &HeroScript::goRoleIcon)
        .Member("prisonImage", &HeroScript::prisonImage)
        .Member("grayDeathCircle", &HeroScript::grayDeathCircle)
        .Member("respawnTimeText", &HeroScript::respawnTimeText)
        .Member("textShowLevel", &HeroScript::textShowLevel)
        .Member("light2d", &HeroScript::light2d)
        .Member("speed", &HeroScript::speed)
        .Member("uniqueID", &HeroScript::uniqueID)
        .Member("heroID", &HeroScript::heroID)
        .Member("heroEntityTier", &HeroScript::heroEntityTier)
        .Member("Place", &HeroScript::Place);
}
