/*
 * Fills the item details panel and types the new texts out after an upgrade. DisplayItemEntity
 * looks up the item, sets its pictures and calls UpdateItemInfo, which takes the wording from
 * TextsFor and leaves counter and buttons to the base class. An upgrade click starts UpgradeItem,
 * which pays through UpgradeCard, animates the texts and ends with UpdateItemInfo again. The steps
 * share itemID, set when an item is displayed, and upgradeAnim, which blocks a second upgrade
 * while one runs.
 */
#include "collection/EntityItemDetails.h"

#include <exception>
#include <sstream>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "core/Json.h"
#include "core/TextForm.h"
#include "data/PlayerEntityDeck.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kValueMark = "#VALUE";

// Replaces every mark: "Deals #VALUE damage" with "12" gives "Deals 12 damage". The search resumes
// behind the inserted value, so a value that contains the mark cannot cause an endless loop.
std::string WithValue(std::string description, const std::string& value) {
    for (size_t at = description.find(kValueMark); at != std::string::npos;
         at = description.find(kValueMark, at + value.size())) {
        description.replace(at, std::char_traits<char>::length(kValueMark), value);
    }
    return description;
}

}  // namespace

// Splits a text into the pieces the typing effect adds one by one. A simple tag pair stays whole,
// so its markup is not shown half typed: "a<b>12</b>c" gives "a", "<b>12</b>" and "c".
std::vector<std::string> EntityItemDetails::ParseString(const std::string& text) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            tokens.emplace_back(1, text[i]);
            ++i;
            continue;
        }
        const size_t first = text.find('>', i + 1);
        // The piece ends at the second ">", the end of the closing tag. Without a first ">" this
        // is npos too, so one test covers both cases.
        const size_t second = first == std::string::npos ? first : text.find('>', first + 1);
        if (second == std::string::npos) {
            ++i;  // a lone "<" is dropped
            continue;
        }
        tokens.push_back(text.substr(i, second - i + 1));
        i = second + 1;
    }
    return tokens;
}

// Reads the second element of the first list in "args": {"args": [["x", 12.5]]} gives "12.5". A
// missing tier, missing extras or another shape gives an empty text.
std::string EntityItemDetails::TierValue(const EntityDatas::EntityTier* tier) {
    if (tier == nullptr || !tier->jsonExtras) {
        return "";
    }
    try {
        const core::Value extras = core::ParseJson(*tier->jsonExtras);
        if (!extras.IsTable()) {
            return "";
        }
        const core::Value& args = extras.AsTable()->Get("args");
        if (!args.IsList() || args.AsList()->Count() == 0 || !(*args.AsList())[0].IsList() ||
            (*args.AsList())[0].AsList()->Count() < 2) {
            return "";
        }
        const core::Value& number = (*(*args.AsList())[0].AsList())[1];
        float value = 0.0f;
        // The value may be a JSON number or a text that parses as one.
        if (number.IsNumber()) {
            value = static_cast<float>(number.ToDouble());
        } else if (!number.IsText() || !core::TryParseFloat(number.AsText(), value)) {
            return "";
        }
        // The stream drops trailing zeros, so 12.0 is shown as "12" and "1.50" as "1.5".
        std::ostringstream out;
        out << value;
        return out.str();
    } catch (const std::exception&) {
        return "";
    }
}

// Tier 0 means not owned: the texts of tier 1 are shown and the next level stays unknown. At tier
// 3 of 5 they are those of tiers 3 and 4. At the top tier nextLevel stays empty, which the callers
// use to hide its box.
EntityItemDetails::Texts EntityItemDetails::TextsFor(const EntityItemDatas::ItemData& item,
                                                     int32_t tier) {
    Texts texts;
    const int32_t maxTier = item.GetMaxTier();
    const bool owned = tier > 0;
    const std::string description = item.description.value_or("");
    const std::string unknown = TextManager::Tr("_TXT_\?\?\?_BOLD", "<b>\?\?\?</b>");
    const auto next = [](const std::string& value) {
        return TextManager::Tr("ITEM_NEXT_LEVEL_VALUE", "Next level : {0}", {core::Value(value)});
    };
    const auto tierDescription = [&item](int32_t t) {
        const EntityDatas::EntityTier* record = item.tiers.Find(t);
        return record != nullptr ? record->tier_description.value_or("") : std::string();
    };
    // An item either has one description with a mark, filled in with each tier's value, or a
    // separate text for each tier.
    if (description.find(kValueMark) != std::string::npos) {
        texts.description = WithValue(description, TierValue(item.tiers.Find(owned ? tier : 1)));
        if (!owned) {
            texts.nextLevel = next(unknown);
        } else if (tier < maxTier) {
            texts.nextLevel = next(WithValue(description, TierValue(item.tiers.Find(tier + 1))));
        }
    } else {
        texts.description = tierDescription(owned ? tier : 1);
        if (!owned) {
            texts.nextLevel = next(unknown);
        } else if (tier < maxTier) {
            texts.nextLevel = next(tierDescription(tier + 1));
        }
    }
    return texts;
}

void EntityItemDetails::DisplayItemEntity(int32_t itemId) {
    const auto item = EntityItemDatas::instance().GetItem(itemId);
    // An unknown id leaves the panel and itemID as they were.
    if (!item) {
        return;
    }
    itemID = itemId;
    const std::string image = item->image_name.value_or("");
    if (icon) {
        icon->SetImage("entity/icon", image);
    }
    if (illustration) {
        illustration->SetImage("entity_item/illustration", image, 1, "jpg");
    }
    const std::string rarity = std::to_string(item->rarity);
    // Rarity 2 looks up "_TXT_RARITY_2" and falls back to "2".
    ui::SetLabel(txtRarity, TextManager::Tr("_TXT_RARITY_" + rarity, rarity));
    // The record pointer is null for an item not owned and is used during this call only.
    UpdateItemInfo(*item, EntityCollectionDatas::instance().GetEntityCollection(itemId).get());
}

