/*
 * Turns shop replies into items and runs the list and purchase requests. All state is static: a
 * request leaves through the kept sender, and its answer returns to a private callback that
 * updates the state before it raises the public event. A list already held is replayed through the
 * same callback as a server reply, so listeners see one path. Purchases are let through one at a
 * time, guarded by a flag and the time of sending.
 */
#include "framework/managers/ShopManager.h"

#include <stdexcept>

#include "core/Reflect.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "engine/Time.h"
#include "framework/managers/Picture.h"
#include "framework/managers/RemoteSender.h"
#include "serializer/ULog.h"

// The check comes before the assignment, so a rejected value leaves the earlier icon in place.
void UShopItem::OnGetIcon(const std::string& /*key*/, const core::Value& iconTexture) {
    if (!Ostrel::IsPicture(iconTexture)) {
        throw std::invalid_argument("UShopItem: the icon is not a picture");
    }
    icon_ = iconTexture;
}

// Starts from a default item and overwrites just the fields that are present with a fitting kind,
// so a partial table still gives a usable item. For example, a table holding only "id" 5 and
// "price" 2.5 gives an item with those two values and a Count of 0.
std::shared_ptr<UShopItem> UShopItem::FromTable(const core::Table& table) {
    auto item = std::make_shared<UShopItem>();
    // Strict on the kind: a number of another kind under an integer key is ignored rather than
    // converted.
    const auto integer = [&](const char* key, int32_t& into) {
        if (const core::Value* v = table.Find(key); v && v->kind() == core::ValueKind::Int32) {
            into = v->AsInt32();
        }
    };
    // Prices pass on the broader IsNumber test and are then read as float.
    const auto number = [&](const char* key, float& into) {
        if (const core::Value* v = table.Find(key); v && v->IsNumber()) {
            into = v->AsFloat();
        }
    };
    integer("id", item->id);
    integer("parent", item->parent);
    integer("itemId", item->itemId);
    integer("Count", item->Count);
    number("price", item->price);
    number("priceGold", item->priceGold);
    if (const core::Value* v = table.Find("label"); v && v->IsText()) {
        item->label = v->AsText();
    }
    // Without this key the description stays unset, which differs from a received empty text.
    if (const core::Value* v = table.Find("description"); v && v->IsText()) {
        item->description = v->AsText();
    }
    if (const core::Value* v = table.Find("IconName"); v && v->IsText()) {
        item->IconName(v->AsText());
    }
    return item;
}

void UShopItem::Register() {
    // The type lookup finds the record after the first registration, so later calls add nothing.
    // The icon itself is not among the members below; a record carries its IconName alone.
    if (core::Reflect::FindByType<UShopItem>()) {
        return;
    }
    // The description travels as text, an absent one as the empty text.
    core::Reflect::Register<UShopItem>("UShopItem")
        .Member("id", &UShopItem::id)
        .Member("label", &UShopItem::label)
        .Property(
            "description", [](const UShopItem& i) { return i.description.value_or(std::string()); },
            [](UShopItem& i, const std::string& d) { i.description = d; })
        .Member("parent", &UShopItem::parent)
        .Member("itemId", &UShopItem::itemId)
        .Member("price", &UShopItem::price)
        .Member("priceGold", &UShopItem::priceGold)
        .Member("Count", &UShopItem::Count)
        .Property(
            "IconName", [](const UShopItem& i) { return i.IconName(); },
            [](UShopItem& i, const std::string& n) { i.IconName(n); });
}

