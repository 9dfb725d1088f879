/*
 * Turns heroes of the owner's side into frozen mummies after a quick-time event and mirrors this
 * on the other client. A success acts at once on a hero that stands still; on a moving one it
 * waits in MummyInfo until OnEndMove. ActivateMummyEffect freezes the body, loads the hit count
 * and links the hero to the last entry of listMummyHeroes, while DesactivateMummyEffect frees the
 * body and cuts its links. Links and bandages live in two maps keyed by the uniqueID of the link's
 * source. New mummies, launches and recalls are applied locally, then sent through Dispatch;
 * OnReceiveReplayArgs replays them with methods that send nothing back.
 */
#include "match/items/attached/ItemMummy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "app/pools/Material_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/ItemHost.h"
#include "match/items/RecordedHero.h"
#include "match/items/attached/ItemMummyParts.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Analytics_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace {

constexpr const char* kLog = "items";
constexpr const char* kSpellEffectPath =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kCircleHeroPath = "Animated_Graphics_Container/Animated_Graphics/CircleHero";
constexpr const char* kElementsTop = "GameCanvas/GameCanvasContent/Elements/Elements_Top";

// Serves the on and off records, which carry the hero's index; the two line records carry a
// uniqueID and are parsed elsewhere.
HeroScript* HeroAtIndex(const std::string& text) {
    return RecordedHero(text, "mummy", kLog);
}

std::shared_ptr<engine::PhysicsMaterial2D> MummyMaterial() {
    const Material_Manager* materials = Material_Manager::Instance.get();
    // The index is checked against the list's size first, so a missing manager or a list that is
    // too short gives null instead of a read past the end.
    if (materials == nullptr || static_cast<size_t>(Material_Manager::ITEM_MUMMY_PHYSIC_MAT) >=
                                    materials->physicalsMaterials2D.size()) {
        return nullptr;
    }
    return materials->getPhysicalMaterial2D(Material_Manager::ITEM_MUMMY_PHYSIC_MAT);
}

}  // namespace

ItemMummy::ItemMummy(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_MUMMY, _owner, _upgrade) {}

bool ItemMummy::LocalOwnsItem() const {
    return powerctx::LocalSide() == owner;
}

// Packs one key with one number, which is why the receiver can tell records apart by the key
// alone. Without the slots object nothing is sent, and the local effect stands by itself.
void ItemMummy::Dispatch(const char* key, int32_t value) {
    if (Player_Items* slots = Player_Items::get_Instance()) {
        auto args = std::make_shared<RecordArgs>();
        args->SetInt(key, value);
        slots->DispatchItemArgs(owner, id, std::move(args));
    }
}

// Switches only the renderer: the image stays attached to its hero from activation to the end of
// the item, so no pool traffic is needed each time a mummy comes or goes.
void ItemMummy::ShowImage(HeroScript* hero, bool shown) {
    const auto found = prefabDict.find(hero);
    if (found == prefabDict.end() || !found->second) {
        return;
    }
    if (auto* image = found->second->GetComponent<engine::SpriteRenderer>()) {
        image->SetEnabled(shown);
    }
}

void ItemMummy::OnActivation() {
    prefabDict.clear();
    hasPrefabDict = true;
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        if (engine::GameObject* image = powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_MUMMY,
                                                               hero->transform()->position())) {
            // The image is centred on the hero's effect node, so it moves with the hero from then
            // on; a hero without that node keeps an unparented image.
            if (engine::Transform* parent = hero->transform()->Find(kSpellEffectPath)) {
                image->transform()->SetParent(parent, false);
            }
            image->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            prefabDict[hero] = image;
            ShowImage(hero, false);
        }
        // Written even when the pool gave no image: this entry is what allows a hero to become a
        // mummy, the image is only its look. The fresh hit count of 0 makes OnHitOpponent ignore
        // the hero until it has been wrapped.
        dictMummyInfo[hero] = MummyInfo{};
    }
}

void ItemMummy::OnEndActivation() {
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // Must come before the image is given back, because it hides the image through prefabDict
        // and hasPrefabDict.
        DesactivateMummyEffect(hero);
        const auto found = prefabDict.find(hero);
        if (found != prefabDict.end()) {
            // The reference is copied out before the erase, which destroys the map's own copy and
            // invalidates the iterator.
            engine::Ref<engine::GameObject> image = found->second;
            prefabDict.erase(found);
            powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_MUMMY, image.get());
        }
    }
    // Lines left by mummies no longer of the side (none in play, but the item must not leave
    // any behind).
    std::vector<int32_t> sources;
    // The keys are collected first because RemovePrefab erases from dictMummyLines, which would
    // invalidate the iterator of a loop running over that map.
    for (const auto& [source, line] : dictMummyLines) {
        sources.push_back(source);
    }
    for (int32_t source : sources) {
        RemovePrefab(source);
    }
    dictMummyLinks.clear();
    listMummyHeroes.clear();
    prefabDict.clear();
    hasPrefabDict = false;
}

