#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

// The account screen: the profile (nickname change, device link, web password), the settings
// and the match history as three sub-panels, each open one with its back-key entry.
class AccountMenu : public engine::Behaviour {
public:
    static constexpr int32_t MY_PROFILE_PANEL = 0;
    static constexpr int32_t SETTINGS_PANEL = 1;
    static constexpr int32_t MATCH_HISTORY_PANEL = 2;
    static constexpr int32_t PANEL_COUNT = 3;
    static constexpr int32_t PSEUDO_MIN_LENGTH = 3;
    static constexpr int32_t PSEUDO_MAX_LENGTH = 16;

    using OpenFunction = void (AccountMenu::*)();
    using CloseFunction = void (AccountMenu::*)();

    static engine::Ref<AccountMenu> Instance;

    engine::Ref<engine::Button> facebookBtn;
    engine::Ref<engine::Button> associateBtn;
    engine::Ref<engine::Button> webBrowserAcessButton;
    engine::Ref<engine::Text> webBrowserAcessTxt;
    engine::Ref<engine::InputField> playerPseudo;
    engine::Ref<engine::Text> buttonChangePseudoTxt;
    engine::Ref<engine::Image> softImg;
    engine::Ref<engine::GameObject> myProfilePanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> matchHistoryPanel;

    int32_t currentOpenPanel = -1;
    int32_t previousOpennedPanel = -1;
    int32_t currencyType = 1;
    std::array<engine::Ref<engine::GameObject>, PANEL_COUNT> panelsGO;
    std::array<OpenFunction, PANEL_COUNT> openPanelFunctionList{};
    std::array<CloseFunction, PANEL_COUNT> closePanelFunctionList{};

    void Awake() override;
    void Start() override;
    // Hidden by the panel manager (another lobby panel, the home tab): the open sub-panel is
    // forgotten, so that the next opening shows it afresh with its back-key entry. The panel
    // manager's switch removes that entry.
    void OnDisable() override;
    void OnDestroy() override;

    void OpenPanel(int32_t numPanel);
    void CloseCurrentPanel();
    void OpenProfilePanel();
    void OpenSettingsPanel();
    void CloseProfilePanel();
    void CloseSettingsPanel();
    void CloseProfilePanelWithBackBtn();
    void CloseSettingsPanelWithBackBtn();

    void OnPseudoTxtChange(std::string newName);
    void SubmitChangePseudo();
    // The nickname reply: only a table (or a JSON object) can be a success; a transport error
    // or an unreadable answer is a failure like a refusal.
    void OnDataReceived(const core::Value& resultObject);
    void Associate();
    void OnGetWebBrowserAcessButtonClick();

    // The nickname's length as the game counts it (UTF-16 units of the trimmed text); -1 for
    // text that is not valid UTF-8.
    static int32_t PseudoLength(const std::string& text);
    // Whether a password may travel to that web root: TLS, or this machine.
    static bool PasswordTransportAllowed(const std::string& host);

    // A plain account panel named "Account" (profile with the nickname field "Pseudo", the
    // change button "Change" with its gem icon, the device-link button "Link" and the web label;
    // empty settings and history sub-panels), for a lobby whose scene has none. Inactive.
    static AccountMenu* Create(engine::Transform* parent);

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    engine::Routine StartRoutine();
    void RefreshWebAccessLabel();
    void SetFreeLabel();
    void ShowPrice();
    void Alert(const std::string& key, const std::string& fallback);
    void SendPassword(const std::string& password);
    void FillTables();
};
