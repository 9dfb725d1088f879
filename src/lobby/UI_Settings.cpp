/*
 * Drives the settings panel: it shows the current settings, applies changes at once and can put
 * some of them back. Enabling the panel runs Init, which reads the mixer and toggles into fields
 * that later serve Restore as the values to return to. Volume, vibration, arrow and recording
 * changes go to the live object, if there is one, and to the stored preferences. Fog and tooltip
 * changes go only through the hooks in Match(), which a match fills in. The two closing methods
 * differ in what they close and in whether Restore always runs.
 */
#include "lobby/UI_Settings.h"

#include "app/bus/Messenger.h"
#include "app/pictures/Palette.h"
#include "app/shell/GameManager.h"
#include "core/Statics.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/LaunchMenu.h"
#include "platform/Prefs.h"

namespace {

// Each name is both the mixer's parameter and the preference key, so changing one here also leaves
// the value stored under the old key unread.
constexpr const char* kMaster = "VolumeMaster";
constexpr const char* kMusic = "VolumeMusic";
constexpr const char* kFx = "VolumeFX";
constexpr const char* kUi = "VolumeUI";

// Looked up on each call and possibly null, so callers test it before use.
GameManager* Manager() {
    return GameManager::instance().get();
}

// Sets the slider without raising its change event; otherwise merely showing a volume could come
// back as a change and be written to the preferences.
void Show(engine::Slider* slider, float value) {
    if (slider) {
        slider->SetValueWithoutNotify(value);
    }
}

void Grey(engine::Text* text, const Palette* palette) {
    if (text && palette) {
        text->color = palette->Grey;
    }
}

// Turns the toggle off without notifying, so disabling it is not taken for a player's choice. The
// material is assigned only when the toggle's own object carries an Image.
void Disable(engine::Toggle* toggle, const std::shared_ptr<engine::Material>& material) {
    if (!toggle) {
        return;
    }
    if (auto* image = toggle->gameObject()->GetComponent<engine::Image>()) {
        image->material = material;
    }
    toggle->SetInteractable(false);
    toggle->SetIsOnWithoutNotify(false);
}

}  // namespace

UI_Settings::MatchLinks& UI_Settings::Match() {
    static MatchLinks links;
    // The static flag makes the reset registration happen once, on the first call. The reset
    // assigns empty links, which drops the hooks of a finished match while references to the links
    // stay valid.
    static const bool registered = [] {
        core::Statics::Register("UI_Settings::Match", [] { links = MatchLinks{}; });
        return true;
    }();
    (void)registered;
    return links;
}

// The panel's own mixer wins over the manager's. Reading, setting and restoring all come through
// here, so they act on the same mixer; null means there is none.
engine::AudioMixer* UI_Settings::Mixer() const {
    if (engine::AudioMixer* own = masterMixer.get()) {
        return own;
    }
    const GameManager* manager = Manager();
    return manager ? manager->masterMixer.get() : nullptr;
}

float UI_Settings::ReadVolume(const char* name) const {
    // Stays 0 when there is no mixer, and that 0 is then what the sliders show.
    float value = 0.0f;
    if (const engine::AudioMixer* mixer = Mixer()) {
        mixer->GetFloat(name, value);
    }
    return value;
}

void UI_Settings::SetVolume(const char* name, float value) {
    if (engine::AudioMixer* mixer = Mixer()) {
        mixer->SetFloat(name, value);
    }
    // Stored even without a mixer, and with the same unscaled number the mixer gets. Each call
    // saves, so a dragged slider saves at every step it reports.
    platform::Prefs::SetFloat(name, value);
    platform::Prefs::Save();
}

void UI_Settings::OnEnable() {
    Init();
}

