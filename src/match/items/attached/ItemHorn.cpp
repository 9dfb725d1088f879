/*
 * Links heroes of one side whose auras touch into chains, and weakens opponents inside an aura
 * according to the chain's length. hornStack holds each hero's direct neighbours, hornCounter its
 * chain length and hornEnnemyStack the auras each opponent stands in. Contacts change these tables
 * and are sent as records; a change of neighbours also asks for a recount at the end of the frame,
 * which updates colours, spikes and debuffs. OnReceiveReplayArgs applies the same changes from
 * records and sends nothing itself. Ally contacts are handled by the client whose player has the
 * turn, opponent contacts by the one that decides it.
 */
#include "match/items/attached/ItemHorn.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/arena/ArenaSession.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroLevelSpikes.h"
#include "match/heroes/HeroScript.h"
#include "match/items/attached/ItemHornEntity.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Round_Manager.h"

namespace {

using A = GameConstants::ALTERATION_TYPES;
constexpr const char* kLevelSpikesPath =
    "Animated_Graphics_Container/Animated_Graphics/CircleSpikes/LevelSpikes";

// Every side but PLAYER_1 maps to PLAYER_1, so the result is always one of the two players.
GameConstants::PLAYER_ID Other(GameConstants::PLAYER_ID side) {
    return side == GameConstants::PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_ID::PLAYER_2
                                                      : GameConstants::PLAYER_ID::PLAYER_1;
}

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Removes the first match only, and does nothing when the id is absent.
void Erase(std::vector<int32_t>& list, int32_t id) {
    const auto at = std::find(list.begin(), list.end(), id);
    if (at != list.end()) {
        list.erase(at);
    }
}

}  // namespace

ItemHorn::ItemHorn(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_HORN, _owner, _upgrade) {}

// False while either singleton is missing, so contacts that arrive before the match objects exist
// are ignored.
bool ItemHorn::LocalOwnsTurn() const {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn;
}

// Packs the pairs into one record for this item's owner and id. Which keys are present tells
// OnReceiveReplayArgs what kind of record it is. Without the slots object the local change stands
// and nothing is sent.
void ItemHorn::Dispatch(std::initializer_list<std::pair<const char*, std::string>> entries) {
    Player_Items* slots = Player_Items::get_Instance();
    if (slots == nullptr) {
        return;
    }
    auto args = std::make_shared<RecordArgs>();
    for (const auto& [key, value] : entries) {
        args->Set(key, value);
    }
    slots->DispatchItemArgs(owner, id, std::move(args));
}

void ItemHorn::OnActivation() {
    prefabDict.clear();
    hornStack.clear();
    hornOrder.clear();
    hornCounter.clear();
    hornEnnemyStack.clear();
    const std::vector<HeroScript*> heroes = powerctx::Heroes(owner);
    // The tables are complete before the first aura is placed, because a contact for a hero
    // missing from hornStack is dropped.
    for (HeroScript* hero : heroes) {
        hornStack[hero->uniqueID] = {};
        hornOrder.push_back(hero->uniqueID);
        // A hero counts itself, so 1 is what GetHornCounter gives without neighbours. Starting
        // there keeps a first recount from sending records for heroes that stand alone.
        hornCounter[hero->uniqueID] = 1;
    }
    for (HeroScript* enemy : powerctx::Heroes(Other(owner))) {
        hornEnnemyStack[enemy->uniqueID] = {};
    }
    for (HeroScript* hero : heroes) {
        engine::GameObject* aura = powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_HORN,
                                                          hero->transform()->position());
        if (aura == nullptr) {
            continue;
        }
        // Prefers the hero's own node for effects and falls back on the hero itself, so the aura
        // follows it either way.
        if (engine::Transform* effects = hero->transform()->Find("Static_Effects")) {
            aura->transform()->SetParent(effects, true);
        } else {
            aura->transform()->SetParent(hero->transform(), true);
        }
        prefabDict[hero->uniqueID] = aura;
        auto* entity = powerctx::Ensure<ItemHornEntity>(aura);
        entity->Init(this, hero);
        // Takes over the hero's present visibility; later changes come through
        // OnHeroSetVisibility.
        if (engine::GameObject* p = entity->particle()) {
            p->SetActive(hero->CheckVisivility());
        }
    }
}

void ItemHorn::RemoveDebuffs(HeroScript* hero) {
    HeroAlterationMgr& alterations = hero->get_heroAlterationMgr();
    alterations.RemoveAlterationSpecialByID(A::ALT_ITEM_HORN_ATTACK);
    alterations.RemoveAlterationSpecialByID(A::ALT_ITEM_HORN_HEAL);
    alterations.RemoveAlterationSpecialByID(A::ALT_ITEM_HORN_CRITIC);
}

