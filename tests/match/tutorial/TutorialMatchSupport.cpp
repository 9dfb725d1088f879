/*
 * Supplies the shared parts of a tutorial match test and the base fixture that puts them together.
 * SetUpTutorialMatch has to run first, as it installs the sender that the call queries read;
 * MakeTutorialObjects fills the pointers that the frame loop and TapLine use. RunUntil then drives
 * the match frame by frame and passes the pop-up to NoteLine, which builds up the narrator's
 * lines. The links, the texts and the tutorial flag outlive a fixture, so TearDownTutorialMatch
 * resets them.
 */
#include "match/tutorial/TutorialMatchSupport.h"

#include <gtest/gtest.h>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"

namespace tutorialsupport {

TutorialObjects BuildTutorialObjects() {
    TutorialObjects made;
    made.root = engine::GameObject::Create("Tutorial");
    // Switched off before the first component is added, so that the references between manager,
    // pop-up and hand are all set by the time a caller activates the root.
    made.root->SetActive(false);
    made.manager = made.root->AddComponent<TutorialManager>();
    engine::GameObject* layer =
        engine::GameObject::CreateUI("TutorialCanvas", made.root->transform());
    made.manager->tutorialCanvas = layer;
    engine::GameObject* bubble = engine::GameObject::CreateUI("Popup", layer->transform());
    made.popup = bubble->AddComponent<TutorialPopup>();
    engine::GameObject* body = engine::GameObject::CreateUI("Graphic", bubble->transform());
    made.popup->graphic = body;
    made.popup->textComponent =
        engine::GameObject::CreateUI("Text", body->transform())->AddComponent<engine::Text>();
    made.popup->icon =
        engine::GameObject::CreateUI("Icon", body->transform())->AddComponent<engine::Image>();
    made.manager->tutorialPopup = made.popup;
    engine::GameObject* handObject = engine::GameObject::CreateUI("Hand", layer->transform());
    made.hand = handObject->AddComponent<HandHelper>();
    made.hand->graphic = engine::GameObject::CreateUI("Picture", handObject->transform())
                             ->AddComponent<engine::Image>();
    made.manager->hand = made.hand;
    return made;
}

::testing::AssertionResult StandsOverEndTurn(TutorialPopup& popup) {
    // Each step of the way to the button may be null, and a missing one ends in the failure below
    // instead of a crash, so a test can report it.
    const Round_Manager* rounds = Round_Manager::instance.get();
    const Player_UI* ui = rounds != nullptr ? rounds->Players_UI.get() : nullptr;
    engine::GameObject* button = ui != nullptr ? ui->btn_EndTurn.get() : nullptr;
    auto* buttonRect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    auto* popupRect = popup.GetComponent<engine::RectTransform>();
    if (buttonRect == nullptr || popupRect == nullptr) {
        return ::testing::AssertionFailure() << "no End turn or no pop-up box";
    }
    const core::Rect target = engine::RectTransformUtility::ScreenRect(*buttonRect);
    const core::Rect box = engine::RectTransformUtility::ScreenRect(*popupRect);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The pop-up need not be centred on the button, only span its middle. Its lower edge may lie
    // from 1 pixel under the button's top to 80 above it: with the top at y = 100, anything from
    // 99 to 180 passes. The screen's edges get the same 1 pixel of slack for rounding.
    const bool across = box.xMin() <= target.center().x && target.center().x <= box.xMax();
    const bool justOver = box.yMin() >= target.yMax() - 1.0f && box.yMin() <= target.yMax() + 80.0f;
    const bool onScreen = box.xMin() >= -1.0f && box.yMin() >= -1.0f &&
                          box.xMax() <= width + 1.0f && box.yMax() <= height + 1.0f;
    if (across && justOver && onScreen) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the pop-up's box " << box.x << "," << box.y << " " << box.width << "x" << box.height
           << " against End turn's " << target.x << "," << target.y << " " << target.width << "x"
           << target.height << " on a " << width << "x" << height << " screen";
}

std::shared_ptr<testsupport::RecordingSender> InstallGateway() {
    std::shared_ptr<testsupport::RecordingSender> sender = testsupport::RecordingSender::Install();
    sender->answer = core::Value::Table({{"success", true}, {"gameID", 77}});
    return sender;
}

void LoadPlayerDeck() {
    PlayerEntityDeck::instance().LoadExternal(core::Value::Table(
        {{"hero_deck", core::Value::List({core::Value::Table({{"slot", 1}, {"id_hero", 117}}),
                                          core::Value::Table({{"slot", 2}, {"id_hero", 127}}),
                                          core::Value::Table({{"slot", 3}, {"id_hero", 125}}),
                                          core::Value::Table({{"slot", 4}, {"id_hero", 126}})})},
         {"item_deck", core::Value::List()}}));
}

void WireMatchLinks(bool heroesAndSpells) {
    TutorialMatchLinks& links = TutorialMatchLinks::Get();
    links.tower = [](const TowerScript& tower) { return tower.owner; };
    links.core = [](const CoreScript& core) { return core.owner; };
    // Returning here leaves the hero and spell links as they were; it does not clear them.
    if (!heroesAndSpells) {
        return;
    }
    links.hero = [](const HeroScript& hero) { return hero.GetOwner(); };
    links.spell = [](const SpellBase& spell) {
        // A spell without an owning hero counts as neutral, so the link gives a side in either
        // case.
        const HeroScript* owner = spell.Get_heroOwner();
        return owner != nullptr ? owner->GetOwner() : GameConstants::PLAYER_ID::NEUTRAL;
    };
}

void UnwireMatchLinks() {
    // The links are shared by the whole process, so all four are cleared, whichever of them
    // WireMatchLinks had set.
    TutorialMatchLinks& links = TutorialMatchLinks::Get();
    links.tower = nullptr;
    links.core = nullptr;
    links.hero = nullptr;
    links.spell = nullptr;
}

void NoteLine(const TutorialPopup* popup, std::vector<std::string>& lines, bool& popupWasVisible) {
    const bool visible = popup != nullptr && popup->IsVisible();
    // A text counts as new when the pop-up was hidden before or the text differs from the last one
    // noted. "A", hidden, then "A" again gives two entries; "A" left standing over many frames
    // gives one. The empty test has to come before back(), for a caller may have cleared `lines`
    // while the pop-up was up.
    if (visible && (!popupWasVisible || lines.empty() || popup->GetText() != lines.back())) {
        lines.push_back(popup->GetText());
    }
    popupWasVisible = visible;
}

std::vector<SentCall> CallsOf(const testsupport::RecordingSender& sender,
                              const std::string& command) {
    std::vector<SentCall> of;
    for (const auto& call : sender.calls) {
        // The two parts are joined with an underscore, so target "GameGateway" and method "play"
        // match "GameGateway_play". Matches keep the order in which they were recorded.
        if (call.target + "_" + call.method == command) {
            of.push_back(call);
        }
    }
    return of;
}

std::string Arg(const SentCall& call, const char* key) {
    // The table test comes first, as AsTable is only meant for a parameter that is one.
    if (!call.parameter.IsTable() || !call.parameter.AsTable()->Contains(key)) {
        return "<none>";
    }
    return core::ToText(call.parameter.AsTable()->Get(key));
}

int EventCount(const testsupport::RecordingSender& sender, const std::string& event) {
    int n = 0;
    for (const auto& call : CallsOf(sender, "PlayerGateway_logPlayerTutorialEvent")) {
        n += Arg(call, "event") == event ? 1 : 0;
    }
    return n;
}

void TutorialMatchFixtureBase::SetUpTutorialMatch() {
    MatchFixture::SetUp();
    RegisterTutorialComponents();
    game_.reset();
    // The catalogue's heroes ask for their faces; there is no picture cache to show them.
    core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    sender = InstallGateway();
    LoadPlayerDeck();
    engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    // Only towers and cores get their sides here; a fixture that needs those of heroes and spells
    // has to call WireMatchLinks again with true.
    WireMatchLinks(false);
}

void TutorialMatchFixtureBase::TearDownTutorialMatch() {
    UnwireMatchLinks();
    TextManager::Reset();
    GameConstants::isTutorial = false;
    MatchFixture::TearDown();
}

engine::GameObject* TutorialMatchFixtureBase::MakeTutorialObjects() {
    const TutorialObjects objects = BuildTutorialObjects();
    manager = objects.manager;
    popup = objects.popup;
    hand = objects.hand;
    return objects.root;
}

bool TutorialMatchFixtureBase::RunUntil(const std::function<bool()>& done, double seconds) {
    // The default 20 seconds make 1200 frames. `done` is asked before each frame, so a condition
    // already met costs none, and once more after the last, so a change in that frame still
    // counts. The line is noted before the next question, which lets `done` look at `lines`.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
        NoteLine(popup, lines, popupWasVisible);
    }
    return done();
}

void TutorialMatchFixtureBase::TapLine() {
    // A failed assertion leaves only this function; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(popup->IsVisible());
    popup->OnClickCatched();
    Frames(1);
    // The frame above bypasses NoteLine, so the flag is brought up to date by hand. With a stale
    // true, a pop-up that closed here and came back with the same text would not be noted as a new
    // line. A different text that is already up is still noted by the next NoteLine, because it
    // differs from the last entry.
    popupWasVisible = popup->IsVisible();
}

int TutorialMatchFixtureBase::EventCount(const std::string& event) const {
    // The namespace has to be spelled out: inside the class the plain name finds this member,
    // which hides the free function. The same holds for the two forwarders below.
    return tutorialsupport::EventCount(*sender, event);
}

std::vector<SentCall> TutorialMatchFixtureBase::CallsOf(const std::string& command) const {
    return tutorialsupport::CallsOf(*sender, command);
}

std::string TutorialMatchFixtureBase::Arg(const SentCall& call, const char* key) {
    return tutorialsupport::Arg(call, key);
}

}  // namespace tutorialsupport
