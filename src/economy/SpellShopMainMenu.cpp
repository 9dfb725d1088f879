/*
 * Builds a grid of spell tiles and lets the player pick counts with plus and minus arrows, then
 * pays for the whole selection in soft currency. Start makes one tile for each spell of the
 * catalogue, and Init resets the counters and repaints. The arrows change a pending count, and
 * BuySelectedSpells debits the price, sends the counts and folds them into the held ones. Tiles,
 * counters and catalogue share one index, while the held counts live in a static map keyed by the
 * spell's own id. That map outlives the menu, so counts set before the menu exists are picked up
 * by its first Init.
 */
#include "economy/SpellShopMainMenu.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "app/util/ColorUtils.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/CurrencyBalance.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PlayerWallets.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyPanels.h"

namespace {

// True while the messenger's table has an entry under this event name. OnDestroy asks this before
// it removes each listener.
bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

std::string BaseDescription() {
    return TextManager::Tr(
        "_SPELL_SHOP_BASE_DESCRIPTION",
        "Spells are in-game consumables that grant a special effect for a limited time, they last "
        "one Turn after being activated.\nSelect a spell to buy it and see his description here");
}

// The held counts by server id; the statics reset clears them with the other tables.
std::map<int32_t, int32_t>& Held() {
    static std::map<int32_t, int32_t> held;
    // The static initialiser runs once, on the first call, so the reset is registered a single
    // time. The lambdas need no capture because the map has static storage.
    static const bool registered = [] {
        core::Statics::Register("SpellShopMainMenu::held", [] { held.clear(); });
        return true;
    }();
    (void)registered;
    return held;
}

}  // namespace

// Replaces the whole map: an id missing from the new list falls back to 0, and a value that is not
// a list empties it. If an id comes twice, the last count wins. Open tiles are not repainted here;
// they show the new counts after the next Init.
void SpellShopMainMenu::SetHeldCounts(const core::Value& list) {
    std::map<int32_t, int32_t> held;
    if (list.IsList()) {
        for (const core::Value& entry : *list.AsList()) {
            const core::Value id = entry.IsTable() ? entry.AsTable()->Get("id") : core::Value();
            const core::Value count =
                entry.IsTable() ? entry.AsTable()->Get("count") : core::Value();
            // Both fields must be Int32 and the count not negative. A malformed entry is skipped
            // with a warning and the rest of the list is still read.
            if (id.kind() == core::ValueKind::Int32 && count.kind() == core::ValueKind::Int32 &&
                count.AsInt32() >= 0) {
                held[id.AsInt32()] = count.AsInt32();
            } else {
                core::Log::Warning("economy", "SpellShopMainMenu: a held spell count skipped");
            }
        }
    }
    Held() = std::move(held);
}

// Looks up with find, since operator[] would add an entry of 0 for every id asked about.
int32_t SpellShopMainMenu::HeldCount(int32_t spellId) {
    const auto it = Held().find(spellId);
    return it == Held().end() ? 0 : it->second;
}