void ItemHorn::OnEndActivation() {
    for (auto& [heroID, aura] : prefabDict) {
        if (auto* entity = aura ? aura->GetComponent<ItemHornEntity>() : nullptr) {
            // The aura goes back to the pool and outlives this item, so it must not keep a pointer
            // to it.
            entity->item = nullptr;
        }
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_HORN, aura.get());
    }
    for (HeroScript* enemy : powerctx::Heroes(Other(owner))) {
        RemoveDebuffs(enemy);
    }
    prefabDict.clear();
    // Makes the weak pointer held by a waiting recount expire, which stops it from running on an
    // ended horn.
    lifetime_.reset();
}

void ItemHorn::OnHeroSetVisibility(HeroScript* hero, bool visible) {
    if (hero == nullptr) {
        return;
    }
    const auto found = prefabDict.find(hero->uniqueID);
    if (found == prefabDict.end() || !found->second) {
        return;
    }
    if (auto* entity = found->second->GetComponent<ItemHornEntity>()) {
        if (engine::GameObject* p = entity->particle()) {
            p->SetActive(visible);
        }
    }
}

void ItemHorn::OnTriggerHornEnter(HeroScript* heroOwner, HeroScript* heroTarget) {
    // Only two different heroes of the same side form a link. Whether that side is this horn's is
    // settled by the lookup in hornStack, which has entries for the owner's heroes alone.
    if (!LocalOwnsTurn() || heroOwner == nullptr || heroTarget == nullptr ||
        heroOwner == heroTarget || heroOwner->owner != heroTarget->owner) {
        return;
    }
    auto found = hornStack.find(heroOwner->uniqueID);
    if (found == hornStack.end() || Contains(found->second, heroTarget->uniqueID)) {
        return;
    }
    // The link is stored in one direction, from the aura's hero to the one that entered. The
    // opposite direction comes from the other hero's own aura.
    found->second.push_back(heroTarget->uniqueID);
    Dispatch({{"heroID", std::to_string(heroOwner->uniqueID)},
              {"heroAddID", std::to_string(heroTarget->uniqueID)}});
    SetAllHornColor();
}

void ItemHorn::OnTriggerHornExit(HeroScript* heroOwner, HeroScript* heroTarget) {
    if (!LocalOwnsTurn() || heroOwner == nullptr || heroTarget == nullptr ||
        heroOwner == heroTarget || heroOwner->owner != heroTarget->owner) {
        return;
    }
    auto found = hornStack.find(heroOwner->uniqueID);
    // An exit without a matching enter changes nothing and sends nothing.
    if (found == hornStack.end() || !Contains(found->second, heroTarget->uniqueID)) {
        return;
    }
    Erase(found->second, heroTarget->uniqueID);
    Dispatch({{"heroID", std::to_string(heroOwner->uniqueID)},
              {"heroRemoveID", std::to_string(heroTarget->uniqueID)}});
    SetAllHornColor();
}

void ItemHorn::SetAllHornColor() {
    // Several contacts in one frame ask for only one recount. The flag stays up until
    // RecountChains has finished.
    if (onCheck) {
        return;
    }
    onCheck = true;
    if (Player_Items* slots = Player_Items::get_Instance()) {
        slots->StartCoroutine(RecountAtEndOfFrame(lifetime_));
    } else {
        // Without an object to run the coroutine on, the count is made at once instead of being
        // lost.
        RecountChains();
    }
}

engine::Routine ItemHorn::RecountAtEndOfFrame(std::weak_ptr<int> alive) {
    co_await engine::WaitForEndOfFrame();
    // The slot may have taken another item in that frame: an ended horn counts nothing.
    if (!alive.expired()) {
        RecountChains();
    }
}

void ItemHorn::RecountChains() {
    for (int32_t heroID : hornOrder) {
        const int32_t counter = GetHornCounter(heroID);
        // Heroes whose chain kept its length are skipped, so records are sent for changes only.
        // SetHornColor stores the new count, which makes a second recount without new contacts
        // silent.
        if (counter == hornCounter[heroID]) {
            continue;
        }
        SetHornColor(heroID, counter);
        Dispatch({{"heroID", std::to_string(heroID)}, {"counter", std::to_string(counter)}});
        HeroScript* hero = HeroScript::HeroById(heroID);
        engine::Transform* spikes =
            hero != nullptr ? hero->transform()->Find(kLevelSpikesPath) : nullptr;
        if (auto* level = spikes != nullptr ? spikes->gameObject()->GetComponent<HeroLevelSpikes>()
                                            : nullptr) {
            // The spikes animation is on at exactly 4 and is switched off again when the count
            // moves away from it.
            level->set_isAnimScaleLauched(counter == 4);
        }
    }
    onCheck = false;
}

