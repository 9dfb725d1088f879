/*
 * Builds the shop's list of gold offers and chest packs from ShopDatas, and keeps prices and
 * scroll position up to date. Shop::Init makes a tile per offer, sets its parts and then hands it
 * a copy of the offer. From then on the tiles look after themselves: they listen for currency
 * changes to reprice, and packs also listen for new cards to hide when they can no longer keep
 * their promise. A tap opens a confirmation or pack pop-up. Scrolling is left to coroutines that
 * wait for the end of the frame, because positions are not final before the layout has run.
 */
#include "economy/Shop.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/ColorUtils.h"
#include "core/Log.h"
#include "data/CurrencyBalance.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/PlayerData.h"
#include "data/ShopDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupCurrency.h"
#include "economy/PopupPack.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyPanels.h"

namespace {

using economy::IntOr;
using economy::TextOr;

// Asked in the OnDestroy methods before a listener is removed, so that nothing is removed from an
// event the table no longer holds.
bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

// Copies the top-level entries into a table of the tile's own, so adding a key such as "index"
// does not alter the one held by ShopDatas.
core::TablePtr CopyOf(const core::Table& table) {
    core::TablePtr copy = core::Table::Make();
    for (const auto& [key, value] : table) {
        copy->Set(key, value);
    }
    return copy;
}

// Without a sound manager the call is silently skipped.
void PlaySound(const char* name) {
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

engine::Image* AddIcon(const char* name, engine::Transform* parent, core::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    // The cast relies on CreateUI giving its objects a RectTransform.
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({48.0f, 48.0f});
    return go->AddComponent<engine::Image>();
}

AsyncImage* AddPicture(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Picture", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200.0f, 160.0f});
    go->AddComponent<engine::RawImage>();
    return go->AddComponent<AsyncImage>();
}

// A tile's face: a dark card with its title and price in light letters, centred.
void StyleTile(engine::Button* tile, engine::Text* title, engine::Text* price) {
    // The tile must carry an Image, which is used here without a test.
    tile->GetComponent<engine::Image>()->color = core::Color(0.18f, 0.23f, 0.3f);
    for (engine::Text* text : {title, price}) {
        text->fontSize = 34;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = core::Color::white();
        // The letters lie over the button; not being raycast targets, they let the tap through to
        // it.
        text->raycastTarget = false;
    }
    // A long offer name ("Coffre de mercenaire") shrinks to stand whole in the tile's line.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 16;
    title->resizeTextMaxSize = 34;
}

// The price in the label and the currency's sprite: red when the wallet holds less.
void ShowPrice(int32_t cost, int32_t type, engine::Text* label, engine::Image* icon) {
    // The icon is set first in both cases; who sets the label depends on whether a player record
    // exists.
    economy::ShowCurrencyIcon(icon, type == CurrencyBalance::TYPE_CURRENCY_HARD);
    if (const engine::Ref<PlayerData> player = PlayerData::instance()) {
        player->SetCurrencyPrice(cost, type, label, icon);
        return;
    }
    // No player record yet (a shop on its own): the wallet alone decides the colour.
    const CurrencyBalance* wallet = PlayerWallets::Get(type);
    // The validated amount is compared: at a cost of 100, a wallet of 80 shows red and one of 100
    // white. Without a wallet the price stays white.
    if (label) {
        label->SetText(std::to_string(cost));
        label->color = wallet && wallet->GetValidatedAmount() < cost ? core::Color::red()
                                                                     : core::Color::white();
    }
}

// Whether the player owns every card of the catalogue (of heroes or of items).
template <class Catalogue>
bool OwnsAll(const Catalogue& catalogue) {
    // Goes through the catalogue and stops at the first card missing from the collection. The
    // answer false also covers an empty catalogue, so a pack is not hidden before the data has
    // arrived.
    const core::TablePtr& all = catalogue.GetAllDatas();
    if (!all || all->Count() == 0) {
        return false;  // nothing known yet: nothing to be sure of
    }
    for (const auto& [key, value] : *all) {
        int32_t id = 0;
        // Keys are card ids written as text: "12" is looked up as 12. std::stoi throws on text
        // that does not start with a number or does not fit an int, and such a key is passed over
        // without counting as a missing card. A key that is not text is looked up as 0.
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

// ---- SoftCurrencyItem ----

std::string SoftCurrencyItem::PictureName() const {
    // Picture names count from 1 while the index counts from 0: index 0 gives "SoftCurrencyPack1".
    // A tile without data gives that name too.
    return "SoftCurrencyPack" + std::to_string((datas ? IntOr(*datas, "index") : 0) + 1);
}

// The texts and the offer must be there, as they are used without a test, while the promo flag may
// be missing. The price is written here without a wallet check; SetPrice colours it on the next
// currency change.
void SoftCurrencyItem::Init(Shop* owner, core::TablePtr offer) {
    shop = owner;
    datas = std::move(offer);
    if (promoFlag) {
        // The flag is accepted as a boolean or as the text "true"; anything else, a missing key
        // included, hides it.
        const core::Value& promo = datas->Get("display_promo");
        promoFlag->SetActive(promo.IsBool() ? promo.AsBool()
                                            : (promo.IsText() && promo.AsText() == "true"));
    }
    txtPrice->SetText(std::to_string(IntOr(*datas, "hard")));
    txtTitle->SetText(std::to_string(IntOr(*datas, "soft")));
    economy::LoadPicture(image.get(), "shop/soft_packs", PictureName());
    // Guards against a second Init adding the listener again, which would reprice the tile twice
    // for each change.
    if (!listening_) {
        Messenger::AddListener(CurrencyBalance::ON_CURRENCY_CHANGE, this,
                               &SoftCurrencyItem::SetPrice);
        listening_ = true;
    }
}

// The listener must go with the tile, or the next currency change would call a destroyed object.
// The flag keeps a tile that was never initialised from removing what it did not add.
void SoftCurrencyItem::OnDestroy() {
    if (listening_ && Bus(CurrencyBalance::ON_CURRENCY_CHANGE.name)) {
        Messenger::RemoveListener(CurrencyBalance::ON_CURRENCY_CHANGE, this,
                                  &SoftCurrencyItem::SetPrice);
    }
    listening_ = false;
}

void SoftCurrencyItem::SetPrice() {
    // A currency change may arrive when the tile has no offer; there is then no price to show.
    if (datas) {
        ShowPrice(IntOr(*datas, "hard"), CurrencyBalance::TYPE_CURRENCY_HARD, txtPrice.get(),
                  imgPrice.get());
    }
}

void SoftCurrencyItem::OnClick() {
    if (!datas) {
        return;
    }
    const int32_t hard = IntOr(*datas, "hard");
    const int32_t soft = IntOr(*datas, "soft");
    // The pop-up can outlive the tile, so its confirmation goes through a Ref and does nothing
    // once the tile is gone.
    engine::Ref<SoftCurrencyItem> self(this);
    PopupPurchaseGold::Show(
        TextManager::Tr("_CONFIRM_SOFT_TO_HARD_TITLE", "Convert !"),
        TextManager::Tr("_CONFIRM_SOFT_TO_HARD", "Convert {0} gems to {1} gold",
                        {std::to_string(hard), std::to_string(soft)}),
        0, hard, LobbyPanels::SHOP_PANEL, PictureName(),
        [self] {
            if (SoftCurrencyItem* item = self.get()) {
                item->OnConfirm();
            }
        },
        {}, false);
    PlaySound("AudioS UIExit");
}

const engine::MethodTable& SoftCurrencyItem::Methods() const {
    // Built once on top of the base class's table, so a scene button can reach OnClick by name.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &SoftCurrencyItem::OnClick);
    return table;
}

// ---- PackItem ----

void PackItem::Init(Shop* owner, core::TablePtr offer) {
    shop = owner;
    datas = std::move(offer);
    // Besides the price this checks whether the pack can still be offered, so the tile may already
    // be hidden when Init goes on.
    SetPrice();
    // The type selects both the title and the picture: type 3 uses the text "_PACK_NAME_3" and the
    // picture "Runes_pack_3".
    const std::string type = std::to_string(IntOr(*datas, "type"));
    txtTitle->SetText(TextManager::Tr("_PACK_NAME_" + type, ""));
    if (datas->Contains("color_text")) {
        // A colour that cannot be read is logged and the title keeps the colour it had, so one bad
        // offer does not stop the remaining tiles from being built.
        try {
            txtTitle->color = ColorUtils::HexToColor(TextOr(*datas, "color_text"));
        } catch (const std::exception& error) {
            core::Log::Warning("economy", std::string("shop pack: ") + error.what());
        }
    }
    economy::LoadPicture(image.get(), "shop/chest_packs/close", "Runes_pack_" + type);
    // One flag stands for both listeners, which are added together here and removed together in
    // OnDestroy.
    if (!listening_) {
        Messenger::AddListener(CurrencyBalance::ON_CURRENCY_CHANGE, this, &PackItem::SetPrice);
        Messenger::AddListener(EntityCollectionDatas::NEW_OWNED_CARD, this,
                               &PackItem::OnNewOwnedCard);
        listening_ = true;
    }
}

void PackItem::Start() {
    started = true;
}

void PackItem::OnEnable() {
    // Cards may have been won while the tile was not shown. The check also hides a tile again when
    // its parent is reactivated and the pack has nothing new to give.
    CheckAvailableConditions();
}

void PackItem::OnDestroy() {
    if (!listening_) {
        return;
    }
    // Each event is checked by itself, since one may have left the table while the other is still
    // there.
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
    // Just the text "hard" means gems; another value or a missing key is priced in gold.
    const int32_t type = TextOr(*datas, "currency") == "hard" ? CurrencyBalance::TYPE_CURRENCY_HARD
                                                              : CurrencyBalance::TYPE_CURRENCY_SOFT;
    ShowPrice(cost, type, txtPrice.get(), imgPrice.get());
    // Reached on each currency change too, so availability is checked again along with the price.
    CheckAvailableConditions();
}

// The card and quantity are not needed: the question is whether the whole catalogue is owned,
// which is worked out anew.
void PackItem::OnNewOwnedCard(int32_t /*cardID*/, int32_t /*quantity*/) {
    CheckAvailableConditions();
}

// Hides a pack that promises a new card for certain when the player already owns every one of that
// kind. With "probability_new_item" at 100 and all items owned the tile goes; at 50 it stays, as
// no new item was promised. Nothing here shows a hidden tile again.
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
    // Just deactivates the tile; it keeps its data and its listeners until it is destroyed.
    gameObject()->SetActive(false);
}

void PackItem::OnClick() {
    // The pop-up receives the tile's own offer table, from which it later reads the "type" it
    // sends to the server.
    PopupPack* popup = PopupPack::Show(core::Value(datas), {}, {}, false);
    popup->textLocked->gameObject()->SetActive(false);
    PlaySound("AudioS UIExit");
}

const engine::MethodTable& PackItem::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &PackItem::OnClick);
    return table;
}

// ---- Shop ----

Shop* Shop::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("Shop", parent);
    auto* shop = root->AddComponent<Shop>();
    engine::GameObject* view = engine::GameObject::CreateUI("Scroll", root->transform());
    shop->packScroller = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::GameObject::CreateUI("Content", view->transform());
    // The same object is stored twice: the ScrollRect moves it, and ScrollToPanel reads its height
    // to find a section.
    shop->packScrollerContent = static_cast<engine::RectTransform*>(content->transform());
    shop->packScroller->content = static_cast<engine::RectTransform*>(content->transform());
    // The sections become children of the scrolled content, so a separator's anchored position can
    // be set against the content's height. The gauge is not made here, and OnListScrolled allows
    // for its absence.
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

// Meant to run once for a shop: tiles and offers are appended and nothing is cleared, so a second
// call would add them all again. A list missing from ShopDatas just leaves its section empty.
void Shop::Init() {
    ShopDatas& data = ShopDatas::instance();
    if (const core::ListPtr soft = data.GetShopDatas("soft")) {
        int32_t index = 0;
        for (const core::Value& offer : *soft) {
            if (!offer.IsTable()) {
                continue;
            }
            core::TablePtr copy = CopyOf(*offer.AsTable());
            // Counts the usable offers alone: in a list of table, text, table, the two tables get
            // 0 and 1, and so the pictures 1 and 2.
            copy->Set("index", index++);
            softOffers.push_back(copy);
            // Without a list to hold tiles, the offer is still kept in softOffers.
            if (!listSoft) {
                continue;
            }
            engine::Button* button = economy::AddButton("SoftCurrencyItem", listSoft.get(),
                                                        {0.0f, 0.0f}, {260.0f, 300.0f});
            button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            engine::Transform* t = button->transform();
            auto* tile = button->gameObject()->AddComponent<SoftCurrencyItem>();
            tile->image = AddPicture(t);
            tile->txtTitle = economy::AddText("Title", t, {0.0f, 110.0f}, {240.0f, 50.0f});
            tile->txtPrice = economy::AddText("Price", t, {20.0f, -110.0f}, {180.0f, 50.0f});
            tile->imgPrice = AddIcon("PriceIcon", t, {-90.0f, -110.0f});
            // The tile's own gem, before the first currency change prices it.
            economy::ShowCurrencyIcon(tile->imgPrice.get(), true);
            StyleTile(button, tile->txtTitle.get(), tile->txtPrice.get());
            engine::GameObject* promo = engine::GameObject::CreateUI("Promo", t);
            static_cast<engine::RectTransform*>(promo->transform())
                ->SetAnchoredPosition({100.0f, 130.0f});
            static_cast<engine::RectTransform*>(promo->transform())->SetSizeDelta({120.0f, 44.0f});
            promo->AddComponent<engine::Image>()->color = core::Color(0.85f, 0.22f, 0.2f);
            engine::Text* promoText =
                economy::AddText("Text", promo->transform(), {0.0f, 0.0f}, {120.0f, 44.0f});
            promoText->SetText(TextManager::Tr("_TXT_PROMO", "PROMO"));
            promoText->fontSize = 26;
            promoText->alignment = engine::TextAnchor::MiddleCenter;
            promoText->raycastTarget = false;
            tile->promoFlag = promo;
            // The listener holds a Ref, so a tap that arrives after the tile is destroyed is
            // ignored.
            button->onClick.AddListener([ref = engine::Ref<SoftCurrencyItem>(tile)] {
                if (SoftCurrencyItem* item = ref.get()) {
                    item->OnClick();
                }
            });
            // Comes after the parts are assigned, because Init writes to the title and price
            // without testing them.
            tile->Init(this, copy);
            softItems.emplace_back(tile);
        }
    }
    if (const core::ListPtr packs = data.GetShopDatas("pack")) {
        for (const core::Value& offer : *packs) {
            if (!offer.IsTable() || !listPack) {
                continue;
            }
            engine::Button* button =
                economy::AddButton("PackItem", listPack.get(), {0.0f, 0.0f}, {300.0f, 300.0f});
            button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            engine::Transform* t = button->transform();
            auto* tile = button->gameObject()->AddComponent<PackItem>();
            tile->image = AddPicture(t);
            tile->txtTitle = economy::AddText("Title", t, {0.0f, 110.0f}, {296.0f, 50.0f});
            tile->txtPrice = economy::AddText("Price", t, {20.0f, -110.0f}, {200.0f, 50.0f});
            tile->imgPrice = AddIcon("PriceIcon", t, {-100.0f, -110.0f});
            StyleTile(button, tile->txtTitle.get(), tile->txtPrice.get());
            // Must follow StyleTile, which sets 34 for both texts.
            tile->txtTitle->fontSize = 30;
            button->onClick.AddListener([ref = engine::Ref<PackItem>(tile)] {
                if (PackItem* item = ref.get()) {
                    item->OnClick();
                }
            });
            // This may hide the tile at once if its promised cards are all owned; it is still kept
            // in packItems.
            tile->Init(this, CopyOf(*offer.AsTable()));
            packItems.emplace_back(tile);
        }
    }
    // An index of -1 means no section has been asked for, so the list starts at the top, which is
    // 1 in a vertical normalised position. A section chosen earlier keeps its place.
    if (currentIndex == -1) {
        ResetScroll(1.0f);
    }
}

void Shop::Awake() {
    if (engine::ScrollRect* view = packScroller.get()) {
        view->onValueChanged.AddListener(
            engine::UIEvent<core::Vector2>::Listener(this, &Shop::OnListScrolled));
    }
}

void Shop::OnListScrolled(core::Vector2 position) {
    // The gauge is told by message name, so the shop needs no knowledge of its type, and a gauge
    // without that method is accepted.
    if (engine::GameObject* gauge = scrollGauge.get()) {
        gauge->SendMessage("SetProgress", core::Value(position.y),
                           engine::SendMessageOptions::DontRequireReceiver);
    }
}

void Shop::OnEnable() {
    // Returns to the top on showing, unless SwithShopPanel has chosen a section whose scroll this
    // would undo.
    if (currentIndex == -1) {
        ResetScroll(1.0f);
    }
}

void Shop::ResetScroll(float value) {
    if (!packScroller) {
        return;
    }
    // The game manager runs the coroutine when there is one, so it also works while the shop is
    // inactive; otherwise the shop has to run it itself.
    if (GameManager* manager = GameManager::instance().get()) {
        manager->StartCoroutine(ResetScrollRoutine(packScroller, value));
    } else {
        StartCoroutine(ResetScrollRoutine(packScroller, value));
    }
}

engine::Routine Shop::ResetScrollRoutine(engine::Ref<engine::ScrollRect> scroller, float value) {
    co_await engine::WaitForEndOfFrame();
    // Looked up after the wait, as the list may be destroyed before the frame ends.
    if (engine::ScrollRect* view = scroller.get()) {
        view->SetVerticalNormalizedPosition(value);
    }
}

// Turns a separator's place into a scroll value, 1 at the top and 0 at the bottom. Half the height
// is taken off to reach the upper edge from the centre, and y runs negative downwards: height 100,
// y -450 and content 1000 give 400 / 1000 = 0.4, so the result is 0.6. The clamp keeps a separator
// outside the content within range, and content without height counts as the top.
float Shop::SeparatorPosition(float separatorHeight, float separatorY, float contentHeight) {
    if (contentHeight <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::clamp((-0.5f * separatorHeight - separatorY) / contentHeight, 0.0f, 1.0f);
}

// Records where the player came from, then switches as the one-argument form does.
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
    // From here on the index is no longer -1, which stops Init and OnEnable from sending the list
    // back to the top.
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
    // The parts are read after both waits, so one that has gone or was never set ends the routine
    // without scrolling.
    engine::RectTransform* separator = (index == PANEL_SOFT ? softSeparator : packSeparator).get();
    engine::ScrollRect* scroller = packScroller.get();
    engine::RectTransform* content = packScrollerContent.get();
    if (!separator || !scroller || !content) {
        co_return;
    }
    scroller->SetVerticalNormalizedPosition(SeparatorPosition(
        separator->sizeDelta().y, separator->anchoredPosition().y, content->sizeDelta().y));
}

// Registers the parts a scene can wire up; the offer itself comes through Init.
void PackItem::Register() {
    engine::ComponentRegistry::Register<PackItem>("PackItem")
        .Member("shop", &PackItem::shop)
        .Member("txtTitle", &PackItem::txtTitle)
        .Member("txtPrice", &PackItem::txtPrice)
        .Member("imgPrice", &PackItem::imgPrice)
        .Member("image", &PackItem::image);
}

void SoftCurrencyItem::Register() {
    engine::ComponentRegistry::Register<SoftCurrencyItem>("SoftCurrencyItem")
        .Member("shop", &SoftCurrencyItem::shop)
        .Member("txtTitle", &SoftCurrencyItem::txtTitle)
        .Member("txtPrice", &SoftCurrencyItem::txtPrice)
        .Member("imgPrice", &SoftCurrencyItem::imgPrice)
        .Member("image", &SoftCurrencyItem::image)
        .Member("promoFlag", &SoftCurrencyItem::promoFlag);
}

// The gauge is among these members because Create does not make one: a scene has to supply it.
void Shop::Register() {
    engine::ComponentRegistry::Register<Shop>("Shop")
        .Member("packScroller", &Shop::packScroller)
        .Member("packScrollerContent", &Shop::packScrollerContent)
        .Member("softSeparator", &Shop::softSeparator)
        .Member("packSeparator", &Shop::packSeparator)
        .Member("listSoft", &Shop::listSoft)
        .Member("listPack", &Shop::listPack)
        .Member("scrollGauge", &Shop::scrollGauge);
}
