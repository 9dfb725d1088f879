/*
 * Flips the owner between a lucky and an unlucky face when an enemy hero touches it during the
 * other side's turn. OnExecution compares both players' gold, ChangeFace applies the result, and
 * the winner is recorded so that OnExecutionReplay can repeat the flip without comparing again.
 * Turning lucky pays gold and turning unlucky costs life, but only when the face really changes. A
 * pooled indicator stands in for the hero image during the flip, and CheckEndAnim or OnDead brings
 * the flip to its end.
 */
#include "match/spells/support/SpellTwoFace.h"

#include <memory>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Resources_Manager.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using PLAYER_ID = GameConstants::PLAYER_ID;

constexpr const char* kHeroImage = "Animated_Graphics_Container/Animated_Graphics/Hero_Image";
constexpr const char* kGlow = "Animated_Graphics_Container/Animated_Graphics/Glow";

// A hero without that child, or a child without an AsyncImage, is left as it is.
void LoadPicture(HeroScript& hero, const char* path, const char* picture) {
    engine::Transform* t = hero.transform()->Find(path);
    if (t == nullptr) {
        return;
    }
    if (auto* image = t->gameObject()->GetComponent<AsyncImage>()) {
        image->SetImage("entity_hero/face_v2", picture, 1, "png");
    }
}

// Accepts null because the pool may have given the constructor no indicator.
void PlayIndicator(engine::GameObject* indicator, const char* state) {
    if (indicator == nullptr) {
        return;
    }
    if (auto* animator = indicator->GetComponent<engine::Animator>()) {
        animator->Play(state, -1, 0.0f);
    }
}
}  // namespace

// The indicator is fetched once and kept inactive for reuse by each flip. If the pool gives none,
// goFaceIndicator stays empty and flips still work, only without the animation.
SpellTwoFace::SpellTwoFace(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    LoadFacePictures();
    if (Prefabs_Container* pool = spellturn::Pool()) {
        engine::GameObject* indicator =
            pool->GetGO(Prefabs_Container::PREFAB_SPELL_TWO_FACE_INDICATOR,
                        spellturn::Position(*owner), core::Quaternion::identity());
        if (indicator != nullptr) {
            if (engine::GameObject* container = owner->GetSpellEffectContainer()) {
                indicator->transform()->SetParent(container->transform(), false);
            }
            indicator->transform()->SetLocalPosition(core::Vector3::zero());
            indicator->SetActive(false);
            goFaceIndicator = engine::Ref<engine::GameObject>(indicator);
        }
    }
}

// Reads isLuckyFace, so a caller that changes the face must set the flag first.
void SpellTwoFace::LoadFacePictures() {
    if (HeroScript* owner = heroOwner.get()) {
        LoadPicture(*owner, kHeroImage, isLuckyFace ? "cloverLucky" : "cloverUnlucky");
        LoadPicture(*owner, kGlow, isLuckyFace ? "cloverLuckyGlow" : "cloverUnluckyGlow");
    }
}

// Puts the picture pair of the current face back on the hero; the face itself does not change.
void SpellTwoFace::OnReplaceHeroSetImage() {
    LoadFacePictures();
}

void SpellTwoFace::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (owner == nullptr || owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
        other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* enemy = other->GetComponent<HeroScript>();
    // For an owner of side 1, touching a side 2 hero flips the face in side 2's turn and does
    // nothing in side 1's own turn.
    if (enemy != nullptr && enemy->GetOwner() != owner->owner &&
        spellturn::TurnSide() != owner->owner) {
        OnExecution(nullptr, nullptr);
    }
}

// The counters are kept as local and opponent, so they are first mapped to side 1 and side 2; both
// clients then name the same winner. If this client plays side 2 with 30 gold against 20, gold1 is
// 20, gold2 is 30 and the result is side 2. A tie, or no resources manager, gives kEqualGold.
int32_t SpellTwoFace::ComparePlayersGolds() const {
    const Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources == nullptr) {
        return kEqualGold;
    }
    const int32_t local = resources->GetResourceCounter(GameConstants::RESOURCE_GOLD);
    const int32_t opponent = resources->Get_opponentGoldCounter();
    const bool localIsFirst = spellturn::LocalSide() == PLAYER_ID::PLAYER_1;
    const int32_t gold1 = localIsFirst ? local : opponent;
    const int32_t gold2 = localIsFirst ? opponent : local;
    if (gold1 > gold2) {
        return static_cast<int32_t>(PLAYER_ID::PLAYER_1);
    }
    if (gold2 > gold1) {
        return static_cast<int32_t>(PLAYER_ID::PLAYER_2);
    }
    return kEqualGold;
}

