/*
 * Builds the scene the popup tests run in and offers them readable views of the popup state. Setup
 * registers the component types, creates the event system, the optional canvas and the popup
 * object, then subscribes counters to the popup messages, all before a test shows anything. The
 * static helpers read the manager's shared stack, while the path and centre helpers turn objects
 * into targets for the UI driver.
 */
#include "PopupFixture.h"

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRegistration.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBackground.h"
#include "ui/popups/PopupComponents.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/VornhalPopupTemplate.h"

namespace popuptest {

void PopupFixture::SetUpScreen(bool withCanvas) {
    EngineFixture::SetUp();
    engine::RegisterUIComponents();
    RegisterPopupComponents();
    // Drops an asset root set earlier, so that templates are looked up in the shipped files.
    engine::Assets::SetRoot({});

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    if (withCanvas) {
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920.0f, 1080.0f};
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    popupSystem = engine::GameObject::Create("PopupSystem");
    popupSystem->AddComponent<PopupManager>();
    popupSystem->AddComponent<BackButtonHandler>();
    popupSystem->AddComponent<BasicPopupTemplateBehaviour>();
    popupSystem->AddComponent<OtherPopupTemplateBehaviour>();
    popupSystem->AddComponent<VornhalPopupTemplateBehaviour>();
    // The back function stacks are static and outlive a scene, so entries left by an earlier test
    // would otherwise sit beneath the ones of this test.
    BackButtonHandler::ResetBackFunctionStacks();

    // Subscribed before a test can show a popup, so adds and removes count from its first one.
    Messenger::AddListener(GameManager::ADD_POPUP_BACK_FUNCTION,
                           [this](GameManager::BackFunction) { ++adds; });
    Messenger::AddListener(GameManager::REMOVE_POPUP_BACK_FUNCTION, [this] { ++removes; });
    Messenger::AddListener(PopupBackground::ON_POPUP_POINTER_DOWN,
                           [this](engine::PointerEventData* event) {
                               if (event != nullptr) {
                                   ++backgroundPresses;
                               }
                           });
    ui.Frame(1);
}

void PopupFixture::TearDown() {
    EngineFixture::TearDown();
    engine::Assets::SetRoot({});
}

// Walks up the parents and puts each name in front, so "Message" under "A" under "Canvas" gives
// "Canvas/A/Message".
std::string PopupFixture::PathOf(const engine::GameObject* object) {
    std::string path = object->name();
    for (engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

std::string PopupFixture::PathOf(const Popup* popup, const std::string& child) {
    const std::string root = PathOf(popup->gameObject());
    return child.empty() ? root : root + "/" + child;
}

std::vector<std::string> PopupFixture::StackTitles() {
    std::vector<std::string> titles;
    // An entry is a reference that turns false once its popup is destroyed, yet it keeps its place
    // in the stack, so it must be tested before its title is read.
    for (const auto& entry : PopupManager::popupStack()) {
        titles.push_back(entry ? entry->GetTitle() : "<gone>");
    }
    return titles;
}

std::string PopupFixture::CurrentTitle() {
    engine::Ref<Popup> current = PopupManager::current();
    return current ? current->GetTitle() : "<none>";
}

// The object must have a RectTransform, as those made with CreateUI do, because the cast is
// unchecked.
core::Vector2 PopupFixture::CenterOf(engine::GameObject* object) {
    return engine::RectTransformUtility::ScreenCenter(
        *static_cast<engine::RectTransform*>(object->transform()));
}

void PopupFixture::TapBackground() {
    ui.TapAt({5.0f, 5.0f});
}

}  // namespace popuptest
