#pragma once

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class AudioMixer;
class GameObject;
class Material;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The settings page of the lobby's account screen and of the in-match menu: four volumes,
// vibration and the aiming information (each applied at once and stored in the device
// preferences), the administrators' server switch, greyed-out recording options, and in a match
// the fog of war and the tooltips. Closing without saving puts back what the page found.
class UI_Settings : public engine::Behaviour {
public:
    // What the page asks of a running match: installed by the match while it runs.
    struct MatchLinks {
        std::function<void(bool)> showFog;
        std::function<void(bool)> showToolTips;
        std::function<void()> closeMenu;
    };
    static MatchLinks& Match();

    engine::Ref<engine::AudioMixer> masterMixer;
    engine::Ref<engine::Slider> sliderMaster;
    engine::Ref<engine::Slider> sliderMusic;
    engine::Ref<engine::Slider> sliderFX;
    engine::Ref<engine::Slider> sliderUI;
    engine::Ref<engine::Slider> sliderUIAndFX;
    engine::Ref<engine::Toggle> toggleFog;
    engine::Ref<engine::Toggle> toggleToolTip;
    engine::Ref<engine::Toggle> toggleVibrationOn;
    engine::Ref<engine::Toggle> toggleVibrationOff;
    engine::Ref<engine::Toggle> toggleInfoOnArrowOn;
    engine::Ref<engine::Toggle> toggleInfoOnArrowOff;
    engine::Ref<engine::GameObject> switchConfigSite;
    engine::Ref<engine::Toggle> toggleOnlineConfigSite;
    engine::Ref<engine::Toggle> toggleOtherConfigSite;
    engine::Ref<engine::GameObject> panelRecordGame;
    engine::Ref<engine::Toggle> toggleRecordGameOn;
    engine::Ref<engine::Toggle> toggleRecordGameOff;
    engine::Ref<engine::Toggle> toggleRecordEndGameOnly;
    engine::Ref<engine::Text> recordGameTxt;
    engine::Ref<engine::Text> toggleRecordOnTxt;
    engine::Ref<engine::Text> toggleRecordOffTxt;
    engine::Ref<engine::Text> toggleRecordEndGameOnlyTxt;
    engine::Ref<engine::Text> deviceNotSupportedTxt;
    std::shared_ptr<engine::Material> grayscaleMaterial;

    float masterVolume = 0.0f;
    float musicVolume = 0.0f;
    float FXVolume = 0.0f;
    float UIVolume = 0.0f;
    bool toolTipVisibility = false;
    bool fogOfWarVisibility = false;

    void OnEnable() override;
    void Init();

    void SetMasterVolume(float value);
    void SetMusicVolume(float value);
    void SetFxVolume(float value);
    void SetUiVolume(float value);
    void SetVibrationEnabled(bool value);
    void SetInformationOnArrownEnabled(bool value);
    void SetConfigSiteOnline(bool value);
    void OnToggleFogOfWar(bool value);
    void OnToggleToolTipVisible(bool value);
    void ChangeRecordGameEnabled();
    void CloseWithoutSaving();
    void CloseWithoutSavingMainMenu(bool flag);

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    engine::AudioMixer* Mixer() const;
    float ReadVolume(const char* name) const;
    void SetVolume(const char* name, float value);
    void Restore();
};
