#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "ui/popups/PopupAlert.h"

class AsyncImage;

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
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
    engine::Text* txtMerc = nullptr;
    engine::Image* backgroundChest = nullptr;
    AsyncImage* image = nullptr;
    // What the chest may hold: the guaranteed rows (each with its "Texts/TextNb") in their
    // holder, the card count and gold, the heroes a hero chest can give, a pool chest's cards.
    engine::GameObject* rarity_2 = nullptr;
    engine::GameObject* rarity_3 = nullptr;
    engine::GameObject* rarity_4 = nullptr;
    engine::GameObject* mercenary = nullptr;
    engine::GameObject* rarityContent = nullptr;
    engine::GameObject* panelGold = nullptr;
    engine::GameObject* panelGoldAndCards = nullptr;
    engine::GameObject* panelMerc = nullptr;
    engine::GameObject* panelEntity = nullptr;
    engine::Transform* contentMerc = nullptr;
    engine::Transform* contentEntity = nullptr;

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
    void ShowContents();
    // The guaranteed cards of each kind, a row each: a list whose second value is the count.
    void ShowGuaranteedCards();
    // A hero chest's heroes that the player can still get, by their pictures.
    void ListNewHeroes();
    // "type" (a shop pack), else "chest_type" (a map chest), else 0.
    int32_t ChestType() const;
    // One icon under a content list: the card's picture in "entity/icon".
    engine::GameObject* AddIcon(engine::Transform* content, const std::string& name,
                                const std::string& file);
    bool IsSoft() const;
    int32_t Cost() const;
};
