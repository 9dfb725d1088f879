// The hero's set-up from the roster and the catalogue, its identity and stat reads, and the
// physics switch.

#include <algorithm>
#include <cmath>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/PictureNames.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "data/EntityHeroDatas.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroFateHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/session/MatchTutorialHooks.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
constexpr const char* kLog = "heroes";
constexpr const char* kStatsAtt =
    "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_Att";
constexpr const char* kStatsHP =
    "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_HP";
constexpr const char* kFace = "Animated_Graphics_Container/Animated_Graphics/Hero_Image";
constexpr const char* kBuffImage = "Animated_Graphics_Container/Animated_Graphics/BuffImage";
constexpr const char* kSpellEffect = "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kLifeBarImage = "Mask/Horizontal_HP_Bar_Feedback/LifeBar";
constexpr const char* kFaceCategory = "entity_hero/face_v2";

// Finds a descendant by a slash-separated path counted from root, and gives null when the path
// leads nowhere, so callers test the result before using it. The root itself is not tested and
// must not be null.
engine::GameObject* ChildAt(const engine::GameObject* root, const char* path) {
    engine::Transform* found = root->transform()->Find(path);
    return found == nullptr ? nullptr : found->gameObject();
}

// Fog revealer: own heroes, forced revealers, and in LOCAL both sides.
void SetUpFogRevealer(HeroScript& hero, int32_t visionRange) {
    engine::GameObject* revealer = ChildAt(hero.gameObject(), "FOGRevealer");
    if (revealer == nullptr) {
        return;
    }
    // This reads the owner field and not GetOwner(), so a spore on the hero does not change who
    // gets the revealer.
    const bool reveals = hero.forceRevealer || hero.owner == heroctx::LocalSide();
    if (reveals) {
        const float v = static_cast<float>(visionRange);
        // The scale is twice the vision range: a range of 5 gives 10 by 10, matching the radius of
        // 5 that InitHeroWithHeroInfo gives the vision circle.
        revealer->transform()->SetLocalScale({2.0f * v, 2.0f * v, 2.0f});
    } else {
        revealer->SetActive(false);
    }
    // This has to come after the branch above, which may just have switched off player 2's
    // revealer; in LOCAL that revealer is switched on again.
    if (heroctx::Mode() == GameConstants::GAME_MODE::LOCAL &&
        hero.owner == GameConstants::PLAYER_ID::PLAYER_2) {
        revealer->SetActive(true);
    }
}

// The face picture of the hero's side, its copy for the post effect and the role symbol.
void DressFace(HeroScript& hero, HeroFateHost* fate) {
    const std::string picture = hero.SideFacePicture(hero.heroImageName);
    if (engine::GameObject* face = ChildAt(hero.gameObject(), kFace)) {
        if (auto* image = face->GetComponent<AsyncImage>()) {
            image->SetImage(kFaceCategory, picture, 1, "png");
        }
    }
    if (AsyncImage* post = hero._heroImagePostEffect.get()) {
        post->SetImage(kFaceCategory, picture, 1, "png");
    }
    // The role symbol, in the side's colour, that the tutorial's role lines point at.
    if (engine::GameObject* icon = hero.goRoleIcon.get(); icon != nullptr && !hero.role.empty()) {
        if (auto* symbol = icon->GetComponent<AsyncImage>()) {
            // The file name is the role plus a colour: role "tank" asks for "tank_red" on player
            // 1's side and "tank_blue" on the other.
            symbol->SetImage(
                "entity_hero/role",
                hero.role + (hero.owner == GameConstants::PLAYER_ID::PLAYER_1 ? "_red" : "_blue"),
                1, "png");
        }
    }
    // A two-face hero wears its current clover over the picture just set.
    if (fate != nullptr) {
        fate->WearTwoFaceClover(hero);
    }
}

