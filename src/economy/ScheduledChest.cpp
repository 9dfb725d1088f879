/*
 * Runs the free chest widget: it reads the number of waiting chests from PlayerScheduledChest and
 * shows either a countdown or the open panel. UpdateUI is the one place that chooses between the
 * two; Start, Init, Update and the server's reply lead to it. A tap shows the opening pop-up,
 * sends the request and blocks further ones with a flag until UpdateUI next finds a chest waiting.
 * The panels and texts must be set before UpdateUI runs, as it uses them without testing.
 */
#include "economy/ScheduledChest.h"

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "data/PlayerScheduledChest.h"
#include "economy/ChestCommandResender.h"
#include "economy/ChestTexts.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupChestOpenning.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/QGateway.h"
#include "ui/gamepopups/PopupFadingText.h"

// Set in Awake and cleared when that same widget is destroyed.
engine::Ref<ScheduledChest> ScheduledChest::instance;

namespace {

// How often Update looks for a second chest while one is waiting.
constexpr float kRecheckSeconds = 5.0f;

int32_t AppVersion() {
    const GameManager* manager = GameManager::instance().get();
    return manager != nullptr ? manager->GetAppVersion() : 0;
}

}  // namespace

// The reference ends empty unless the new notice was really shown, so the next call has either a
// live notice to destroy or none.
void ShowChestReminder(engine::Ref<engine::GameObject>& current, const std::string& text) {
    if (engine::GameObject* old = current.get()) {
        engine::Object::Destroy(old);
    }
    current = nullptr;
    if (PopupFadingText* notice = PopupFadingText::Create()) {
        if (notice->Show(text, 1.0f, 0.75f, core::Vector3{0.0f, 200.0f, 0.0f})) {
            current = notice->gameObject();
        }
    }
}

ScheduledChest* ScheduledChest::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("ScheduledChest", parent);
    // Kept inactive until the panels and texts are assigned, so that the widget's start does not
    // meet missing parts; the last step switches it on.
    root->SetActive(false);
    auto* chest = root->AddComponent<ScheduledChest>();
    engine::Transform* t = root->transform();
    for (int i = 0; i < 2; ++i) {
        engine::Button* button = economy::AddButton(i == 0 ? "Chest1" : "Chest2", t,
                                                    {i * 120.0f, 0.0f}, {110.0f, 110.0f});
        chest->chestImg[i] = button->GetComponent<engine::Image>();
        // The button holds a Ref and not the bare pointer, so a tap after the widget has gone does
        // nothing.
        button->onClick.AddListener([ref = engine::Ref<ScheduledChest>(chest)] {
            if (ScheduledChest* c = ref.get()) {
                c->OnClickOnChest();
            }
        });
    }
    chest->timerPanel = engine::GameObject::CreateUI("TimerPanel", t);
    chest->timerText =
        economy::AddText("Text", chest->timerPanel->transform(), {0.0f, -80.0f}, {300.0f, 40.0f});
    chest->openPanel = engine::GameObject::CreateUI("OpenPanel", t);
    chest->openChestText =
        economy::AddText("Text", chest->openPanel->transform(), {0.0f, -80.0f}, {300.0f, 40.0f});
    root->SetActive(true);
    return chest;
}

void ScheduledChest::Awake() {
    instance = this;
}

