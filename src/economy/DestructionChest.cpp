/*
 * Builds and runs the home-screen widget of the destruction chest, which is in one of three
 * states: resting with a countdown, filling bar by bar, or ready to open. UpdateUI picks the state
 * from PlayerDestructionChest and is the common end of nearly every path: start-up, the end of the
 * rest, a landed star and the server's reply. Init plays the progress won since the last display
 * as flying stars, each lighting one bar. A click on a full chest opens the pop-up and sends the
 * request, and hasSendOpenChestCall blocks a second one until UpdateUI clears it.
 */
#include "economy/DestructionChest.h"

#include <algorithm>

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/PlayerDestructionChest.h"
#include "economy/ChestCommandResender.h"
#include "economy/ChestTexts.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupChestOpenning.h"
#include "economy/ScheduledChest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/QGateway.h"
#include "ui/popups/PopupManager.h"

engine::Ref<DestructionChest> DestructionChest::instance;

namespace {

// Bars are built from a define: keep a hostile value from making thousands of objects.
constexpr int32_t kMaxBars = 100;

}  // namespace

// The root stays inactive while its parts are built and is switched on only once the fields that
// Start and UpdateUI use are set. The bars and the star parts are not made here: they wait for
// BuildBars and EnsureStarParts.
DestructionChest* DestructionChest::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("DestructionChest", parent);
    root->SetActive(false);
    auto* chest = root->AddComponent<DestructionChest>();
    engine::Transform* t = root->transform();
    engine::Button* button = economy::AddButton("Chest", t, {0.0f, 0.0f}, {110.0f, 110.0f});
    chest->chestImg = button->GetComponent<engine::Image>();
    // The listener holds a Ref rather than the raw pointer, so a click that comes after the
    // component is gone does nothing.
    button->onClick.AddListener([ref = engine::Ref<DestructionChest>(chest)] {
        if (DestructionChest* c = ref.get()) {
            c->OnClickOnChest();
        }
    });
    chest->progressPanel = engine::GameObject::CreateUI("ProgressPanel", t);
    chest->quantityTxt = economy::AddText("Text", chest->progressPanel->transform(), {0.0f, -80.0f},
                                          {300.0f, 40.0f});
    chest->progressBarContainer =
        engine::GameObject::CreateUI("Bars", chest->progressPanel->transform());
    chest->timerPanel = engine::GameObject::CreateUI("TimerPanel", t);
    chest->timerText =
        economy::AddText("Text", chest->timerPanel->transform(), {0.0f, -80.0f}, {300.0f, 40.0f});
    chest->openPanel = engine::GameObject::CreateUI("OpenPanel", t);
    chest->openChestText =
        economy::AddText("Text", chest->openPanel->transform(), {0.0f, -80.0f}, {300.0f, 40.0f});
    root->SetActive(true);
    return chest;
}

void DestructionChest::Awake() {
    instance = this;
}

void DestructionChest::OnDestroy() {
    // Another widget may have taken over `instance` in its own Awake; clearing it without this
    // test would wipe out the newer one.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void DestructionChest::Start() {
    // Create adds no Animator, so the field may still be null after this lookup; the code that
    // uses it tests it each time.
    if (!chestAnimator && chestImg) {
        chestAnimator = chestImg->GetComponent<engine::Animator>();
    }
    if (engine::Animator* animator = chestAnimator.get()) {
        animator->SetEnabled(false);
    }
    chestAvailable = false;
    // Without the player's record the number of bars is unknown. Init builds them in that case, as
    // it calls BuildBars itself.
    if (PlayerDestructionChest::instance().IsLoaded()) {
        BuildBars();
        UpdateUI(-1);
    }
}

// Makes one bar per required destruction, once: Start and InitRoutine both call it, and a filled
// list ends the second call. If the requirement was 0 the list stays empty, so a later call tries
// again.
void DestructionChest::BuildBars() {
    if (!progressBars.empty()) {
        return;
    }
    // A requirement of 250 gives 100 bars and a negative one gives none. The texts still show the
    // unclamped requirement.
    const int32_t required =
        std::clamp(PlayerDestructionChest::instance().GetNbDestructionRequired(), 0, kMaxBars);
    for (int32_t i = 0; i < required; ++i) {
        engine::GameObject* bar =
            engine::GameObject::CreateUI("Bar", progressBarContainer->transform());
        engine::Image* image = bar->AddComponent<engine::Image>();
        // A bar fills from the left as a destruction counts; an empty one shows the
        // container's background.
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Horizontal;
        image->color = core::Color(0.95f, 0.75f, 0.25f);
        image->raycastTarget = false;
        image->SetFillAmount(0.0f);
        progressBars.emplace_back(image);
    }
}