namespace {

engine::Image* Patch(const char* name, engine::Transform* parent, core::Vector2 position,
                     core::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* image = go->AddComponent<engine::Image>();
    // Takes no raycasts, so a tap on the picture is not caught by it. The same setting on the Fill
    // overlays matters more: they cover the whole tile, arrows included.
    image->raycastTarget = false;
    return image;
}

// An image over the whole of its parent (a tile's highlight or veil).
engine::Image* Fill(engine::GameObject* go) {
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    // Anchors at opposite corners with a zero size delta make the rect exactly as large as its
    // parent, whatever the tile's size.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

AsyncImage* AddPicture(engine::Transform* parent, core::Vector2 position, core::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI("Picture", parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    go->AddComponent<engine::RawImage>()->raycastTarget = false;
    return go->AddComponent<AsyncImage>();
}

// Both arrows sit at y -25, the height of the counter between them; only x differs, -100 for minus
// and 100 for plus.
engine::Button* Arrow(engine::Transform* parent, const char* name, float x, const char* caption) {
    engine::Button* arrow = economy::AddButton(name, parent, {x, -25.0f}, {60.0f, 60.0f});
    // Read without a null check: this relies on AddButton putting an Image on the button's own
    // object.
    arrow->GetComponent<engine::Image>()->color = core::Color(0.23f, 0.43f, 0.65f);
    engine::Text* label =
        economy::AddText("Label", arrow->transform(), {0.0f, 0.0f}, {60.0f, 60.0f});
    label->SetText(caption);
    label->fontSize = 36;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return arrow;
}

}  // namespace

SpellShopMainMenu* SpellShopMainMenu::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("SpellShop", parent);
    // Kept inactive until both texts are set. Init writes to totalText through EnableBuyButton
    // without a null check, so the component must not start before then.
    root->SetActive(false);
    auto* shop = root->AddComponent<SpellShopMainMenu>();
    shop->totalText =
        economy::AddText("Total", root->transform(), {0.0f, -400.0f}, {300.0f, 60.0f});
    shop->descriptionText =
        economy::AddText("Description", root->transform(), {0.0f, 400.0f}, {1200.0f, 100.0f});
    root->SetActive(true);
    return shop;
}

void SpellShopMainMenu::Start() {
    // Limits the configured maximum to 0..1000: 5000 becomes 1000 and -3 becomes 0. With 0 every
    // tile shows as sold out, because Init tests held >= maximum and 0 >= 0 holds.
    MAX_COUNT_PER_SPELL = std::clamp(GDDefines::GetInt("MAX_COUNT_PER_SPELL"), 0, 1000);
    const core::TablePtr& all = PlayerSpellsDatas::instance().GetAllDatas();
    if (all) {
        for (const auto& [key, value] : *all) {
            // Entries of another type are left out, so spellList holds no null and later code can
            // dereference its elements directly.
            if (auto spell = value.AsObjectOf<PlayerSpellsDatas::PlayerSpellData>()) {
                spellList.push_back(spell);
            }
        }
    }
    for (size_t i = 0; i < spellList.size(); ++i) {
        engine::GameObject* go =
            engine::GameObject::CreateUI("SpellShopItem", gameObject()->transform());
        auto* tile = go->AddComponent<SpellShopItem>();
        // Despite its name this is the tile's position in spellList, not the id the server uses.
        // The arrow handlers pass it on; the server's id is spellList[i]->id.
        tile->spellID = static_cast<int32_t>(i);
        engine::Transform* t = go->transform();
        // The tile: the spell's name and picture over its count between the two arrows, and
        // its price in gold below.
        go->AddComponent<engine::Image>()->color = core::Color(0.18f, 0.23f, 0.3f);
        const PlayerSpellsDatas::PlayerSpellData& spell = *spellList[i];
        engine::Text* name = economy::AddText("Name", t, {0.0f, 85.0f}, {280.0f, 40.0f});
        name->SetText(spell.name.value_or(""));
        AsyncImage* picture = AddPicture(t, {0.0f, 30.0f}, {64.0f, 64.0f});
        std::string file = spell.name.value_or("");
        // Turns the spell's name into its picture file name: "Fire Ball" becomes "fire_ball". The
        // parameter is unsigned char because std::tolower is undefined for negative values, which
        // a plain char may hold.
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) {
            return c == ' ' ? '_' : static_cast<char>(std::tolower(c));
        });
        economy::LoadPicture(picture, "player_spell/icon", file);
        tile->txtCounter = economy::AddText("Counter", t, {0.0f, -25.0f}, {120.0f, 50.0f});
        tile->txtCost = economy::AddText("Text_Cost", t, {20.0f, -80.0f}, {140.0f, 40.0f});
        economy::ShowCurrencyIcon(Patch("Gold", t, {-50.0f, -80.0f}, {30.0f, 30.0f}), false);
        tile->arrowMinus = Arrow(t, "Minus", -100.0f, "-");
        tile->arrowPlus = Arrow(t, "Plus", 100.0f, "+");
        tile->imgSelect = engine::GameObject::CreateUI("Select", t);
        Fill(tile->imgSelect.get())->color = core::Color(1.0f, 0.82f, 0.29f, 0.18f);
        tile->soldOutImg = engine::GameObject::CreateUI("SoldOut", t);
        Fill(tile->soldOutImg.get())->color = core::Color(0.0f, 0.0f, 0.0f, 0.55f);
        engine::Text* soldOut =
            economy::AddText("Text", tile->soldOutImg->transform(), {0.0f, 0.0f}, {280.0f, 60.0f});
        soldOut->SetText(TextManager::Tr("_TXT_SOLD_OUT", "SOLD OUT"));
        for (engine::Text* text : {name, tile->txtCounter.get(), tile->txtCost.get(), soldOut}) {
            text->fontSize = text == name ? 28 : 30;
            text->alignment = engine::TextAnchor::MiddleCenter;
            text->raycastTarget = false;
        }
        // The handlers hold a Ref and test it on each tap, so a tap that comes when the menu is
        // gone does nothing. The index is captured by value, as tile and i belong to this pass of
        // the loop.
        const engine::Ref<SpellShopMainMenu> self(this);
        const int32_t id = tile->spellID;
        tile->arrowPlus->onClick.AddListener([self, id] {
            if (SpellShopMainMenu* s = self.get()) {
                s->IncrSpellCounter(id);
            }
        });
        tile->arrowMinus->onClick.AddListener([self, id] {
            if (SpellShopMainMenu* s = self.get()) {
                s->DecrSpellCounter(id);
            }
        });
        spellItems.emplace_back(tile);
    }
    spellCounter.assign(spellList.size(), 0);
    // A currency change rewrites the total only, and the selection stays. A spell list refresh
    // runs Init, which drops the selection.
    Messenger::AddListener(CurrencyBalance::ON_CURRENCY_CHANGE, this,
                           &SpellShopMainMenu::UpdatePrice);
    Messenger::AddListener(REFRESH_SPELLS_LIST, this, &SpellShopMainMenu::Init);
    // Comes last because Init walks spellItems and spellList side by side and needs both filled.
    Init();
}