void ScheduledChest::OnDestroy() {
    // A newer widget may have taken the place in its Awake; destroying the older one must not
    // clear it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// Until the schedule is loaded the chests stay still and the count keeps its starting value of 2.
void ScheduledChest::Start() {
    EnableChestAnimator(false, 2);
    nbChestAvailable = 2;
    if (PlayerScheduledChest::instance().IsLoaded()) {
        UpdateUI();
    }
}

// Starts the animations again when the widget comes back from being hidden. Before the schedule is
// loaded there is no count to go by.
void ScheduledChest::OnEnable() {
    if (!PlayerScheduledChest::instance().IsLoaded()) {
        return;
    }
    nbChestAvailable = PlayerScheduledChest::instance().GetNbChestAvailable();
    if (nbChestAvailable > 0) {
        EnableChestAnimator(true, nbChestAvailable);
    }
}

void ScheduledChest::EnableChestAnimator(bool enabled, int32_t count) {
    for (int i = 0; i < 2; ++i) {
        engine::Image* picture = chestImg[i].get();
        if (picture == nullptr) {
            continue;
        }
        picture->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // With a count of 1 the second chest gets its scale reset but its animator is left as it
        // was. That is why UpdateUI first switches both off with a count of 2.
        if (i == 1 && count != 2) {
            continue;
        }
        if (auto* animator = picture->GetComponent<engine::Animator>()) {
            animator->SetEnabled(enabled);
        }
    }
    if (!enabled) {
        return;
    }
    // The game manager is preferred because its coroutines go on when this widget is hidden. The
    // widget is the second choice, and with neither active no trigger is scheduled, as a coroutine
    // needs an active host.
    engine::Behaviour* host = GameManager::instance().get();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        host = this;
    }
    if (!host->isActiveAndEnabled()) {
        return;
    }
    host->StartCoroutine(TriggerLater(chestImg[0], 0.1f));
    if (count == 2) {
        host->StartCoroutine(TriggerLater(chestImg[1], core::Random::Visual().Range(0.3f, 1.0f)));
    }
}

// Takes the picture as a Ref by value and looks it up after the wait, because the picture may be
// destroyed during the delay.
engine::Routine ScheduledChest::TriggerLater(engine::Ref<engine::Image> picture, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (engine::Image* p = picture.get()) {
        if (auto* animator = p->GetComponent<engine::Animator>()) {
            animator->SetTrigger(CAN_OPEN_TRIGGER);
        }
    }
}

void ScheduledChest::Init() {
    // Activated before UpdateUI, so that the widget can host the coroutines itself if the game
    // manager cannot.
    gameObject()->SetActive(true);
    UpdateUI();
}

void ScheduledChest::Hide() {
    gameObject()->SetActive(false);
}

// Starts from a blank state, with both panels hidden and both animators off, then builds the one
// that fits. With one chest waiting, the first picture is white and animated, the second grey and
// still.
void ScheduledChest::UpdateUI() {
    openPanel->SetActive(false);
    timerPanel->SetActive(false);
    EnableChestAnimator(false, 2);
    nbChestAvailable = PlayerScheduledChest::instance().GetNbChestAvailable();
    for (int i = 0; i < 2; ++i) {
        // Grey (not interactable) unless that chest waits.
        if (engine::Image* image = chestImg[i].get()) {
            image->color = i < nbChestAvailable ? core::Color::white() : core::Color::gray();
        }
    }
    if (nbChestAvailable <= 0) {
        timerPanel->SetActive(true);
        // A new countdown begins, so its end may be reported to the server once more.
        seenSent_ = false;
        return;
    }
    openPanel->SetActive(true);
    openChestText->SetText(TextManager::Tr("_OPEN", "OPEN"));
    EnableChestAnimator(true, nbChestAvailable);
    // Taps are accepted again. With no chest waiting this line is not reached and the flag keeps
    // its value.
    hasSendOpenChestCall = false;
}

// Has two separate jobs: with no chest waiting it runs the countdown, and with exactly one it
// checks now and then for the second. With two there is nothing left to wait for.
void ScheduledChest::Update() {
    if (timerPanel && timerPanel->activeSelf() && nbChestAvailable <= 0 &&
        PlayerScheduledChest::instance().IsLoaded()) {
        // Signed: a frame that misses the exact second (a sleep, the background) still ends the
        // countdown.
        const int32_t r = PlayerScheduledChest::instance().GetRemainingTimeBeforeAvailable();
        if (r > 0) {
            timerText->SetText(TextManager::Tr("_TXT_DESTRUCTION_CHEST_AVAILABLE_IN",
                                               "Available in {0}", {chesttexts::Countdown(r)}));
        } else {
            timerText->SetText("");
            // Reads the schedule again: if it now counts a chest, the timer panel goes and the
            // countdown branch is not entered on the next frame.
            UpdateUI();
            if (!seenSent_) {
                seenSent_ = true;
                QGateway::ExecuteWithCallback("ChestGateway_setScheduledChestSeen",
                                              core::Value::Table(), {});
            }
        }
        return;
    }
    // No countdown is on screen in this state, so nothing else would notice the second chest
    // becoming available.
    if (nbChestAvailable == 1) {
        timerBetweenCheck += engine::Time::deltaTime();
        if (timerBetweenCheck >= kRecheckSeconds) {
            timerBetweenCheck = 0.0f;
            if (PlayerScheduledChest::instance().GetNbChestAvailable() == 2) {
                UpdateUI();
            }
        }
    }
}