// Walks outwards from the hero over the neighbour lists, at most three links far, and returns how
// many different heroes it met, itself included. With links 1-2, 2-3 and 3-4 in both directions,
// hero 1 meets 2, then 3, then 4 and gets 4, while a hero 5 behind 4 would be out of reach.
int32_t ItemHorn::GetHornCounter(int32_t heroID) const {
    std::set<int32_t> chain{heroID};
    std::vector<int32_t> frontier{heroID};
    for (int32_t step = 0; step < 3; ++step) {
        std::vector<int32_t> next;
        for (int32_t id : frontier) {
            const auto found = hornStack.find(id);
            if (found == hornStack.end()) {
                continue;
            }
            for (int32_t neighbour : found->second) {
                // The set refuses heroes already met, so links that run back or form a ring are
                // neither counted twice nor followed again.
                if (chain.insert(neighbour).second) {
                    next.push_back(neighbour);
                }
            }
        }
        frontier = std::move(next);
    }
    return static_cast<int32_t>(chain.size());
}

void ItemHorn::SetHornColor(int32_t heroID, int32_t counter) {
    // Stored before the loop over opponents below, because OnEnnemyCollide reads the chain length
    // from hornCounter.
    hornCounter[heroID] = counter;
    const auto aura = prefabDict.find(heroID);
    if (aura != prefabDict.end() && aura->second) {
        if (auto* entity = aura->second->GetComponent<ItemHornEntity>()) {
            // A count without a gradient leaves the aura's present colour alone; the new count
            // still holds for the debuffs.
            if (const engine::Gradient* colour = SelectGoodColorGradient(counter)) {
                entity->colorCounter = counter;
                entity->lifetimeColor = colour;
            }
        }
    }
    HeroScript* hero = HeroScript::HeroById(heroID);
    // Opponents already inside this hero's aura get their debuffs worked out again, since a longer
    // or shorter chain changes which ones apply.
    for (const auto& [enemyID, list] : hornEnnemyStack) {
        if (Contains(list, heroID)) {
            if (HeroScript* enemy = HeroScript::HeroById(enemyID)) {
                OnEnnemyCollide(hero, enemy);
            }
        }
    }
}

// The result points into the prefab container, which keeps ownership. It is null when there is no
// container or the count lies outside 0 to 4.
const engine::Gradient* ItemHorn::SelectGoodColorGradient(int32_t counter) const {
    const Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return nullptr;
    }
    const bool red = owner == PLAYER_ID::PLAYER_1;
    switch (counter) {
        case 0:
            return red ? &pool->gradColorPlayer1 : &pool->gradColorPlayer2;
        case 1:
            return red ? &pool->gradColor_Red_1 : &pool->gradColor_Blue_1;
        case 2:
            return red ? &pool->gradColor_Red_2 : &pool->gradColor_Blue_2;
        case 3:
            return red ? &pool->gradColor_Red_3 : &pool->gradColor_Blue_3;
        case 4:
            return red ? &pool->gradColor_Red_4 : &pool->gradColor_Blue_4;
        default:
            return nullptr;
    }
}

void ItemHorn::OnEnnemyCollide(HeroScript* heroOwner, HeroScript* heroTarget) {
    if (heroTarget == nullptr) {
        return;
    }
    // Takes off all three debuffs before adding any, so the result depends only on the present
    // chain and a shorter one loses what it no longer earns. With a null heroOwner this is all
    // that happens, which is how callers say that no aura holds the opponent any more.
    RemoveDebuffs(heroTarget);
    if (heroOwner == nullptr) {
        return;
    }
    const auto found = hornCounter.find(heroOwner->uniqueID);
    const int32_t counter = found != hornCounter.end() ? found->second : 0;
    // A lone hero's aura does nothing. From 2 heroes on the attack debuff applies, from 3 the heal
    // one if the item is at least level 1, from 4 the critic one at level 2. A chain of 4 at level
    // 1 therefore gives attack and heal.
    if (counter < 2) {
        return;
    }
    HeroAlterationMgr& alterations = heroTarget->get_heroAlterationMgr();
    alterations.AddAlterationSpecial(A::ALT_ITEM_HORN_ATTACK, -1);
    if (counter > 2 && upgrade >= 1) {
        alterations.AddAlterationSpecial(A::ALT_ITEM_HORN_HEAL, -1);
    }
    if (counter > 3 && upgrade == 2) {
        alterations.AddAlterationSpecial(A::ALT_ITEM_HORN_CRITIC, -1);
    }
}