void SpellShopMainMenu::OnDestroy() {
    if (Bus(CurrencyBalance::ON_CURRENCY_CHANGE.name)) {
        Messenger::RemoveListener(CurrencyBalance::ON_CURRENCY_CHANGE, this,
                                  &SpellShopMainMenu::UpdatePrice);
    }
    if (Bus(REFRESH_SPELLS_LIST.name)) {
        Messenger::RemoveListener(REFRESH_SPELLS_LIST, this, &SpellShopMainMenu::Init);
    }
}

// Bounds are tested before the element is read, and the tile's Ref must still be set. Callers
// index the lists and the counters right after this check; Init gives the counters the length of
// spellList.
bool SpellShopMainMenu::Valid(int32_t spellId) const {
    return spellId >= 0 && static_cast<size_t>(spellId) < spellList.size() &&
           static_cast<size_t>(spellId) < spellItems.size() && spellItems[size_t(spellId)];
}

void SpellShopMainMenu::SetArrow(engine::Button* arrow, bool enabled) {
    if (arrow) {
        arrow->SetInteractable(enabled);
    }
}

// Puts the menu back to an empty selection: pending counts and total go to zero without any
// payment, and each tile is redrawn from the held counts. With a maximum of 3, a spell held 3
// times gets the sold-out veil and a disabled plus, while one held once shows "1" and can be
// raised twice.
void SpellShopMainMenu::Init() {
    // Sized by the catalogue: the held counts are indexed the same way.
    spellPurchasedCounter.assign(spellList.size(), 0);
    COUNTER_SPELL_MAX.assign(spellList.size(), MAX_COUNT_PER_SPELL);
    spellCounter.resize(spellList.size(), 0);
    for (size_t i = 0; i < spellList.size(); ++i) {
        // Crosses from the server's id to the tile index; from here on the arrows work with the
        // index alone.
        spellCounter[i] = HeldCount(spellList[i]->id);
    }
    totalPrice = 0;
    EnableBuyButton(false);
    for (size_t i = 0; i < spellItems.size(); ++i) {
        SpellShopItem* tile = spellItems[i].get();
        if (!tile) {
            continue;
        }
        tile->txtCost->SetText(std::to_string(spellList[i]->cost));
        tile->txtCounter->SetText(std::to_string(spellCounter[i]));
        tile->imgSelect->SetActive(false);
        SetArrow(tile->arrowMinus.get(), false);
        tile->txtCounter->color =
            ColorUtils::HexToColor(spellCounter[i] > 0 ? "BFAD7EFF" : "FA9E00FF");
        // Uses >= because SetHeldCounts sets no upper bound, so a held count may exceed the
        // maximum.
        const bool soldOut = spellCounter[i] >= COUNTER_SPELL_MAX[i];
        tile->soldOutImg->SetActive(soldOut);
        SetArrow(tile->arrowPlus.get(), !soldOut);
    }
}

