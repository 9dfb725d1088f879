#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "match/items/slots/Player_Items.h"
#include "match/support/TwoClientHarness.h"

namespace matchtest {

// The two-client arena with the item slots and the gameplay pool: item records play back
// through Player_Items::ItemReplay; the item defines the hero-attached items read are set.
class AttachedItemFixture : public TwoClientFixture {
public:
    static void SetDefine(const std::string& key, const char* type, core::Value value);

protected:
    void SetUp() override;
    void PrepareClient() override;

    Player_Items& items() const { return *Player_Items::get_Instance(); }
    // Puts the item into its own slot of the side at that level and records the activation,
    // as the start of the side's own turn does.
    ItemBase* Activate(PLAYER_ID side, int32_t itemID, int32_t upgrade);
    void Empty(PLAYER_ID side, int32_t slot);
    // Item argument records of the moves.
    static std::vector<MoveRecordFormat::ItemInfo> ItemArgs(const std::vector<MoveMessage>& moves);
};

}  // namespace matchtest