// The catalogue's values of the hero (none outside it: a test arena's hero keeps its scene
// size and material).
void ReadCatalogue(HeroScript& hero) {
    // The lookup goes by heroID, which InitHeroWithHeroInfo writes, so the roster set-up has to
    // run before Start for a roster hero to be found here.
    if (const auto row = EntityHeroDatas::instance().GetHero(hero.heroID)) {
        hero.CollisionRadius = row->collisionRadius;
        hero.FireballTourDamage = row->FireballTourDamage;
        hero.FireballHeroesDamage = row->FireballHeroesDamage;
        hero.ScaleFactor = row->scaleFactor;
        hero.Bounciness = row->bounciness;
        hero.initialBounciness = row->bounciness;
        hero.Place = row->place;
        hero.framerate = row->framerate;
        hero.FireballWeapon = row->fireballWeapon;
        hero.dropDistance = row->dropDistance;
        hero.dropNumber = row->dropNumber;
        hero.normalSize = hero.ScaleFactor;
        // A negative scale factor would mirror the hero, so the applied scale stops at 0 while
        // normalSize keeps the catalogue's number: -0.5 is stored as -0.5 but drawn at 0.
        const float s = std::max(hero.normalSize, 0.0f);
        hero.transform()->SetLocalScale({s, s, 1.0f});
    } else {
        // Without a catalogue row the direction turns round: values are read from the scene's
        // collider and transform instead of being written to them. With no circle the radius
        // becomes 0 and both bounciness fields keep what they held.
        const engine::CircleCollider2D* circle = hero.circleCollider();
        hero.CollisionRadius = circle != nullptr ? circle->radius() : 0.0f;
        hero.normalSize = hero.transform()->localScale().x;
        if (circle != nullptr) {
            hero.initialBounciness = hero.Bounciness = circle->bounciness();
        }
    }
}
}  // namespace

// Looked up again by uniqueID on each call, so the answer follows that field, which
// InitHeroWithHeroInfo fills from the roster row.
HeroInfo_Manager::HeroInfoPtr HeroScript::heroInfo() const {
    return HeroInfo_Manager::instance().HeroInfoWithID(uniqueID);
}

// Copies one roster row onto the hero. Both early returns come before the first write, so a
// refused or empty slot leaves the hero as it was. resetHp chooses between full and carried-over
// life; isFirst and _wasOctopus decide whether the face is dressed again.
void HeroScript::InitHeroWithHeroInfo(int32_t _id, bool resetHp, bool isFirst, bool _wasOctopus) {
    // The container holds side 1's four heroes first, then side 2's.
    const int32_t slot =
        owner == PLAYER_ID::PLAYER_1 ? _id : _id - HeroInfo_Manager::HEROES_PER_PLAYER;
    // With four heroes a side, id 5 is slot 1 for player 2 but slot 5, and refused, for player 1.
    // The check also keeps the array index below in range, since a negative slot would turn into a
    // huge size_t.
    if (slot < 0 || slot >= HeroInfo_Manager::HEROES_PER_PLAYER) {
        core::Log::Error(kLog, "InitHeroWithHeroInfo: no roster slot " + std::to_string(_id));
        return;
    }
    const HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    const HeroInfo_Manager::HeroInfoPtr row =
        (owner == PLAYER_ID::PLAYER_1 ? roster.player1HeroesInfo
                                      : roster.player2HeroesInfo)[static_cast<size_t>(slot)];
    if (row == nullptr) {
        // A scene without a match roster (an editor or test arena) keeps its scene values.
        core::Log::Info(kLog, "InitHeroWithHeroInfo: empty roster slot " + std::to_string(_id));
        return;
    }
    engine::GameObject* self = gameObject();

    // The range is passed from the row because the visionRange member is not written until further
    // down.
    SetUpFogRevealer(*this, row->base_visionRange);

    heroEntityTier = row->tier;
    heroAttack = row->impactForce;
    heroForceImpact = row->impactForce;
    // Uses the row's heroID, as the member still holds its earlier value at this point. A hero
    // outside the catalogue keeps its present InitCollisionRadius.
    if (const auto catalogue = EntityHeroDatas::instance().GetHero(row->heroID)) {
        InitCollisionRadius = catalogue->collisionRadius;
    }
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        // The body's mass is the impact force with a floor of 1, so a force of 0 or less still
        // gives a positive mass.
        rb->SetMass(static_cast<float>(std::max(row->impactForce, 1)));
    }
    set_HP(resetHp ? row->base_HP : row->current_hp);

    speed = row->base_speed;
    const std::string imageName = row->image_name.value_or("");
    if (PictureNames::IsSafeFileName(imageName)) {
        heroImageName = imageName;
    } else {
        // The name becomes a file name of the picture cache: an unsafe one is never used.
        heroImageName.clear();
        core::Log::Warning(kLog, "InitHeroWithHeroInfo: refused picture name of hero " +
                                     std::to_string(row->heroID));
    }
    role = row->role.value_or("");
    visionRange = row->base_visionRange;
    spell1ID = row->spell1_id;
    spell2ID = row->spell2_id;

    if (engine::GameObject* vision = ChildAt(self, "pref_VisionCollider")) {
        if (auto* circle = vision->GetComponent<engine::CircleCollider2D>()) {
            circle->SetRadius(static_cast<float>(row->base_visionRange));
        }
    }
    visionRadius = static_cast<float>(row->base_visionRange);

    // The ids are set before the spells are added, because AddHeroSpells receives this hero and
    // heroInfo() searches by uniqueID.
    uniqueID = row->uniqueID;
    heroID = row->heroID;

    ui::SetChildLabel(self, kStatsAtt, std::to_string(heroAttack));
    // Read back through HP() after set_HP, so the label shows the life the hero really holds, not
    // the row's number.
    ui::SetChildLabel(self, kStatsHP, std::to_string(HP()));

    set_isInBush(false, nullptr);

    HeroFateHost* const fate = HeroFateHost::Required("InitHeroWithHeroInfo");
    // Without a fate host the set-up still finishes; the hero gets no spells here and DressFace
    // leaves out the clover.
    if (fate != nullptr) {
        fate->AddHeroSpells(*this, spell1ID, spell2ID);
    }
    RefreshLevelText();

    // Other calls refresh the stats and leave the pictures alone. A hero back from being an
    // octopus gets its face again but no LevelUpHero, which is kept for the first set-up.
    if (isFirst || _wasOctopus) {
        if (isFirst) {
            LevelUpHero(heroEntityTier, true);
        }
        if (!heroImageName.empty()) {
            DressFace(*this, fate);
        }
    }
    CheckVisibility(false);
}

