/*
 * Runs the title and developer menu screens, where every scene change goes through
 * LoadDeveloperScene. TitleMenu_Hero starts with a press, which selects the hero and shows the
 * arrow; its Update then turns the pointer's travel into an arrow length, picks a run or a jump on
 * release and moves the hero frame by frame. Title and Menuing mostly name a scene to load, while
 * the match entries of Menuing pass their kind to LobbyLinks and show the waiting state. The
 * Methods tables and Register calls tie the code to the scenes by name.
 */
#include "lobby/TitleScreen.h"

#include <algorithm>

#include "app/shell/App.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "lobby/ScreenLoading.h"
#include "lobby/api/LobbyLinks.h"
#include "ui/popups/PopupManager.h"

namespace {

// The escape key, the title button, PreInit and Load_MainMenu all end in this scene, so a rename
// has to be made only here.
constexpr const char* kLobbyScene = "MainMenu";

// The arrow while the hero is pressed, and its width and length bounds while it is pulled.
constexpr core::Vector2 kPressedArrow{450.0f, 350.0f};
// Width stays fixed while pulling; only the length follows the pointer. With no pull the length is
// 350, and 950 canvas units of pull reach the 1300 limit.
constexpr float kPulledArrowWidth = 250.0f;
constexpr float kArrowBase = 350.0f;
constexpr float kArrowMax = 1300.0f;

}  // namespace

void LoadDeveloperScene(const std::string& sceneName) {
    // The reference is held for the whole call, and the return keeps the scene from being loaded a
    // second time by the direct path below.
    if (const engine::Ref<App> app = App::Instance) {
        app->LoadScene(sceneName, false, false);
        return;
    }
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

// ---- TitleMenu_Hero ----

void TitleMenu_Hero::OnPointerDown() {
    // A press during the run, or after a run has begun, must not bring the arrow back: the run
    // clears canBeSelected and nothing in this class sets it again.
    if (isMoving || !canBeSelected) {
        return;
    }
    if (engine::RectTransform* arrow = goArrow.get()) {
        arrow->SetSizeDelta(kPressedArrow);
        arrow->gameObject()->SetActive(true);
    }
    isSelected = true;
    Play("ShakeAnim");
}

void TitleMenu_Hero::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    OnPointerDown();
}

void TitleMenu_Hero::Update() {
    // The start is taken before the pull is measured, so on the frame of the press both readings
    // agree and the amplitude is exactly the base of 350.
    if (engine::Input::GetMouseButtonDown(0)) {
        inputStartPosition = PointerInCanvas();
    }
    if (engine::Input::GetMouseButton(0) && isSelected) {
        // Pulls count towards positive x. A start at x = 100 and a pointer at x = 180 give 80 +
        // 350 = 430. The field keeps this raw value; only the drawn length is clamped, so a pull
        // to the left still shows a 350 arrow.
        arrowAmplitude = (PointerInCanvas().x - inputStartPosition.x) + kArrowBase;
        if (engine::RectTransform* arrow = goArrow.get()) {
            arrow->SetSizeDelta(
                {kPulledArrowWidth, std::clamp(arrowAmplitude, kArrowBase, kArrowMax)});
        }
    }
    if (engine::Input::GetMouseButtonUp(0) && !isMoving) {
        // The base of 350 is part of the amplitude, so 50 units of pull are enough to reach 400
        // and start the run; 40 units give 390 and only a jump. A release during a run is ignored
        // by the test above.
        if (arrowAmplitude >= MIN_AMPLITUDE_TO_MOVE) {
            canBeSelected = false;
            isMoving = true;
            // The run starts from world x = 0, with y and z kept. The steps below use the local
            // position instead, so the distance to MOVE_END_X depends on where the parent stands.
            core::Vector3 at = transform()->position();
            at.x = 0.0f;
            transform()->SetPosition(at);
            Play("NoAnim");
        } else {
            Play("JumpAnim");
        }
        if (engine::RectTransform* arrow = goArrow.get()) {
            arrow->gameObject()->SetActive(false);
        }
    }
    // Tested after the release, so the first step is taken in the same frame. Scaling by deltaTime
    // keeps the speed independent of the frame rate: from local x = 0, 900 units at 25 per second
    // take 36 seconds.
    if (isMoving) {
        core::Vector3 local = transform()->localPosition();
        local.x += MOVE_SPEED * engine::Time::deltaTime();
        transform()->SetLocalPosition(local);
        if (local.x >= MOVE_END_X) {
            isMoving = false;
        }
    }
}

// A hero without graphics or without an animator still selects, pulls and runs; only the animation
// is left out.
void TitleMenu_Hero::Play(const char* state) {
    engine::GameObject* graphics = graphicsContainer.get();
    if (graphics == nullptr) {
        return;
    }
    if (auto* animator = graphics->GetComponent<engine::Animator>()) {
        animator->Play(state);
    }
}

core::Vector2 TitleMenu_Hero::PointerInCanvas() const {
    const core::Vector3 screen = engine::Input::mousePosition();
    // Starts as the raw screen point, so without a canvas the pull is measured in screen units
    // instead of canvas units.
    core::Vector2 local(screen);
    if (engine::RectTransform* canvas = canvasRect.get()) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *canvas, core::Vector2(screen), local);
    }
    return local;
}