void UI_Settings::Init() {
    Messenger::Broadcast(LaunchMenu::EVENT_AUTOLOOT);
    // These four fields are the snapshot Restore uses. They come from the mixer, not from the
    // preferences, and are taken again each time the panel is enabled.
    masterVolume = ReadVolume(kMaster);
    musicVolume = ReadVolume(kMusic);
    FXVolume = ReadVolume(kFx);
    UIVolume = ReadVolume(kUi);
    Show(sliderMaster.get(), masterVolume);
    Show(sliderMusic.get(), musicVolume);
    Show(sliderFX.get(), FXVolume);
    Show(sliderUI.get(), UIVolume);
    Show(sliderUIAndFX.get(), FXVolume);
    // The toggles themselves are the source here, since this class keeps no other record of the
    // two settings. A missing toggle counts as off.
    toolTipVisibility = toggleToolTip && toggleToolTip->isOn();
    fogOfWarVisibility = toggleFog && toggleFog->isOn();

    const GameManager* manager = Manager();
    if (toggleVibrationOn && toggleVibrationOff) {
        // Vibration is held as a number: 1 gives on, 0 or a negative value gives off, and so does
        // a missing manager. The pair is set only when both toggles exist, so they always show
        // opposite states.
        const bool on = manager && manager->isVibrationEnable > 0;
        toggleVibrationOn->SetIsOnWithoutNotify(on);
        toggleVibrationOff->SetIsOnWithoutNotify(!on);
    }
    if (toggleInfoOnArrowOn && toggleInfoOnArrowOff) {
        const bool on = manager && manager->isInfoOnArrowEnabled;
        toggleInfoOnArrowOn->SetIsOnWithoutNotify(on);
        toggleInfoOnArrowOff->SetIsOnWithoutNotify(!on);
    }
    const PlayerData* player = PlayerData::instance().get();
    // Without player data the player counts as no admin, and the group is hidden. It is set both
    // ways because the object may still be active from an earlier opening.
    const bool admin = player && player->IsAdmin();
    if (engine::GameObject* group = switchConfigSite.get()) {
        group->SetActive(admin);
    }
    if (admin) {
        const bool prod = manager && manager->isConfigSiteProd;
        if (toggleOnlineConfigSite) {
            toggleOnlineConfigSite->SetIsOnWithoutNotify(prod);
        }
        if (toggleOtherConfigSite) {
            toggleOtherConfigSite->SetIsOnWithoutNotify(!prod);
        }
    }

    // Recording is not offered on this platform.
    if (engine::GameObject* panel = panelRecordGame.get()) {
        panel->SetActive(false);
    }
    if (engine::Text* text = deviceNotSupportedTxt.get()) {
        text->gameObject()->SetActive(true);
    }
    // Without a manager or palette the labels keep their colour, but the toggles below are still
    // disabled.
    const Palette* palette = manager ? manager->palette.get() : nullptr;
    Grey(recordGameTxt.get(), palette);
    Grey(toggleRecordOnTxt.get(), palette);
    Grey(toggleRecordOffTxt.get(), palette);
    Grey(toggleRecordEndGameOnlyTxt.get(), palette);
    Disable(toggleRecordGameOn.get(), grayscaleMaterial);
    Disable(toggleRecordGameOff.get(), grayscaleMaterial);
    Disable(toggleRecordEndGameOnly.get(), grayscaleMaterial);
}

void UI_Settings::SetMasterVolume(float value) {
    SetVolume(kMaster, value);
}
void UI_Settings::SetMusicVolume(float value) {
    SetVolume(kMusic, value);
}
void UI_Settings::SetFxVolume(float value) {
    SetVolume(kFx, value);
}
void UI_Settings::SetUiVolume(float value) {
    SetVolume(kUi, value);
}

void UI_Settings::SetVibrationEnabled(bool value) {
    // The manager's field takes effect for the running game, while the preference keeps the choice
    // as 1 or 0 even when there is no manager.
    if (GameManager* manager = Manager()) {
        manager->isVibrationEnable = value ? 1 : 0;
    }
    platform::Prefs::SetInt("VibrationEnabled", value ? 1 : 0);
    platform::Prefs::Save();
}