namespace Ostrel {

ShopManager& ShopManager::Instance() {
    static ShopManager instance;
    // The initializer runs once, on the first call. Sender() passes through here, so the item type
    // is registered before a request can bring back records of it.
    static const bool registered = [] {
        UShopItem::Register();
        core::Statics::Register("Ostrel::ShopManager", &ShopManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

// Drops the items, the pending purchase, the kept sender and all listeners. The server names, the
// keys and shopGateway keep whatever was configured.
void ShopManager::Reset() {
    Items.clear();
    SendedRequest = false;
    sentAt_ = 0.0;
    clock = nullptr;
    _wwwObject.reset();
    OnRecivedItems.RemoveAllListeners();
    OnRecivedBuy.RemoveAllListeners();
}

IRemoteObject& ShopManager::Sender() {
    // Called for its side effect, the one-time registration. shopGateway is read only while no
    // sender is kept, so changing it later has no effect until Reset.
    Instance();
    return *TakeSender(_wwwObject, shopGateway);
}

double ShopManager::Now() {
    return clock ? clock() : static_cast<double>(engine::Time::realtimeSinceStartup());
}

// With items at hand no request is sent, and OnRecivedItems fires before this method returns. An
// empty shop counts as not fetched, so the next call asks the server again.
void ShopManager::GetItemList(const core::Value& parameters) {
    if (!Items.empty()) {
        auto list = core::List::Make();
        for (const UShopItemPtr& item : Items) {
            list->Add(core::Value(item));
        }
        // The local reply uses the same keys as a server's, so the callback rebuilds Items from
        // the same shared item objects and passes the caller's parameters on.
        OnRecivedItemlist(
            core::Value::Table({{KeyList, core::Value(list)}, {KeyParameters, parameters}}));
        return;
    }
    Sender().Call(ServerClass, GetListMethod, core::Value::Table({{KeyParameters, parameters}}),
                  RemoteCallback(&ShopManager::OnRecivedItemlist));
}

void ShopManager::OnRecivedItemlist(const core::Value& reply) {
    // A reply that is not a table changes nothing: Items stays as it was and no event is raised.
    if (!reply.IsTable()) {
        if (Gateway::Debug()) {
            ULog::Log(reply.IsNull() ? std::string("ShopManager.OnRecivedItemlist : not Hashtable "
                                                   "recived: NULL")
                                     : "ShopManager.OnRecivedItemlist : not Hashtable recived: "
                                       "Type of " +
                                           std::string(core::KindName(reply.kind())) +
                                           " : as string " + core::ToText(reply));
        }
        return;
    }
    const core::Table& table = *reply.AsTable();
    // Collected apart and moved into Items at the end, so the old list is replaced as a whole. A
    // table without a list therefore empties Items and reports a count of 0.
    std::vector<UShopItemPtr> items;
    if (const core::Value* list = table.Find(std::string_view(KeyList)); list && list->IsList()) {
        for (const core::Value& entry : *list->AsList()) {
            // Items come as records, or as tables of their fields as the local server sends them;
            // anything else is not an item.
            if (auto item = entry.AsObjectOf<UShopItem>()) {
                items.push_back(item);
            } else if (entry.IsTable()) {
                items.push_back(UShopItem::FromTable(*entry.AsTable()));
            }
        }
    }
    Items = std::move(items);
    const core::Value* param = table.Find(std::string_view(KeyParameters));
    // Raised after Items is replaced, so listeners can read the new list. They get the item count,
    // a null value and the parameters from the reply, or null when it has none.
    OnRecivedItems.Invoke(static_cast<int32_t>(Items.size()), core::Value(),
                          param ? *param : core::Value());
}

// Compares the cost with both balances and sends nothing; the purse must cover the price in each
// currency. At price 2.5, priceGold 0 and a count of 3 the cost is 7.5, so 7 in userMoney fails
// and 8 passes.
bool ShopManager::CanBuy(int32_t shopItemIndex, int32_t itemsCount, int32_t userMoney,
                         int32_t userMoneyGold) {
    if (shopItemIndex < 0 || static_cast<size_t>(shopItemIndex) >= Items.size()) {
        throw std::out_of_range("ShopManager: no item at that position");
    }
    const UShopItem& item = *Items[static_cast<size_t>(shopItemIndex)];
    const float count = static_cast<float>(itemsCount);
    const float cost = item.price * count;
    const float costGold = item.priceGold * count;
    return cost <= static_cast<float>(userMoney) && costGold <= static_cast<float>(userMoneyGold);
}

bool ShopManager::RequestBuyItem(int32_t shopItemId, int32_t itemsCount,
                                 const core::Value& parameters) {
    // Sent at second 100, a purchase blocks another at 129, but at 130 the difference is 30, no
    // longer below the limit, and the new one goes out.
    if (SendedRequest && Now() - sentAt_ < kBuyTimeoutSeconds) {
        return false;
    }
    // Set before the call because a sender may answer inside it; the reply clears the flag, and
    // setting it afterwards would leave it standing with nothing pending.
    SendedRequest = true;
    sentAt_ = Now();
    Sender().Call(ServerClass, BuyMethod,
                  core::Value::Table(
                      {{KeyItem, shopItemId}, {KeyCount, itemsCount}, {KeyParameters, parameters}}),
                  RemoteCallback(&ShopManager::OnRequestedBuy));
    return true;
}

// Drops the result, so a caller that must know whether an earlier purchase blocked this one needs
// the other overload.
void ShopManager::RequestBuyItem(int32_t shopItemId, int32_t itemsCount) {
    (void)RequestBuyItem(shopItemId, itemsCount, core::Value());
}

void ShopManager::OnRequestedBuy(const core::Value& reply) {
    // Cleared first, whatever the reply holds, so that a listener of OnRecivedBuy can start the
    // next purchase at once.
    SendedRequest = false;
    if (!reply.IsTable()) {
        if (Gateway::Debug()) {
            ULog::Log("ShopManager.OnRequestedBuy " + core::ToText(reply));
        }
        return;
    }
    const core::Table& table = *reply.AsTable();
    const core::Value* key = table.Find(std::string_view(KeyItem));
    const core::Value* count = table.Find(std::string_view(KeyCount));
    const core::Value* param = table.Find(std::string_view(KeyParameters));
    // A missing or non-integer key or count is reported as 0, and missing parameters as null.
    OnRecivedBuy.Invoke(
        key && key->IsInteger() ? key->AsInt32() : 0,
        count && count->IsInteger() ? core::Value(count->AsInt32()) : core::Value(0),
        param ? *param : core::Value());
}

}  // namespace Ostrel
