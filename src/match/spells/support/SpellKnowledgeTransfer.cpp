/*
 * Links the owner to an ally it touches, then after two of the spell's turn starts pays the damage
 * stocked on that link: the owner loses it and the ally is healed by it. OnCollide and
 * OnExecutionReplay both lead to SetLink, which places a link component on a pooled visual and
 * ties it to an effect on the ally. The spell's goLink and the ally's effect refer to the same
 * visual, so RemoveLink and the effect's end callback are ordered to release it once. OnBeginTurn
 * drives the countdown and the payment.
 */
#include "match/spells/support/SpellKnowledgeTransfer.h"

#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "engine/RectTransform.h"
#include "engine/physics/Collision2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/strikes/StrikeStick.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
constexpr const char* kElementsTop = "GameCanvas/GameCanvasContent/Elements/Elements_Top";
// 180 divided by pi, for std::atan2, which answers in radians.
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// Sets every field the link works with, since the component may come back from the pool with an
// earlier use's values. The stock in particular must restart at 0.
void SpellKnowledgeTransferLink::InitLink(SpellKnowledgeTransfer* _spellOwner,
                                          HeroScript* _target) {
    targetHero = engine::Ref<HeroScript>(_target);
    spellOwner = engine::Ref<SpellKnowledgeTransfer>(_spellOwner);
    heroOwner = _spellOwner != nullptr ? _spellOwner->heroOwner : engine::Ref<HeroScript>();
    damageStocked = 0;
}

void SpellKnowledgeTransferLink::OnTargetLinkedDeath() {
    if (SpellKnowledgeTransfer* spell = spellOwner.get()) {
        spell->OnTargetLinkedDeath_CB(targetHero.get());
    }
}

// Finds the links through the visuals of the hero's effects. Effects whose visual is gone or
// carries no link component are skipped, so the list may be empty but holds no null.
std::vector<SpellKnowledgeTransferLink*> SpellKnowledgeTransferLink::LinksOn(
    const HeroScript& hero) {
    std::vector<SpellKnowledgeTransferLink*> links;
    for (const auto& effect :
         hero.spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK)) {
        engine::GameObject* visual = effect->visualObject.get();
        if (auto* link =
                visual != nullptr ? visual->GetComponent<SpellKnowledgeTransferLink>() : nullptr) {
            links.push_back(link);
        }
    }
    return links;
}

// Stretches the visual between the two heroes on each frame. With the owner at (300, 400) and the
// ally at (0, 0), it sits at (150, 200), turned by about 53 degrees and 500 long. If either hero
// is gone it stays as it was.
void SpellKnowledgeTransferLink::Update() {
    HeroScript* owner = heroOwner.get();
    HeroScript* ally = targetHero.get();
    if (owner == nullptr || ally == nullptr) {
        return;
    }
    const core::Vector3 a = spellturn::Position(*owner);
    const core::Vector3 b = spellturn::Position(*ally);
    transform()->SetPosition((a + b) / 2.0f);
    const float angle = std::atan2(a.y - b.y, a.x - b.x) * kRadToDeg;
    transform()->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, angle));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        const float length = (core::Vector2(a) - core::Vector2(b)).magnitude();
        // The length alone changes; the height set on the prefab is kept.
        rect->SetSizeDelta({length, rect->sizeDelta().y});
    }
}

SpellKnowledgeTransfer::SpellKnowledgeTransfer(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner) {}

// Goes through goLink each time, so it gives null as soon as that reference is reset.
SpellKnowledgeTransferLink* SpellKnowledgeTransfer::Link() const {
    engine::GameObject* go = goLink.get();
    return go != nullptr ? go->GetComponent<SpellKnowledgeTransferLink>() : nullptr;
}

void SpellKnowledgeTransfer::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (owner == nullptr || !owner->playing ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) || other == nullptr ||
        !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* ally = other->GetComponent<HeroScript>();
    // An ally that already carries a link effect is refused, whichever hero's spell put it there.
    if (ally == nullptr || ally == owner || ally->owner != owner->owner ||
        ally->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK)) {
        return;
    }
    OnPassiveSpellActivation();
    OnExecution(ally, nullptr);
    FinishSpell();
}

void SpellKnowledgeTransfer::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    SpellBase::OnExecution(target, std::move(spellArgs));
    SetLink(dynamic_cast<HeroScript*>(target));
}

void SpellKnowledgeTransfer::OnExecutionReplay(GoColliderIndexed* goTarget,
                                               const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    SetLink(dynamic_cast<HeroScript*>(goTarget));
}