// Readies the hero for play once its roster values are in. The catalogue is read first because the
// collider's bounciness further down comes from it.
void HeroScript::Start() {
    ReadCatalogue(*this);
    PlayAnim = false;
    heroVisibility = ChildAt(gameObject(), "pref_VisionCollider");

    GoCIRoundBased::Start();

    if (engine::Text* label = respawnTimeText.get()) {
        label->gameObject()->SetActive(false);
    }
    if (engine::GameObject* buff = ChildAt(gameObject(), kBuffImage)) {
        // The image is fetched before the move below: once the object hangs under the SpellEffect
        // container, the kBuffImage path no longer leads to it.
        buffImage = buff->GetComponent<engine::Image>();
        if (engine::GameObject* container = ChildAt(gameObject(), kSpellEffect)) {
            buff->transform()->SetParent(container->transform(), false);
        }
    }
    if (engine::GameObject* light = ChildAt(gameObject(), "LightCollider")) {
        lightCollider = light->GetComponent<engine::CircleCollider2D>();
    }
    if (engine::GameObject* pools = engine::GameObject::Find("Prefabs_Container")) {
        prefabContainerScript = pools->GetComponent<Prefabs_Container>();
    }

    isMoving = false;
    if (engine::CircleCollider2D* circle = circleCollider()) {
        circle->SetEnabled(true);
        // Per-fixture restitution: each hero's circle gets its own material carrying its
        // catalogue bounciness, so that one hero's value never reaches another (see
        // docs/heroes.md).
        if (circle->bounciness() != initialBounciness) {
            circle->material()->SetBounciness(initialBounciness);
        }
    }
    // Collider and body are switched on directly, not through SetPhysics(true), which would do
    // nothing on the waiting client of a PVP match.
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetIsKinematic(false);
    }

    isRespawning = false;
    isDying = false;
    spawningPosition = transform()->position();
    v_NumberOfColliders = 0;
    hasBeenMovedByPlayer = false;
    goHeroSoul = nullptr;
    showHeroSoul = false;
    showLevelSpikesOnGround = false;
    // A negative timer means no death animation is running: set_deadImage(true) sets it to 0 and
    // EndOfDeathAnimation puts it back to -1.
    timerDeadAnim = -3.0f;

    // A death leaves a soul when a team mate raises the dead, level spikes when an opponent
    // feeds on the levels lost.
    if (const HeroFateHost* fate = HeroFateHost::Required("Start")) {
        // Both answers are taken once, here, and DropSoulAndSpikes later reads the flags without
        // asking again. Without a fate host they stay false and a death leaves neither.
        showHeroSoul = fate->SideHasSpell(owner, HeroFateHost::Spell::Necromancy);
        showLevelSpikesOnGround =
            fate->SideHasSpell(heroctx::OtherSide(owner), HeroFateHost::Spell::VoraciousWisdom);
    }

    const core::Vector3 at = transform()->position();
    // Makes room before adding: with a limit of 3 and 3 stored positions, the oldest goes and the
    // new one makes 3 again. The empty test protects the erase when the limit is 0 or less.
    if (static_cast<int32_t>(lastPositions.size()) >= nbLastsPositionToStore &&
        !lastPositions.empty()) {
        lastPositions.erase(lastPositions.begin());
    }
    lastPositions.push_back(at);
    lastPosition = at;
    // A hero the tutorial's step took out of play stays off from its set-up on.
    if (const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && tutorial->IsDisabled(this)) {
        gameObject()->SetActive(false);
    }

    colorToApply = owner == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                : GameConstants::PLAYER_2_COLOR;
    // A flying hero moves to its side's own fly layer; other heroes keep the layer they have.
    if (IsFly()) {
        gameObject()->SetLayer(engine::LayerMask::NameToLayer(
            owner == PLAYER_ID::PLAYER_1 ? "PLAYER1_FLY" : "PLAYER2_FLY"));
    }
    if (engine::GameObject* bar = goLifeBarContainer.get()) {
        if (engine::GameObject* image = ChildAt(bar, kLifeBarImage)) {
            if (auto* picture = image->GetComponent<engine::Image>()) {
                picture->color = colorToApply;
            }
        }
    }
    BuildLifeBarSegments();
    RefreshLocalScale(-1);
    InitAnim();
    // Set last, so the flag is not raised before the whole set-up above has run.
    started_ = true;
}