void UI_Settings::SetInformationOnArrownEnabled(bool value) {
    if (GameManager* manager = Manager()) {
        manager->isInfoOnArrowEnabled = value;
    }
    platform::Prefs::SetInt("InformationOnArrowEnabled", value ? 1 : 0);
    platform::Prefs::Save();
}

void UI_Settings::SetConfigSiteOnline(bool value) {
    const PlayerData* player = PlayerData::instance().get();
    // Checked here as well as in Init, because the method can be reached by name through the
    // method table whether or not the group is visible. For others nothing is changed or stored.
    if (!player || !player->IsAdmin()) {
        return;
    }
    if (GameManager* manager = Manager()) {
        manager->isConfigSiteProd = value;
    }
    platform::Prefs::SetInt("IsConfigSiteProd", value ? 1 : 0);
    platform::Prefs::Save();
}

void UI_Settings::OnToggleFogOfWar(bool value) {
    // The hook is empty outside a match, and calling an empty std::function would throw. Nothing
    // is stored for this setting.
    if (Match().showFog) {
        Match().showFog(value);
    }
}

void UI_Settings::OnToggleToolTipVisible(bool value) {
    if (Match().showToolTips) {
        Match().showToolTips(value);
    }
}

void UI_Settings::ChangeRecordGameEnabled() {
    bool enabled = false;
    bool endOnly = false;
    // The order decides when several toggles are on: off beats on, and on beats end-only. End-only
    // alone stores 1 and 1; on together with end-only stores 1 and 0.
    if (toggleRecordGameOff && toggleRecordGameOff->isOn()) {
        enabled = false;
    } else if (toggleRecordGameOn && toggleRecordGameOn->isOn()) {
        enabled = true;
    } else if (toggleRecordEndGameOnly && toggleRecordEndGameOnly->isOn()) {
        enabled = true;
        endOnly = true;
    } else {
        // With no toggle on, which is how Init leaves them, the earlier choice stays as it was in
        // the manager and the preferences.
        return;
    }
    if (GameManager* manager = Manager()) {
        manager->isRecordGameEnabled = enabled;
        manager->isRecordEndGameOnly = endOnly;
    }
    platform::Prefs::SetInt("RecordGameEnabled", enabled ? 1 : 0);
    platform::Prefs::SetInt("RecordEndGameOnly", endOnly ? 1 : 0);
    platform::Prefs::Save();
}

void UI_Settings::Restore() {
    // Writes the snapshot straight to the mixer, so Init must have run before; otherwise the
    // fields do not hold the volumes the panel opened with.
    if (engine::AudioMixer* mixer = Mixer()) {
        mixer->SetFloat(kMaster, masterVolume);
        mixer->SetFloat(kMusic, musicVolume);
        mixer->SetFloat(kFx, FXVolume);
        mixer->SetFloat(kUi, UIVolume);
    }
    Show(sliderMaster.get(), masterVolume);
    Show(sliderMusic.get(), musicVolume);
    Show(sliderFX.get(), FXVolume);
    Show(sliderUI.get(), UIVolume);
    Show(sliderUIAndFX.get(), UIVolume);
    if (toggleToolTip) {
        // Unlike the sliders, the toggles are set with notification, so that whatever listens to
        // them follows the value back.
        toggleToolTip->SetIsOn(toolTipVisibility);
    }
    if (toggleFog) {
        toggleFog->SetIsOn(fogOfWarVisibility);
    }
}

void UI_Settings::CloseWithoutSaving() {
    // Restored before the menu closes, while the panel's controls are still in use. Without a hook
    // the values are put back and the menu stays as it is.
    Restore();
    if (Match().closeMenu) {
        Match().closeMenu();
    }
}

