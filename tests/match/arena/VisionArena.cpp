/*
 * Moves heroes about the test arena and reads back what the fog and the bushes hide. StartVision
 * comes first: it builds the arena, sets the fog and refreshes each hero's visibility. Put and
 * Park then place heroes and run the frames the triggers need, after which the static checks read
 * the pictures and the bush's place in the hierarchy. The bushes found are kept by name as plain
 * pointers into the current arena, so TearDown forgets them before that arena goes.
 */
#include "match/arena/VisionArena.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "match/arena/Bush.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"

namespace matchtest {

namespace {
constexpr const char* kSpellEffect = "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
}  // namespace

void VisionFixture::StartVision(PLAYER_ID local, bool fog) {
    StartArena(local);
    rounds().isFogActive = fog;
    for (int32_t id = 0; id < 8; ++id) {
        hero(id).CheckVisibility(false);
    }
}

void VisionFixture::TearDown() {
    bushes_.clear();
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    StructureFixture::TearDown();
}

Bush& VisionFixture::bush(const std::string& spot) {
    // A reference into the map, so the search below fills the cache directly. After a failed
    // search the entry stays null, and the next request searches again.
    Bush*& found = bushes_[spot];
    if (found == nullptr) {
        // By its grow spot: a see-through bush's group is no longer under the spot.
        for (Bush* live : Bush::All()) {
            if (live->spellGrowForestParent &&
                live->spellGrowForestParent->gameObject()->name() == spot) {
                found = live;
            }
        }
    }
    if (found == nullptr) {
        throw std::runtime_error("no bush of the grow spot " + spot);
    }
    return *found;
}

void VisionFixture::Put(int32_t id, core::Vector2 world) {
    hero(id).transform()->SetPosition({world.x, world.y, 0.0f});
    Frames(2);
}

// The heroes are spaced 1000 apart so that they do not meet: hero 0 goes to x = -3000 and hero 2
// to x = -5000.
void VisionFixture::Park(int32_t id) {
    // Beyond the borders, far from every circle (the borders are not in the way of a jump).
    Put(id, {-3000.0f - 1000.0f * static_cast<float>(id), 3000.0f});
}

engine::GameObject* VisionFixture::Visibility(HeroScript& h) {
    return h.transform()->Find("Hero_Visibility")->gameObject();
}

bool VisionFixture::Shown(HeroScript& h) {
    return h.transform()->Find(kSpellEffect)->gameObject()->activeSelf();
}

bool VisionFixture::SeenThrough(const Bush& b) {
    // The picture's parent is the group, and the group is what moves between the bush's container
    // and the projectiles.
    const engine::Transform* group = b.transform()->parent();
    return group->parent() == engine::GameObject::Find(kProjectiles)->transform() &&
           b.bushImage->color.a == b.bushTransparency;
}

bool VisionFixture::InPlaceAndOpaque(const Bush& b) {
    const engine::Transform* group = b.transform()->parent();
    return group->parent() == b.bushContainer.get() &&
           group->GetSiblingIndex() == b.bush_IndexInChildren &&
           b.shadow->transform()->parent() == group &&
           b.shadow->transform()->GetSiblingIndex() == 0 && b.bushImage->color.a == 1.0f;
}

VisionCollider& VisionFixture::Seer(const std::string& name, PLAYER_ID side) {
    engine::GameObject* carrier = engine::GameObject::Create(name);
    engine::GameObject* child =
        engine::GameObject::Create("pref_VisionCollider", carrier->transform());
    auto* seer = child->AddComponent<VisionCollider>();
    seer->owner = side;
    return *seer;
}

}  // namespace matchtest
