/*
 * Checks the connection notice, the spell shop and the share pop-up by opening them through their
 * static Show functions and working them with the simulated pointer, keyboard and back key.
 * Callbacks append words to a shared event list, so a test can compare which of them ran and in
 * what order. The pop-up manager decides which pop-up is current, and a closed pop-up stops being
 * current at once while its object goes a frame later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bus/Callback.h"
#include "core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/gamepopups/GamePopupFixture.h"
#include "ui/gamepopups/PopupConnectionProblem.h"
#include "ui/gamepopups/PopupInGameSpellShop.h"
#include "ui/gamepopups/PopupShareContent.h"
#include "ui/gamepopups/ShareSheet.h"

namespace {

using gamepopuptest::GamePopupFixture;

class GamePopupsTest : public GamePopupFixture {
protected:
    std::vector<std::string> events_;
    // Makes an action that appends its own copy of the word to events_ when it runs; it refers to
    // the fixture, so it must not run after the test ends.
    Popup::Action Note(std::string what) {
        return Popup::Action([this, what] { events_.push_back(what); });
    }
};

TEST_F(GamePopupsTest, TheConnectionNoticeForcesItselfOverTheShownPopupUntilClosedByCode) {
    PopupInGameSpellShop* shop = PopupInGameSpellShop::Show("Shop", "Buy?");
    Frames(1);
    // Forcing puts the notice in front at once. The shop is only switched off, not closed, and
    // comes back when the notice goes.
    PopupConnectionProblem* notice = PopupConnectionProblem::Show(true);
    EXPECT_EQ(notice->name(), "Popup Connection Problem");
    EXPECT_EQ(Current(), notice);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    Frames(1);
    ui_.TapAt({5.0f, 5.0f});  // the background does not close it
    EXPECT_EQ(Current(), notice);

    notice->Close();
    Frames(1);
    EXPECT_EQ(Current(), shop);
    EXPECT_TRUE(shop->gameObject()->activeSelf());

    PopupConnectionProblem* waiting = PopupConnectionProblem::Show(false);
    EXPECT_EQ(Current(), shop);  // not forced: it waits its turn
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
}

TEST_F(GamePopupsTest, SpellShopConfirmAndBackKeyBothRunTheCallbackThenClose) {
    struct Way {
        const char* name;
        bool backKey;
    };
    for (const Way& way : {Way{"confirm button", false}, Way{"back key", true}}) {
        SCOPED_TRACE(way.name);
        // Both ways share one event list, so it is emptied for each pass.
        events_.clear();
        PopupInGameSpellShop* shop = PopupInGameSpellShop::Show(
            "Fireball", "Buy it for 3 gold?", Popup::Action([this] {
                // The text depends on whether a pop-up is still current, so this one entry also
                // proves that the callback runs before the close.
                events_.push_back(Current() != nullptr ? "confirm while shown" : "confirm");
            }));
        // Confirming must not run the close callback as well: the comparison below would then find
        // an extra "close".
        shop->SetCloseCallback(Note("close"));
        Frames(1);
        EXPECT_EQ(shop->name(), "PopupInGameSpellShop");
        EXPECT_EQ(shop->GetTitle(), "Fireball");
        EXPECT_EQ(ui_.TextOf(PathOf(shop) + "/Message"), "Buy it for 3 gold?");
        EXPECT_TRUE(ui_.IsActive(PathOf(shop) + "/SpellIcon"));
        if (way.backKey) {
            ui_.Back();
        } else {
            ui_.Press(PathOf(shop) + "/ConfirmButton");
        }
        EXPECT_EQ(events_, std::vector<std::string>{"confirm while shown"});
        EXPECT_EQ(Current(), nullptr);
        // The object outlives the close by one frame, so it is looked up only after that frame.
        Frames(1);
        EXPECT_EQ(ui_.TryFind("Canvas/PopupInGameSpellShop"), nullptr);
    }
}

TEST_F(GamePopupsTest, SpellShopConfirmTextAndAFreshCallbackReplaceTheOldOnes) {
    PopupInGameSpellShop* shop = PopupInGameSpellShop::Show("T", "M", Note("first"));
    shop->SetConfirmText("BUY");
    EXPECT_EQ(shop->GetConfirmText(), "BUY");
    // Setting a callback replaces the one given to Show instead of adding to it, so "first" is
    // never noted.
    shop->SetConfirmCallback(Note("second"));
    Frames(1);
    ui_.Press(PathOf(shop) + "/ConfirmButton");
    EXPECT_EQ(events_, std::vector<std::string>{"second"});
}

class ShareContentTest : public GamePopupsTest {
protected:
    void SetUp() override {
        GamePopupsTest::SetUp();
        picture_ = engine::Texture2D::Create(64, 32, "replay");
        // The share action reads share_ when the button is pressed, by which time Show has
        // returned and the member is set.
        share_ = PopupShareContent::Show(
            "Share", "Show your friends", "What a game!", picture_,
            Popup::Action([this] { events_.push_back("share: " + share_->GetMessageToShare()); }),
            Note("close"));
        Frames(1);
    }
    std::shared_ptr<engine::Texture2D> picture_;
    PopupShareContent* share_ = nullptr;
};

TEST_F(ShareContentTest, IsFilledFromItsArguments) {
    EXPECT_EQ(share_->name(), "Popup share content");
    EXPECT_EQ(share_->GetTitle(), "Share");
    EXPECT_EQ(share_->GetMessage(), "Show your friends");
    EXPECT_EQ(ui_.TextOf(PathOf(share_) + "/Input/Placeholder"), "What a game!");
    // Compares the shared pointers, so the pop-up has to show this very texture and not a copy.
    EXPECT_EQ(ui_.Get<engine::RawImage>(PathOf(share_) + "/Picture").texture, picture_);
    EXPECT_EQ(share_->textInputFieldToShare->lineType, engine::LineType::MultiLineSubmit);
    share_->SetMessage("Red now", core::Color(1, 0, 0, 1));
    EXPECT_EQ(ui_.ColorOf(PathOf(share_) + "/Message"), core::Color(1, 0, 0, 1));
}

TEST_F(ShareContentTest, TheSuggestedTextStandsUntilThePlayerTypes) {
    // With nothing typed, the message to share falls back to the placeholder's text.
    EXPECT_EQ(share_->GetMessageToShare(), "What a game!");
    ui_.Type(PathOf(share_) + "/Input", "My best game");
    EXPECT_EQ(share_->GetMessageToShare(), "My best game");
    ui_.Press(PathOf(share_) + "/ShareButton");
    // Sharing closes the pop-up without the close callback, otherwise "close" would follow in the
    // list.
    EXPECT_EQ(events_, std::vector<std::string>{"share: My best game"});
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(ShareContentTest, TheBackKeyClosesThroughTheCloseCallback) {
    ui_.Back();
    EXPECT_EQ(events_, std::vector<std::string>{"close"});
    EXPECT_EQ(Current(), nullptr);
    ui_.Back();  // nothing left to close
    EXPECT_EQ(events_, std::vector<std::string>{"close"});
}

TEST_F(ShareContentTest, TheShareSheetIsNotAvailableHere) {
    core::LogCapture log;
    EXPECT_FALSE(ShareSheet::Current().IsAvailable());
    // Sharing is tried although the sheet reports itself unavailable: the call must return false
    // and leave a log entry, not fail silently.
    EXPECT_FALSE(ShareSheet::Current().Share(share_->GetMessageToShare(), picture_));
    EXPECT_TRUE(log.Contains("not available"));
}

}  // namespace