void ScheduledChest::OnClickOnChest() {
    PlayerScheduledChest& schedule = PlayerScheduledChest::instance();
    // The notice also answers a tap made while a request is under way, which keeps one chest from
    // being opened twice.
    if (schedule.GetNbChestAvailable() <= 0 || hasSendOpenChestCall) {
        ShowChestReminder(
            currentFadingPopup,
            TextManager::Tr("_TXT_SCHEDULED_CHEST_NOT_AVAILABLE_YET",
                            "You receive a scheduled chest every {0}",
                            {chesttexts::ReloadPeriod(schedule.GetTimeBetweenChest())}));
        return;
    }
    // Set before the pop-up and the request, so a further tap is refused from here on.
    hasSendOpenChestCall = true;
    PopupChestOpenning::Show(schedule.GetChestType(), {}, {}, false);
    engine::Ref<ScheduledChest> self(this);
    ChestCommandResender::Get().Send(
        "ChestGateway_openScheduledChest", core::Value::Table({{"version", AppVersion()}}),
        [self](const core::Value& reply) {
            // If the widget has gone, the reply still has to reach the schedule, which outlives
            // it; there is just no display to refresh.
            if (ScheduledChest* chest = self.get()) {
                chest->OnOpenScheduledChest(reply);
            } else if (reply.IsTable()) {
                // LoadExternal throws on a reply it cannot use. With no widget left there is
                // nothing to do about it here.
                try {
                    PlayerScheduledChest::instance().LoadExternal(reply);
                } catch (const std::exception&) {
                }
            }
        });
}

void ScheduledChest::OnOpenScheduledChest(const core::Value& reply) {
    try {
        PlayerScheduledChest::instance().LoadExternal(reply);
    } catch (const std::exception& error) {
        // A refusal or a transport failure: the schedule stands as it was.
        core::Log::Warning("economy", std::string("free chest: ") + error.what());
    }
    // Runs after a failure too: if a chest still waits, this clears the flag set by the tap and
    // the player can try again.
    UpdateUI();
}

// Extends the base class's table, so scene buttons can call OnClickOnChest by name as well as the
// inherited methods.
const engine::MethodTable& ScheduledChest::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickOnChest", &ScheduledChest::OnClickOnChest);
    return table;
}

void ScheduledChest::Register() {
    using Images = std::vector<engine::Ref<engine::Image>>;
    // The pictures are a plain array of two, so they go through a getter and a setter that convert
    // to and from a vector.
    engine::ComponentRegistry::Register<ScheduledChest>("ScheduledChest")
        .Property(
            "chestImg",
            [](const ScheduledChest& c) {
                return Images(std::begin(c.chestImg), std::end(c.chestImg));
            },
            [](ScheduledChest& c, const Images& images) {
                // More than two images are refused with an exception. Fewer are accepted and the
                // rest cleared: one image leaves chestImg[1] empty.
                if (images.size() > 2) {
                    throw std::invalid_argument("ScheduledChest.chestImg: at most 2 images");
                }
                for (size_t i = 0; i < 2; ++i) {
                    c.chestImg[i] = i < images.size() ? images[i] : engine::Ref<engine::Image>();
                }
            })
        .Member("timerPanel", &ScheduledChest::timerPanel)
        .Member("timerText", &ScheduledChest::timerText)
        .Member("openPanel", &ScheduledChest::openPanel)
        .Member("openChestText", &ScheduledChest::openChestText);
}
