// The card requests' rows and the request panel: who may give, the counters, the givers, and
// the cards a player may ask for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialPopupKit.h"
#include "app/bus/Messenger.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "social/CardRequestBars.h"
#include "social/Social.h"
#include "social/SocialComponents.h"
#include "ui/popups/PopupFixture.h"

namespace {

// One row in the shape the collection table loads: card 201 at tier 1 with quantity 3 is what
// later shows as "You have : 3" and "3 / 4".
core::Value RequestCard(int id, int tier, int quantity) {
    return core::Value::Table({{"id_entity", id}, {"tier", tier}, {"quantity", quantity}});
}

// Heroes 101 (rarity 5) and 102 (rarity 3), items 201 (rarity 1, two tiers) and 202 (rarity
// 4); the player (id 42) owns 101 at tier 3 (its highest), 201 with 3 copies, 202 with none.
class CardRequestTest : public popuptest::PopupFixture {
protected:
    // The base fixture is set up first, and all tables are loaded before a test builds a row or
    // the panel, because the texts, limits and tiles are worked out from them.
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterSocialComponents();
        datatest::MakeConnectedGame();
        // The first define is the 2 in "1/2" and "2/2". The keys of the second are rarities, so
        // only cards of rarity 1 and 5 can appear in the request panel.
        datatest::LoadDefines(
            {{"NB_MAX_DONATION_PER_REQUEST_ENTITY", "number", core::Value("2")},
             {"NB_ENTITY_PER_REQUEST", "object", core::Value::Table({{"1", 10}, {"5", 1}})}});
        // The rarity is changed before the entry is loaded; 101 goes in exactly as the helper
        // builds it.
        core::Value rare = datatest::HeroEntry(102);
        rare.AsTable()->Set("rarity", 3);
        EntityHeroDatas::instance().LoadExternal(
            core::Value::List({datatest::HeroEntry(101), rare}));
        core::Value common = datatest::ItemEntry(201, 1);
        common.AsTable()->Set("rarity", 1);
        core::Value epic = datatest::ItemEntry(202, 2);
        epic.AsTable()->Set("rarity", 4);
        EntityItemDatas::instance().LoadExternal(core::Value::List({common, epic}));
        // Card 102 has no row here, while 202 has one with quantity 0. The give-button cases need
        // both: "You do not have this card" comes from the absent row and "You have : 0" from the
        // empty one.
        EntityCollectionDatas::instance().LoadExternal(core::Value::List(
            {RequestCard(201, 1, 3), RequestCard(101, 3, 2), RequestCard(202, 1, 0)}));
    }

    engine::Text* AddText(engine::GameObject* parent, const char* name) {
        return uitest::MakeRect(name, parent)->AddComponent<engine::Text>();
    }
    // Builds the giver row that the chat row and the summary take as their template. Its texts are
    // children of the row itself, so each row made from it has its own nickname and amount.
    MessageRequestEntityGiverBar* MakeGiverTemplate(engine::GameObject* parent) {
        engine::GameObject* go = uitest::MakeRect("GiverTemplate", parent);
        auto* giver = go->AddComponent<MessageRequestEntityGiverBar>();
        giver->nicknameText = AddText(go, "Nickname");
        giver->amountText = AddText(go, "Amount");
        // Switched off once wired, so the template is not shown as a giver of its own.
        go->SetActive(false);
        return giver;
    }
    // Wires by hand the fields the tests read or the bar fills. Each call adds another row under
    // the canvas, so a test that loops has to destroy its row before making the next.
    MessageRequestEntityBar* MakeChatRow() {
        engine::GameObject* go = uitest::MakeRect("RequestRow", engine::GameObject::Find("Canvas"));
        auto* bar = go->AddComponent<MessageRequestEntityBar>();
        bar->GiveCountIndicator = AddText(go, "Given");
        bar->progressBarText = AddText(go, "Progress");
        bar->textPlayerCounterSpell = AddText(go, "Owned");
        bar->giveSpellButton = uitest::MakeImage("Give", go)->AddComponent<engine::Button>();
        bar->progressBarImg = uitest::MakeImage("Bar", go)->GetComponent<engine::Image>();
        bar->giversContainer = uitest::MakeRect("Givers", go)->transform();
        bar->giverBarTemplate = MakeGiverTemplate(go);
        return bar;
    }
    // Makes a request for 10 cards with the fixed id 9, so two rows built from it answer to the
    // same refresh message. Owner, card, received amount and givers are what the cases vary.
    static std::shared_ptr<MessageRequestEntityProxy> Request(
        int64_t owner, int32_t card, int32_t received, std::vector<RequestEntityGiverUI> givers) {
        auto proxy = std::make_shared<MessageRequestEntityProxy>();
        proxy->requestEntity = std::make_shared<RequestEntity>();
        proxy->requestEntity->ID = 9;
        proxy->requestEntity->ownerPlayerID = owner;
        proxy->requestEntity->entityID = card;
        proxy->requestEntity->amountReceived = received;
        proxy->requestEntity->amountExpected = 10;
        // Givers are keyed by player id: a second entry for the same player would replace the
        // first instead of adding to it.
        for (const RequestEntityGiverUI& giver : givers) {
            proxy->realGivers[giver.playerID] = giver;
        }
        return proxy;
    }
};