// Only the client that decides the turn takes an opponent in or out of an aura: the other one
// plays the heroes along their samples, whose contacts come at other moments, and follows the
// records (OnReceiveReplayArgs).
void ItemHorn::OnTriggerHornEnnemyEnter(HeroScript* heroOwner, HeroScript* heroTarget) {
    if (!ArenaSession::DecidesTurn() || heroOwner == nullptr || heroTarget == nullptr) {
        return;
    }
    std::vector<int32_t>& list = hornEnnemyStack[heroTarget->uniqueID];
    // Only the first aura an opponent enters sets its debuffs. Further ones are just listed, and
    // take effect if their chain length changes while the opponent is inside.
    if (list.empty()) {
        OnEnnemyCollide(heroOwner, heroTarget);
        Dispatch({{"heroID", std::to_string(heroOwner->uniqueID)},
                  {"oppCollideID", std::to_string(heroTarget->uniqueID)}});
    }
    // Guards against listing an aura twice, since Erase would then remove one entry and the list
    // would never become empty on exit.
    if (!Contains(list, heroOwner->uniqueID)) {
        list.push_back(heroOwner->uniqueID);
        Dispatch({{"heroID", std::to_string(heroOwner->uniqueID)},
                  {"oppAddID", std::to_string(heroTarget->uniqueID)}});
    }
}

void ItemHorn::OnTriggerHornEnnemyExit(HeroScript* heroOwner, HeroScript* heroTarget) {
    if (!ArenaSession::DecidesTurn() || heroOwner == nullptr || heroTarget == nullptr) {
        return;
    }
    const auto found = hornEnnemyStack.find(heroTarget->uniqueID);
    if (found == hornEnnemyStack.end() || !Contains(found->second, heroOwner->uniqueID)) {
        return;
    }
    Erase(found->second, heroOwner->uniqueID);
    Dispatch({{"heroID", std::to_string(heroOwner->uniqueID)},
              {"oppRemoveID", std::to_string(heroTarget->uniqueID)}});
    // The debuffs go when the last aura is left; while another still holds the opponent they stay
    // as they are. The empty heroID in the record stands for no source.
    if (found->second.empty()) {
        OnEnnemyCollide(nullptr, heroTarget);
        Dispatch({{"heroID", ""}, {"oppCollideID", std::to_string(heroTarget->uniqueID)}});
    }
}

void ItemHorn::OnHeroColliderDisabled(HeroScript* hero) {
    if (hero == nullptr || !LocalOwnsTurn()) {
        return;
    }
    // Takes the debuffs off here and, through the record, on the receiving side. The opponent's
    // list of auras is not changed.
    OnEnnemyCollide(nullptr, hero);
    Dispatch({{"heroID", ""}, {"oppCollideID", std::to_string(hero->uniqueID)}});
}

void ItemHorn::OnEnnemyDead(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    const auto found = hornEnnemyStack.find(hero->uniqueID);
    if (found == hornEnnemyStack.end()) {
        return;
    }
    // Has no turn test and sends no record: it acts wherever it is called. With the list emptied,
    // the next aura entered counts as the first again.
    RemoveDebuffs(hero);
    found->second.clear();
}

void ItemHorn::OnDead(HeroScript* hero) {
    const PlayerControl* control = PlayerControl::Instance();
    if (hero == nullptr || control == nullptr || !control->IsPlayerTurn() || hero->owner != owner) {
        return;
    }
    const auto own = hornStack.find(hero->uniqueID);
    if (own == hornStack.end()) {
        return;
    }
    const std::string dead = std::to_string(hero->uniqueID);
    // These records must go out while the dead hero's own list is still filled; it is cleared
    // further down.
    for (int32_t id : own->second) {
        Dispatch({{"heroID", dead}, {"heroRemoveID", std::to_string(id)}});
    }
    // Links are stored per direction, so the dead hero also has to leave the lists of the others,
    // with one record for each.
    for (int32_t other : hornOrder) {
        auto& list = hornStack[other];
        if (other != hero->uniqueID && Contains(list, hero->uniqueID)) {
            Erase(list, hero->uniqueID);
            Dispatch({{"heroID", std::to_string(other)}, {"heroRemoveID", dead}});
        }
    }
    own->second.clear();
    // Asked for once the links are gone, so the recount sees the chains without the dead hero.
    SetAllHornColor();
    for (auto& [enemyID, list] : hornEnnemyStack) {
        if (!Contains(list, hero->uniqueID)) {
            continue;
        }
        Erase(list, hero->uniqueID);
        // Here heroID names the opponent and oppRemoveID the aura's hero, the reverse of
        // OnTriggerHornEnnemyExit. The receiver sorts the two out by side.
        Dispatch({{"heroID", std::to_string(enemyID)}, {"oppRemoveID", dead}});
        if (list.empty()) {
            // The dead hero's aura was the last one holding this opponent, so its debuffs end as
            // they do on an exit.
            OnEnnemyCollide(nullptr, HeroScript::HeroById(enemyID));
            Dispatch({{"heroID", ""}, {"oppCollideID", std::to_string(enemyID)}});
        }
    }
}

