#pragma once

// A boot scene in small for the game's pop-ups: a full-screen canvas, the pop-up manager with
// the canvas as pop-up parent, the template singletons, the back-key handler, GameManager (the
// host of long-lived routines), and recording stand-ins for sounds and pictures.

#include <memory>
#include <string>
#include <vector>

#include "app/pictures/PopupPictures.h"
#include "app/pools/PopupSounds.h"
#include "app/shell/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/gamepopups/GamePopupComponents.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/VornhalPopupTemplate.h"

namespace gamepopuptest {

struct RecordedSounds : PopupSounds {
    std::vector<std::string> played;
    void Play(const std::string& name) override { played.push_back(name); }
};

struct RecordedPictures : PopupPictures {
    std::vector<std::string> shown;  // "category/file"
    void SetImage(engine::RawImage&, const std::string& category, const std::string& file,
                  int32_t version, const std::string& format) override {
        shown.push_back(category + "/" + file + " v" + std::to_string(version) + " " + format);
    }
};

class GamePopupFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGamePopupComponents();
        engine::Screen::SetResolution(1920, 1080);
        uitest::MakeEventSystem();
        canvas_ = uitest::MakeCanvas("Canvas");
        engine::GameObject* boot = engine::GameObject::Create("Boot");
        boot->AddComponent<GameManager>();
        manager_ = boot->AddComponent<PopupManager>();
        manager_->popupParent = uitest::RectOf(canvas_);
        boot->AddComponent<VornhalPopupTemplateBehaviour>();
        boot->AddComponent<BasicPopupTemplateBehaviour>();
        boot->AddComponent<OtherPopupTemplateBehaviour>();
        boot->AddComponent<BackButtonHandler>();
        BackButtonHandler::ResetBackFunctionStacks();
        sounds_ = std::make_shared<RecordedSounds>();
        PopupSounds::SetCurrent(sounds_);
        pictures_ = std::make_shared<RecordedPictures>();
        PopupPictures::SetCurrent(pictures_);
        Frames(1);  // the canvas takes the screen's size
    }

    Popup* Current() const { return PopupManager::current().get(); }
    // The pop-up's path for the driver (pop-ups hang under the canvas).
    static std::string PathOf(const Popup* popup) { return "Canvas/" + popup->name(); }

    engine::testing::UIDriver ui_;
    engine::GameObject* canvas_ = nullptr;
    PopupManager* manager_ = nullptr;
    std::shared_ptr<RecordedSounds> sounds_;
    std::shared_ptr<RecordedPictures> pictures_;
};

}  // namespace gamepopuptest