// Changes the description text only. The tile's highlight, imgSelect, is switched by the two
// counter methods.
void SpellShopMainMenu::HiglightSelectedSpell(int32_t id) {
    if (Valid(id)) {
        descriptionText->SetText(spellList[size_t(id)]->description.value_or(""));
    }
}

// Adds one copy to the pending selection. With 1 held, 1 pending and a maximum of 3, the counter
// becomes "3/3", the plus arrow goes off and a further call returns early. The sold-out veil stays
// off, since it marks held copies and is set in Init.
void SpellShopMainMenu::IncrSpellCounter(int32_t spellId) {
    if (!Valid(spellId)) {
        return;
    }
    const size_t i = size_t(spellId);
    if (spellCounter[i] + spellPurchasedCounter[i] >= COUNTER_SPELL_MAX[i]) {
        return;  // sold out: the arrow is off, a stray call changes nothing
    }
    ++spellPurchasedCounter[i];
    HiglightSelectedSpell(spellId);
    SpellShopItem* tile = spellItems[i].get();
    const int32_t shown = spellCounter[i] + spellPurchasedCounter[i];
    tile->txtCounter->SetText(std::to_string(shown) + "/" + std::to_string(COUNTER_SPELL_MAX[i]));
    // A running total for display. BuySelectedSpells works out the amount to pay again from the
    // counters.
    totalPrice += spellList[i]->cost;
    SetArrow(tile->arrowMinus.get(), true);
    tile->imgSelect->SetActive(true);
    if (shown >= COUNTER_SPELL_MAX[i]) {
        SetArrow(tile->arrowPlus.get(), false);
    }
    tile->txtCounter->color = ColorUtils::HexToColor("18AAE4FF");
    EnableBuyButton(true);
    UpdatePrice();
}

// Takes back one pending copy. Held copies can't be removed: at zero pending the call returns
// before it changes anything.
void SpellShopMainMenu::DecrSpellCounter(int32_t spellId) {
    if (!Valid(spellId) || spellPurchasedCounter[size_t(spellId)] <= 0) {
        return;
    }
    const size_t i = size_t(spellId);
    --spellPurchasedCounter[i];
    HiglightSelectedSpell(spellId);
    totalPrice -= spellList[i]->cost;
    SpellShopItem* tile = spellItems[i].get();
    SetArrow(tile->arrowPlus.get(), true);
    if (spellPurchasedCounter[i] > 0) {
        tile->txtCounter->SetText(std::to_string(spellCounter[i] + spellPurchasedCounter[i]) + "/" +
                                  std::to_string(COUNTER_SPELL_MAX[i]));
    } else {
        // Replaces the spell's description set a few lines above, because no copy of this spell is
        // selected any more. The counter also drops its "/maximum" part and shows the held count
        // alone.
        descriptionText->SetText(BaseDescription());
        SetArrow(tile->arrowMinus.get(), false);
        tile->txtCounter->SetText(std::to_string(spellCounter[i]));
        tile->imgSelect->SetActive(false);
        tile->txtCounter->color =
            ColorUtils::HexToColor(spellCounter[i] > 0 ? "BFAD7EFF" : "FA9E00FF");
    }
    // Must run before EnableBuyButton(false), which writes a plain "0" over whatever UpdatePrice
    // put in the text.
    UpdatePrice();
    if (totalPrice == 0) {
        EnableBuyButton(false);
    }
}

// Enabling only sets the flag; the caller then writes the price. Disabling also resets the total
// text.
void SpellShopMainMenu::EnableBuyButton(bool enable) {
    buyArmed = enable;
    if (!enable) {
        totalText->SetText("0");
    }
}