void ItemMummy::OnSuccessQTE(SpellBase* _spell) {
    if (_spell == nullptr) {
        return;
    }
    ItemHost* host = ItemHost::Required("ItemMummy");
    HeroScript* hero = host != nullptr ? host->QteHero(*_spell) : nullptr;
    // The event may belong to a hero of the other side; this item reacts to its owner's heroes
    // alone.
    if (hero == nullptr || hero->owner != owner) {
        return;
    }
    const auto found = dictMummyInfo.find(hero);
    if (found == dictMummyInfo.end()) {
        return;
    }
    // Freezing a hero in flight would cut its move short, so a moving hero only gets the flag, and
    // OnEndMove turns it into a mummy where it comes to rest.
    if (!hero->isMoving) {
        ActivateAndPropageEffect(hero);
    } else {
        found->second.isQteSucceeded = true;
    }
}

void ItemMummy::OnEndMove(HeroScript* hero) {
    const auto found = dictMummyInfo.find(hero);
    if (found != dictMummyInfo.end() && found->second.isQteSucceeded) {
        ActivateAndPropageEffect(hero);
    }
}

void ItemMummy::OnHeroPlay(HeroScript* hero) {
    if (hero == nullptr || hero->owner != owner) {
        return;
    }
    // Lifts the freeze at launch, as a body with all constraints set could not move. The record
    // makes the other client free its copy of the hero too.
    DesactivateMummyEffect(hero);
    Dispatch(kDesactiveKey, hero->index);
}

void ItemMummy::OnHeroRecall(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    // A recall changes the hero's position, and bandages are not re-placed by themselves once
    // grown, so the ones touching the hero are laid again here and on the other client.
    UpdateLink(hero->uniqueID);
    Dispatch(kUpdateLineKey, hero->uniqueID);
}

void ItemMummy::OnDead(HeroScript* hero) {
    // Restricted to listed mummies, so the death of another hero leaves its constraints and
    // material alone. No record goes out from here.
    if (hero != nullptr && std::find(listMummyHeroes.begin(), listMummyHeroes.end(),
                                     hero->uniqueID) != listMummyHeroes.end()) {
        DesactivateMummyEffect(hero);
    }
}

void ItemMummy::ActivateAndPropageEffect(HeroScript* hero) {
    // Local effect first, then the record; the receiver calls ActivateMummyEffect directly, so the
    // record is not echoed.
    ActivateMummyEffect(hero);
    Dispatch(kEffectOnKey, hero->index);
}

