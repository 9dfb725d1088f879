// The match HUD's power slots and item shop in a training match started from the lobby, with the
// shipped templates, content, texts and pictures: every power slot shows its power's icon (an
// empty one the no-item picture) through the picture cache and its own tooltip text, and every
// per-turn item of the item shop its own description; the panel's texts read at full HD, its
// level-up button wears its picture and label, and what cannot be bought is drawn grey. The
// frames are kept as arena-hud-power-icons.png, arena-hud-power-panel.png and
// arena-hud-item-shop.png in the test's folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "data/EntityItemDatas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/raster/SoftwareRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "main/ClientWindow.h"
#include "main/ShippedGameFixture.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

class ShippedHudShopTest : public shippedtest::ShippedGameFixture {
protected:
    static constexpr const char* kSlots = "HUD/SubMenuPanel/InfoAndItemMenu/PlayerItems/Item";
    static constexpr const char* kShop = "HUD/ItemShop/Window";

    // A new player's training match against the computer, once its turns have begun; an
    // administrator's when `admin` is set.
    void EnterTrainingMatch(bool admin = false) {
        if (admin) {
            const auto account = server_->CreateAccount("keeper");
            Store([&](server::Storage& s) {
                s.database().Exec("UPDATE players SET admin = 1 WHERE id = " +
                                  std::to_string(account.id));
            });
            ASSERT_TRUE(BootToLobby(account.token));
            SettleLobby();
        } else {
            ASSERT_TRUE(BootNewPlayer("shopper"));
        }
        ASSERT_TRUE(Pressable("LobbyCanvas/Home/ModesButton"));
        Press("LobbyCanvas/Home/ModesButton");
        Press("LobbyCanvas/GameModes/Computer");
        ASSERT_TRUE(InMatch());
        ASSERT_TRUE(PumpFor(30, [&] { return Reachable("HUD/SubMenuPanel/ButtonShop"); }));
    }
    MenuItem_Item& Slot(int32_t index) const {
        return *driver.Find(kSlots + std::to_string(index))->GetComponent<MenuItem_Item>();
    }
    // The slot's icon: its picture asked for, arrived and drawn.
    static bool IconShown(MenuItem_Item& slot) {
        const AsyncImage* icon = slot.GetAsyncImage();
        const engine::RawImage* raw = icon != nullptr ? icon->Element() : nullptr;
        return raw != nullptr && raw->texture != nullptr && raw->isActiveAndEnabled();
    }
    // The shop panel opened on the local side's first turn, every slot's icon shown.
    void OpenPanelOnOwnTurn() {
        EnterTrainingMatch();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(PumpFor(30, OwnTurn));
        Press("HUD/SubMenuPanel/ButtonShop");
        ASSERT_TRUE(Shown("HUD/SubMenuPanel/InfoAndItemMenu/PlayerItems"));
        ASSERT_TRUE(PumpFor(10, [&] {
            for (int32_t i = 1; i <= 4; ++i) {
                if (!IconShown(Slot(i))) {
                    return false;
                }
            }
            return true;
        }));
    }
    // The local side's (side 2's) turn, with nothing being recorded.
    static bool OwnTurn() {
        const Round_Manager* rounds = Round_Manager::Instance();
        const Network_Synchronizator* sync = Network_Synchronizator::Instance();
        return rounds != nullptr && rounds->isPlaying && rounds->isStarted &&
               rounds->Turn() == GameConstants::PLAYER_ID::PLAYER_2 && sync != nullptr &&
               !sync->isSamplerActive;
    }
    // A text's letter size in screen pixels: its font size through every scale above it.
    static float OnScreenSize(const engine::Text& text) {
        return static_cast<float>(text.fontSize) * text.transform()->lossyScale().y;
    }
    // Drawn through the grey-scale material.
    static bool Grey(const engine::Graphic* graphic) {
        return graphic != nullptr && graphic->material != nullptr &&
               graphic->material->shader() == engine::SoftwareRasterizer::kGrayScaleShader;
    }
    // The catalogue card of the power whose icon the slot shows.
    static std::shared_ptr<EntityItemDatas::ItemData> CardOf(const MenuItem_Item& slot) {
        for (const auto& item : *EntityItemDatas::instance().GetItems()) {
            if (item->image_name.value_or("") == slot.iconName) {
                return item;
            }
        }
        return nullptr;
    }
};

