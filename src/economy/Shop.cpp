#include "economy/Shop.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/ShopDatas.h"
#include "economy/CurrencyBalance.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupPack.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using economy::IntOr;
using economy::TextOr;

bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

core::TablePtr CopyOf(const core::Table& table) {
    core::TablePtr copy = core::Table::Make();
    for (const auto& [key, value] : table) {
        copy->Set(key, value);
    }
    return copy;
}

// Whether the player owns every card of the catalogue (of heroes or of items).
template <class Catalogue>
bool OwnsAll(const Catalogue& catalogue) {
    const core::TablePtr& all = catalogue.GetAllDatas();
    if (!all || all->Count() == 0) {
        return false;  // nothing known yet: nothing to be sure of
    }
    for (const auto& [key, value] : *all) {
        int32_t id = 0;
        try {
            id = key.IsText() ? std::stoi(key.AsText()) : 0;
        } catch (const std::exception&) {
            continue;
        }
        if (!EntityCollectionDatas::instance().Contains(id)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- PackItem ----

void PackItem::Init(Shop* owner, core::TablePtr offer) {
    shop = owner;
    datas = std::move(offer);
    SetPrice();
    txtTitle->SetText(TextManager::Tr("_PACK_NAME_" + std::to_string(IntOr(*datas, "type")), ""));
    if (!listening_) {
        Messenger::AddListener(CurrencyBalance::ON_CURRENCY_CHANGE, this, &PackItem::SetPrice);
        Messenger::AddListener(EntityCollectionDatas::NEW_OWNED_CARD, this,
                               &PackItem::OnNewOwnedCard);
        listening_ = true;
    }
}

void PackItem::OnDestroy() {
    if (!listening_) {
        return;
    }
    if (Bus(CurrencyBalance::ON_CURRENCY_CHANGE.name)) {
        Messenger::RemoveListener(CurrencyBalance::ON_CURRENCY_CHANGE, this, &PackItem::SetPrice);
    }
    if (Bus(EntityCollectionDatas::NEW_OWNED_CARD.name)) {
        Messenger::RemoveListener(EntityCollectionDatas::NEW_OWNED_CARD, this,
                                  &PackItem::OnNewOwnedCard);
    }
}

void PackItem::SetPrice() {
    if (!datas) {
        return;
    }
    const int32_t cost = IntOr(*datas, "cost");
    const int32_t type = TextOr(*datas, "currency") == "hard" ? CurrencyBalance::TYPE_CURRENCY_HARD
                                                              : CurrencyBalance::TYPE_CURRENCY_SOFT;
    const CurrencyBalance* wallet = PlayerWallets::Get(type);
    txtPrice->SetText(std::to_string(cost));
    txtPrice->color =
        wallet && wallet->GetValidatedAmount() < cost ? core::Color::red() : core::Color::white();
    CheckAvailableConditions();
}

void PackItem::OnNewOwnedCard(int32_t /*cardID*/, int32_t /*quantity*/) {
    CheckAvailableConditions();
}

void PackItem::CheckAvailableConditions() {
    if (!datas) {
        return;
    }
    const bool newItem =
        datas->Contains("probability_new_item") && IntOr(*datas, "probability_new_item") >= 100;
    const bool newHero =
        datas->Contains("probability_new_hero") && IntOr(*datas, "probability_new_hero") >= 100;
    if ((newItem && OwnsAll(EntityItemDatas::instance())) ||
        (newHero && OwnsAll(EntityHeroDatas::instance()))) {
        DisablePack();
    }
}

void PackItem::DisablePack() {
    gameObject()->SetActive(false);
}

void PackItem::OnClick() {
    PopupPack* popup = PopupPack::Show(core::Value(datas), {}, {}, false);
    popup->textLocked->gameObject()->SetActive(false);
}

// ---- Shop ----

Shop* Shop::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("Shop", parent);
    auto* shop = root->AddComponent<Shop>();
    engine::GameObject* view = engine::GameObject::CreateUI("Scroll", root->transform());
    shop->packScroller = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::GameObject::CreateUI("Content", view->transform());
    shop->packScrollerContent = static_cast<engine::RectTransform*>(content->transform());
    shop->packScroller->content = static_cast<engine::RectTransform*>(content->transform());
    auto section = [content](const char* name) {
        return static_cast<engine::RectTransform*>(
            engine::GameObject::CreateUI(name, content->transform())->transform());
    };
    shop->softSeparator = section("SoftSeparator");
    shop->listSoft = section("ListSoft");
    shop->packSeparator = section("PackSeparator");
    shop->listPack = section("ListPack");
    return shop;
}

void Shop::Init() {
    ShopDatas& data = ShopDatas::instance();
    if (const core::ListPtr soft = data.GetShopDatas("soft")) {
        int32_t index = 0;
        for (const core::Value& offer : *soft) {
            if (!offer.IsTable()) {
                continue;
            }
            core::TablePtr copy = CopyOf(*offer.AsTable());
            copy->Set("index", index++);
            softOffers.push_back(copy);
        }
    }
    if (const core::ListPtr packs = data.GetShopDatas("pack")) {
        for (const core::Value& offer : *packs) {
            if (!offer.IsTable()) {
                continue;
            }
            engine::Button* button =
                economy::AddButton("PackItem", listPack.get(), {0.0f, 0.0f}, {300.0f, 300.0f});
            auto* tile = button->gameObject()->AddComponent<PackItem>();
            tile->txtTitle =
                economy::AddText("Title", button->transform(), {0.0f, 100.0f}, {280.0f, 50.0f});
            tile->txtPrice =
                economy::AddText("Price", button->transform(), {0.0f, -100.0f}, {280.0f, 50.0f});
            button->onClick.AddListener([ref = engine::Ref<PackItem>(tile)] {
                if (PackItem* t = ref.get()) {
                    t->OnClick();
                }
            });
            tile->Init(this, CopyOf(*offer.AsTable()));
            packItems.emplace_back(tile);
        }
    }
    if (currentIndex == -1 && packScroller) {
        packScroller->SetVerticalNormalizedPosition(1.0f);
    }
}

float Shop::SeparatorPosition(float separatorHeight, float separatorY, float contentHeight) {
    if (contentHeight <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::clamp((-0.5f * separatorHeight - separatorY) / contentHeight, 0.0f, 1.0f);
}

void Shop::SwithShopPanel(int32_t index, int32_t from) {
    source = from;
    SwithShopPanel(index);
}

void Shop::SwithShopPanel(int32_t index) {
    if (index != PANEL_SOFT && index != PANEL_PACKS) {
        // The gems have no section of their own here: the packs, which are bought with them.
        core::Log::Warning("economy",
                           "shop: no section " + std::to_string(index) + ", showing the packs");
        index = PANEL_PACKS;
    }
    currentIndex = index;
    if (GameManager* manager = GameManager::instance().get()) {
        manager->StartCoroutine(ScrollToPanel(index));
    } else {
        StartCoroutine(ScrollToPanel(index));
    }
}

engine::Routine Shop::ScrollToPanel(int32_t index) {
    // The layouts are built by then.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    engine::RectTransform* separator = (index == PANEL_SOFT ? softSeparator : packSeparator).get();
    engine::ScrollRect* scroller = packScroller.get();
    engine::RectTransform* content = packScrollerContent.get();
    if (!separator || !scroller || !content) {
        co_return;
    }
    scroller->SetVerticalNormalizedPosition(SeparatorPosition(
        separator->sizeDelta().y, separator->anchoredPosition().y, content->sizeDelta().y));
}