void ItemMummy::ActivateMummyEffect(HeroScript* _targetHero) {
    const auto found = dictMummyInfo.find(_targetHero);
    if (found == dictMummyInfo.end()) {
        return;
    }
    // A mummy made a mummy again (its record on a client that made it already) stays the
    // mummy it is: one link out, its own material kept.
    if (std::find(listMummyHeroes.begin(), listMummyHeroes.end(), _targetHero->uniqueID) !=
        listMummyHeroes.end()) {
        return;
    }
    MummyInfo& info = found->second;
    // The define first: a failed read must not leave the hero frozen with no mummy to free it.
    const int32_t hits = GDDefines::GetInt("MUMMY_HITS_RECEIVED");
    // The body stays locked until DesactivateMummyEffect sets its constraints to None.
    if (engine::Rigidbody2D* body = _targetHero->RigidbodyHero()) {
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    info.isQteSucceeded = false;
    info.numberOfHitBeforeRemovingEffect = hits;
    if (engine::CircleCollider2D* collider = _targetHero->circleCollider()) {
        // The material is remembered at every level but replaced only from level 1, so at level 0
        // the later comparison finds the same material and restores nothing.
        info.oldPhysicMaterial = collider->sharedMaterial();
        if (upgrade >= 1) {
            collider->SetSharedMaterial(MummyMaterial());
        }
    }
    ShowImage(_targetHero, true);
    // The link is made before the push, while back() is still the previous mummy; the other way
    // round the hero would be linked to itself. If A, B and C are wrapped in that order, the links
    // are A to B and B to C, and the first mummy gets none until a second one follows.
    if (!listMummyHeroes.empty()) {
        CreateLink(listMummyHeroes.back(), _targetHero->uniqueID);
    }
    listMummyHeroes.push_back(_targetHero->uniqueID);
}

// Can be called for a hero that is not a mummy, as OnEndActivation does for the whole side: the
// searches then find nothing, though the body's constraints are still set to None.
void ItemMummy::DesactivateMummyEffect(HeroScript* _targetHero) {
    if (_targetHero == nullptr) {
        return;
    }
    if (engine::Rigidbody2D* body = _targetHero->RigidbodyHero()) {
        body->SetConstraints(engine::RigidbodyConstraints2D::None);
    }
    const auto found = dictMummyInfo.find(_targetHero);
    if (found != dictMummyInfo.end()) {
        MummyInfo& info = found->second;
        info.isQteSucceeded = false;
        engine::CircleCollider2D* collider = _targetHero->circleCollider();
        if (collider != nullptr && info.oldPhysicMaterial != nullptr &&
            collider->sharedMaterial() != info.oldPhysicMaterial) {
            collider->SetSharedMaterial(info.oldPhysicMaterial);
        }
    }
    if (hasPrefabDict) {
        ShowImage(_targetHero, false);
    }
    const auto listed =
        std::find(listMummyHeroes.begin(), listMummyHeroes.end(), _targetHero->uniqueID);
    if (listed != listMummyHeroes.end()) {
        listMummyHeroes.erase(listed);
    }
    // Cuts the links on both sides of the hero. With A to B to C, freeing B removes both bandages
    // and leaves A and C in the list unjoined; a new mummy D is then linked from C, the last
    // entry.
    RemoveLink(_targetHero->uniqueID);
}

void ItemMummy::CreateLink(int32_t hero1, int32_t hero2) {
    HeroScript* first = HeroScript::HeroById(hero1);
    HeroScript* second = HeroScript::HeroById(hero2);
    if (first == nullptr || second == nullptr) {
        return;
    }
    // The link is recorded before the bandage is fetched. If the pool has none, the link stands
    // without a picture, and RemovePrefab and UpdateLink accept a source with no line.
    dictMummyLinks[hero1] = hero2;
    engine::GameObject* line =
        powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_MUMMY_LINE, {0.0f, 0.0f, 0.0f});
    if (line == nullptr) {
        return;
    }
    if (engine::GameObject* top = engine::GameObject::Find(kElementsTop)) {
        line->transform()->SetParent(top->transform(), true);
    }
    // The first hero is passed as the bandage's hero: its side decides who is hurt by crossing,
    // and it is the source of the damage.
    ItemMummyLine::Of(line)->SetTargets(this, first, first->gameObject(), second->gameObject());
    dictMummyLines[hero1] = line;
}

void ItemMummy::RemoveLink(int32_t heroID) {
    // erase returns how many entries went, so the bandage is looked for only when the hero really
    // had a link out.
    if (dictMummyLinks.erase(heroID) != 0) {
        RemovePrefab(heroID);
    }
    // The first link that points to the hero goes too: the chain is not joined again around it.
    for (auto it = dictMummyLinks.begin(); it != dictMummyLinks.end(); ++it) {
        if (it->second == heroID) {
            // The key is saved because erasing ends the iterator's life; the break then leaves the
            // loop before the iterator would be advanced.
            const int32_t source = it->first;
            dictMummyLinks.erase(it);
            RemovePrefab(source);
            break;
        }
    }
}

// Drops the bandage only; the entry in dictMummyLinks is the caller's to remove.
void ItemMummy::RemovePrefab(int32_t heroID) {
    const auto found = dictMummyLines.find(heroID);
    if (found == dictMummyLines.end()) {
        return;
    }
    engine::Ref<engine::GameObject> line = found->second;
    dictMummyLines.erase(found);
    if (ItemMummyLine* component = ItemMummyLine::Of(line.get())) {
        // Detaches the bandage from the item before pooling it: its trigger handler returns early
        // on a null item, so a pooled bandage cannot report a crossing.
        component->item = nullptr;
    }
    powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_MUMMY_LINE, line.get());
}

void ItemMummy::UpdateLink(int32_t heroID) {
    // A mummy in mid-chain touches two bandages. With A to B to C and B recalled, this lookup
    // finds the one stored under B, and the loop below finds the one stored under A.
    const auto out = dictMummyLines.find(heroID);
    if (out != dictMummyLines.end()) {
        if (ItemMummyLine* line = ItemMummyLine::Of(out->second.get())) {
            line->UpdateTargetsPos();
        }
    }
    for (const auto& [source, target] : dictMummyLinks) {
        if (target != heroID) {
            continue;
        }
        const auto in = dictMummyLines.find(source);
        if (in != dictMummyLines.end()) {
            if (ItemMummyLine* line = ItemMummyLine::Of(in->second.get())) {
                line->UpdateTargetsPos();
            }
        }
        break;
    }
}

