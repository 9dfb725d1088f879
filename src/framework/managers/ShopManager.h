#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Value.h"
#include "framework/managers/Models.h"
#include "serializer/Gateway.h"

namespace Ostrel {

class IIcon {
public:
    virtual ~IIcon() = default;
    virtual const core::Value& Icon() const = 0;
    virtual const std::string& IconName() const = 0;
    virtual void IconName(const std::string& name) = 0;
};

}  // namespace Ostrel

// One item of the framework's shop.
class UShopItem : public UChildModel, public Ostrel::IIcon {
public:
    int32_t itemId = 0;
    float price = 0.0f;      // one unit in the first currency
    float priceGold = 0.0f;  // one unit in the second (gold) currency
    int32_t Count = 0;

    const core::Value& Icon() const override { return icon_; }
    void Icon(const core::Value& icon) { icon_ = icon; }
    const std::string& IconName() const override { return iconName_; }
    void IconName(const std::string& name) override { iconName_ = name; }
    // The picture loader's answer; throws std::invalid_argument when it is not a picture.
    void OnGetIcon(const std::string& key, const core::Value& iconTexture);

    // An item from a received table of its fields; fields of another kind keep their defaults.
    static std::shared_ptr<UShopItem> FromTable(const core::Table& table);
    // Registers the record "UShopItem" by name, so that replies may carry items (idempotent).
    static void Register();

private:
    std::string iconName_;
    core::Value icon_;
};
using UShopItemPtr = std::shared_ptr<UShopItem>;

namespace Ostrel {

// The client of the framework server's shop ("ShopManager"): the item list, fetched once and
// kept, and purchases, which the server decides.
class ShopManager {
public:
    static inline std::string ServerClass = "ShopManager";
    static inline std::string GetListMethod = "GetItemList";
    static inline std::string BuyMethod = "RequestBuy";
    static inline std::string KeyItem = "key";
    static inline std::string KeyCount = "count";
    static inline std::string KeyList = "list";
    static inline std::string KeyParameters = "param";
    static inline GatewayType shopGateway = GatewayType::Www;

    // A purchase whose reply has not come after this many seconds (real time) is taken as
    // lost: a reply the gateway turned into an error never reaches the shop, and the shop must
    // not refuse every later purchase for it.
    static constexpr double kBuyTimeoutSeconds = 30.0;
    // The clock of that time-out (the engine's real time since start-up by default).
    static inline std::function<double()> clock;

    static inline std::vector<UShopItemPtr> Items;
    static inline bool SendedRequest = false;

    using ShopEvent = core::Event<int32_t, const core::Value&, const core::Value&>;
    static inline ShopEvent OnRecivedItems;
    static inline ShopEvent OnRecivedBuy;

    static ShopManager& Instance();
    static ShopManager& GetInstance() { return Instance(); }

    static void GetItemList(const core::Value& parameters);
    // shopItemIndex is a position in Items; throws std::out_of_range outside it.
    static bool CanBuy(int32_t shopItemIndex, int32_t itemsCount, int32_t userMoney,
                       int32_t userMoneyGold);
    static bool RequestBuyItem(int32_t shopItemId, int32_t itemsCount,
                               const core::Value& parameters);
    static void RequestBuyItem(int32_t shopItemId, int32_t itemsCount);

    static void Reset();

private:
    static IRemoteObject& Sender();
    static double Now();
    static void OnRecivedItemlist(const core::Value& reply);
    static void OnRequestedBuy(const core::Value& reply);

    static inline std::shared_ptr<IRemoteObject> _wwwObject;
    static inline double sentAt_ = 0.0;
};

}  // namespace Ostrel