// Also runs as a bus listener, at moments the menu does not choose, hence the check on the text.
// Without a player the bare number is shown.
void SpellShopMainMenu::UpdatePrice() {
    if (!totalText) {
        return;
    }
    if (PlayerData* player = PlayerData::instance().get()) {
        player->SetCurrencyPrice(totalPrice, CurrencyBalance::TYPE_CURRENCY_SOFT, totalText.get(),
                                 nullptr);
    } else {
        totalText->SetText(std::to_string(totalPrice));
    }
}

// Pays for the selection in a fixed order: add up, check the currency, debit, send, record as
// held, repaint. A failure at any check returns early with the pending counts intact.
void SpellShopMainMenu::BuySelectedSpells() {
    std::vector<int32_t> ids;
    int64_t price = 0;
    int32_t count = 0;
    for (size_t i = 0; i < spellList.size(); ++i) {
        ids.push_back(spellList[i]->id);
        // Summed in 64 bits so that large costs can't overflow; the limit test below then makes
        // the casts to int32_t exact.
        price += int64_t{spellList[i]->cost} * spellPurchasedCounter[i];
        count += spellPurchasedCounter[i];
    }
    // An empty selection is recognised by its count, not its price, so a selection of spells that
    // cost 0 is not taken for an empty one.
    if (count == 0 || price > std::numeric_limits<int32_t>::max()) {
        return;
    }
    PlayerData* player = PlayerData::instance().get();
    CurrencyBalance* gold = PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT);
    const engine::Ref<SpellShopMainMenu> self(this);
    // The order of the || chain matters: the balance is debited only after CheckCurrency has
    // returned true. The callback starts the purchase over and reads the counters again, so it
    // uses the selection as it stands at that time.
    if (!player || !gold ||
        !player->CheckCurrency(
            static_cast<int32_t>(price), CurrencyBalance::TYPE_CURRENCY_SOFT,
            [self] {
                if (SpellShopMainMenu* s = self.get()) {
                    s->BuySelectedSpells();
                }
            },
            LobbyPanels::SPELL_PANEL, true) ||
        !gold->ForceChangeBalance(-static_cast<int32_t>(price))) {
        return;
    }
    // The two lists run in parallel over the whole catalogue, zeros included: ids {4, 9, 12} with
    // counts {0, 2, 0} buy two of spell 9. This must come before Init, which clears the counts.
    player->OnMultipleSpellPurchase(ids, spellPurchasedCounter);
    // The command has no answer: the bought spells count as held at once, so that the next
    // selection stops at the maximum the server keeps.
    for (size_t i = 0; i < spellList.size(); ++i) {
        if (spellPurchasedCounter[i] > 0) {
            Held()[spellList[i]->id] = HeldCount(spellList[i]->id) + spellPurchasedCounter[i];
        }
    }
    // Init must follow the update of the held map: it reads the new counts from there, so a spell
    // just bought up to the maximum gets its veil at once.
    Exit();
    Init();
}

// Hides the overlays but leaves counters and total alone. Tiles may already be gone, hence the
// test on each Ref.
void SpellShopMainMenu::Exit() {
    for (const auto& tile : spellItems) {
        if (SpellShopItem* t = tile.get()) {
            t->imgSelect->SetActive(false);
            t->soldOutImg->SetActive(false);
        }
    }
}

void SpellShopItem::Register() {
    engine::ComponentRegistry::Register<SpellShopItem>("SpellShopItem")
        .Member("txtCounter", &SpellShopItem::txtCounter)
        .Member("txtCost", &SpellShopItem::txtCost)
        .Member("arrowMinus", &SpellShopItem::arrowMinus)
        .Member("arrowPlus", &SpellShopItem::arrowPlus)
        .Member("imgSelect", &SpellShopItem::imgSelect)
        .Member("soldOutImg", &SpellShopItem::soldOutImg);
}

// Built once on first use and chained to the base class's table, so BuySelectedSpells can be found
// by name along with the inherited methods.
const engine::MethodTable& SpellShopMainMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("BuySelectedSpells", &SpellShopMainMenu::BuySelectedSpells);
    return table;
}

void SpellShopMainMenu::Register() {
    engine::ComponentRegistry::Register<SpellShopMainMenu>("SpellShopMainMenu")
        .Member("spellItems", &SpellShopMainMenu::spellItems)
        .Member("totalText", &SpellShopMainMenu::totalText)
        .Member("descriptionText", &SpellShopMainMenu::descriptionText);
}
