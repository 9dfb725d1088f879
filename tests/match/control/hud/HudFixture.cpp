/*
 * Brings up an arena with its HUD, fake deck powers and a working pointer, and gives tests short
 * ways to pass turns and set or read gold. FakePowers keeps an entry per power whose two flags,
 * pending and active, answer the HUD's questions about it. SetUp installs the fakes, the prices
 * and the item slots; StartArena must come after it, and then loads the arena, fills the shop,
 * routes presses to colliders and launches the first turn. The later helpers work on the session
 * singletons and on the HUD that the arena brought up. TearDown unhooks the raycaster and the
 * powers, which are global, before the base fixture goes.
 */
#include "match/control/hud/HudFixture.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFeedbacks.h"
#include "match/session/MatchEvents.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"

namespace hudtest {

// The fake owns the power. The returned pointer survives later calls, because a growing vector
// moves the unique_ptr and not the power it holds.
HudPower* FakePowers::Add(PLAYER_ID owner, int32_t clientID, int32_t goldCost,
                          GamePlayEntity_DurationType type, int32_t durationMax) {
    auto power = std::make_unique<HudPower>();
    power->owner = owner;
    power->clientID = clientID;
    power->goldCost = goldCost;
    power->imageName = "power_" + std::to_string(clientID);
    power->durationType = type;
    power->durationMaxValue = durationMax;
    // Taken before the move below, which leaves the unique_ptr empty.
    HudPower* raw = power.get();
    entries_.push_back({std::move(power)});
    return raw;
}

// Pending and active powers stay in this list; just the owner filters it, and the order is that of
// Add.
std::vector<HudPower*> FakePowers::AvailableEntities(PLAYER_ID owner) const {
    std::vector<HudPower*> list;
    for (const Entry& e : entries_) {
        if (e.power->owner == owner) {
            list.push_back(e.power.get());
        }
    }
    return list;
}

// The earliest entry wins when an owner has two powers of one client id. The pointer goes into the
// vector, so a later Add may invalidate it.
FakePowers::Entry* FakePowers::Find(PLAYER_ID owner, int32_t clientID) {
    for (Entry& e : entries_) {
        if (e.power->owner == owner && e.power->clientID == clientID) {
            return &e;
        }
    }
    return nullptr;
}

// Sets one of the two flags on the power and leaves the other as it was. An unknown owner and id
// pair is ignored.
void FakePowers::ActivateEntity(PLAYER_ID owner, int32_t entityClientID, bool isReplay) {
    Entry* e = Find(owner, entityClientID);
    if (e == nullptr) {
        return;
    }
    // With no PlayerControl this counts as not the owner's turn, and Round_Manager is not read at
    // all.
    const PlayerControl* control = PlayerControl::Instance();
    const bool ownersTurn = control != nullptr && control->player_owner_AI() == owner &&
                            Round_Manager::instance->player_turn == owner;
    // In PVP, a purchase by side 2 while side 1 plays goes pending, and a replayed one becomes
    // active whoever has the turn. In LOCAL mode even a replay goes pending.
    if ((!isReplay && !ownersTurn) ||
        GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL) {
        e->pending = true;
    } else {
        e->active = true;
    }
}

bool FakePowers::HasEntityActive_WithOwner(int32_t entityClientID, PLAYER_ID owner) const {
    for (const Entry& e : entries_) {
        if (e.active && e.power->owner == owner && e.power->clientID == entityClientID) {
            return true;
        }
    }
    return false;
}

// The power is matched by address, and its owner is read after that match, so a null or foreign
// pointer gives false without being dereferenced.
bool FakePowers::IsPending(PLAYER_ID owner, const HudPower* power) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.pending && e.power.get() == power && power->owner == owner;
    });
}

// True means that a pending flag was really cleared, so a second call for the same power gives
// false. The power does not become active here; that takes ActivateEntity or SetActive.
bool FakePowers::RemovePending(PLAYER_ID owner, const HudPower* power) {
    for (Entry& e : entries_) {
        if (e.pending && e.power.get() == power && power->owner == owner) {
            e.pending = false;
            return true;
        }
    }
    return false;
}

std::vector<HudPower*> FakePowers::Pending(PLAYER_ID owner) const {
    std::vector<HudPower*> list;
    for (const Entry& e : entries_) {
        if (e.pending && e.power->owner == owner) {
            list.push_back(e.power.get());
        }
    }
    return list;
}

// Forces the state past the activation rule. The pending flag is dropped in both directions, so
// passing false also withdraws a pending power.
void FakePowers::SetActive(HudPower* power, bool active) {
    for (Entry& e : entries_) {
        if (e.power.get() == power) {
            e.active = active;
            e.pending = false;
        }
    }
}