TEST_F(CardRequestTest, TheGiveButtonFollowsTheLimitsAndTheIndicatorItsColour) {
    struct Case {
        const char* name;
        int64_t owner;
        int32_t card;
        int32_t received;
        int32_t givenByMe;  // 0: no giver row of the player's
        bool interactable;
        const char* owned;
        const char* indicator;  // empty: hidden
        bool full;
    };
    // The requests belong to player 7, so the player (42) is never the owner here. Each refusal
    // has its own cause: the limit of 2 reached, no copies left, no such card in the collection,
    // or 10 of 10 already received even though 3 copies are held.
    const std::vector<Case> cases = {
        {"gave one of two", 7, 201, 3, 1, true, "You have : 3", "1/2", false},
        {"gave the maximum", 7, 201, 3, 2, false, "You have : 3", "2/2", true},
        {"never gave", 7, 201, 3, 0, true, "You have : 3", "", false},
        {"owns none", 7, 202, 3, 0, false, "You have : 0", "", false},
        {"does not own it", 7, 102, 3, 0, false, "You do not have this card", "", false},
        {"request complete", 7, 201, 10, 0, false, "You have : 3", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRequestEntityBar* bar = MakeChatRow();
        // Bob's gift is in every case, which shows that the indicator counts the player's gifts
        // alone: in "never gave" it stays hidden although the request has a giver.
        std::vector<RequestEntityGiverUI> givers = {{5, "bob", 1}};
        // Zero adds no entry at all, which is different from an entry with amount 0.
        if (c.givenByMe > 0) {
            givers.push_back({42, "me", c.givenByMe});
        }
        bar->SetMessageRequestEntity(Request(c.owner, c.card, c.received, givers));
        ui.Frame(1);  // the per-frame check decides the button
        EXPECT_EQ(bar->giveSpellButton->interactable(), c.interactable);
        EXPECT_EQ(bar->textPlayerCounterSpell->text(), c.owned);
        EXPECT_EQ(bar->GiveCountIndicator->gameObject()->activeSelf(), c.indicator[0] != '\0');
        if (c.indicator[0] != '\0') {
            EXPECT_EQ(bar->GiveCountIndicator->text(), c.indicator);
            // Compared with the bar's own colour fields, so other default colours do not break the
            // case.
            EXPECT_EQ(bar->GiveCountIndicator->color,
                      c.full ? bar->fullGivedColor : bar->givedColor);
        }
        EXPECT_EQ(bar->progressBarText->text(), std::to_string(c.received) + "/10");
        // The object goes away with the next frame, so that frame runs before another row is made.
        engine::Object::Destroy(bar->gameObject());
        ui.Frame(1);
    }
}

TEST_F(CardRequestTest, TheOwnerSeesNoGiveButtonAndARefreshReachesOnlyALiveRow) {
    MessageRequestEntityBar* bar = MakeChatRow();
    // The player is the owner, 42. The button object itself is switched off, not merely made
    // non-interactable as in the limit cases.
    bar->SetMessageRequestEntity(Request(42, 201, 3, {}));
    EXPECT_FALSE(bar->giveSpellButton->gameObject()->activeSelf());

    MessageRequestEntityBar* other = MakeChatRow();
    other->SetMessageRequestEntity(Request(7, 201, 3, {{5, "bob", 1}}));
    // The message carries the request id and the complete new state, so the row goes from 3 to 4
    // received and gains cid.
    Messenger::Broadcast(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR, int64_t{9},
                         Request(7, 201, 4, {{5, "bob", 1}, {6, "cid", 1}}));
    EXPECT_EQ(other->progressBarText->text(), "4/10");
    // Bob is in both the old and the new state but is counted once, because bars are kept by
    // player id: 5 and 6 make two.
    EXPECT_EQ(other->giverBarsByPlayerID.size(), 2u);
    // After the following frame this pointer must not be used again; the rest of the test reads
    // only the first row.
    engine::Object::Destroy(other->gameObject());
    ui.Frame(1);
    // The destroyed row no longer listens; the other one redraws.
    Messenger::Broadcast(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR, int64_t{9},
                         Request(42, 201, 5, {}));
    EXPECT_EQ(bar->progressBarText->text(), "5/10");
}

TEST_F(CardRequestTest, TheGiversPopUpListsEachGiverAndNoGiverShowsNothing) {
    SocialPopup* popup = socialtest::MakeSocialPopup(engine::GameObject::Find("Canvas"));
    engine::GameObject* go = uitest::MakeRect("Summary", engine::GameObject::Find("Canvas"));
    auto* summary = go->AddComponent<MessageRequestEntitySummaryBar>();
    summary->progressBarText = AddText(go, "Progress");
    summary->giverBarTemplate = MakeGiverTemplate(go);
    // Bob and cid are put only in realGivers, so the pop-up's rows have to come from there.
    auto proxy = Request(42, 201, 2, {{5, "bob", 1}, {6, "cid", 1}});
    proxy->givers.emplace();
    summary->SetMessageRequestEntity(proxy);
    EXPECT_EQ(summary->progressBarText->text(), "2/10");
    summary->ShowGivers();
    EXPECT_EQ(popup->titleText->text(), "Givers");
    std::vector<std::string> names;
    // The container is filtered by component, so a child that is not a giver row does not disturb
    // the list. The row's object name carries the nickname, giving "Giver bob 1" with the amount
    // added.
    for (int32_t i = 0; i < popup->buttonContainer->childCount(); ++i) {
        engine::GameObject* child = popup->buttonContainer->GetChild(i)->gameObject();
        if (auto* giver = child->GetComponent<MessageRequestEntityGiverBar>()) {
            names.push_back(child->name() + " " + giver->amountText->text());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Giver bob 1", "Giver cid 1"}));

    // Hidden first; otherwise the panel would still be active from the first listing and the last
    // check would say nothing about the empty one.
    popup->Hide();
    summary->realGivers.clear();
    summary->ShowGivers();
    EXPECT_FALSE(popup->uiPanel->gameObject()->activeSelf());
}

TEST_F(CardRequestTest, ThePanelOffersHeroesThenItemsOfTheListedRaritiesWithTheirCounters) {
    engine::GameObject* root = uitest::MakeRect("RequestPanel", engine::GameObject::Find("Canvas"));
    // The panel stays inactive until its container and tile template are set, so that it does not
    // start filling itself without them.
    root->SetActive(false);
    auto* panel = root->AddComponent<RequestEntityPanelMainMenu>();
    panel->spellsPanel = uitest::MakeRect("Cards", root)->transform();
    engine::GameObject* tile = uitest::MakeRect("Tile", root);
    auto* item = tile->AddComponent<RequestEntityItem>();
    item->entityLevel = AddText(tile, "Level");
    item->entityRarity = AddText(tile, "Rarity");
    item->entityCounter = AddText(tile, "Counter");
    item->entityCounterBar = uitest::MakeImage("CounterBar", tile)->GetComponent<engine::Image>();
    item->imgSelect = uitest::MakeImage("Select", tile)->GetComponent<engine::Image>();
    item->imgSelect->gameObject()->SetActive(false);
    tile->SetActive(false);
    panel->requestEntityItemTemplate = item;
    root->SetActive(true);
    ui.Frame(2);  // the panel fills itself once the application is loaded

    std::vector<int32_t> ids;
    // The expected order is heroes before items, so 101 precedes 201.
    for (RequestEntityItem* t : panel->Tiles()) {
        ids.push_back(t->entityID);
    }
    // 102 (rarity 3) and 202 (rarity 4) are not rarities one may ask for.
    EXPECT_EQ(ids, (std::vector<int32_t>{101, 201}));
    RequestEntityItem* hero = panel->entityItems[101].get();
    // At its highest tier a card has no next step to count towards: the counter is the bare
    // quantity 2 and the bar is full.
    EXPECT_EQ(hero->entityLevel->text(), "LVL MAX");
    EXPECT_EQ(hero->entityCounter->text(), "2");
    EXPECT_FLOAT_EQ(hero->entityCounterBar->fillAmount(), 1.0f);
    EXPECT_FALSE(hero->entityRarity->gameObject()->activeSelf());
    RequestEntityItem* common = panel->entityItems[201].get();
    EXPECT_EQ(common->entityLevel->text(), "LVL 1");
    // Below the highest tier the counter sets copies held against copies needed: 3 of 4 fills the
    // bar to 0.75.
    EXPECT_EQ(common->entityCounter->text(), "3 / 4");
    EXPECT_FLOAT_EQ(common->entityCounterBar->fillAmount(), 0.75f);

    common->HiglightSelectedSpell();
    EXPECT_EQ(panel->entitySelected, 201);
    EXPECT_TRUE(common->imgSelect->gameObject()->activeSelf());
    // Only one tile is marked at a time, so selecting the hero clears the mark on 201. Leaving the
    // panel then resets the selection to 0.
    hero->HiglightSelectedSpell();
    EXPECT_FALSE(common->imgSelect->gameObject()->activeSelf());
    panel->Exit();
    EXPECT_EQ(panel->entitySelected, 0);

    // A changed count reaches the tile of that card only.
    EntityCollectionDatas::instance().GetEntityCollection(201)->quantity = 4;
    // The message names only the card, so the new quantity has to be in the collection before it
    // is sent; the tile reads it from there.
    Messenger::Broadcast(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_ENTITY_INFO, 201);
    EXPECT_EQ(common->entityCounter->text(), "4 / 4");
    EXPECT_EQ(hero->entityCounter->text(), "2");
}

}  // namespace