// Fills in only what is missing, so it can be called before every flight and leaves parts that are
// already set untouched.
void DestructionChest::EnsureStarParts() {
    engine::Transform* t = transform();
    if (!starTemplate) {
        engine::GameObject* star = engine::GameObject::CreateUI("Star", t);
        static_cast<engine::RectTransform*>(star->transform())->SetSizeDelta({40.0f, 40.0f});
        star->AddComponent<engine::Image>()->color = core::Color::yellow();
        star->SetActive(false);
        starTemplate = star;
    }
    // Above the widget, spread out, so that each star has its own way down.
    for (size_t k = initalStarsPos.size(); k < static_cast<size_t>(kMaxStars); ++k) {
        engine::GameObject* start =
            engine::GameObject::CreateUI(("StarStart" + std::to_string(k)).c_str(), t);
        static_cast<engine::RectTransform*>(start->transform())
            ->SetAnchoredPosition({-160.0f + 80.0f * float(k), 260.0f});
        initalStarsPos.emplace_back(start->transform());
    }
    // All stars fly to this one point, the bars' container by default; which bar lights up depends
    // on the star's index, not on where it lands.
    if (!finalStarsPos) {
        finalStarsPos = progressBarContainer ? progressBarContainer->transform() : t;
    }
}

// The routine runs on the GameManager when there is one, so it does not depend on this widget,
// which Hide may have switched off; the routine activates it itself. It gets a Ref because the
// widget can disappear while it waits.
void DestructionChest::Init() {
    engine::Ref<DestructionChest> self(this);
    if (GameManager* manager = GameManager::instance().get()) {
        manager->StartCoroutine(InitRoutine(self));
    } else {
        StartCoroutine(InitRoutine(self));
    }
}

engine::Routine DestructionChest::InitRoutine(engine::Ref<DestructionChest> chest) {
    if (!chest) {
        co_return;
    }
    chest->gameObject()->SetActive(true);
    chest->BuildBars();
    PlayerDestructionChest& data = PlayerDestructionChest::instance();
    const int32_t shown = data.previousNbDestruction;
    // Nothing new to play: show the current state at once, without stars.
    if (shown == data.nbDestruction) {
        chest->UpdateUI(-1);
        co_return;
    }
    // Draws the old count first, so that the bars still to be lit are empty when the stars arrive.
    chest->UpdateUI(shown);
    int32_t won = data.nbDestruction - shown;
    // The stars fly in front of the home screen, not behind a pop-up.
    while (PopupManager::current()) {
        co_await engine::NextFrame();
    }
    // The widget may have been destroyed during the wait above, so the Ref has to be tested again
    // before use.
    if (!chest) {
        co_return;
    }
    chest->EnsureStarParts();
    // EnsureStarParts provides kMaxStars starting places, so this limit also keeps the index into
    // initalStarsPos in range.
    won = std::min(won, kMaxStars);
    for (int32_t k = 0; k < won; ++k) {
        engine::Transform* start = chest->initalStarsPos[static_cast<size_t>(k)].get();
        engine::GameObject* star =
            engine::Instantiate(chest->starTemplate.get(), chest->transform());
        star->SetActive(true);
        if (start) {
            star->transform()->SetLocalPosition(start->localPosition());
            star->transform()->SetPosition(start->position());
        }
        star->transform()->SetLocalScale({kStarStartScale, kStarStartScale, kStarStartScale});
        // The index is the bar this star will light. With 2 destructions shown before and 4 now,
        // two stars leave with indexes 2 and 3, for the third and fourth bars.
        engine::Routine flight = MoveStarToProgressBar(chest, engine::Ref<engine::GameObject>(star),
                                                       kStarFlightSeconds, shown + k);
        if (GameManager* manager = GameManager::instance().get()) {
            manager->StartCoroutine(std::move(flight));
        } else {
            chest->StartCoroutine(std::move(flight));
        }
    }
    // Set as soon as the flights have started, not when they land: another Init in the meantime
    // takes the short path above and launches no second set of stars.
    data.previousNbDestruction = data.nbDestruction;
}