void UI_Settings::CloseWithoutSavingMainMenu(bool flag) {
    // The flag chooses between undoing and keeping: true restores the snapshot, false leaves the
    // changes in force. The panel closes either way when the lobby menu exists.
    if (flag) {
        Restore();
    }
    if (LaunchMenu* menu = LaunchMenu::Instance().get()) {
        menu->CloseCurrentPanel();
    }
}

const engine::MethodTable& UI_Settings::Methods() const {
    // Callers find these methods by string, so each spelling, "SetInformationOnArrownEnabled"
    // included, has to match the scene's. Init and Restore have no entry and are reached only from
    // code.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("SetMasterVolume", &UI_Settings::SetMasterVolume)
            .Add("SetMusicVolume", &UI_Settings::SetMusicVolume)
            .Add("SetFxVolume", &UI_Settings::SetFxVolume)
            .Add("SetUiVolume", &UI_Settings::SetUiVolume)
            .Add("SetVibrationEnabled", &UI_Settings::SetVibrationEnabled)
            .Add("SetInformationOnArrownEnabled", &UI_Settings::SetInformationOnArrownEnabled)
            .Add("SetConfigSiteOnline", &UI_Settings::SetConfigSiteOnline)
            .Add("OnToggleFogOfWar", &UI_Settings::OnToggleFogOfWar)
            .Add("OnToggleToolTipVisible", &UI_Settings::OnToggleToolTipVisible)
            .Add("ChangeRecordGameEnabled", &UI_Settings::ChangeRecordGameEnabled)
            .Add("CloseWithoutSaving", &UI_Settings::CloseWithoutSaving)
            .Add("CloseWithoutSavingMainMenu", &UI_Settings::CloseWithoutSavingMainMenu);
    return table;
}

void UI_Settings::Register() {
    // Each string is the name under which the scene sets the field; a reference left unset stays
    // null, which is why the methods above test their controls before use.
    engine::ComponentRegistry::Register<UI_Settings>("UI_Settings")
        .Member("sliderMaster", &UI_Settings::sliderMaster)
        .Member("sliderMusic", &UI_Settings::sliderMusic)
        .Member("sliderFX", &UI_Settings::sliderFX)
        .Member("sliderUI", &UI_Settings::sliderUI)
        .Member("sliderUIAndFX", &UI_Settings::sliderUIAndFX)
        .Member("toggleFog", &UI_Settings::toggleFog)
        .Member("toggleToolTip", &UI_Settings::toggleToolTip)
        .Member("toggleVibrationOn", &UI_Settings::toggleVibrationOn)
        .Member("toggleVibrationOff", &UI_Settings::toggleVibrationOff)
        .Member("toggleInfoOnArrowOn", &UI_Settings::toggleInfoOnArrowOn)
        .Member("toggleInfoOnArrowOff", &UI_Settings::toggleInfoOnArrowOff)
        .Member("switchConfigSite", &UI_Settings::switchConfigSite)
        .Member("toggleOnlineConfigSite", &UI_Settings::toggleOnlineConfigSite)
        .Member("toggleOtherConfigSite", &UI_Settings::toggleOtherConfigSite)
        .Member("panelRecordGame", &UI_Settings::panelRecordGame)
        .Member("toggleRecordGameOn", &UI_Settings::toggleRecordGameOn)
        .Member("toggleRecordGameOff", &UI_Settings::toggleRecordGameOff)
        .Member("toggleRecordEndGameOnly", &UI_Settings::toggleRecordEndGameOnly)
        .Member("recordGameTxt", &UI_Settings::recordGameTxt)
        .Member("toggleRecordOnTxt", &UI_Settings::toggleRecordOnTxt)
        .Member("toggleRecordOffTxt", &UI_Settings::toggleRecordOffTxt)
        .Member("toggleRecordEndGameOnlyTxt", &UI_Settings::toggleRecordEndGameOnlyTxt)
        .Member("deviceNotSupportedTxt", &UI_Settings::deviceNotSupportedTxt);
}