// Shared by execution and replay. The same ally again keeps the present link with its stock and
// countdown. A different ally drops the old link first, and its stock goes unpaid.
void SpellKnowledgeTransfer::SetLink(HeroScript* _target) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _target == nullptr || _target->owner != owner->owner) {
        return;
    }
    if (SpellKnowledgeTransferLink* link = Link()) {
        if (link->get_heroTarget() == _target) {
            return;
        }
        RemoveLink();
    }
    Prefabs_Container* pool = spellturn::Pool();
    engine::GameObject* go =
        pool != nullptr ? pool->GetGO(Prefabs_Container::PREFAB_SPELL_KNOWLEDGE_TRANSFER_LINK,
                                      core::Vector3::zero(), core::Quaternion::identity())
                        : nullptr;
    if (go == nullptr) {
        // Without a visual there is nothing to stock the damage on.
        return;
    }
    go->SetName("SpellKnowledgeTransferLink");
    if (engine::GameObject* container = spellturn::SceneObject(kElementsTop)) {
        go->transform()->SetParent(container->transform(), true);
    }
    if (auto* link = strikestick::Ensure<SpellKnowledgeTransferLink>(go)) {
        link->InitLink(this, _target);
    }
    goLink = engine::Ref<engine::GameObject>(go);
    engine::Ref<SpellKnowledgeTransfer> self(this);
    // The duration is passed as -1 because the spell counts the rounds itself in nbRemainingRound.
    // The callback holds a reference, so it does nothing once the spell is gone.
    _target->spellEffectMgr.AddSpellEffect(
        this, Effects::SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK, -1,
        Prefabs_Container::PREFAB_SPELL_KNOWLEDGE_TRANSFER_LINK, go,
        [self](const Effects::SpellEffectPtr& effect) {
            if (SpellKnowledgeTransfer* spell = self.get()) {
                spell->OnRemoveSpellEffectKnowledgeTransferLink(effect);
            }
        });
    // The first OnBeginTurn brings this to 1 and returns; the second brings it to 0 and pays.
    nbRemainingRound = 2;
}

void SpellKnowledgeTransfer::RemoveLink() {
    engine::GameObject* go = goLink.get();
    if (go == nullptr) {
        return;
    }
    SpellKnowledgeTransferLink* link = Link();
    // Read before goLink is reset, since Link() depends on it.
    HeroScript* ally = link != nullptr ? link->get_heroTarget() : nullptr;
    // Reset before the effect is removed: the end callback then finds no link and leaves the state
    // alone.
    goLink.reset();
    nbRemainingRound = -1;
    if (ally != nullptr) {
        // The effect hands its visual, the link, back to the pool: once.
        ally->spellEffectMgr.RemoveEffectWithSpellEffectID(
            Effects::SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK, true);
    } else if (Prefabs_Container* pool = spellturn::Pool()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_KNOWLEDGE_TRANSFER_LINK, go);
    }
}

// Covers an effect that ends by some other way than RemoveLink. The comparison of heroes keeps the
// end of a former ally's effect from clearing a link to a new one.
void SpellKnowledgeTransfer::OnRemoveSpellEffectKnowledgeTransferLink(
    const Effects::SpellEffectPtr& spellEffect) {
    SpellKnowledgeTransferLink* link = Link();
    if (link != nullptr && spellEffect != nullptr && link->get_heroTarget() == spellEffect->hero) {
        goLink.reset();
        nbRemainingRound = -1;
    }
}

void SpellKnowledgeTransfer::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    // Zero or below means no countdown is running, as after RemoveLink.
    if (nbRemainingRound <= 0) {
        return;
    }
    if (--nbRemainingRound >= 1) {
        return;
    }
    HeroScript* owner = heroOwner.get();
    SpellKnowledgeTransferLink* link = Link();
    HeroScript* ally = link != nullptr ? link->get_heroTarget() : nullptr;
    // Copied while the link still exists; the payment outlives it.
    const int32_t stock = link != nullptr ? link->damageStocked : 0;
    if (stock > 0 && owner != nullptr && ally != nullptr) {
        PlayerControl* control = PlayerControl::Instance();
        // Paid by the client that decides the owner's turn, the computer's too.
        if (control != nullptr && spellturn::DecidesFor(owner->GetOwner())) {
            // The heal and the level-up travel as records, which the other client plays once
            // its switch has counted the alterations down: here they wait for this switch's
            // count too, so that both land on the same ally (an octopus form that ends at this
            // switch has given the ally its own life back on both).
            control->StartCoroutine(
                PayOutAfterSwitch(engine::Ref<HeroScript>(ally), stock, stock >= owner->HP()));
        }
        // Outside the check above, so the owner's loss is applied whichever client decides. It
        // also comes after the level-up test, which needs the HP before the loss: at 40 HP a stock
        // of 40 levels the ally up and 25 doesn't.
        owner->LoseHP(stock, owner, "knowledgeTransfer", 1);
    }
    RemoveLink();
}

// Receives the stock and the level-up decision by value because RemoveLink has run by the time it
// resumes. The ally is held by reference and tested again after the wait.
engine::Routine SpellKnowledgeTransfer::PayOutAfterSwitch(engine::Ref<HeroScript> ally,
                                                          int32_t stock, bool levelsUp) {
    co_await Round_Manager::SwitchDone();
    HeroScript* hero = ally.get();
    PlayerControl* control = PlayerControl::Instance();
    if (hero == nullptr || control == nullptr) {
        co_return;
    }
    spellturn::StartSampler("KnowledgeTransferHeal");
    hero->HealHero(stock, false, true);
    // A hero already at its tier's level is healed without levelling up.
    if (levelsUp && hero->level < hero->heroEntityTier) {
        control->LevelUpSingleHero(hero);
    }
    control->CheckAllHeroesInactive("", false);
}

// The owner's death ends the link without paying the stock.
void SpellKnowledgeTransfer::OnDead() {
    SpellBase::OnDead();
    RemoveLink();
}

// Reached from the link when the linked ally dies: the owner gains a level if its tier allows. The
// deciding client alone asks for it, so the level isn't given twice.
void SpellKnowledgeTransfer::OnTargetLinkedDeath_CB(HeroScript* _targetLinked) {
    (void)_targetLinked;
    HeroScript* owner = heroOwner.get();
    PlayerControl* control = PlayerControl::Instance();
    if (owner != nullptr && control != nullptr && owner->level < owner->heroEntityTier &&
        spellturn::DecidesFor(owner->GetOwner())) {
        control->LevelUpSingleHero(owner);
    }
}
