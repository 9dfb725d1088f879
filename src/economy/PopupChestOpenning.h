#pragma once

#include <cstdint>

#include "core/Value.h"
#include "ui/popups/PopupAlert.h"

// The chest-opening pop-up of one chest type. It listens to ChestDatas::OPEN_CHEST_REWARD while
// it exists and keeps the revealed content, which may arrive after it is shown.
class PopupChestOpenning : public PopupAlert {
public:
    int32_t chestType = 0;
    // The revealed content (null until it arrives).
    core::TablePtr chestReward;

    void OnDestroy() override;
    void OnChestReward(core::TablePtr reward);

    static PopupChestOpenning* Show(int32_t chest_type, Action confirmCallback,
                                    Action closeCallback, bool force);

private:
    bool listening_ = false;
};
