// The settings page: what it shows when it opens, what each setter applies and stores in the
// device preferences, the administrators' switch, the greyed recording, and closing without
// saving.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/bus/Messenger.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "lobby/LaunchMenu.h"
#include "lobby/UI_Settings.h"
#include "net/GatewayTestSupport.h"
#include "platform/Prefs.h"

namespace {

// Counts the broadcasts of one event through a member function, the form in which the messenger
// takes its listeners.
struct SettingsCounter {
    int n = 0;
    void On() { ++n; }
};

// Builds the page in code with a mixer the manager shares, so a test can follow a setting from the
// widget to the mixer, the manager and the stored preferences. The manager itself comes from the
// base fixture.
class UI_SettingsTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        mixer = engine::AudioMixer::Create("Master");
        for (const char* name : {"VolumeMaster", "VolumeMusic", "VolumeFX", "VolumeUI"}) {
            mixer->AddParameter(name, 0.0f, true);
        }
        // Four different volumes, so that a slider reading the wrong parameter shows a wrong
        // number.
        mixer->SetFloat("VolumeMaster", -4.0f);
        mixer->SetFloat("VolumeMusic", -8.0f);
        mixer->SetFloat("VolumeFX", -12.0f);
        mixer->SetFloat("VolumeUI", -16.0f);
        manager_->masterMixer = mixer.get();
        manager_->isVibrationEnable = 1;
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();

        page = engine::GameObject::CreateUI("Settings");
        // The page stays inactive while its fields are filled in; Open() activates it once they
        // are all there.
        page->SetActive(false);
        settings = page->AddComponent<UI_Settings>();
        settings->sliderMaster = Slider("Master");
        settings->sliderUIAndFX = Slider("UIAndFX");
        settings->toggleFog = Toggle("Fog");
        settings->toggleVibrationOn = Toggle("VibrationOn");
        settings->toggleVibrationOff = Toggle("VibrationOff");
        settings->switchConfigSite = engine::GameObject::CreateUI("ConfigSite", page->transform());
        settings->toggleOnlineConfigSite = Toggle("Online");
        settings->toggleRecordGameOn = Toggle("RecordOn");
        settings->toggleRecordGameOff = Toggle("RecordOff");
        settings->toggleRecordEndGameOnly = Toggle("RecordEnd");
        // Set to on beforehand, so that finding it off after opening proves the page switched it
        // off.
        settings->toggleRecordGameOn->SetIsOnWithoutNotify(true);
        Messenger::AddListener(LaunchMenu::EVENT_AUTOLOOT, &autoloot, &SettingsCounter::On);
    }
    // The listener points at a member of this fixture, so it has to be removed before the fixture
    // goes away, with the same event, object and method as when it was added.
    void TearDown() override {
        Messenger::RemoveListener(LaunchMenu::EVENT_AUTOLOOT, &autoloot, &SettingsCounter::On);
        GatewayFixture::TearDown();
    }
    // Volumes in decibels.
    engine::Slider* Slider(const char* name) {
        // The range has to contain the volumes used here, down to -30, because a slider limits its
        // value to its range.
        auto* slider =
            engine::GameObject::CreateUI(name, page->transform())->AddComponent<engine::Slider>();
        slider->SetMinValue(-80.0f);
        slider->SetMaxValue(20.0f);
        return slider;
    }
    engine::Toggle* Toggle(const char* name) {
        return engine::GameObject::CreateUI(name, page->transform())
            ->AddComponent<engine::Toggle>();
    }
    void Open() {
        page->SetActive(true);
        Frames(1);
    }
    // The result starts at 0, which matches none of the negative volumes the tests expect, so a
    // parameter that was not read cannot pass by accident.
    float Volume(const char* name) const {
        float value = 0.0f;
        mixer->GetFloat(name, value);
        return value;
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    PlayerData* player = nullptr;
    engine::GameObject* page = nullptr;
    UI_Settings* settings = nullptr;
    SettingsCounter autoloot;
};

TEST_F(UI_SettingsTest, OpeningShowsTheMixerAndTheFlagsAndGathersTheFarmPickups) {
    Open();
    EXPECT_EQ(autoloot.n, 1);
    EXPECT_FLOAT_EQ(settings->sliderMaster->value(), -4.0f);
    // One slider stands for both the interface and the effects. It shows VolumeFX, -12, and not
    // VolumeUI, which is -16.
    EXPECT_FLOAT_EQ(settings->sliderUIAndFX->value(), -12.0f);  // the effects volume
    EXPECT_TRUE(settings->toggleVibrationOn->isOn());
    EXPECT_FALSE(settings->toggleVibrationOff->isOn());
    // Not an administrator: no server switch. Recording: off and locked.
    EXPECT_FALSE(settings->switchConfigSite->activeSelf());
    for (engine::Toggle* t :
         {settings->toggleRecordGameOn.get(), settings->toggleRecordGameOff.get(),
          settings->toggleRecordEndGameOnly.get()}) {
        EXPECT_FALSE(t->isOn());
        EXPECT_FALSE(t->interactable());
    }
}