void ItemHorn::OnReceiveReplayArgs(const RecordArgs& args) {
    const auto heroOf = [&args](const char* key) -> HeroScript* {
        const std::optional<int32_t> heroID = powerctx::ParseHeroUniqueID(args, key);
        return heroID ? HeroScript::HeroById(*heroID) : nullptr;
    };
    if (args.Find("counter") != nullptr) {
        const std::optional<int32_t> heroID = powerctx::ParseHeroUniqueID(args, "heroID");
        const std::string& text = *args.Find("counter");
        // Accepts exactly one digit from 1 to 4, so "0", "5" and "12" are all ignored.
        const bool valid = text.size() == 1 && text[0] >= '1' && text[0] <= '4';
        if (heroID && valid && hornStack.count(*heroID) != 0) {
            // Brings the colour and the debuffs up to date from the received count. Chains are not
            // recounted here, so no record is sent in answer.
            SetHornColor(*heroID, text[0] - '0');
        }
        return;
    }
    if (args.Find("heroAddID") != nullptr) {
        const std::optional<int32_t> heroID = powerctx::ParseHeroUniqueID(args, "heroID");
        const std::optional<int32_t> added = powerctx::ParseHeroUniqueID(args, "heroAddID");
        // Ids outside hornStack are refused, because operator[] would otherwise create an entry
        // for a hero that isn't on the horn's side.
        if (heroID && added && hornStack.count(*heroID) != 0) {
            hornStack[*heroID].push_back(*added);
        }
        return;
    }
    if (args.Find("heroRemoveID") != nullptr) {
        const std::optional<int32_t> heroID = powerctx::ParseHeroUniqueID(args, "heroID");
        const std::optional<int32_t> removed = powerctx::ParseHeroUniqueID(args, "heroRemoveID");
        if (heroID && removed && hornStack.count(*heroID) != 0) {
            Erase(hornStack[*heroID], *removed);
        }
        return;
    }
    // An opponent in or out of an aura. The pair names the aura's hero and the opponent, in
    // either order (a death of the aura's hero names the opponent first): each is told by its
    // side.
    for (const char* key : {"oppAddID", "oppRemoveID"}) {
        if (args.Find(key) == nullptr) {
            continue;
        }
        std::optional<int32_t> aura = powerctx::ParseHeroUniqueID(args, "heroID");
        std::optional<int32_t> enemy = powerctx::ParseHeroUniqueID(args, key);
        // hornStack has only heroes of the owner's side as keys. If the id under heroID isn't one
        // of them, the pair arrived the other way round and is swapped; the next test then refuses
        // pairs that fit neither way.
        if (aura && enemy && hornStack.count(*aura) == 0) {
            std::swap(aura, enemy);
        }
        if (!aura || !enemy || hornStack.count(*aura) == 0 || hornEnnemyStack.count(*enemy) == 0) {
            return;
        }
        std::vector<int32_t>& list = hornEnnemyStack[*enemy];
        if (std::string_view(key) == "oppRemoveID") {
            Erase(list, *aura);
        } else if (!Contains(list, *aura)) {
            list.push_back(*aura);
        }
        return;
    }
    if (args.Find("oppCollideID") != nullptr) {
        const std::string* source = args.Find("heroID");
        // An empty or absent heroID means no source, and OnEnnemyCollide then only takes the
        // debuffs off. An opponent that can't be resolved arrives there as null and nothing
        // happens.
        HeroScript* heroOwner = source == nullptr || source->empty() ? nullptr : heroOf("heroID");
        OnEnnemyCollide(heroOwner, heroOf("oppCollideID"));
    }
}
