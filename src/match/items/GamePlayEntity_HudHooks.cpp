// The deck powers as the match HUD sees them: the shop reads each side's powers through
// HudPowers and the powers tell the shop of activations through EntityShop. The HUD keeps
// its own view of a power (HudPower); this side refreshes those views from the powers each
// time the shop asks for them.

#include <map>
#include <memory>
#include <vector>

#include "match/control/hud/HudPowers.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class PowersForHud : public HudPowers {
public:
    explicit PowersForHud(GamePlayEntity_Manager& manager) : manager_(manager) {}

    std::vector<HudPower*> AvailableEntities(PLAYER_ID owner) const override {
        std::vector<HudPower*> views;
        for (const auto& entity : manager_.get_AvailableEntities_WithOwner(owner)) {
            if (entity) {
                views.push_back(&ViewOf(*entity));
            }
        }
        return views;
    }
    void ActivateEntity(PLAYER_ID owner, int32_t entityClientID, bool isReplay) override {
        manager_.ActivateEntity(owner, entityClientID, isReplay);
    }
    bool HasEntityActive_WithOwner(int32_t entityClientID, PLAYER_ID owner) const override {
        return manager_.HasEntityActive_WithOwner(entityClientID, owner);
    }
    bool IsPending(PLAYER_ID owner, const HudPower* power) const override {
        return power != nullptr && manager_.HasEntityPending_WithOwner(power->clientID, owner);
    }
    bool RemovePending(PLAYER_ID owner, const HudPower* power) override {
        if (power == nullptr) {
            return false;
        }
        for (const auto& entity : manager_.get_PendingEntities_WithOwner(owner)) {
            if (entity && entity->Get_clientID() == power->clientID) {
                return manager_.Remove_PendingEntity(entity.get());
            }
        }
        return false;
    }
    void OnLevelUp(PLAYER_ID side) override { manager_.OnLevelUp(side); }
    // The activation banner (GPE_ActivationFeedback) is not brought into the match yet: it is
    // listed as a gap among the component kinds no shipped scene places, so the shop's
    // start-of-turn feedback shows nothing here.
    void InitActivationFeedback(HudPower*) override {}

private:
    HudPower& ViewOf(const GamePlay_Entity& entity) const {
        HudPower& view = views_[&entity];
        view.owner = entity.Get_owner();
        view.clientID = entity.Get_clientID();
        view.goldCost = entity.Get_goldCost();
        view.entityLevel = entity.Get_entityLevel();
        view.imageName = entity.Get_imageName();
        view.rarity = entity.Get_rarity();
        view.durationType = static_cast<GamePlayEntity_DurationType>(entity.Get_durationType());
        view.durationMaxValue = entity.Get_DurationMaxValue();
        return view;
    }

    GamePlayEntity_Manager& manager_;
    // By power, for as long as the manager holds it (the manager outlives the shop's reads).
    mutable std::map<const GamePlay_Entity*, HudPower> views_;
};

// The shop's buttons, when the match scene has a shop.
class HudShop : public GamePlayEntity_Manager::EntityShop {
public:
    void InitItemsAvailable(PLAYER_ID localSide) override {
        if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
            shop->InitItemsAvailable(localSide);
        }
    }
    void InitItemsAvailableLocal(PLAYER_ID localSide) override {
        if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
            shop->InitItemsAvailableLocal(localSide);
        }
    }
    void OnEntityActivation(PLAYER_ID owner, int32_t entityClientID) override {
        if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
            shop->OnEntityActivation(owner, entityClientID);
        }
    }
    void OnEntityDesactivation(PLAYER_ID owner, int32_t entityClientID) override {
        if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
            shop->OnEntityDesactivation(owner, entityClientID);
        }
    }
};

}  // namespace

std::unique_ptr<HudPowers> GamePlayEntity_Manager::MakeHudHooks(GamePlayEntity_Manager& manager) {
    return std::make_unique<PowersForHud>(manager);
}

std::unique_ptr<GamePlayEntity_Manager::EntityShop> GamePlayEntity_Manager::MakeHudShop() {
    return std::make_unique<HudShop>();
}