TEST_F(ShippedHudShopTest, EachPowerSlotShowsItsPowersIconAndItsOwnTooltip) {
    MatchLog log;
    // Tooltips wait for a turn that nothing is recorded in: the local side's first.
    OpenPanelOnOwnTurn();
    if (HasFatalFailure()) {
        return;
    }

    int32_t powers = 0;
    std::set<std::string> tooltips;
    ToolTips_Manager* tips = ToolTips_Manager::instance.get();
    ASSERT_NE(tips, nullptr);
    for (int32_t i = 1; i <= 4; ++i) {
        MenuItem_Item& slot = Slot(i);
        const AsyncImage& icon = *slot.GetAsyncImage();
        EXPECT_EQ(icon.GetCategoryName(), "entity/icon") << i;
        EXPECT_EQ(icon.GetFileName().value_or(""), slot.iconName + ".png") << i;
        if (slot.gEntityLinked == nullptr) {
            EXPECT_EQ(slot.iconName, MenuItem_Item::kNoItemIcon) << i;
            continue;
        }
        ++powers;
        const auto card = CardOf(slot);
        ASSERT_NE(card, nullptr) << slot.iconName;
        // A press longer than a tap shows the power's tooltip and buys nothing.
        const std::string path = kSlots + std::to_string(i);
        driver.PointerDownAt(driver.ScreenCenterOf(path));
        Frames(30);
        ASSERT_TRUE(tips->toolTipItem->gameObject()->activeInHierarchy()) << path;
        EXPECT_EQ(tips->toolTipItem->TextName->text(), card->name.value_or("")) << path;
        const std::string text = tips->toolTipItem->TextDesc->text();
        EXPECT_EQ(text, card->description_short.value_or("")) << path;
        EXPECT_TRUE(tooltips.insert(text).second) << path << " repeats " << text;
        // At full HD the tooltip reads at least as large as the slot's own texts, and its
        // texts fit their places.
        float slotText = 0.0f;
        for (const std::string& label :
             {std::string("HUD/SubMenuPanel/InfoAndItemMenu/PlayerItems/Cost") + std::to_string(i),
              path + "/Rarity", path + "/Level", path + "/Duration"}) {
            slotText =
                std::max(slotText, OnScreenSize(*driver.Find(label)->GetComponent<engine::Text>()));
        }
        for (const engine::Text* label :
             {tips->toolTipItem->TextName.get(), tips->toolTipItem->TextDesc.get()}) {
            SCOPED_TRACE(label->gameObject()->name());
            EXPECT_GE(OnScreenSize(*label), slotText) << path;
            const auto* rect = dynamic_cast<const engine::RectTransform*>(label->transform());
            ASSERT_NE(rect, nullptr);
            EXPECT_LE(label->preferredHeight(),
                      engine::RectTransformUtility::GetSize(*rect).y + 0.5f)
                << path << ": " << label->text();
        }
        if (i == 1) {
            EXPECT_TRUE(engine::SaveFrameScreenshot("arena-hud-power-icons.png",
                                                    ClientWindow::MakeRasterizer()));
        }
        driver.PointerUpAt(driver.ScreenCenterOf(path));
        Frames(2);
        EXPECT_FALSE(slot.IsInActivationPending()) << path;
    }
    EXPECT_GT(powers, 0);
    log.ExpectNoWarnings();
}

