/*
 * Drives the deck building screen by taps, button calls and frames, then checks the cards shown,
 * the player's data and the commands sent to the server. BuildMenuTest loads a small catalogue,
 * collection and deck into the shared data objects, wires the screen in code and waits until its
 * lists are made; the tests look cards up by id and read the recorded commands as text.
 * BuildMenuAnimationTest builds on it with a clock in small steps, to check flights, flips, fades
 * and scrolls at given moments. Tests without a fixture check text and bar helpers that need no
 * screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/PictureComponents.h"
#include "collection/BuildEntity.h"
#include "collection/BuildMenu.h"
#include "collection/CollectionComponents.h"
#include "collection/EntityItemDetails.h"
#include "collection/HeroDetails.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "data/PlayerEntityDeck.h"
#include "economy/DataNewsPopups.h"
#include "economy/PopupCurrency.h"
#include "engine/RectTransform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/NotificationManager.h"
#include "support/GatewayRecorder.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

// The isNew key is written only for new cards, so an ordinary card lacks the key altogether.
core::Value Card(int id, int tier, int quantity, bool isNew = false) {
    core::Value card =
        core::Value::Table({{"id_entity", id}, {"tier", tier}, {"quantity", quantity}});
    if (isNew) {
        card.AsTable()->Set("isNew", true);
    }
    return card;
}

// The cost is set on top of the fixture's entry because it decides which deck slot can take the
// item: 203 costs 2 and fits slot 2, 206 costs 3 and fits slot 4.
core::Value Item(int id, int cost, int league) {
    core::Value item = datatest::ItemEntry(id, id - 200, league);
    item.AsTable()->Set("cost", cost);
    return item;
}

// The released flag is stored as 1 or 0, not as a bool. Hero 118 is the one entry with 0, and it
// must not turn up in the list of cards not owned.
core::Value Hero(int id, int league, bool released = true) {
    core::Value hero = datatest::HeroEntry(id);
    hero.AsTable()->Set("league_id", league);
    hero.AsTable()->Set("released", released ? 1 : 0);
    return hero;
}

engine::Text* AddText(engine::GameObject* parent, const char* name) {
    return engine::GameObject::CreateUI(name, parent->transform())->AddComponent<engine::Text>();
}

engine::Button* AddButton(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// The deck building screen built in code over the card template: heroes 111-114 in the deck,
// 115 and 105 (outside the playable range) owned, 116 (league 2), 117 and 161 not owned;
// items 201 (cost 2) in slot 1, an empty slot 2 of cost 2, slots 3 and 4 empty of cost 1 and 3;
// 203 (cost 2) and 206 (cost 3) owned outside the deck; 204 (league 1) and 205 (league 2) not
// owned. Leagues 1 then 2.
class BuildMenuTest : public popuptest::PopupFixture {
protected:
    // The order matters: catalogues, collection and deck are loaded before the screen is
    // activated, because the menu makes its lists from them once it is shown.
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterPictureComponents();
        RegisterCollectionComponents();
        // The gold conversion opens on the player data's news.
        ListenToDataNews();
        sender = testsupport::RecordingSender::Install();
        // Each command gets this prepared answer, so the tests run without a server while the
        // recorder keeps the calls.
        sender->answer = testsupport::RecordingSender::Envelope();
        datatest::MakeConnectedGame();
        engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
        datatest::LoadDefines({{"_RATIO_SOFT_TO_HARD", "float", 0.1f},
                               {"SPEED_MULTPLIER_IN_POPUP", "float", 2.25f},
                               {"PLAYER_RANK_POINTS", "array", core::Value::List({100})},
                               {"TEAM_RANK_POINTS", "array", core::Value::List({1000})}});
        player = datatest::MakePlayerData();
        // An upgrade of hero 112 costs 200, so 500 pays for it and leaves the 300 that the upgrade
        // test expects.
        player->GetSoftCurrencyBalance().InitBalance(500);
        EntityHeroDatas::instance().LoadExternal(
            core::Value::List({Hero(105, 1), Hero(111, 1), Hero(112, 1), Hero(113, 1), Hero(114, 1),
                               Hero(115, 1), Hero(116, 2), Hero(117, 1), Hero(161, 1),
                               Hero(118, 1, false)}));  // a computer's training hero
        EntityItemDatas::instance().LoadExternal(core::Value::List(
            {Item(201, 2, 1), Item(203, 2, 1), Item(204, 1, 1), Item(205, 1, 2), Item(206, 3, 1)}));
        LeagueDatas::instance().LoadExternal(
            core::Value::List({core::Value::Table({{"id", 1}, {"name", "Wood"}}),
                               core::Value::Table({{"id", 2}, {"name", "Bronze"}})}));
        // The numbers are id, tier and copies, chosen for the counters: 111 has 3 of the 10 copies
        // it needs, 112 has exactly 10, and 113 is at its top tier with 7 left over. 115 is the
        // only new card.
        EntityCollectionDatas::instance().LoadExternal(core::Value::List(
            {Card(105, 1, 1), Card(111, 1, 3), Card(112, 1, 10), Card(113, 3, 7), Card(114, 1, 1),
             Card(115, 1, 1, true), Card(201, 1, 1), Card(203, 1, 1), Card(206, 1, 1)}));
        // An empty item slot has item id 0 but still names its cost category, since that is what
        // decides which items may go there.
        PlayerEntityDeck::instance().LoadExternal(core::ParseJson(R"({
            "hero_deck": [{"slot": 1, "id_hero": 111}, {"slot": 2, "id_hero": 112},
                          {"slot": 3, "id_hero": 113}, {"slot": 4, "id_hero": 114}],
            "item_deck": [{"id_slot": 1, "id_item": 201, "cost_category": 2},
                          {"id_slot": 2, "id_item": 0, "cost_category": 2},
                          {"id_slot": 3, "id_item": 0, "cost_category": 1},
                          {"id_slot": 4, "id_item": 0, "cost_category": 3}]})"));

        screen = engine::GameObject::CreateUI("Build", canvas->transform());
        // Kept inactive while its parts are wired, so that the menu does not start with containers
        // that are not yet set. The two detail panels are hidden before their components are added
        // for the same reason.
        screen->SetActive(false);
        menu = screen->AddComponent<BuildMenu>();
        // Without a parent the child goes directly under the screen.
        const auto child = [this](const char* name, engine::GameObject* parent = nullptr) {
            return engine::GameObject::CreateUI(name, (parent ? parent : screen)->transform());
        };
        menu->battleDeckContents = child("Deck");
        menu->collectionSeparator = child("CollectionHeader");
        menu->collectionPanel = child("CollectionPanel");
        menu->collectionContents = child("Collection", menu->collectionPanel.get());
        menu->notDiscoveredSeparator = child("NotDiscoveredHeader");
        menu->notDiscoveredPanel = child("NotDiscoveredPanel");
        menu->notDiscoveredContents = child("NotDiscovered", menu->notDiscoveredPanel.get());
        // This 100 is the header's resting height, which the animation tests expect to see again
        // after it has grown.
        menu->collectionSeparator->AddComponent<engine::LayoutElement>()->SetMinHeight(100.0f);
        menu->collectionSeparator->AddComponent<engine::Image>();
        menu->collectionSeparator->AddComponent<engine::Button>()->SetInteractable(false);
        menu->useHeroEntityPosition = child("WaitingPoint");
        // The copy of a card being placed flies here and waits for the choice of a slot. The
        // offset from the middle gives that flight a known end.
        menu->useHeroEntityPosition->transform()->SetLocalPosition({0.0f, -500.0f, 0.0f});
        menu->raycastCatcher = child("Catcher");
        menu->raycastCatcher->SetActive(false);
        menu->raycastCatcherInList = child("CatcherInList");
        // The overlay that shows the selected card is made from the same template as the list
        // cards, so it is a BuildEntity too; Loose has to leave it out when it counts cards under
        // the screen.
        engine::GameObject* overlay =
            engine::Instantiate("collection/BuildEntity", screen->transform());
        overlay->SetActive(false);
        menu->entitySelectedGO = overlay->GetComponent<BuildEntity>();

        engine::GameObject* heroPanel = child("HeroDetails");
        heroPanel->SetActive(false);
        hero = heroPanel->AddComponent<HeroDetails>();
        hero->txtName = AddText(heroPanel, "Name");
        hero->txtCounter = AddText(heroPanel, "Counter");
        hero->txtSpeed = AddText(heroPanel, "Speed");
        hero->txtAttack = AddText(heroPanel, "Attack");
        hero->txtAttackMax = AddText(heroPanel, "AttackMax");
        hero->txtPrice = AddText(heroPanel, "Price");
        hero->priceContent = child("PriceContent", heroPanel);
        hero->btnUpgrade = AddButton(heroPanel, "Upgrade");
        hero->btnUse = AddButton(heroPanel, "Use");
        hero->txtBtnUse = AddText(heroPanel, "UseLabel");
        hero->counterImage = child("CounterImage", heroPanel)->AddComponent<engine::Image>();
        menu->heroDetailsWindow = hero;

        engine::GameObject* itemPanel = child("ItemDetails");
        itemPanel->SetActive(false);
        item = itemPanel->AddComponent<EntityItemDetails>();
        item->txtName = AddText(itemPanel, "Name");
        item->txtCounter = AddText(itemPanel, "Counter");
        item->txtDescription = AddText(itemPanel, "Description");
        item->txtNextLevel = AddText(itemPanel, "Next");
        item->nextLevelBox = item->txtNextLevel->gameObject();
        item->btnUpgrade = AddButton(itemPanel, "Upgrade");
        item->btnUse = AddButton(itemPanel, "Use");
        menu->itemDetailsWindow = item;

        screen->SetActive(true);
        // Loading is spread over frames. The limit of 30 makes a load that does not finish fail at
        // the assertion instead of running on.
        for (int i = 0; i < 30 && !menu->IsLoaded(); ++i) {
            ui.Frame(1);
        }
        ASSERT_TRUE(menu->IsLoaded());
        screen->SetActive(true);  // the lobby shows it as panel 10
        // Whatever was sent during loading is dropped, so a test sees only the commands it caused.
        sender->calls.clear();
    }

    // "id" or "id:empty" per card of a list, in order.
    static std::vector<std::string> Ids(const engine::Ref<engine::GameObject>& container) {
        std::vector<std::string> ids;
        for (BuildEntity* card : BuildMenu::CardsOf(container.get())) {
            // An entity id of 0 marks an empty slot, so a full reading of the deck gives four
            // heroes and then four item slots, filled or not.
            ids.push_back(card->entityID == 0 ? "empty" : std::to_string(card->entityID));
        }
        return ids;
    }
    // Three empty slots share the id 0 at the start, so finding one of them needs its slot number
    // too; a negative slot matches whatever slot the card is in. With no match the test is marked
    // as failed and null is returned.
    BuildEntity* CardIn(const engine::Ref<engine::GameObject>& container, int32_t id,
                        int32_t slot = -1) {
        for (BuildEntity* card : BuildMenu::CardsOf(container.get())) {
            if (card->entityID == id && (slot < 0 || card->slotInDeck == slot)) {
                return card;
            }
        }
        ADD_FAILURE() << "no card " << id;
        return nullptr;
    }
    // The game's commands (the texts the client reports missing left out).
    std::vector<std::string> Commands() const {
        // The names are the request fields worth printing. A line is the command followed by those
        // of the fields it carries, such as "item_id=203 target_item_slot=2".
        std::vector<std::string> lines = sender->Lines(
            {"hero_id", "item_id", "target_hero_slot", "target_item_slot", "entity_id"});
        std::erase_if(lines, [](const std::string& l) { return l.starts_with("TextManager_"); });
        return lines;
    }

    // Frames until the placement, the flights and the fades have ended.
    void Settle() {
        // Both flags are watched because a placement goes through flights and a flip before it
        // ends. The loop is bounded, so a placement that hangs shows up in the test's own checks.
        // The 20 frames after it leave time for the lists to fade back in.
        for (int i = 0; i < 300 && (menu->isEditingDeck || menu->placingCard); ++i) {
            ui.Frame(1);
        }
        ui.Frame(20);
    }

    std::shared_ptr<testsupport::RecordingSender> sender;
    PlayerData* player = nullptr;
    engine::GameObject* screen = nullptr;
    BuildMenu* menu = nullptr;
    HeroDetails* hero = nullptr;
    EntityItemDetails* item = nullptr;
};

TEST_F(BuildMenuTest, TheListsFollowTheDeckTheCollectionAndTheLeaguesInReverse) {
    EXPECT_EQ(
        Ids(menu->battleDeckContents),
        (std::vector<std::string>{"111", "112", "113", "114", "201", "empty", "empty", "empty"}));
    // Heroes before items, each by id; 105 is outside the playable range.
    EXPECT_EQ(Ids(menu->collectionContents), (std::vector<std::string>{"115", "203", "206"}));
    // The last league first, its heroes before its items; 161 is outside the playable range.
    EXPECT_EQ(Ids(menu->notDiscoveredContents),
              (std::vector<std::string>{"116", "205", "117", "204"}));
    EXPECT_FALSE(menu->isEditingDeck);
}

TEST_F(BuildMenuTest, CountersShowCopiesAgainstTheNextTierOrTheTopTier) {
    struct Case {
        int32_t id;
        const char* level;
        const char* counter;
        float fill;
        bool upgradable;
    };
    // Hero tiers need 10 and 15 copies; 113 is at its top tier (3).
    for (const Case& c :
         {Case{111, "LVL 1", "3 / 10", 0.3f, false}, Case{112, "LVL 1", "10 / 10", 1.0f, true},
          Case{113, "LVL MAX", "7", 1.0f, false}}) {
        SCOPED_TRACE(c.id);
        BuildEntity* card = CardIn(menu->battleDeckContents, c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->entityLevel->text(), c.level);
        // Below the top tier the text is copies owned against copies needed, and the bar shows
        // their ratio: 3 / 10 fills 0.3. At the top tier nothing more is needed, so the bare count
        // stands there with a full bar.
        EXPECT_EQ(card->entityCounter->text(), c.counter);
        EXPECT_FLOAT_EQ(card->entityCounterBar->fillAmount(), c.fill);
        // The upgrade button and the info button take turns: a card shows one or the other,
        // depending on whether its copies are enough.
        EXPECT_EQ(card->btnUpgrade->activeSelf(), c.upgradable);
        EXPECT_EQ(card->btnInfo->activeSelf(), !c.upgradable);
        EXPECT_EQ(card->entityCounterBar->material == menu->upgradeMaterial, c.upgradable);
    }
    // A card not owned: grey, its league under its rarity, no counter.
    BuildEntity* unknown = CardIn(menu->notDiscoveredContents, 116);
    EXPECT_FALSE(unknown->entityCounterGO->activeSelf());
    // The first line is the rarity. The league's name comes from the league data through the
    // hero's league id, here 2 for Bronze.
    EXPECT_EQ(unknown->entityRarity->text(), "1\n<size=26>League Bronze</size>");
    // Deck items carry their slot's cost category; empty slots are hidden.
    EXPECT_EQ(CardIn(menu->battleDeckContents, 201)->costCategory, 2);
    EXPECT_FALSE(CardIn(menu->battleDeckContents, 0, 2)->cardGO->activeSelf());
}

TEST_F(BuildMenuTest, PlacementsChangeTheDeckAndTellTheServer) {
    // A collection item into the empty slot of its cost.
    CardIn(menu->collectionContents, 203)->OnEntityClick();
    menu->OnClickButtonUse();
    EXPECT_TRUE(menu->isEditingDeck);
    ui.Frame(20);
    CardIn(menu->battleDeckContents, 0, 2)->OnEntityClick();
    Settle();
    EXPECT_FALSE(menu->isEditingDeck);
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(2), 203);
    EXPECT_EQ(Ids(menu->collectionContents), (std::vector<std::string>{"115", "206"}));

    // A deck item of another cost category cancels: nothing changes, nothing is sent.
    CardIn(menu->collectionContents, 206)->OnEntityClick();
    menu->OnClickButtonUse();
    ui.Frame(20);
    // 206 costs 3 and slot 1 takes cost 2, so this tap ends the editing without a change, and the
    // card shows again in its old place.
    CardIn(menu->battleDeckContents, 201)->OnEntityClick();
    Settle();
    EXPECT_FALSE(menu->isEditingDeck);
    EXPECT_TRUE(CardIn(menu->collectionContents, 206)->cardGO->activeSelf());

    // A collection hero in place of a deck hero: the old one goes back in order.
    CardIn(menu->collectionContents, 115)->OnEntityClick();
    menu->OnClickButtonUse();
    ui.Frame(20);
    // 112 leaves slot 2 and returns to the collection, where its id puts it before 206 and not at
    // the end.
    CardIn(menu->battleDeckContents, 112)->OnEntityClick();
    Settle();
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(2), 115);
    EXPECT_EQ(Ids(menu->collectionContents), (std::vector<std::string>{"112", "206"}));

    // Two deck heroes change places.
    CardIn(menu->battleDeckContents, 111)->OnEntityClick();
    // Move is the button for cards already in the deck; on another hero of the deck it exchanges
    // the two slots.
    menu->OnClickButtonMove();
    ui.Frame(20);
    CardIn(menu->battleDeckContents, 114)->OnEntityClick();
    Settle();
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 114);
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(4), 111);

    // A deck item taken out through the enlarged collection header.
    CardIn(menu->battleDeckContents, 201)->OnEntityClick();
    menu->OnClickButtonMove();
    ui.Frame(20);
    EXPECT_TRUE(menu->collectionSeparator->activeSelf());
    // Only an item is taken out this way; its slot stays in the deck as an empty one, with item id
    // 0.
    menu->RemoveMovingItemFromDeck();
    Settle();
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(1), 0);
    EXPECT_EQ(Ids(menu->collectionContents), (std::vector<std::string>{"112", "201", "206"}));
    EXPECT_FALSE(menu->isEditingDeck);

    // The cancelled placement leaves no line. The first tap on the new hero 115 adds its own
    // command before the placement. The exchange of 111 and 114 is a single command that names the
    // moved hero and its new slot, and a removal is sent as slot 0.
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "PlayerEntityDeckGateway_replaceItem item_id=203 target_item_slot=2",
                              "PlayerEntityCollectionGateway_setEntityAsSeen entity_id=115",
                              "PlayerEntityDeckGateway_replaceHero hero_id=115 target_hero_slot=2",
                              "PlayerEntityDeckGateway_replaceHero hero_id=111 target_hero_slot=4",
                              "PlayerEntityDeckGateway_replaceItem item_id=201 target_item_slot=0",
                          }));
}

// The selected card pulses once; while a hero waits to be placed the deck heroes wobble within
// a degree each way, and the placement stands them upright again for good.
TEST_F(BuildMenuTest, ASelectionPulsesAndTheCardsThatCanTakeTheMovingOneWobbleUntilTheChoice) {
    // Angles are read as 0 to 360, so a tilt of one degree to the other side arrives as 359; this
    // turns it into -1 and lets low and high be compared round zero.
    const auto tilt = [](BuildEntity* card) {
        const float z = card->transform()->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    CardIn(menu->collectionContents, 115)->OnEntityClick();
    BuildEntity* overlay = menu->entitySelectedGO.get();
    ASSERT_TRUE(overlay->isSelectedPanel->activeSelf());
    float widest = 1.0f;
    // The peak falls between the first and the last of these frames, so the widest scale is
    // collected over all of them, and the scale is checked again at rest after the loop.
    for (int i = 0; i < 12; ++i) {
        ui.Frame(1);
        widest = std::max(widest, overlay->transform()->localScale().x);
    }
    EXPECT_NEAR(widest, BuildEntity::PULSE_SCALE, 0.01f);
    EXPECT_EQ(overlay->transform()->localScale().x, 1.0f);  // back after 0.15 s
    EXPECT_EQ(overlay->transform()->localScale().y, 1.0f);

    menu->OnClickButtonUse();
    const std::vector<BuildEntity*> heroes = {
        CardIn(menu->battleDeckContents, 111), CardIn(menu->battleDeckContents, 112),
        CardIn(menu->battleDeckContents, 113), CardIn(menu->battleDeckContents, 114)};
    BuildEntity* item = CardIn(menu->battleDeckContents, 201);
    float low = 0.0f;
    float high = 0.0f;
    // Long enough for the wobble to reach both ends. The extremes are gathered over all four
    // heroes, so they limit the group and do not ask each card for the full swing.
    for (int i = 0; i < 120; ++i) {
        ui.Frame(1);
        for (BuildEntity* hero : heroes) {
            low = std::min(low, tilt(hero));
            high = std::max(high, tilt(hero));
        }
        EXPECT_EQ(tilt(item), 0.0f);  // another type stays still
    }
    EXPECT_NEAR(low, -BuildEntity::WOBBLE_DEGREES, 0.05f);
    EXPECT_NEAR(high, BuildEntity::WOBBLE_DEGREES, 0.05f);

    // This is hero 112 in slot 2. The checks start with the very next frame and go on through the
    // flip, which turns the face round another axis and so must leave this tilt at zero.
    heroes[1]->OnEntityClick();  // the choice
    for (int i = 0; i < 90; ++i) {
        ui.Frame(1);
        for (BuildEntity* card : BuildMenu::CardsOf(menu->battleDeckContents.get())) {
            EXPECT_EQ(tilt(card), 0.0f) << card->entityID;
        }
    }
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(2), 115);
}

TEST_F(BuildMenuTest, TheFirstTapOnANewCardMarksItSeenOnce) {
    BuildEntity* fresh = CardIn(menu->collectionContents, 115);
    EXPECT_TRUE(fresh->newEntityFeedBack->activeSelf());
    ASSERT_EQ(menu->newEntities.size(), 1u);
    fresh->OnEntityClick();
    EXPECT_EQ(menu->currentEntitySelected.get(), fresh);
    // A tap on the selected card clears the selection. After the third tap the card is selected
    // again, yet only one command has gone out, because the first tap already took it off the list
    // of new cards.
    fresh->OnEntityClick();  // the selected card again: unselected
    EXPECT_EQ(menu->currentEntitySelected.get(), nullptr);
    fresh->OnEntityClick();
    EXPECT_FALSE(fresh->newEntityFeedBack->activeSelf());
    EXPECT_TRUE(menu->newEntities.empty());
    EXPECT_EQ(
        Commands(),
        (std::vector<std::string>{"PlayerEntityCollectionGateway_setEntityAsSeen entity_id=115"}));
}

TEST_F(BuildMenuTest, AnUpgradePaysFirstThenRaisesTheCardAndTellsTheServer) {
    BuildEntity* card = CardIn(menu->battleDeckContents, 112);
    card->OnEntityClick();
    menu->ShowHeroInfo(112);
    EXPECT_EQ(hero->txtCounter->text(), "10 / 10");
    EXPECT_EQ(hero->txtBtnUse->text(), "MOVE");
    // The multiplier loaded in SetUp is 2.25, so a speed of 6 gives 13.5, which rounds to 14.
    EXPECT_EQ(hero->txtSpeed->text(), "14 km/h");  // 6 x 2.25 = 13.5, halves to the even one
    // The open panel has put one function on the back key's stack; the end of this test uses it to
    // close the panel.
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    hero->btnUpgrade->Press();
    // The payment and the record change at the press itself, before a single frame runs: 500 - 200
    // leaves 300, the tier is 2, and the 10 copies are used up.
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 300);
    const auto record = EntityCollectionDatas::instance().GetEntityCollection(112);
    EXPECT_EQ(record->tier, 2);
    EXPECT_EQ(record->quantity, 0);
    // The panel counts its copies and stats over to the new tier; the button waits meanwhile.
    EXPECT_TRUE(hero->upgradeAnimAttack && hero->upgradeAnimHP && hero->upgradeAnimImpact);
    // The text has not jumped to its final value, so the count is still running while the data
    // behind it is already final.
    EXPECT_NE(hero->txtCounter->text(), "0 / 15");
    for (int i = 0; i < 600 && (hero->upgradeAnimAttack || hero->upgradeAnimHP ||
                                hero->upgradeAnimImpact || hero->txtCounter->text() != "0 / 15");
         ++i) {
        ui.Frame(1);
    }
    EXPECT_EQ(hero->txtCounter->text(), "0 / 15");
    EXPECT_EQ(card->entityCounter->text(), "0 / 15");
    EXPECT_EQ(card->entityLevel->text(), "LVL 2");
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "PlayerEntityCollectionGateway_incrementEntityTier entity_id=112"}));

    // Not enough cards now: the alert, nothing paid or sent.
    hero->btnUpgrade->Press();
    ui.Frame(1);
    auto* alert = dynamic_cast<PopupAlert*>(PopupManager::current().get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetTitle(), "Not enough cards");
    EXPECT_EQ(alert->GetMessage(),
              "You need 15 similar cards to upgrade this one, go to shop to buy more !");
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 300);
    EXPECT_EQ(Commands().size(), 1u);

    // The back key shows the lists again.
    alert->Close();
    ui.Frame(1);
    BackButtonHandler::OnBackKey();
    EXPECT_FALSE(hero->gameObject()->activeSelf());
}

TEST_F(BuildMenuTest, ShortGoldOffersTheConversionAndTheTopTierCostsNothing) {
    player->GetSoftCurrencyBalance().InitBalance(150);
    player->GetHardCurrencyBalance().InitBalance(100);
    menu->ShowHeroInfo(112);
    hero->btnUpgrade->Press();
    ui.Frame(1);
    auto* conversion = dynamic_cast<PopupCurrency*>(PopupManager::current().get());
    ASSERT_NE(conversion, nullptr);
    // The price is 200 and the player has 150, so 50 gold are missing. At the defined ratio of 0.1
    // gems per gold that makes 5 gems.
    EXPECT_EQ(conversion->amount, 50);
    EXPECT_EQ(conversion->gemPrice, 5);
    // Offering the conversion is not an upgrade: nothing is sent and the tier stays at 1 while the
    // popup is open.
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollection(112)->tier, 1);
    conversion->Close();
    ui.Frame(1);

    menu->ShowHeroInfo(113);
    EXPECT_FALSE(hero->btnUpgrade->gameObject()->activeSelf());
    EXPECT_EQ(hero->txtCounter->text(), "7");
    // The panel hides its button at the top tier, and calling the upgrade directly returns nothing
    // and takes no gold either.
    EXPECT_FALSE(CardDetails::UpgradeCard(113, {}).has_value());
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 150);
}

TEST(HeroDetailsSpeed, HalvesGoToTheEvenNumber) {
    // With a factor of 2.5 the first three speeds give 12.5, 13.5 and 10.5. Rounding halves up
    // would give 13, 14 and 11; the expected 12, 14 and 10 show that a half goes to the even
    // neighbour.
    for (const auto& [speed, text] : {std::pair{5.0f, "12 km/h"}, std::pair{5.4f, "14 km/h"},
                                      std::pair{4.2f, "10 km/h"}, std::pair{0.0f, "0 km/h"}}) {
        EXPECT_EQ(HeroDetails::SpeedText(speed, 2.5f), text) << speed;
    }
}

TEST(EntityItemDetailsText, TokensKeepATagWithItsContent) {
    using Tokens = std::vector<std::string>;
    // A complete tag stays in one piece with its content, so text typed token by token does not
    // show half a tag. When the closing tag is missing, as in the second and fourth texts, the
    // opening bracket is dropped and the rest is split into plain pieces.
    EXPECT_EQ(EntityItemDetails::ParseString("a<b>c</b>d"), (Tokens{"a", "<b>c</b>", "d"}));
    EXPECT_EQ(EntityItemDetails::ParseString("a<b"), (Tokens{"a", "b"}));
    EXPECT_EQ(EntityItemDetails::ParseString(""), Tokens{});
    EXPECT_EQ(EntityItemDetails::ParseString("x<y>z"), (Tokens{"x", "y", ">", "z"}));
}

TEST(EntityItemDetailsText, TheDescriptionTakesTheTiersValue) {
    EntityItemDatas::ItemData item;
    item.description = "Heals #VALUE hp";
    for (int32_t t = 1; t <= 3; ++t) {
        EntityDatas::EntityTier tier;
        tier.tier = t;
        // The value that replaces #VALUE is read from the tier's JSON, from the first pair under
        // args: 15, 30 and 45 for tiers 1 to 3.
        tier.jsonExtras = R"({"args": [["heal", )" + std::to_string(t * 15) + "]]}";
        tier.tier_description = "Tier " + std::to_string(t);
        item.tiers.Set(t, tier);
    }
    struct Case {
        int32_t tier;
        const char* description;
        const char* next;
    };
    for (const Case& c :
         {Case{0, "Heals 15 hp", "Next level : <b>\?\?\?</b>"},
          Case{1, "Heals 15 hp", "Next level : Heals 30 hp"}, Case{3, "Heals 45 hp", ""}}) {
        const auto texts = EntityItemDetails::TextsFor(item, c.tier);
        EXPECT_EQ(texts.description, c.description) << c.tier;
        EXPECT_EQ(texts.nextLevel, c.next) << c.tier;
    }
    item.description = "Shields allies";
    // Without #VALUE in the item's text there is nothing to fill in, so the tier's own description
    // takes its place, for the current and the next tier alike.
    EXPECT_EQ(EntityItemDetails::TextsFor(item, 2).description, "Tier 2");
    EXPECT_EQ(EntityItemDetails::TextsFor(item, 2).nextLevel, "Next level : Tier 3");
    EntityDatas::EntityTier odd;
    odd.jsonExtras = R"({"args": "none"})";
    // Extras of the wrong shape, or extras that are not JSON, give an empty value and no
    // exception, so one bad entry cannot stop the panel from opening.
    EXPECT_EQ(EntityItemDetails::TierValue(&odd), "");
    odd.jsonExtras = "not json";
    EXPECT_EQ(EntityItemDetails::TierValue(&odd), "");
}

}  // namespace

namespace {

TEST_F(BuildMenuTest, TheCardBadgesHideWhileTheScreenIsOpenAndCountWhenItCloses) {
    auto* badges = engine::GameObject::Create("Badges")->AddComponent<NotificationManager>();
    // The loop runs over pointers to the two fields, so that each gets a badge object of its own
    // with a text child to hold the count.
    for (auto* slot : {&badges->notifEntityUpgradable, &badges->notifNewEntity}) {
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        AddText(badge, "Count")->SetText("0");
        *slot = badge;
    }
    screen->SetActive(false);
    // Hiding the screen sets the count at once, with no frame in between. Of the owned cards only
    // 112 has enough copies, hence "1".
    EXPECT_EQ(badges->notifEntityUpgradable->GetComponentInChildren<engine::Text>()->text(), "1");
    EXPECT_TRUE(badges->notifEntityUpgradable->activeSelf());  // 112 holds its 10 copies
    badges->SetNbNewEntityNotifValue(1);
    screen->SetActive(true);
    // Showing the screen hides both badges whatever they count, since the player is looking at the
    // cards themselves; the badge for new cards is back once the screen closes.
    EXPECT_FALSE(badges->notifEntityUpgradable->activeSelf());
    EXPECT_FALSE(badges->notifNewEntity->activeSelf());
    screen->SetActive(false);
    EXPECT_TRUE(badges->notifNewEntity->activeSelf());
}

}  // namespace

namespace {

TEST_F(BuildMenuTest, ACardJustObtainedGoesToAFreeSlotOfItsCostOrIntoTheCollection) {
    EntityCollectionDatas::instance().AddNewEntityToCollection(204, 1);  // cost 1: slot 3 is free
    EntityCollectionDatas::instance().AddNewEntityToCollection(116, 1);  // a hero
    EntityCollectionDatas::instance().AddNewEntityToCollection(205, 1);  // cost 1: no slot left
    for (int id : {204, 116, 205}) {
        // The cards are announced one by one, and the order decides the result: 204 and 205 both
        // cost 1, and slot 3 is the only free slot of that cost, so the first takes it and the
        // second goes to the collection.
        Messenger::Broadcast(BuildEntity::REFRESH_ENTITY_INFO, id);
        ui.Frame(1);
    }
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(3), 204);
    EXPECT_EQ(CardIn(menu->battleDeckContents, 204, 3)->slotInDeck, 3);
    EXPECT_EQ(Ids(menu->collectionContents),
              (std::vector<std::string>{"115", "116", "203", "205", "206"}));
    EXPECT_TRUE(CardIn(menu->collectionContents, 116)->newEntityFeedBack->activeSelf());
    // The three cards have left the list of cards not owned, so nothing is shown twice; only 117
    // remains.
    EXPECT_EQ(Ids(menu->notDiscoveredContents), (std::vector<std::string>{"117"}));
    // Only the item that went into a slot changes the deck, so it alone causes a command.
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{
                  "PlayerEntityDeckGateway_replaceItem item_id=204 target_item_slot=3"}));
}

}  // namespace

namespace {

TEST_F(BuildMenuTest, CardsAreMadeSevenAtATime) {
    core::Value heroes = core::Value::List();
    core::Value cards = core::Value::List();
    // Sixteen heroes, 120 to 135. One is in the deck, so 15 are left for the collection and arrive
    // as 7, 7 and 1.
    for (int id = 120; id < 136; ++id) {
        heroes.AsList()->Add(Hero(id, 1));
        cards.AsList()->Add(Card(id, 1, 1));
    }
    // Loaded again after the first lists: the catalogue's and collection's cached lists follow.
    EntityHeroDatas::instance().LoadExternal(heroes);
    EntityCollectionDatas::instance().LoadExternal(cards);
    PlayerEntityDeck::instance().LoadExternal(
        core::ParseJson(R"({"hero_deck": [{"slot": 1, "id_hero": 120}], "item_deck": []})"));

    engine::GameObject* other = engine::GameObject::CreateUI("OtherBuild", canvas->transform());
    other->SetActive(false);
    BuildMenu* fresh = other->AddComponent<BuildMenu>();
    fresh->battleDeckContents = engine::GameObject::CreateUI("Deck", other->transform());
    fresh->collectionContents = engine::GameObject::CreateUI("Collection", other->transform());
    other->SetActive(true);
    std::vector<size_t> counts;
    for (int i = 0; i < 20 && !fresh->IsLoaded(); ++i) {
        ui.Frame(1);
        // The size is taken after each frame, so steps in the list record how many cards one frame
        // added.
        counts.push_back(BuildMenu::CardsOf(fresh->collectionContents.get()).size());
    }
    ASSERT_TRUE(fresh->IsLoaded());
    EXPECT_EQ(BuildMenu::CardsOf(fresh->battleDeckContents.get()).size(), 1u);
    EXPECT_EQ(counts.front(), 0u);  // the deck first, then two frame ends
    EXPECT_EQ(counts.back(), 15u);
    size_t previous = 0;
    for (size_t count : counts) {
        // The sizes are unsigned: if the list ever shrank, the difference would wrap to a huge
        // number and fail this check as well.
        EXPECT_LE(count - previous, 7u);
        previous = count;
    }
    // Seeing exactly 7 and 14 proves that the work pauses between batches; the limit per frame
    // alone would also be met by smaller steps.
    EXPECT_NE(std::find(counts.begin(), counts.end(), 7u), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 14u), counts.end());
}

// The lobby's start-up: behind the loading screen only the battle deck is made; the lists come
// in one go when the screen is next shown, before the frame that shows it, new cards and all.
TEST_F(BuildMenuTest, ADeckOnlyStartMakesTheListsWhenTheScreenIsNextShown) {
    engine::GameObject* other = engine::GameObject::CreateUI("OtherBuild", canvas->transform());
    other->SetActive(false);
    BuildMenu* fresh = other->AddComponent<BuildMenu>();
    fresh->battleDeckContents = engine::GameObject::CreateUI("Deck", other->transform());
    fresh->collectionContents = engine::GameObject::CreateUI("Collection", other->transform());
    fresh->notDiscoveredContents = engine::GameObject::CreateUI("Undiscovered", other->transform());
    // Set before the screen is activated, because the start reads it.
    fresh->deckOnlyFirst = true;
    other->SetActive(true);
    // Made within the start (the next frame), and hidden again.
    ui.Frame(1);
    ASSERT_TRUE(fresh->IsLoaded());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_FALSE(fresh->ListsMade());
    EXPECT_EQ(
        Ids(fresh->battleDeckContents),
        (std::vector<std::string>{"111", "112", "113", "114", "201", "empty", "empty", "empty"}));
    EXPECT_TRUE(Ids(fresh->collectionContents).empty());
    EXPECT_TRUE(Ids(fresh->notDiscoveredContents).empty());
    // More frames change nothing: the lists wait for the screen to be shown, not for time to pass.
    ui.Frame(3);
    EXPECT_TRUE(Ids(fresh->collectionContents).empty());

    other->SetActive(true);
    // Checked with no frame after the activation, so the lists are made within that call. They are
    // compared with those of the fixture's own menu, which was loaded the usual way.
    EXPECT_TRUE(fresh->ListsMade());
    EXPECT_EQ(Ids(fresh->collectionContents), Ids(menu->collectionContents));
    EXPECT_EQ(Ids(fresh->notDiscoveredContents), Ids(menu->notDiscoveredContents));
    ui.Frame(3);
    EXPECT_EQ(Ids(fresh->collectionContents), (std::vector<std::string>{"115", "203", "206"}));
    other->SetActive(false);
    // Hiding and showing once more must not add the cards a second time.
    other->SetActive(true);  // made once
    EXPECT_EQ(Ids(fresh->collectionContents), (std::vector<std::string>{"115", "203", "206"}));
}

}  // namespace

namespace {

TEST(HeroDetailsStats, BarsLightTheShareAndShowWhatTheTopTierReaches) {
    // Each bar becomes one character: # is lit, + is not lit but within reach at the top tier, and
    // . is beyond both.
    const auto pattern = [](int32_t v, int32_t w, int32_t m, int32_t n) {
        std::string out;
        for (const HeroDetails::Bar& bar : HeroDetails::Bars(v, w, m, n)) {
            out += bar.lit ? '#' : (bar.reachable ? '+' : '.');
        }
        return out;
    };
    // A bar lights as soon as the value reaches its lower edge, so 50 of 100 lights six bars of
    // ten, the sixth starting at 50. In the same way 80 reaches the ninth.
    EXPECT_EQ(pattern(50, 80, 100, 10), "######+++.");
    EXPECT_EQ(pattern(1, 2, 100, 10), "#.........");  // the lowest bar is always shown
    EXPECT_EQ(pattern(100, 100, 100, 5), "#####");
    EXPECT_EQ(pattern(0, 0, 0, 3), "#..");  // no scale yet
    // Four colours split the scale into quarters: 49 is still in the second and 50 opens the
    // third. The full value and values above it stay at the last index, 3, and do not run past the
    // colours.
    for (const auto& [v, index] : {std::pair{0, 0}, std::pair{49, 1}, std::pair{50, 2},
                                   std::pair{100, 3}, std::pair{150, 3}}) {
        EXPECT_EQ(HeroDetails::ColorIndex(v, 100, 4), index) << v;
    }
}

TEST_F(BuildMenuTest, TheHeroPanelMeasuresItsStatsAgainstTheStrongestHero) {
    int32_t attack = 0;
    int32_t health = 0;
    int32_t impact = 0;
    // The three results come back through the arguments. They are the scale for the bars of each
    // hero's panel, so one hero's stats can be compared with another's.
    HeroDetails::ComputeMaxReachable(attack, health, impact);
    EXPECT_EQ(attack, 30);  // level 10 of the fixture heroes
    EXPECT_EQ(health, 200);
    EXPECT_EQ(impact, 30);
    menu->ShowHeroInfo(111);
    EXPECT_EQ(hero->txtAttack->text(), "21");
    EXPECT_EQ(hero->txtAttackMax->text(), "23");  // the top tier (3) differs
}

}  // namespace

namespace {

TEST_F(BuildMenuTest, AnItemUpgradeTypesItsNewTextAndIgnoresTapsMeanwhile) {
    const auto record = EntityCollectionDatas::instance().GetEntityCollection(203);
    // The record is shared with the collection, so changing it here is what the panel reads when
    // it opens.
    record->quantity = 4;  // the second tier needs 4
    EntityItemDatas::instance().GetItem(203)->description = "Gives #VALUE shields to allies";
    menu->ShowItemEntityInfo(203);
    EXPECT_EQ(item->txtName->text(), "Item 203 - LEVEL 1");
    EXPECT_EQ(item->txtCounter->text(), "4 / 4");
    item->btnUpgrade->Press();
    EXPECT_TRUE(item->upgradeAnim);
    // The first press has already sent the command and started the typing. A second press that got
    // through would show as a second line in the check below.
    item->btnUpgrade->Press();  // typing: ignored
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "PlayerEntityCollectionGateway_incrementEntityTier entity_id=203"}));
    // The new text is typed over several frames and the flag falls when it is complete; the limit
    // keeps a stuck animation from hanging the test.
    for (int i = 0; i < 300 && item->upgradeAnim; ++i) {
        ui.Frame(1);
    }
    EXPECT_FALSE(item->upgradeAnim);
    EXPECT_EQ(record->tier, 2);
    EXPECT_EQ(item->txtName->text(), "Item 203 - LEVEL 2");
    EXPECT_FALSE(item->btnUpgrade->gameObject()->activeSelf());  // the top tier
    EXPECT_FALSE(item->nextLevelBox->activeSelf());
    // The fixture's tiers hold no value, so #VALUE becomes an empty text and the blanks on both
    // sides of it remain.
    EXPECT_EQ(item->txtDescription->text(), "Gives  shields to allies");  // no tier value
}

}  // namespace

namespace {

// The animations on the frame clock, in steps of 10 ms.
class BuildMenuAnimationTest : public BuildMenuTest {
protected:
    static constexpr double kStep = 0.01;

    // Runs the clock to `seconds` after the last mark.
    void RunTo(double seconds) {
        // The half step absorbs rounding in the summed clock: after ten steps of 0.01 the sum may
        // lie just below 0.1, and a plain comparison would then run an extra step. A time that has
        // already passed runs nothing.
        while (clock + kStep / 2 < seconds) {
            Step(kStep);
            clock += kStep;
        }
    }
    // Only the test's own count goes back to zero; the engine's time runs on, so animations
    // already started continue across a mark.
    void Mark() { clock = 0.0; }

    // The share of the way covered, measured as distance from the start: 0 at the start, 1 at the
    // goal. A path of no length counts as finished, which also avoids a division by zero.
    static float Fraction(const core::Vector3& from, const core::Vector3& to,
                          const core::Vector3& at) {
        const float length = (to - from).magnitude();
        return length > 0.0f ? (at - from).magnitude() / length : 1.0f;
    }
    // The angle between two rotations, not a difference of numbers, so a flip that has come round
    // to 360 degrees counts as standing at 0.
    static float Turn(const BuildEntity* card, float degrees) {
        return core::Quaternion::Angle(card->cardGO->transform()->localRotation(),
                                       core::Quaternion::Euler(0.0f, degrees, 0.0f));
    }
    // The badge differs by type: for an item it is the box round the cost text, for a hero the
    // role icon.
    static float BadgeScale(const BuildEntity* card) {
        const engine::GameObject* badge =
            card->type == EntityType::ITEMS
                ? card->entityCostInGame->transform()->parent()->gameObject()
                : card->heroRole.get();
        return badge->transform()->localScale().x;
    }
    // The cards lying directly under the screen (moving card, flying copies), overlay aside.
    std::vector<BuildEntity*> Loose(int32_t id) const {
        std::vector<BuildEntity*> cards;
        engine::Transform* t = screen->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            auto* card = t->GetChild(i)->gameObject()->GetComponent<BuildEntity>();
            // A copy that is already marked for destruction no longer counts, even though it may
            // still be a child of the screen until the frame ends.
            if (card != nullptr && card != menu->entitySelectedGO.get() && card->entityID == id &&
                !card->gameObject()->IsDestroyPending()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // Cards are put at known places by hand, so that each flight has a real length and its halfway
    // point means something.
    void Place(BuildEntity* card, float x, float y) {
        card->transform()->SetLocalPosition({x, y, 0.0f});
    }
    // Selects the card and presses use (or move), then lets the deck view settle.
    BuildEntity* StartUse(BuildEntity* card, bool move) {
        card->OnEntityClick();
        if (move) {
            menu->OnClickButtonMove();
        } else {
            menu->OnClickButtonUse();
        }
        // The result is the moving copy that flies to the waiting point, not the card that was
        // tapped, which keeps its place in the list.
        return menu->currentEntitySelectedToUseInBattleDeck.get();
    }

    double clock = 0.0;
};

TEST_F(BuildMenuAnimationTest, UseFliesTheCopyToTheWaitingPointThenTheListsFadeOut) {
    BuildEntity* card = CardIn(menu->collectionContents, 203);
    Place(card, -600.0f, 0.0f);
    const core::Vector3 from = card->transform()->position();
    const core::Vector3 to = menu->useHeroEntityPosition->transform()->position();
    Mark();
    BuildEntity* moving = StartUse(card, false);
    ASSERT_NE(moving, nullptr);
    EXPECT_FALSE(card->cardGO->activeSelf());  // the card's place shows empty meanwhile
    // These two empty slots differ only in cost, so together they show that a slot is outlined for
    // its cost and not merely for being free.
    BuildEntity* slot2 = CardIn(menu->battleDeckContents, 0, 2);  // cost 2, like 203
    BuildEntity* slot3 = CardIn(menu->battleDeckContents, 0, 3);  // cost 1
    struct Row {
        double at;
        float flight;
        float listAlpha;
        bool deckOnly;
    };
    // The flight takes 0.2 s; the deck alone comes after 0.2 s of real time and the lists fade
    // over 0.2 s more.
    for (const Row& r :
         {Row{0.0, 0.0f, 1.0f, false}, Row{0.1, 0.5f, 1.0f, false}, Row{0.19, 0.95f, 1.0f, false},
          Row{0.31, 1.0f, 0.5f, true}, Row{0.45, 1.0f, 0.0f, true}}) {
        // At 0.1 s the flight of 0.2 s is half done and the lists are still solid. At 0.31 s the
        // copy has arrived and about half of the fade is over, and by 0.45 s the deck stands
        // alone.
        RunTo(r.at);
        SCOPED_TRACE(r.at);
        EXPECT_NEAR(Fraction(from, to, moving->transform()->position()), r.flight, 0.06f);
        EXPECT_NEAR(menu->collectionGroup->alpha(), r.listAlpha, 0.08f);
        EXPECT_NEAR(menu->notDiscoveredGroup->alpha(), r.listAlpha, 0.08f);
        EXPECT_EQ(menu->raycastCatcher->activeSelf(), r.deckOnly);
        EXPECT_EQ(slot2->cardOutline->activeSelf(), r.deckOnly);
        EXPECT_FALSE(slot3->cardOutline->activeSelf());
    }
    // The faded list must not catch taps meant for the deck, while the header goes on taking them.
    EXPECT_FALSE(menu->collectionGroup->blocksRaycasts());
    EXPECT_TRUE(menu->collectionSeparatorGroup->blocksRaycasts());
    EXPECT_FLOAT_EQ(menu->CollectionSeparatorHeight(), 100.0f);  // use: the header keeps its size
    // A second press must neither make another copy nor replace the one that is waiting.
    menu->OnClickButtonUse();  // again while the copy waits: still one copy
    EXPECT_EQ(Loose(203).size(), 1u);
    EXPECT_EQ(menu->currentEntitySelectedToUseInBattleDeck.get(), moving);
    EXPECT_TRUE(Commands().empty());
}

// A placement: the copy flies onto the slot in 0.15 s, the face flips in four quarters of
// 0.15 s (rising 100 for the first, coming down in the last, the back shown in between), a
// burst fades and grows, the badges come back. An empty slot is written when the copy arrives,
// a replacement after the third quarter; a second tap meanwhile changes nothing.
TEST_F(BuildMenuAnimationTest, APlacementFliesFlipsBurstsAndSendsItsCommandOnceAtItsMoment) {
    struct Case {
        const char* name;
        int32_t collectionCard;
        int32_t deckCard;
        int32_t slot;
        int32_t otherDeckCard;  // tapped during the flip
        const char* command;
        int32_t deckAfter;  // the slot's card
        std::vector<std::string> collectionAfter;
    };
    // One after the other on the same screen (item slot 2, then hero slot 2).
    const std::vector<Case> cases = {
        {"empty slot",
         203,
         0,
         2,
         201,
         "PlayerEntityDeckGateway_replaceItem item_id=203 target_item_slot=2",
         203,
         {"115", "206"}},
        {"replacement",
         115,
         112,
         2,
         113,
         "PlayerEntityDeckGateway_replaceHero hero_id=115 target_hero_slot=2",
         115,
         {"112", "206"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildEntity* card = CardIn(menu->collectionContents, c.collectionCard);
        BuildEntity* target = CardIn(menu->battleDeckContents, c.deckCard, c.slot);
        Place(target, 600.0f, 300.0f);
        BuildEntity* moving = StartUse(card, false);
        ASSERT_NE(moving, nullptr);
        Mark();
        // Half a second is longer than the flight and the fade together, so the copy now rests at
        // the waiting point.
        RunTo(0.5);
        // The first tap on hero 115 has marked it as seen; clearing leaves only the placement's
        // own command to count.
        sender->calls.clear();
        // The copy is destroyed during the placement. The reference then turns false, where the
        // plain pointer would be left pointing at a dead object.
        const engine::Ref<BuildEntity> movingRef(moving);
        const core::Vector3 from = moving->transform()->position();
        const core::Vector3 to = target->transform()->position();
        const bool toEmpty = c.deckCard == 0;

        Mark();
        target->OnEntityClick();
        EXPECT_FALSE(menu->raycastCatcherInList->activeSelf());
        struct Row {
            double at;
            float flight;  // < 0: the copy has arrived and is hidden
            float turn;
            float rise;
            bool back;
            float badge;       // < 0: not checked
            float burstAlpha;  // < 0: no burst
            size_t commands;
        };
        // An empty slot is written on arrival at 0.15 s, so the command is there in the row at
        // 0.16. A replacement waits for the third quarter to end, at 0.15 + 3 x 0.15 = 0.6 s, and
        // is first seen at 0.675.
        const size_t early = toEmpty ? 1 : 0;
        for (const Row& r : {Row{0.075, 0.5f, 0.0f, 0.0f, false, -1.0f, -1.0f, 0},
                             Row{0.16, -1.0f, 0.0f, 0.0f, false, 0.0f, -1.0f, early},
                             Row{0.225, -1.0f, 45.0f, 50.0f, false, 0.0f, -1.0f, early},
                             Row{0.375, -1.0f, 135.0f, 100.0f, true, 0.0f, -1.0f, early},
                             Row{0.525, -1.0f, 225.0f, 100.0f, true, 0.0f, -1.0f, early},
                             Row{0.675, -1.0f, 315.0f, 50.0f, false, 0.0f, -1.0f, 1},
                             Row{0.825, -1.0f, 0.0f, 0.0f, false, 0.0f, 0.5f, 1},
                             Row{0.975, -1.0f, 0.0f, 0.0f, false, 0.5f, -1.0f, 1}}) {
            // The rows sit in the middle of each stage. At 0.225 s the first quarter is half done,
            // so the face has turned 45 degrees and risen 50. At 0.375 it stands at 135 degrees
            // and full height, with the back showing. The flip ends at 0.75; at 0.825 the burst is
            // half faded, and at 0.975 the badge is half grown.
            RunTo(r.at);
            SCOPED_TRACE(r.at);
            if (r.flight >= 0.0f) {
                ASSERT_TRUE(movingRef);
                EXPECT_TRUE(movingRef->gameObject()->activeSelf());
                EXPECT_NEAR(Fraction(from, to, movingRef->transform()->position()), r.flight,
                            0.08f);
            } else if (movingRef) {
                EXPECT_FALSE(movingRef->gameObject()->activeSelf());
            }
            // In one step of 10 ms the face turns 6 degrees and rises or falls by less than 7, so
            // a limit of 10 accepts a shift of one step but not of two.
            EXPECT_LT(Turn(target, r.turn), 10.0f);
            EXPECT_NEAR(target->cardGO->transform()->localPosition().y, r.rise, 10.0f);
            EXPECT_EQ(target->backfaceCard->activeSelf(), r.back);
            EXPECT_EQ(target->contentPanel->activeSelf(), !r.back);
            if (r.badge >= 0.0f) {
                EXPECT_NEAR(BadgeScale(target), r.badge, 0.08f);
            }
            const engine::Image* burst = target->cardReplacedEffect.get();
            EXPECT_EQ(burst->gameObject()->activeSelf(), r.burstAlpha >= 0.0f);
            if (r.burstAlpha >= 0.0f) {
                EXPECT_NEAR(burst->color.a, r.burstAlpha, 0.08f);
                EXPECT_NEAR(burst->transform()->localScale().x, 1.25f, 0.04f);
            }
            EXPECT_EQ(Commands().size(), r.commands);
            // True for the row at 0.375 alone, so the extra tap falls in the middle of the flip.
            // The rows after it and the single command at the end show that it had no effect.
            if (r.at > 0.3 && r.at < 0.4) {
                CardIn(menu->battleDeckContents, c.otherDeckCard)->OnEntityClick();  // ignored
            }
        }
        // Late enough for the flip, the burst, the badges and the returning lists to be over, so
        // everything must be back at its resting values.
        RunTo(1.4);
        EXPECT_FALSE(menu->placingCard);
        EXPECT_FALSE(menu->isEditingDeck);
        EXPECT_FALSE(movingRef);
        EXPECT_TRUE(menu->raycastCatcherInList->activeSelf());
        EXPECT_FALSE(menu->raycastCatcher->activeSelf());
        EXPECT_FLOAT_EQ(BadgeScale(target), 1.0f);
        EXPECT_LT(Turn(target, 0.0f), 0.01f);
        EXPECT_FLOAT_EQ(target->emptySlotImage->color.a, 0.0f);
        EXPECT_FLOAT_EQ(menu->collectionGroup->alpha(), 1.0f);
        EXPECT_EQ(target->entityID, c.deckAfter);
        // 203 is the item case, so its slot is looked up among the items; the other case looks
        // among the heroes.
        EXPECT_EQ(c.deckAfter == 203 ? PlayerEntityDeck::instance().GetItem(c.slot)
                                     : PlayerEntityDeck::instance().GetHero(c.slot),
                  c.deckAfter);
        EXPECT_EQ(Ids(menu->collectionContents), c.collectionAfter);
        EXPECT_EQ(Commands(), std::vector<std::string>{c.command});
        EXPECT_EQ(menu->currentEntitySelected.get(), nullptr);
    }
}

// A move inside the deck: the moving copy flies onto the target while a copy of the target
// flies to the origin, both in 0.15 s; on arrival the slots exchange and one command names the
// moved card and the target slot.
TEST_F(BuildMenuAnimationTest, AMoveInTheDeckCrossesTwoFlightsThenExchangesTheSlots) {
    BuildEntity* origin = CardIn(menu->battleDeckContents, 111);
    BuildEntity* target = CardIn(menu->battleDeckContents, 114);
    Place(origin, -600.0f, 0.0f);
    Place(target, 600.0f, 0.0f);
    BuildEntity* moving = StartUse(origin, true);
    ASSERT_NE(moving, nullptr);
    Mark();
    RunTo(0.5);
    const engine::Ref<BuildEntity> movingRef(moving);
    // The moving copy starts from the waiting point while the target's copy starts from the
    // target's place, so the two flights have different lengths and are measured separately.
    const core::Vector3 waiting = moving->transform()->position();
    const core::Vector3 originAt = origin->transform()->position();
    const core::Vector3 targetAt = target->transform()->position();

    Mark();
    target->OnEntityClick();
    // The copy of the target exists right after the tap, before a frame has run. It lies directly
    // under the screen, which is where Loose looks.
    const std::vector<BuildEntity*> copies = Loose(114);
    ASSERT_EQ(copies.size(), 1u);
    const engine::Ref<BuildEntity> copy(copies.front());
    EXPECT_FALSE(target->cardGO->activeSelf());  // its copy flies in its place
    RunTo(0.075);
    EXPECT_NEAR(Fraction(waiting, targetAt, movingRef->transform()->position()), 0.5f, 0.08f);
    EXPECT_NEAR(Fraction(targetAt, originAt, copy->transform()->position()), 0.5f, 0.08f);
    EXPECT_TRUE(Commands().empty());
    // Halfway through the flights the deck data still has its old order, and no command has gone
    // out.
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(4), 114);
    CardIn(menu->battleDeckContents, 112)->OnEntityClick();  // ignored meanwhile
    RunTo(0.17);
    EXPECT_FALSE(copy);
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 114);
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(4), 111);
    // The card objects keep their places in the deck and exchange what they show: the object that
    // held 111 now holds 114.
    EXPECT_EQ(origin->entityID, 114);
    EXPECT_EQ(target->entityID, 111);
    EXPECT_TRUE(origin->cardGO->activeSelf());
    EXPECT_TRUE(target->cardGO->activeSelf());
    RunTo(0.5);
    EXPECT_FALSE(movingRef);
    EXPECT_FALSE(menu->isEditingDeck);
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{
                  "PlayerEntityDeckGateway_replaceHero hero_id=111 target_hero_slot=4"}));
}

// A tap on a deck card that cannot take the moving card: the copy flies back to its card in
// 0.2 s, taps meanwhile are ignored, and nothing is sent. A choice made while the copy still
// flies to the waiting point is kept, and the deck-alone view does not come after it.
TEST_F(BuildMenuAnimationTest, ACancelFliesTheCopyBackAndAnEarlyChoiceKeepsTheLists) {
    BuildEntity* card = CardIn(menu->collectionContents, 203);
    Place(card, -600.0f, 0.0f);
    BuildEntity* moving = StartUse(card, false);
    Mark();
    RunTo(0.5);
    const engine::Ref<BuildEntity> movingRef(moving);
    const core::Vector3 waiting = moving->transform()->position();
    const core::Vector3 home = card->transform()->position();

    Mark();
    CardIn(menu->battleDeckContents, 111)->OnEntityClick();  // a hero: cancels
    RunTo(0.1);
    ASSERT_TRUE(movingRef);
    EXPECT_NEAR(Fraction(waiting, home, movingRef->transform()->position()), 0.5f, 0.06f);
    EXPECT_TRUE(menu->isEditingDeck);
    // Slot 2 has the right cost for 203, so only the running return flight can be the reason for
    // refusing it.
    CardIn(menu->battleDeckContents, 0, 2)->OnEntityClick();  // would fit: ignored on the way
    EXPECT_FALSE(menu->placingCard);
    // Just after the 0.2 s of the flight back: the copy is gone, the card shows again in its list,
    // and the editing has ended with nothing selected.
    RunTo(0.22);
    EXPECT_FALSE(movingRef);
    EXPECT_FALSE(menu->isEditingDeck);
    EXPECT_TRUE(card->cardGO->activeSelf());
    EXPECT_EQ(menu->currentEntitySelected.get(), nullptr);
    RunTo(0.5);
    EXPECT_FLOAT_EQ(menu->collectionGroup->alpha(), 1.0f);
    EXPECT_TRUE(Commands().empty());

    // The choice during the first flight.
    StartUse(CardIn(menu->collectionContents, 206), false);  // cost 3
    Mark();
    RunTo(0.1);
    // Tapped at 0.1 s, while the copy is only halfway to the waiting point.
    CardIn(menu->battleDeckContents, 0, 4)->OnEntityClick();  // the slot of cost 3
    RunTo(0.4);
    // Without an early choice the deck would stand alone by now, with the lists faded out at 0.4
    // s. The choice has called that view off, so the catcher stays away and the lists stay solid.
    EXPECT_FALSE(menu->raycastCatcher->activeSelf());
    EXPECT_FLOAT_EQ(menu->collectionGroup->alpha(), 1.0f);
    EXPECT_FALSE(CardIn(menu->battleDeckContents, 0, 2)->cardOutline->activeSelf());
    RunTo(1.6);
    EXPECT_FALSE(menu->isEditingDeck);
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(4), 206);
    EXPECT_FLOAT_EQ(menu->collectionGroup->alpha(), 1.0f);
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{
                  "PlayerEntityDeckGateway_replaceItem item_id=206 target_item_slot=4"}));
}

// Moving a deck item enlarges the collection header to 200 over the fade and makes its button
// live; pressing it sends the removal at once, and the copy flies back to the new collection
// card, which shows when it arrives. The header shrinks back; pressing it again does nothing.
TEST_F(BuildMenuAnimationTest, AnItemLeavesTheDeckThroughTheEnlargedHeader) {
    auto* header = menu->collectionSeparator->GetComponent<engine::Button>();
    menu->RemoveMovingItemFromDeck();  // nothing moves: nothing happens
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(1), 201);

    BuildEntity* moving = StartUse(CardIn(menu->battleDeckContents, 201), true);
    const engine::Ref<BuildEntity> movingRef(moving);
    Mark();
    for (const auto& [at, height] :
         {std::pair{0.1, 100.0f}, std::pair{0.31, 150.0f}, std::pair{0.45, 200.0f}}) {
        // The header follows the same timing as the fade: unchanged for the first 0.2 s, about
        // half grown at 0.31 s, and at its full 200 by 0.45 s.
        RunTo(at);
        EXPECT_NEAR(menu->CollectionSeparatorHeight(), height, 8.0f) << at;
    }
    EXPECT_TRUE(header->interactable());
    EXPECT_FLOAT_EQ(menu->collectionSeparatorGroup->alpha(), 1.0f);  // kept in view
    EXPECT_FLOAT_EQ(menu->collectionGroup->alpha(), 0.0f);

    Mark();
    menu->RemoveMovingItemFromDeck();
    menu->RemoveMovingItemFromDeck();  // twice: once
    // The deck changes at the press and does not wait for the flight, so hiding or leaving the
    // screen now could not bring the item back.
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(1), 0);
    BuildEntity* fresh = CardIn(menu->collectionContents, 201);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->cardGO->activeSelf());  // until the copy reaches it
    RunTo(0.1);
    EXPECT_TRUE(movingRef);
    RunTo(0.3);
    // By 0.3 s the copy has landed and been destroyed, and only then does the new collection card
    // show its face; until that moment the card would have been visible twice.
    EXPECT_FALSE(movingRef);
    EXPECT_TRUE(fresh->cardGO->activeSelf());
    EXPECT_FALSE(menu->isEditingDeck);
    RunTo(0.6);
    EXPECT_FLOAT_EQ(menu->CollectionSeparatorHeight(), 100.0f);
    // The button goes dead with the header at its normal size, so it answers only while an item is
    // being moved.
    EXPECT_FALSE(header->interactable());
    EXPECT_EQ(Ids(menu->collectionContents),
              (std::vector<std::string>{"115", "201", "203", "206"}));
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{
                  "PlayerEntityDeckGateway_replaceItem item_id=201 target_item_slot=0"}));
}

// The screen hidden in the middle of a placement: the placement ends at once, the card is in
// the deck alone (not also in the collection), and the command is sent once.
TEST_F(BuildMenuAnimationTest, HidingTheScreenMidPlacementFinishesItAtOnce) {
    struct Case {
        double hideAt;  // before the copy arrives, during the flip
        int32_t card;
        int32_t slot;
        std::vector<std::string> collectionAfter;
    };
    // The copy needs 0.15 s to arrive, so 0.05 hides the screen in mid-flight and 0.3 during the
    // flip. The second case runs on the screen the first one left, where 203 is already in the
    // deck, so only 115 stays in the collection.
    for (const Case& c : {Case{0.05, 203, 2, {"115", "206"}}, Case{0.3, 206, 4, {"115"}}}) {
        SCOPED_TRACE(c.hideAt);
        sender->calls.clear();
        BuildEntity* target = CardIn(menu->battleDeckContents, 0, c.slot);
        StartUse(CardIn(menu->collectionContents, c.card), false);
        Mark();
        RunTo(0.5);
        Mark();
        target->OnEntityClick();
        RunTo(c.hideAt);
        screen->SetActive(false);
        // Checked straight after hiding, with no frame between: an inactive screen may get no more
        // updates, so the placement must complete within that call, with the face upright, at rest
        // height and with its badge at full size.
        EXPECT_FALSE(menu->placingCard);
        EXPECT_EQ(PlayerEntityDeck::instance().GetItem(c.slot), c.card);
        EXPECT_EQ(target->entityID, c.card);
        EXPECT_LT(Turn(target, 0.0f), 0.01f);
        EXPECT_FLOAT_EQ(target->cardGO->transform()->localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(BadgeScale(target), 1.0f);
        // Time goes on while the screen is hidden, so that anything left over from the placement
        // would have its chance to act twice; the single command below shows that nothing did.
        RunTo(1.0);
        screen->SetActive(true);
        ui.Frame(2);
        EXPECT_EQ(Ids(menu->collectionContents), c.collectionAfter);
        EXPECT_TRUE(Loose(c.card).empty());
        EXPECT_FALSE(menu->isEditingDeck);
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{
                      "PlayerEntityDeckGateway_replaceItem item_id=" + std::to_string(c.card) +
                      " target_item_slot=" + std::to_string(c.slot)}));
    }
}

// The list's scrolls: 0.15 s of real time first, then a linear move; on showing the screen
// with a new card, the scroll to it starts after one frame and takes 0.75 s.
TEST_F(BuildMenuAnimationTest, ScrollsWaitThenMoveLinearlyToTheirTarget) {
    engine::GameObject* view = engine::GameObject::CreateUI("Scroll", screen->transform());
    auto* viewRect = static_cast<engine::RectTransform*>(view->transform());
    viewRect->SetSizeDelta({1000.0f, 500.0f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::GameObject::CreateUI("Content", view->transform());
    auto* contentRect = static_cast<engine::RectTransform*>(content->transform());
    // Anchored and pivoted at its top edge, the content has y = 0 at its top and negative values
    // below. It is 2000 high in a view of 500, so 1500 lie out of view, and a normalized position
    // of 1 is the top and 0 the bottom.
    contentRect->SetAnchorMin({0.5f, 1.0f});
    contentRect->SetAnchorMax({0.5f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({1000.0f, 2000.0f});
    scroll->content = contentRect;
    scroll->horizontal = false;
    // Unrestricted movement keeps the view from pulling the content back by itself, so the
    // position changes only through the scrolls under test.
    scroll->movementType = engine::MovementType::Unrestricted;
    menu->buildListScroll = scroll;
    ui.Frame(1);
    scroll->SetVerticalNormalizedPosition(0.0f);
    ui.Frame(1);
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.001f);

    Mark();
    menu->StartScroll(1.0f, 0.2f);
    for (const auto& [at, position] :
         {std::pair{0.1, 0.0f}, std::pair{0.25, 0.5f}, std::pair{0.4, 1.0f}}) {
        // The wait of 0.15 s comes first, so at 0.1 nothing has moved. At 0.25 half of the 0.2 s
        // move is done, and by 0.4 it is over.
        RunTo(at);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), position, 0.08f) << at;
    }

    // 115 is new: shown again, the list goes to the top, then scrolls down to it.
    BuildEntity* fresh = CardIn(menu->collectionContents, 115);
    ASSERT_EQ(menu->newEntities.size(), 1u);
    // Hiding and showing starts the scroll to the new card. Nothing moves before its wait is over,
    // so the card can still be put in a known place after the activation.
    screen->SetActive(false);
    screen->SetActive(true);
    engine::RectTransformUtility::UpdatePlacementChain(*contentRect);
    fresh->transform()->SetPosition(contentRect->TransformPoint({0.0f, -1500.0f, 0.0f}));
    // (y + h / 2 - view / 2 + 25) / content + 1 with the card 280 high.
    const float target = (-1500.0f + 140.0f - 250.0f + 25.0f) / 2000.0f + 1.0f;
    Mark();
    for (const auto& [at, position] :
         {std::pair{0.1, 1.0f}, std::pair{0.16 + 0.375, (1.0f + target) / 2.0f},
          std::pair{1.0, target}}) {
        // The move starts after one frame and the wait, at about 0.16 s, and lasts 0.75 s. Half of
        // that is 0.375, where the list stands midway between 1 and 0.2075, at about 0.604; at 1.0
        // s it has arrived.
        RunTo(at);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), position, 0.04f) << at;
    }

    // A tapped card: in view the list stays; partly out of view it scrolls to the card in 0.2 s.
    for (const auto& [card, below, scrolls] :
         {std::tuple{203, 0.0f, false}, std::tuple{206, 1000.0f, true}}) {
        SCOPED_TRACE(card);
        BuildEntity* tapped = CardIn(menu->collectionContents, card);
        // An offset of 0 puts the card inside the view. An offset of 1000 is twice the view's
        // height and leaves it outside, so only the second tap may move the list.
        tapped->transform()->SetPosition(viewRect->TransformPoint({0.0f, -below, 0.0f}));
        engine::RectTransformUtility::UpdatePlacementChain(*contentRect);
        const float y = contentRect->InverseTransformPoint(tapped->transform()->position()).y;
        const float start = scroll->verticalNormalizedPosition();
        // The card's place is measured in the content's own coordinates, because the list has
        // already been scrolled by the steps before; the expected position is either the scroll
        // formula or the unchanged start.
        const float to = scrolls ? (y + 140.0f - 250.0f + 25.0f) / 2000.0f + 1.0f : start;
        Mark();
        tapped->OnEntityClick();
        RunTo(0.1);
        // At 0.1 s the wait is still running, so even the list that will scroll has not moved yet.
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), start, 0.01f);
        RunTo(0.5);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), to, 0.01f);
    }
}

}  // namespace