TEST_F(UI_SettingsTest, EachSettingAppliesAtOnceAndIsStoredUnderItsKey) {
    Open();
    // The setters are called directly, without moving a widget, so the checks below concern the
    // setters alone.
    settings->SetMusicVolume(-20.0f);
    settings->SetUiVolume(-2.5f);
    settings->SetVibrationEnabled(false);
    settings->SetInformationOnArrownEnabled(true);
    EXPECT_FLOAT_EQ(Volume("VolumeMusic"), -20.0f);
    EXPECT_FLOAT_EQ(Volume("VolumeUI"), -2.5f);
    EXPECT_EQ(manager_->isVibrationEnable, 0);
    EXPECT_TRUE(manager_->isInfoOnArrowEnabled);
    // Written to the preferences file, which the next start reads.
    std::ifstream file(platform::Prefs::FilePath());
    // The test makes no save call of its own, so finding the keys in the file shows that the
    // setters had them written. Only the names are searched for; the values are checked through
    // Prefs below.
    const std::string stored((std::istreambuf_iterator<char>(file)), {});
    for (const char* key :
         {"VolumeMusic", "VolumeUI", "VibrationEnabled", "InformationOnArrowEnabled"}) {
        EXPECT_NE(stored.find(key), std::string::npos) << key;
    }
    EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("VolumeMusic"), -20.0f);
    EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("VolumeUI"), -2.5f);
    // The default of 1 matters: a missing key would give 1, so 0 can only be the stored value.
    EXPECT_EQ(platform::Prefs::GetInt("VibrationEnabled", 1), 0);
    EXPECT_EQ(platform::Prefs::GetInt("InformationOnArrowEnabled"), 1);

    // The server switch is an administrator's only.
    settings->SetConfigSiteOnline(true);
    // For an ordinary player the call leaves no trace, neither a stored key nor a changed flag.
    EXPECT_FALSE(platform::Prefs::HasKey("IsConfigSiteProd"));
    EXPECT_FALSE(manager_->isConfigSiteProd);
    player->admin = 1;
    // Whether the switch is visible is decided when the page opens, so after the change of rights
    // the page is closed and opened again.
    page->SetActive(false);
    Open();
    EXPECT_TRUE(settings->switchConfigSite->activeSelf());
    settings->SetConfigSiteOnline(true);
    EXPECT_EQ(platform::Prefs::GetInt("IsConfigSiteProd"), 1);
    EXPECT_TRUE(manager_->isConfigSiteProd);
}

TEST_F(UI_SettingsTest, ClosingWithoutSavingPutsBackWhatThePageFound) {
    int menuClosed = 0;
    bool fogShown = true;
    // The page reaches the match through these two callbacks; here they only record that they were
    // called and with what.
    UI_Settings::Match().closeMenu = [&] { ++menuClosed; };
    UI_Settings::Match().showFog = [&](bool on) { fogShown = on; };
    settings->toggleFog->onValueChanged.AddListener(
        engine::UIEvent<bool>::Listener(settings, &UI_Settings::OnToggleFogOfWar));
    // The fog is on before the page opens, which makes "on" the state to put back. Setting it
    // silently keeps the listener from firing early.
    settings->toggleFog->SetIsOnWithoutNotify(true);
    Open();
    // The slider is moved silently and the setter called by hand, so widget and mixer both leave
    // -4 and both have to be restored.
    settings->sliderMaster->SetValueWithoutNotify(-30.0f);
    settings->SetMasterVolume(-30.0f);
    // This one does notify: the change runs through OnToggleFogOfWar to the showFog callback.
    settings->toggleFog->SetIsOn(false);
    EXPECT_FALSE(fogShown);
    EXPECT_FLOAT_EQ(Volume("VolumeMaster"), -30.0f);

    // Restoring covers the widgets as well as what they control: the mixer and the slider return
    // to -4, the toggle and the fog to on, and the menu is closed once.
    settings->CloseWithoutSaving();
    EXPECT_FLOAT_EQ(Volume("VolumeMaster"), -4.0f);
    EXPECT_FLOAT_EQ(settings->sliderMaster->value(), -4.0f);
    EXPECT_TRUE(settings->toggleFog->isOn());
    EXPECT_TRUE(fogShown);
    EXPECT_EQ(menuClosed, 1);
}

}  // namespace
