#include "match/heroes/HeroScript.h"

#include "app/pictures/AsyncImage.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/spells/framework/HeroSpellsManager.h"

int32_t HeroScript::nbLastsPositionToStore = 2;

HeroScript::HeroScript() = default;

HeroScript::~HeroScript() = default;

void HeroScript::Register() {
    engine::ComponentRegistry::Register<HeroScript>("HeroScript")
        .Base<GoCIRoundBased>()
        .Member("owner", &HeroScript::owner)
        .Member("heroImage", &HeroScript::heroImage)
        .Member("targetImage", &HeroScript::targetImage)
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