void ItemMummy::OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) {
    const auto found = dictMummyInfo.find(heroTarget);
    // Tells apart heroes the item does not know and those with no hits left to absorb; neither
    // strikes back or is stopped here.
    if (found == dictMummyInfo.end() || found->second.numberOfHitBeforeRemovingEffect <= 0) {
        return;
    }
    if (upgrade >= 1 && heroSrc != nullptr) {
        // The define is a percentage of the attacker's attack. With 25, for example, an attack of
        // 10 gives 2.5 and costs 2, while an attack of 14 gives 3.5 and costs 4.
        const float share = static_cast<float>(GDDefines::GetInt("MUMMY_RETALIATION")) / 100.0f;
        // Halves go to the even neighbour.
        const auto damage = static_cast<int32_t>(
            std::nearbyint(share * static_cast<float>(heroSrc->get_heroAttack(false))));
        heroSrc->LoseHP(damage, heroTarget, "Mummy Retaliation", 1);
        if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
            analytics->SetAnalyticsSceneObjects(owner, "disguise_mommy_dmg_given", damage, false);
        }
        ItemMummySpikes::StrikeBackOn(*heroTarget, kCircleHeroPath, "MummyRetaliation");
    }
    // Counted after the retaliation, so the last absorbed hit still strikes back. With a count of
    // 2, the first hit leaves 1 and the second reaches 0 and frees the hero.
    if (--found->second.numberOfHitBeforeRemovingEffect <= 0) {
        DesactivateMummyEffect(heroTarget);
    }
    if (engine::Rigidbody2D* body = heroTarget->RigidbodyHero()) {
        // Comes after the possible release: the last hit has just unfrozen the body, and clearing
        // its velocity keeps that hit from pushing it away.
        body->SetVelocity({0.0f, 0.0f});
    }
}

void ItemMummy::OnLineCollideCB(engine::Collider2D* _col, HeroScript* heroSrc,
                                engine::GameObject* _line) {
    const PlayerControl* control = PlayerControl::Instance();
    // Crossings at the beginning of a turn are ignored, so they cost no health.
    if ((control != nullptr && control->isBeginningTurn) || _col == nullptr || heroSrc == nullptr) {
        return;
    }
    HeroScript* hit = _col->gameObject()->GetComponent<HeroScript>();
    if (hit == nullptr) {
        return;
    }
    if (powerctx::IsPlayerTurn()) {
        // The damage is the deciding client's; the other one takes it from the hero damage
        // record (a trigger that also fires there must not hurt twice).
        // The line's showing opens the move's recording when none runs (a line swung once the
        // move was closed): the hit's record, which goes before the hit, follows it.
        Dispatch(kShowLineKey, heroSrc->uniqueID);
        const int32_t damage = GDDefines::GetInt("MUMMY_ATTACK_BANDAGE");
        hit->LoseHPRecorded(damage, heroSrc, "ItemMummy",
                            core::Vector2(hit->transform()->position()));
        if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
            analytics->SetAnalyticsSceneObjects(owner, "disguise_mommy_attack", 0, false);
        }
    }
    // Outside the turn test: the swing is only a look, so the owner's client plays it whoever's
    // turn it is.
    if (LocalOwnsItem()) {
        ItemMummyLine::CoroutineSwingLine(_line);
    }
}

void ItemMummy::OnReceiveReplayArgs(const RecordArgs& args) {
    // Each record holds a single key, so the first match settles it. A hero that cannot be
    // resolved leaves the state as it is.
    if (const std::string* on = args.Find(kEffectOnKey)) {
        if (HeroScript* hero = HeroAtIndex(*on)) {
            ActivateMummyEffect(hero);
        }
    } else if (const std::string* off = args.Find(kDesactiveKey)) {
        if (HeroScript* hero = HeroAtIndex(*off)) {
            DesactivateMummyEffect(hero);
        }
    } else if (args.Find(kShowLineKey) != nullptr) {
        const std::optional<int32_t> source = powerctx::ParseHeroUniqueID(args, kShowLineKey);
        // An unreadable id is mapped to end(), so one test covers both a bad record and a bandage
        // that is already gone.
        const auto found = source ? dictMummyLines.find(*source) : dictMummyLines.end();
        if (found != dictMummyLines.end()) {
            if (ItemMummyLine* line = ItemMummyLine::Of(found->second.get())) {
                // Show acts only on the client facing the item's owner; the owner's picture is
                // visible anyway and gets the swing instead.
                line->Show();
                if (LocalOwnsItem()) {
                    ItemMummyLine::CoroutineSwingLine(found->second.get());
                }
            }
        }
    } else if (args.Find(kUpdateLineKey) != nullptr) {
        if (const std::optional<int32_t> heroID =
                powerctx::ParseHeroUniqueID(args, kUpdateLineKey)) {
            UpdateLink(*heroID);
        }
    }
}