// Flies one star to the bars, lights bar `index` and destroys the star. The Refs are taken by
// value because the coroutine outlives the call that made it, and both objects can vanish at each
// wait.
engine::Routine DestructionChest::MoveStarToProgressBar(engine::Ref<DestructionChest> chest,
                                                        engine::Ref<engine::GameObject> star,
                                                        float time, int32_t index) {
    co_await engine::WaitForSeconds(kStarDelaySeconds);
    // If only the chest is gone, the star still has to be destroyed here, as nothing further on
    // will do it.
    if (!star || !chest) {
        if (engine::GameObject* s = star.get()) {
            engine::Object::Destroy(s);
        }
        co_return;
    }
    const float duration = time + float(index) / kStarStagger;
    const engine::Transform* end = chest->finalStarsPos.get();
    // Read once, before the move: the star does not follow the target if it shifts during the
    // flight. Without a target the star stays where it is.
    const core::Vector3 target = end ? end->position() : star->transform()->position();
    engine::Tween move =
        engine::Tweens::Move(star->transform(), target, duration).SetEase(engine::Ease::Linear);
    engine::Tweens::ScaleTo(star->transform(), {1.0f, 1.0f, 1.0f}, duration)
        .SetEase(engine::Ease::Linear);
    co_await move.Wait();
    // Tested again after the flight. An index past the last bar lights nothing: with 5 bars, a
    // star of index 5 is simply destroyed below.
    if (chest && index < static_cast<int32_t>(chest->progressBars.size())) {
        if (engine::Image* bar = chest->progressBars[static_cast<size_t>(index)].get()) {
            bar->SetFillAmount(1.0f);
        }
        PlayerDestructionChest& data = PlayerDestructionChest::instance();
        chest->quantityTxt->SetText(std::to_string(index + 1) + "/" +
                                    std::to_string(data.GetNbDestructionRequired()));
        // The index counts from 0, so index 3 stands for the fourth destruction. With 4
        // destructions recorded, that star brings the full refresh, which may turn the widget to
        // its open state.
        if (index + 1 >= data.nbDestruction) {
            chest->UpdateUI(-1);
        }
    }
    if (engine::GameObject* s = star.get()) {
        engine::Object::Destroy(s);
    }
}

void DestructionChest::Hide() {
    gameObject()->SetActive(false);
}

// Redraws the whole widget for `count` destructions; a negative count means the number held by the
// data. All three panels are hidden first, so that just one is on at the end. With count 3 of 5,
// bars 0 to 2 are full and the text reads "3/5".
void DestructionChest::UpdateUI(int32_t count) {
    openPanel->SetActive(false);
    progressPanel->SetActive(false);
    timerPanel->SetActive(false);
    engine::Animator* animator = chestAnimator.get();
    if (animator) {
        animator->SetEnabled(false);
    }
    chestImg->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    PlayerDestructionChest& data = PlayerDestructionChest::instance();
    if (!data.IsChestAvailable()) {
        chestAvailable = false;
        chestImg->color = core::Color::gray();
        timerPanel->SetActive(true);
        // Leaves before the flag at the end is cleared: while the chest rests,
        // hasSendOpenChestCall keeps its value, and it is reset by the first refresh that finds
        // the chest available.
        return;
    }
    chestAvailable = true;
    chestImg->color = core::Color::white();
    const int32_t shown = count < 0 ? data.GetCurrentNbDestruction() : count;
    for (size_t i = 0; i < progressBars.size(); ++i) {
        if (engine::Image* bar = progressBars[i].get()) {
            bar->SetFillAmount(static_cast<int32_t>(i) < shown ? 1.0f : 0.0f);
        }
    }
    const int32_t required = data.GetNbDestructionRequired();
    if (shown < required) {
        progressPanel->SetActive(true);
        quantityTxt->SetText(std::to_string(shown) + "/" + std::to_string(required));
    } else {
        openPanel->SetActive(true);
        openChestText->SetText(TextManager::Tr("_OPEN", "OPEN"));
        // The Animator is switched off at the top of each refresh, so it has to be enabled again
        // before it gets the trigger.
        if (animator) {
            animator->SetEnabled(true);
            animator->SetTrigger(CAN_OPEN_TRIGGER);
        }
    }
    // The chest can be opened again from here on, so the next click on a full chest may send a new
    // request.
    hasSendOpenChestCall = false;
}