// Side 1 turns "knight" into "R_knight" and side 2 into "B_knight". An empty name stays empty, so
// a bare prefix is never taken for a picture.
std::string HeroScript::SideFacePicture(const std::string& image) const {
    if (image.empty()) {
        return image;
    }
    return (owner == PLAYER_ID::PLAYER_1 ? "R_" : "B_") + image;
}

// The spore effect flips the answer for as long as it lasts, while the owner field keeps the real
// side. Code that reads owner directly therefore does not see the flip.
HeroScript::PLAYER_ID HeroScript::GetOwner() const {
    if (spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SPORE)) {
        return heroctx::OtherSide(owner);
    }
    return owner;
}

float HeroScript::get_speed() const {
    const float a = heroAlterationMgr.GetCaractAlterationsValue("speed");
    // The alteration counts twice: a speed of 10 with an alteration of 2 gives 14, then kMaxSpeed
    // caps it. There is no lower bound, so a strong slowdown can bring the result below 0.
    return std::min(kMaxSpeed, speed + a + a);
}

// Looks the body up on first use and keeps it. The cast lets this const read fill the cache, so a
// HeroScript must not itself be declared const. A missing body is searched for again on the next
// call, and callers must expect null.
engine::Rigidbody2D* HeroScript::RigidbodyHero() const {
    if (!rigidbodyHero_) {
        const_cast<HeroScript*>(this)->rigidbodyHero_ =
            gameObject()->GetComponent<engine::Rigidbody2D>();
    }
    return rigidbodyHero_.get();
}

engine::CircleCollider2D* HeroScript::circleCollider() const {
    if (!circleCollider_) {
        const_cast<HeroScript*>(this)->circleCollider_ =
            gameObject()->GetComponent<engine::CircleCollider2D>();
    }
    return circleCollider_.get();
}

// The radius the collider has now, which can differ from the CollisionRadius field read at Start;
// 0 when the hero has no circle.
float HeroScript::ColliderRadius() const {
    const engine::CircleCollider2D* circle = circleCollider();
    return circle == nullptr ? 0.0f : circle->radius();
}

HeroSpellsManager* HeroScript::GetSpellMgr() const {
    const HeroFateHost* fate = HeroFateHost::Required("GetSpellMgr");
    return fate != nullptr ? fate->SpellsOf(*this) : nullptr;
}

// Compares the owner field, so a spored hero still counts as its real side's.
bool HeroScript::isMyHeroAndMyTurn() const {
    return heroctx::IsLocalTurn() && owner == heroctx::LocalSide();
}

float HeroScript::Magnitude_lastFrameSpeed() const {
    const float length = core::Vector2(lastFrameSpeed).magnitude();
    // Lengths up to and including 1 count as standing still: (0.6, 0.8) gives 0, while (3, 4)
    // gives 5.
    return length > 1.0f ? length : 0.0f;
}

void HeroScript::SetPhysics(bool activated, const std::string& debug) {
    (void)debug;
    // In PVP the client whose turn it is not ignores a request to switch physics on, but a request
    // to switch it off goes through, so Die can stop the hero on both clients.
    if (activated && heroctx::Mode() == GameConstants::GAME_MODE::PVP && !heroctx::IsLocalTurn()) {
        return;
    }
    if (engine::CircleCollider2D* circle = circleCollider()) {
        circle->SetEnabled(activated);
    }
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        // The kinematic flag is the opposite of activated; it changes together with the circle, so
        // a hero without collisions is not left as a dynamic body.
        rb->SetIsKinematic(!activated);
    }
}

// Also the parent that Start gives the buff image. It is searched for on each call and is null
// when the hero lacks that child.
engine::GameObject* HeroScript::GetSpellEffectContainer() const {
    return ChildAt(gameObject(), kSpellEffect);
}

engine::GameObject* HeroScript::AnimatedGraphics() const {
    return ChildAt(gameObject(), "Animated_Graphics_Container/Animated_Graphics");
}
