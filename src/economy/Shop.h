#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class AsyncImage;

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class Shop;

// A gold pack's tile in the shop: the gold it gives, its gem price (red when the gems are short,
// from the first currency change on) and a tap that asks to confirm the conversion.
class SoftCurrencyItem : public engine::Behaviour {
public:
    engine::Ref<Shop> shop;
    core::TablePtr datas;  // the offer, with its "index"
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgPrice;
    engine::Ref<AsyncImage> image;
    engine::Ref<engine::GameObject> promoFlag;

    void Init(Shop* owner, core::TablePtr offer);
    void SetPrice();
    void OnClick();
    void OnConfirm() {}
    void OnDestroy() override;

    // The pack's picture: "SoftCurrencyPack" and its position from 1.
    std::string PictureName() const;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    bool listening_ = false;
};

// A chest pack's tile in the shop: its title, its price (red when the wallet is short) and a tap
// that opens the chest pop-up. A pack that promises a new card is not offered once the player
// owns every card of that kind.
class PackItem : public engine::Behaviour {
public:
    engine::Ref<Shop> shop;
    core::TablePtr datas;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgPrice;
    engine::Ref<AsyncImage> image;  // the closed chest
    bool started = false;

    void Init(Shop* owner, core::TablePtr offer);
    void SetPrice();
    void CheckAvailableConditions();
    void DisablePack();
    void OnClick();
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    const engine::MethodTable& Methods() const override;

    static void Register();

private:
    void OnNewOwnedCard(int32_t cardID, int32_t quantity);
    bool listening_ = false;
};

// The shop panel: the gold offers and the chest packs in one vertical scroll view, each under a
// separator; opening it at a panel brings that panel's separator to the top.
class Shop : public engine::Behaviour {
public:
    // The shop's tabs, by panel number.
    static constexpr int32_t PANEL_SOFT = 0;
    static constexpr int32_t PANEL_HARD = 1;
    static constexpr int32_t PANEL_PACKS = 2;

    engine::Ref<engine::ScrollRect> packScroller;
    engine::Ref<engine::RectTransform> packScrollerContent;
    engine::Ref<engine::RectTransform> softSeparator;
    engine::Ref<engine::RectTransform> packSeparator;
    engine::Ref<engine::Transform> listSoft;
    engine::Ref<engine::Transform> listPack;
    // The gauge beside the list (a ShopItemProgressBar, reached through its SetProgress by
    // name): it follows every scroll of the list, by a drag of the content or of the bar, the
    // wheel or the list's own inertia.
    engine::Ref<engine::GameObject> scrollGauge;
    std::vector<core::TablePtr> softOffers;  // the gold offers, each with its "index"
    std::vector<engine::Ref<SoftCurrencyItem>> softItems;
    std::vector<engine::Ref<PackItem>> packItems;
    int32_t currentIndex = -1;
    int32_t source = -1;

    static Shop* Create(engine::Transform* parent);

    void Init();
    void Awake() override;
    void OnEnable() override;
    void SwithShopPanel(int32_t index);
    void SwithShopPanel(int32_t index, int32_t source);
    void OnClose() { source = -1; }

    // The scroll position (1 = top) that brings a separator to the top of the view.
    static float SeparatorPosition(float separatorHeight, float separatorY, float contentHeight);

    static void Register();

private:
    void OnListScrolled(core::Vector2 position);
    engine::Routine ScrollToPanel(int32_t index);
    // Puts the view at a vertical position at the end of the frame (on the game manager).
    void ResetScroll(float value);
    static engine::Routine ResetScrollRoutine(engine::Ref<engine::ScrollRect> scroller,
                                              float value);
};