void HudFixture::SetUp() {
    MatchFixture::SetUp();
    HudPowers::Install(&powers);
    core::Value list = core::Value::List();
    // Gives the nine prices 10, 20 ... 90; the purchase test counts on 90 being the last.
    for (int32_t price = 10; price <= 90; price += 10) {
        list.AsList()->Add(core::Value(price));
    }
    GDDefines::instance().AddValue(
        "LEVEL_UP_COSTS",
        core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY}, {"value", list}}));
    core::Value slots = core::Value::List();
    const int32_t costs[4] = {10, 20, 50, 80};
    // Slot ids start at 1 while the array starts at 0: slot 3 holds item 103 at costs[2], which is
    // 50.
    for (int32_t slot = 1; slot <= 4; ++slot) {
        slots.AsList()->Add(core::Value::Table(
            {{"id_slot", slot}, {"id_item", 100 + slot}, {"cost_category", costs[slot - 1]}}));
    }
    PlayerEntityDeck::instance().LoadExternal(
        core::Value::Table({{"hero_deck", core::Value::List()}, {"item_deck", slots}}));
}

void HudFixture::TearDown() {
    engine::EventSystem::SetSceneRaycaster(nullptr);
    // The installed pointer leads to a member of this fixture, so it must not outlive the test.
    HudPowers::Install(nullptr);
    MatchFixture::TearDown();
}

void HudFixture::StartArena(GAME_MODE mode, PLAYER_ID local) {
    // The mode and the local side are set before the load, so the arena comes up with them already
    // in place.
    GameConstants::GAME_MODE_CURRENT = mode;
    game_->localPlayerID = local;
    matchtest::SetRoster({});
    LoadArena();
    // The powers fill the shop before the first turn.
    if (mode == GAME_MODE::LOCAL) {
        shop().InitItemsAvailableLocal(control().player_owner);
    } else {
        shop().InitItemsAvailable(control().player_owner);
    }
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The arena has no camera: a screen point is the world point under it. Presses reach the
    // bodies, not the trigger areas around them.
    engine::EventSystem::SetSceneRaycaster([](core::Vector2 point) {
        std::vector<engine::RaycastResult> hits;
        for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(point)) {
            if (collider->isTrigger()) {
                continue;
            }
            engine::RaycastResult hit;
            hit.gameObject = engine::Ref<engine::GameObject>(collider->gameObject());
            hit.module = engine::RaycastResult::Module::Scene;
            hit.screenPosition = point;
            hits.push_back(hit);
        }
        return hits;
    });
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    rounds().OnChangeRound();
    rounds().OnLaunchRound();
    matchtest::RunUntilMoveSent();
    rounds().isStarted = true;
    // Cleared last, so requests sent during the start are not counted among a test's own.
    game_->requests.clear();
}

// Climbs from the component's object to the root and puts each name in front, giving paths such as
// HUD/SubMenuPanel/ButtonShop. Siblings of the same name get the same path.
std::string HudFixture::PathOf(const engine::Component& component) {
    std::string path;
    for (engine::Transform* t = component.transform(); t != nullptr; t = t->parent()) {
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return path;
}

std::string HudFixture::Item(int slot) const {
    return PathOf(item(slot));
}

std::string HudFixture::LevelUpButton() const {
    return PathOf(levelUp());
}

void HudFixture::GiveTurn(PLAYER_ID side) {
    // Set before the broadcasts, so that listeners already read the new side. The round counter is
    // left as it is.
    rounds().player_turn = side;
    const int32_t round = rounds().roundCounter;
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, round);
    Messenger::Broadcast(MatchEvents::ON_END_SWITCH_TURN, round);
    Frames(1);
}

void HudFixture::SetGold(int32_t gold) {
    Resources_Manager::instance->resourcesCounter[GameConstants::RESOURCE_GOLD] = gold;
}

int32_t HudFixture::Gold() const {
    return Resources_Manager::instance->GetResourceCounter(GameConstants::RESOURCE_GOLD);
}

// A feedback that is not initialised yet is left out, so a purchase shows up here after its delay
// and not at once. Without a container the list is empty.
std::vector<std::string> HudFixture::FeedbackTexts() {
    std::vector<std::string> texts;
    engine::Transform* container = FeedbackContainer();
    if (container == nullptr) {
        return texts;
    }
    for (int32_t i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        auto* feedback = child->GetComponent<FeedbackMenu_BuyItem>();
        if (feedback != nullptr && feedback->isInit && feedback->textFeedback) {
            texts.push_back(feedback->textFeedback->text());
        }
    }
    return texts;
}

void HudFixture::OpenShop() {
    // The shop button is a toggle, so a press with the shop open would close it.
    if (!shop().IsSubMenuDisplayed()) {
        ui.Press(kShopButton);
    }
}

}  // namespace hudtest