void EntityItemDetails::UpdateItemInfo(const EntityItemDatas::ItemData& item,
                                       const EntityCollectionDatas::EntityCollectionData* record) {
    const std::string name = item.name.value_or("");
    ui::SetLabel(txtShortDescription, item.description_short.value_or(""));
    const Texts texts = TextsFor(item, record != nullptr ? record->tier : 0);
    ui::SetLabel(txtDescription, texts.description);
    ui::SetLabel(txtNextLevel, texts.nextLevel);
    if (nextLevelBox) {
        nextLevelBox->SetActive(!texts.nextLevel.empty());
    }
    ui::SetLabel(txtName, record != nullptr ? NameWithLevel(name, record->tier) : name);
    // Looked up on each update, as it decides between the "USE" and "MOVE" button.
    const bool inDeck = PlayerEntityDeck::instance().GetItemSlotByItemID(item.id) != nullptr;
    UpdateCardControls(item, record, inDeck);
}

void EntityItemDetails::OnClickButtonUpgrade() {
    if (upgradeAnim) {
        return;
    }
    // Set before the routine starts: one that stops early clears the flag itself, and setting it
    // afterwards could leave the button blocked.
    upgradeAnim = true;
    StartCoroutine(UpgradeItem());
}

engine::Routine EntityItemDetails::UpgradeItem() {
    engine::Ref<EntityItemDetails> self(this);
    // The retry can come after the panel has gone, hence the Ref. It goes through the click
    // handler, so the upgradeAnim guard applies to it as well.
    const auto upgrade = UpgradeCard(itemID, [self] {
        if (EntityItemDetails* panel = self.get()) {
            panel->OnClickButtonUpgrade();
        }
    });
    if (!upgrade) {
        // Stopped early: the button and the conversion's retry work again.
        upgradeAnim = false;
        co_return;
    }
    const auto item = EntityItemDatas::instance().GetItem(itemID);
    if (!item) {
        upgradeAnim = false;
        co_return;
    }
    ui::SetLabel(txtDescription, "");
    ui::SetLabel(txtNextLevel, "");
    const Texts texts = TextsFor(*item, upgrade->newTier);
    // Set before the typing, so the box is already hidden when the new tier is the top one.
    if (nextLevelBox) {
        nextLevelBox->SetActive(!texts.nextLevel.empty());
    }
    const std::vector<std::string> first = ParseString(texts.description);
    const std::vector<std::string> second = ParseString(texts.nextLevel);
    std::string typedFirst;
    std::string typedSecond;
    float elapsed = 0.0f;
    // Adds two pieces of each text per frame until the time or both texts run out. An odd last
    // piece is not typed: of 5 pieces, 4 appear here and the update after the loop brings the
    // fifth.
    for (size_t i = 0; elapsed < TYPING_SECONDS && (i + 1 < first.size() || i + 1 < second.size());
         i += 2) {
        for (size_t k = i; k < i + 2; ++k) {
            if (k < first.size()) {
                typedFirst += first[k];
            }
            if (k < second.size()) {
                typedSecond += second[k];
            }
        }
        ui::SetLabel(txtDescription, typedFirst);
        ui::SetLabel(txtNextLevel, typedSecond);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Sets the full texts, however far the typing got, and brings level, counter, price and
    // buttons up to the new tier.
    UpdateItemInfo(*item, EntityCollectionDatas::instance().GetEntityCollection(itemID).get());
    upgradeAnim = false;
}

// A stopped UpgradeItem never reaches its own reset, so the flag is cleared here; otherwise
// upgrades would stay blocked when the panel is shown again.
void EntityItemDetails::OnDisable() {
    StopAllCoroutines();
    upgradeAnim = false;
}

// The fields inherited from CardDetails are listed along with the panel's own, so a scene field
// added there needs an entry here too.
void EntityItemDetails::Register() {
    engine::ComponentRegistry::Register<EntityItemDetails>("EntityItemDetails")
        .Member("txtName", &EntityItemDetails::txtName)
        .Member("txtCounter", &EntityItemDetails::txtCounter)
        .Member("counterImage", &EntityItemDetails::counterImage)
        .Member("btnUpgrade", &EntityItemDetails::btnUpgrade)
        .Member("txtBtnUpgrade", &EntityItemDetails::txtBtnUpgrade)
        .Member("priceContent", &EntityItemDetails::priceContent)
        .Member("txtPrice", &EntityItemDetails::txtPrice)
        .Member("imgPrice", &EntityItemDetails::imgPrice)
        .Member("btnUse", &EntityItemDetails::btnUse)
        .Member("txtBtnUse", &EntityItemDetails::txtBtnUse)
        .Member("icon", &EntityItemDetails::icon)
        .Member("illustration", &EntityItemDetails::illustration)
        .Member("txtRarity", &EntityItemDetails::txtRarity)
        .Member("txtShortDescription", &EntityItemDetails::txtShortDescription)
        .Member("txtDescription", &EntityItemDetails::txtDescription)
        .Member("nextLevelBox", &EntityItemDetails::nextLevelBox)
        .Member("txtNextLevel", &EntityItemDetails::txtNextLevel);
}