TEST_F(ShippedHudShopTest, ThePanelReadsAtFullHdAndGreysWhatCannotBeBought) {
    MatchLog log;
    // On the own turn nothing is for sale: the powers wait for the opponent's turn.
    OpenPanelOnOwnTurn();
    if (HasFatalFailure()) {
        return;
    }
    Frames(2);

    // The slots' small texts: the price, rarity, level and duration labels.
    const std::string row = "HUD/SubMenuPanel/InfoAndItemMenu/PlayerItems/";
    for (int32_t i = 1; i <= 4; ++i) {
        const std::string slot = row + "Item" + std::to_string(i) + "/";
        for (const std::string& path : {row + "Cost" + std::to_string(i), slot + "Rarity",
                                        slot + "Level", slot + "Duration"}) {
            const auto* text = driver.Find(path)->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr) << path;
            EXPECT_GE(text->fontSize, 18) << path;
        }
    }

    // A power slot is grey exactly while it cannot be bought, its icon through the material.
    int32_t grey = 0;
    for (int32_t i = 1; i <= 4; ++i) {
        MenuItem_Item& slot = Slot(i);
        ASSERT_NE(slot.grayscaleMaterial, nullptr) << i;
        if (slot.gEntityLinked == nullptr) {
            continue;
        }
        EXPECT_EQ(Grey(slot.GetAsyncImage()->Element()), slot.iconGrey) << i;
        grey += slot.iconGrey ? 1 : 0;
    }
    EXPECT_GT(grey, 0) << "nothing is grey on the own turn";

    // The level-up button: its picture, its label and its price, grey while it sells nothing.
    const std::string button = "HUD/SubMenuPanel/InfoAndItemMenu/LevelUp";
    const auto* levelUp = driver.Find(button)->GetComponent<MenuItem_LevelUp>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_NE(levelUp->grayscaleMaterial, nullptr);
    const engine::Image* picture = levelUp->imageLevelUp.get();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr);
    ASSERT_NE(picture->sprite->texture(), nullptr);
    EXPECT_EQ(Text(button + "/Label"), "Level up");
    // Its price while a hero has a level left to gain, else why it sells nothing.
    const PlayerControl* control = PlayerControl::Instance();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Text(button + "/Cost_Image/Cost"),
              control->isLevelUpPossible(levelUp->nb_PendingLevelUps)
                  ? std::to_string(levelUp->levelUp_cost)
                  : std::string("Level Max"));
    EXPECT_GE(levelUp->textCost->fontSize, 18);
    EXPECT_EQ(Grey(picture), !levelUp->IsInteractable());
    EXPECT_TRUE(
        engine::SaveFrameScreenshot("arena-hud-power-panel.png", ClientWindow::MakeRasterizer()));
    log.ExpectNoWarnings();
}

// The panel's match clock is an administrator's: shown to one, running with the match's time
// in minutes and seconds; hidden from every other player.
TEST_F(ShippedHudShopTest, ThePanelShowsTheMatchClockToAnAdministratorOnly) {
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrator" : "player");
        MatchLog log;
        EnterTrainingMatch(admin);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(PumpFor(30, OwnTurn));
        Press("HUD/SubMenuPanel/ButtonShop");
        const std::string clock = "HUD/SubMenuPanel/InfoAndItemMenu/GameDuration";
        ASSERT_TRUE(Shown("HUD/SubMenuPanel/InfoAndItemMenu"));
        EXPECT_EQ(Shown(clock), admin);
        if (admin) {
            // Past a few seconds of the match the clock tells them.
            ASSERT_TRUE(PumpFor(10, [] { return Round_Manager::Instance()->GameDuration >= 3.0; }));
            Frames(1);
            const auto seconds = static_cast<int64_t>(Round_Manager::Instance()->GameDuration);
            EXPECT_EQ(Text(clock), SubMenuPanel::FormatGameDuration(seconds));
            EXPECT_NE(Text(clock), "00 : 00");
            EXPECT_TRUE(engine::SaveFrameScreenshot("arena-hud-admin-clock.png",
                                                    ClientWindow::MakeRasterizer()));
        }
        log.ExpectNoWarnings();
    }
}

TEST_F(ShippedHudShopTest, EachPerTurnItemOfTheShopTellsItsOwnDescription) {
    MatchLog log;
    EnterTrainingMatch();
    Press("HUD/ItemShop/ButtonItems");
    ASSERT_TRUE(Shown(kShop));
    const std::string description = std::string(kShop) + "/Description";
    std::set<std::string> texts;
    for (int32_t id = 0; id < Player_Items::kItemCount; ++id) {
        Press(std::string(kShop) + "/Item" + std::to_string(id));
        const std::string text = Text(description);
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_TRUE(texts.insert(text).second) << id << " repeats " << text;
        // None is a deck power's.
        for (const auto& card : *EntityItemDatas::instance().GetItems()) {
            EXPECT_NE(text, card->descriptionShop.value_or(""))
                << id << " reads " << card->name.value_or("");
        }
        if (id == Player_Items::ITEM_HORN) {
            // Read from the shipped texts the lobby loaded.
            EXPECT_EQ(text, TextManager::Tr("_TXT_ITEM_DESC_FOGHORN", "not in the texts"));
            EXPECT_EQ(text,
                      "The auras of your heroes join into a chain that weakens the enemy heroes "
                      "standing in it.");
            EXPECT_TRUE(engine::SaveFrameScreenshot("arena-hud-item-shop.png",
                                                    ClientWindow::MakeRasterizer()));
        }
    }
    Press(std::string(kShop) + "/Close");
    EXPECT_FALSE(Shown(kShop));
    log.ExpectNoWarnings();
}

}  // namespace
