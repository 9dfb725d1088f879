#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "ui/popups/PopupAlert.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The chest details pop-up: for a shop pack it offers the purchase in the pack's currency; for a
// chest of a map slot ("open_time" in its table) it offers to start the unlock countdown or to
// unlock it now for gems. Opening shows the chest-opening pop-up at once; its content comes
// with the reply. The pack purchase is sent once (a lost reply or a refusal closes both pop-ups
// with the pack error alert); the start of a countdown is resent until a reply comes; the
// unlock for gems, paid before it is sent, goes once (the server keeps an unlock per chest).
class PopupPack : public PopupAlert {
public:
    core::TablePtr datas;

    engine::Button* panelSoft = nullptr;
    engine::Button* panelHard = nullptr;
    engine::Button* panelTimer = nullptr;
    engine::Button* panelUnlock = nullptr;
    engine::Text* txtSoftAmount = nullptr;
    engine::Text* txtHardAmount = nullptr;
    engine::Text* txtHardUnlockAmount = nullptr;
    engine::Text* txtNbRunes = nullptr;
    engine::Text* textLocked = nullptr;
    engine::Text* txtTimer = nullptr;
    engine::Text* txtNbGold = nullptr;

    static PopupPack* Show(const core::Value& datas, Action confirmCallback, Action closeCallback,
                           bool force);

    void SetDatas(const core::Value& datas);
    void OpenPack();
    void OpenPackCB(const core::Value& reply);
    void OnTimerClick();
    void OnUnlockClick();

    // Gems that unlock the chest of this table now ("remaining_time" when above 0, else
    // "open_time").
    static int32_t UnlockPrice(const core::Table& datas);

    // The purchase's reply: the price off the local wallet on success; otherwise the opening
    // pop-up closes and the pack error alert shows (a refusal, a transport failure, no reply).
    static void ApplyPackOutcome(const core::Value& reply, bool soft, int32_t cost);

private:
    bool IsSoft() const;
    int32_t Cost() const;
};