void SpellTwoFace::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    const int32_t winner = ComparePlayersGolds();
    // Lucky requires the owner's side to be the strict winner of the comparison.
    ChangeFace(winner == static_cast<int32_t>(owner->owner));
    OnPassiveSpellActivation();
    auto args = std::make_shared<RecordArgs>();
    // The winner is stored rather than the face, and playback works out the face from the owner's
    // side.
    args->SetInt("winner", winner);
    SpellBase::OnExecution(nullptr, args);
    FinishSpell();
}

void SpellTwoFace::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(target, spellArgs);
    const HeroScript* owner = heroOwner.get();
    const std::optional<int32_t> winner = SpellArgsReader::ReadInt(spellArgs, "winner");
    // A record without a readable winner leaves the face unchanged.
    if (owner != nullptr && winner) {
        ChangeFace(*winner == static_cast<int32_t>(owner->owner));
    }
}

// The flip animation plays on every call, but the effects depend on the old and new face: unlucky
// to lucky pays gold, lucky to unlucky costs life, and the same face twice does neither.
void SpellTwoFace::ChangeFace(bool _isLucky) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    // Saved before the flag is overwritten, since the gold and damage branches below need the
    // previous face.
    const bool wasLucky = isLuckyFace;
    isLuckyFace = _isLucky;
    engine::GameObject* indicator = goFaceIndicator.get();
    if (engine::Transform* face = owner->transform()->Find(kHeroImage)) {
        // Hidden while the indicator plays. Each path that ends the flip has to show it again, or
        // the hero stays without its picture.
        face->gameObject()->SetActive(false);
    }
    if (indicator != nullptr) {
        indicator->SetActive(true);
    }
    LoadFacePictures();
    PlayIndicator(indicator, "CloverStartFlip");
    if (_isLucky && !wasLucky) {
        const bool computerSide =
            GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI &&
            owner->owner != spellturn::LocalSide();
        // Gold is paid where the owner's side is the local one, or for the computer's hero in an
        // AI match. In other modes the opposing client flips the face but pays nothing.
        if (owner->owner == spellturn::LocalSide() || computerSide) {
            if (Resources_Manager* resources = Resources_Manager::instance.get()) {
                resources->PopCustomAmountOfGolds(GDDefines::GetInt("SPELL_TWO_FACE_VIALS_EARNED"),
                                                  core::Vector2(spellturn::Position(*owner)),
                                                  {0.0f, 1.0f}, computerSide);
            }
        }
    } else if (!_isLucky && wasLucky) {
        // Unlike the gold, the loss has no side check: each client that runs this change takes the
        // life off the hero.
        owner->LoseHP(GDDefines::GetInt("SPELL_TWO_FACE_UNLUCKY_DAMAGE"), owner,
                      "Spell TwoFace damage", 1);
    }
    // Lowered before the wait starts, so CheckEndAnim does nothing until the routine raises it
    // again.
    isEndAnimReady = false;
    spellturn::RoutineHost(owner)->StartCoroutine(
        LauchEndFlipAnimation(engine::Ref<SpellTwoFace>(this)));
}

// The routine can outlive the spell, which is why it holds a Ref and tests it after the second has
// passed.
engine::Routine SpellTwoFace::LauchEndFlipAnimation(engine::Ref<SpellTwoFace> self) {
    co_await engine::WaitForSeconds(1.0f);
    if (SpellTwoFace* spell = self.get()) {
        spell->isEndAnimReady = true;
        // Without a flip animation to ask, the flip ends here and the face shows again.
        spell->CheckEndAnim();
    }
}

void SpellTwoFace::CheckEndAnim() {
    if (!isEndAnimReady) {
        return;
    }
    engine::GameObject* indicator = goFaceIndicator.get();
    auto* animator = indicator != nullptr ? indicator->GetComponent<engine::Animator>() : nullptr;
    if (animator != nullptr) {
        // With an animator the trigger only asks for the closing animation, and the image is not
        // shown again here. The lines below serve an indicator without an animator, or no
        // indicator at all.
        animator->SetTrigger("isFlipEnding");
        return;
    }
    if (HeroScript* owner = heroOwner.get()) {
        if (engine::Transform* face = owner->transform()->Find(kHeroImage)) {
            face->gameObject()->SetActive(true);
        }
    }
    if (indicator != nullptr) {
        indicator->SetActive(false);
    }
}

// An inactive indicator means no flip is on screen, so there is nothing to undo. Otherwise the
// flip is cut short and the hero image comes back at once, without waiting for CheckEndAnim.
void SpellTwoFace::OnDead() {
    SpellBase::OnDead();
    engine::GameObject* indicator = goFaceIndicator.get();
    if (indicator == nullptr || !indicator->activeSelf()) {
        return;
    }
    // The state is changed while the indicator is still active, before it is switched off.
    PlayIndicator(indicator, "NoAnim");
    indicator->SetActive(false);
    if (HeroScript* owner = heroOwner.get()) {
        if (engine::Transform* face = owner->transform()->Find(kHeroImage)) {
            face->gameObject()->SetActive(true);
        }
    }
}
