#include "economy/PopupChestOpenning.h"

#include "app/bus/Messenger.h"
#include "app/util/HashtableExtensions.h"
#include "data/ChestDatas.h"
#include "economy/EconomyPopupBuilder.h"

void PopupChestOpenning::OnDestroy() {
    PopupAlert::OnDestroy();
    if (!listening_) {
        return;
    }
    listening_ = false;
    // The bus may have been emptied by a scene change since.
    if (Messenger::eventTable().contains(ChestDatas::OPEN_CHEST_REWARD.name)) {
        Messenger::RemoveListener(ChestDatas::OPEN_CHEST_REWARD, this,
                                  &PopupChestOpenning::OnChestReward);
    }
}

void PopupChestOpenning::OnChestReward(core::TablePtr reward) {
    chestReward = std::move(reward);
}

PopupChestOpenning* PopupChestOpenning::Show(int32_t chest_type, Action confirmCallback,
                                             Action closeCallback, bool force) {
    auto* popup = economy::BuildPopup<PopupChestOpenning>("Popup Chest Openning");
    popup->chestType = chest_type;
    const core::Value info = ChestDatas::instance().GetChestInfo(chest_type);
    if (info.IsTable()) {
        popup->SetTitle(HashtableExtensions::getString(info, "name").value_or(""));
    }
    Messenger::AddListener(ChestDatas::OPEN_CHEST_REWARD, popup,
                           &PopupChestOpenning::OnChestReward);
    popup->listening_ = true;
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}