void DestructionChest::Update() {
    // Without the player's record there is no rest to count: nothing may be sent yet.
    if (!timerPanel || !timerPanel->activeSelf() || chestAvailable ||
        !PlayerDestructionChest::instance().IsLoaded()) {
        return;
    }
    // Signed, so that a missed second still ends the rest.
    const int32_t r = PlayerDestructionChest::instance().GetRemainingTimeBeforeAvailable();
    if (r > 0) {
        timerText->SetText(TextManager::Tr("_TXT_DESTRUCTION_CHEST_AVAILABLE_IN",
                                           "Available in {0}", {chesttexts::Countdown(r)}));
        return;
    }
    // The rest is over. Once UpdateUI finds the chest available it hides the timer panel, so later
    // frames stop at the test above and the server is told a single time.
    chestAvailable = true;
    UpdateUI(-1);
    QGateway::ExecuteWithCallback("ChestGateway_setDestructionChestStarted", core::Value::Table(),
                                  {});
}

void DestructionChest::OnClickOnChest() {
    PlayerDestructionChest& data = PlayerDestructionChest::instance();
    const int32_t required = data.GetNbDestructionRequired();
    if (!data.IsChestAvailable()) {
        // Whole hours by integer division: 86400 seconds give 24, and 5400 give 1.
        const std::string hours = std::to_string(data.GetTimeBetweenChest() / 3600) +
                                  TextManager::Tr("_ABREVIATION_NB_HEURES", "h");
        ShowChestReminder(
            currentFadingPopup,
            TextManager::Tr("_TXT_DESTRUCTION_CHEST_NOT_AVAILABLE_YET",
                            "Come back every {0} to claim your destruction chest", {hours}));
        return;
    }
    // A click while an opening request is still pending also ends here, with the reminder, and
    // sends nothing.
    if (data.GetCurrentNbDestruction() < required || hasSendOpenChestCall) {
        ShowChestReminder(currentFadingPopup,
                          TextManager::Tr("_NOT_ENOUGH_DESTR_TO_UNLOCK_DESTR_CHEST_TXT",
                                          "Destroy {0} structures in game to unlock this chest",
                                          {std::to_string(required)}));
        return;
    }
    // Set before the request leaves, so that a further click cannot send another. The pop-up opens
    // right away, without waiting for the reply.
    hasSendOpenChestCall = true;
    PopupChestOpenning::Show(data.GetChestType(), {}, {}, false);
    const GameManager* manager = GameManager::instance().get();
    engine::Ref<DestructionChest> self(this);
    ChestCommandResender::Get().Send(
        "ChestGateway_openDestructionChest",
        core::Value::Table({{"version", manager ? manager->GetAppVersion() : 0}}),
        [self](const core::Value& reply) {
            if (DestructionChest* chest = self.get()) {
                chest->OnOpenDestructionChest(reply);
            }
        });
}

void DestructionChest::OnOpenDestructionChest(const core::Value& reply) {
    // A reply that cannot be loaded is logged and goes no further. The refresh below runs either
    // way, so the widget shows what the data holds and is not left waiting for the request.
    try {
        PlayerDestructionChest::instance().LoadExternal(reply, true);
    } catch (const std::exception& error) {
        core::Log::Warning("economy", std::string("destruction chest: ") + error.what());
    }
    UpdateUI(-1);
}

// The table is built on the first call and shared by all instances. It starts from the Behaviour's
// table and adds the click handler under its name.
const engine::MethodTable& DestructionChest::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickOnChest", &DestructionChest::OnClickOnChest);
    return table;
}

// Ties field names to members. Start and EnsureStarParts test chestAnimator, starTemplate and
// finalStarsPos before filling them, so values set beforehand are kept. The strings are separate
// from the C++ names, so renaming a member does not change them.
void DestructionChest::Register() {
    engine::ComponentRegistry::Register<DestructionChest>("DestructionChest")
        .Member("chestImg", &DestructionChest::chestImg)
        .Member("progressPanel", &DestructionChest::progressPanel)
        .Member("quantityTxt", &DestructionChest::quantityTxt)
        .Member("progressBarContainer", &DestructionChest::progressBarContainer)
        .Member("progressBars", &DestructionChest::progressBars)
        .Member("timerPanel", &DestructionChest::timerPanel)
        .Member("timerText", &DestructionChest::timerText)
        .Member("openPanel", &DestructionChest::openPanel)
        .Member("openChestText", &DestructionChest::openChestText)
        .Member("chestAnimator", &DestructionChest::chestAnimator)
        .Member("starTemplate", &DestructionChest::starTemplate)
        .Member("initalStarsPos", &DestructionChest::initalStarsPos)
        .Member("finalStarsPos", &DestructionChest::finalStarsPos);
}