const engine::MethodTable& TitleMenu_Hero::Methods() const {
    // Built once on the first call, on top of the base class's entries. The cast chooses the
    // overload without arguments, since the bare name would be ambiguous.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnPointerDown",
                 static_cast<void (TitleMenu_Hero::*)()>(&TitleMenu_Hero::OnPointerDown));
    return table;
}

void TitleMenu_Hero::Register() {
    engine::ComponentRegistry::Register<TitleMenu_Hero>("TitleMenu_Hero")
        .Member("canvasRect", &TitleMenu_Hero::canvasRect)
        .Member("goArrow", &TitleMenu_Hero::goArrow)
        .Member("graphicsContainer", &TitleMenu_Hero::graphicsContainer);
}

// ---- Title ----

void Title::MainMenuButton(const std::string& /*name*/) {
    LoadDeveloperScene(kLobbyScene);
}

// The delay argument is not read: the wait is PRE_INIT_SECONDS, the same value given to the
// loading screen so that both end together. Without a loading screen the wait and the scene change
// still happen.
engine::Routine Title::PreInit(float /*delay*/) {
    if (ScreenLoading* screen = loadingScreen.get()) {
        screen->Init(60, false, false, false, true, 0.0f);
        screen->SetTime(PRE_INIT_SECONDS, 0.0f);
    }
    co_await engine::WaitForSeconds(PRE_INIT_SECONDS);
    LoadDeveloperScene(kLobbyScene);
}

const engine::MethodTable& Title::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("MainMenuButton", &Title::MainMenuButton)
                                                 .Add("PreInit", &Title::PreInit);
    return table;
}

void Title::Register() {
    engine::ComponentRegistry::Register<Title>("Title")
        .Member("loadingScreen", &Title::loadingScreen)
        .Member("buttonMainMenu", &Title::buttonMainMenu);
}

// ---- Intro ----

const engine::MethodTable& Intro::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("ShowSlide", &Intro::ShowSlide);
    return table;
}

void Intro::Register() {
    engine::ComponentRegistry::Register<Intro>("Intro").Member("isDone", &Intro::isDone);
}

// ---- Menuing ----

void Menuing::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    // A pop-up that closes uses up the key press, so one press never both closes a pop-up and
    // leaves the scene. With no manager the key goes straight to the lobby.
    const engine::Ref<PopupManager> popups = PopupManager::instance();
    if (popups && popups->CloseByClient()) {
        return;
    }
    LoadDeveloperScene(kLobbyScene);
}

// The game kind is handed over before the waiting state is shown, and this happens in any scene,
// even where ShowWaiting returns at once. No scene is loaded here.
void Menuing::Load_GameOnline() {
    LobbyLinks::Current().SetGame(false, false, false);
    ShowWaiting(true);
}

void Menuing::Load_GameLocal() {
    LobbyLinks::Current().SetGame(true, false, false);
    ShowWaiting(true);
}

// Differs from a local game by the second flag, and leaves the two match buttons usable.
void Menuing::Load_LevelDesignScene() {
    LobbyLinks::Current().SetGame(true, true, false);
    ShowWaiting(false);
}

void Menuing::Load_MainMenu() {
    LoadDeveloperScene(kLobbyScene);
}

void Menuing::Load_Menu() {
    LoadDeveloperScene(WAITING_SCENE);
}

void Menuing::Load_DeckBuild() {
    LoadDeveloperScene("Collection");
}

void Menuing::ShowWaiting(bool lockButtons) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The label is looked up by name, so the scene is checked first to keep a "Text_Waiting"
    // object of another scene untouched.
    if (scene == nullptr || scene->name() != WAITING_SCENE) {
        return;
    }
    if (engine::GameObject* waiting = engine::GameObject::Find("Text_Waiting")) {
        if (auto* label = waiting->GetComponent<engine::Text>()) {
            label->SetEnabled(true);
        }
    }
    if (!lockButtons) {
        return;
    }
    // Greying both buttons stops a second press from setting another game while the first is
    // awaited. Either button may be absent.
    for (engine::Button* button : {btn_pvp_local.get(), btn_pvp_online.get()}) {
        if (button != nullptr) {
            button->SetInteractable(false);
        }
    }
}

const engine::MethodTable& Menuing::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("Load_GameOnline", &Menuing::Load_GameOnline)
            .Add("Load_GameLocal", &Menuing::Load_GameLocal)
            .Add("Load_LevelDesignScene", &Menuing::Load_LevelDesignScene)
            .Add("Load_MainMenu", &Menuing::Load_MainMenu)
            .Add("Load_Menu", &Menuing::Load_Menu)
            .Add("Load_DeckBuild", &Menuing::Load_DeckBuild);
    return table;
}

void Menuing::Register() {
    engine::ComponentRegistry::Register<Menuing>("Menuing")
        .Member("btn_pvp_local", &Menuing::btn_pvp_local)
        .Member("btn_pvp_online", &Menuing::btn_pvp_online);
}
