#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Value.h"

#include "data/PlayerSpellsDatas.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One tile of the player-spell shop: the spell's count and its plus and minus arrows.
class SpellShopItem : public engine::Behaviour {
public:
    int32_t spellID = 0;  // the spell's position in the shop's list
    engine::Ref<engine::Text> txtCounter;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::Button> arrowMinus;
    engine::Ref<engine::Button> arrowPlus;
    engine::Ref<engine::GameObject> imgSelect;
    engine::Ref<engine::GameObject> soldOutImg;

    static void Register();
};

// The player-spell shop panel: how many of each spell to buy, the running gold total, and one
// purchase of the whole selection. Every per-spell list is sized by the catalogue, so a tile's
// position always indexes all of them.
class SpellShopMainMenu : public engine::Behaviour {
public:
    static constexpr BusEvent<> REFRESH_SPELLS_LIST{"SPELL_SHOP_REFRESH_SPELLS_LIST"};

    std::vector<std::shared_ptr<PlayerSpellsDatas::PlayerSpellData>> spellList;
    std::vector<engine::Ref<SpellShopItem>> spellItems;
    std::vector<int32_t> spellCounter;           // held, by position
    std::vector<int32_t> spellPurchasedCounter;  // chosen, by position
    std::vector<int32_t> COUNTER_SPELL_MAX;
    int32_t MAX_COUNT_PER_SPELL = 0;
    int32_t totalPrice = 0;
    bool buyArmed = false;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Text> descriptionText;

    static SpellShopMainMenu* Create(engine::Transform* parent);

    // How many of each spell the player holds, by server id, from the home screen's
    // "player_spells_count" list ([{"id", "count"}]; entries that are not such pairs are skipped).
    // The shop reads them at each Init.
    static void SetHeldCounts(const core::Value& list);
    static int32_t HeldCount(int32_t spellId);

    void Start() override;
    void OnDestroy() override;

    void Init();
    void HiglightSelectedSpell(int32_t id);
    void IncrSpellCounter(int32_t spellId);
    void DecrSpellCounter(int32_t spellId);
    void EnableBuyButton(bool enable);
    void UpdatePrice();
    void BuySelectedSpells();
    void Exit();

    static void Register();
    // "BuySelectedSpells", for the panel's buy button.
    const engine::MethodTable& Methods() const override;

private:
    bool Valid(int32_t spellId) const;
    void SetArrow(engine::Button* arrow, bool enabled);
};
