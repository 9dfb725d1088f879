/*
 * Forwards the turn code's display requests to the Player_UI passed with each call, and answers
 * two questions about the screen. The host keeps no state, and a request whose reference holds no
 * Player_UI is dropped without effect.
 */
#include "match/hosts/MatchTurnHudHost.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "match/control/Player_UI.h"
#include "match/control/hud/HudRules.h"
#include "match/tutorial/CameraVideoTuto.h"

MatchTurnHudHost& MatchTurnHudHost::Shared() {
    // Built on the first call and kept until the program ends.
    static MatchTurnHudHost host;
    return host;
}

void MatchTurnHudHost::OpenHud(const engine::Ref<Player_UI>& hud) {
    if (Player_UI* ui = hud.get()) {
        // The object is activated before Init_PlayerUI, so the initialisation runs on an active
        // HUD.
        ui->gameObject()->SetActive(true);
        ui->Init_PlayerUI();
    }
}

void MatchTurnHudHost::ShowBonusTimerText(const engine::Ref<Player_UI>& hud, bool shown) {
    if (Player_UI* ui = hud.get()) {
        ui->setActive_BonusTimerText(shown);
    }
}

void MatchTurnHudHost::StopNextTurnButtonPulsing(const engine::Ref<Player_UI>& hud) {
    if (Player_UI* ui = hud.get()) {
        ui->StopNextTurnButtonPulsing();
    }
}

void MatchTurnHudHost::ResetEndTurnButtonScale(const engine::Ref<Player_UI>& hud) {
    if (Player_UI* ui = hud.get()) {
        ui->ResetEndTurnButtonScale();
    }
}

void MatchTurnHudHost::ShowSecondsLeft(const engine::Ref<Player_UI>& hud, int32_t seconds) {
    if (Player_UI* ui = hud.get()) {
        ui->ShowSecondsLeft(seconds);
    }
}

void MatchTurnHudHost::ShowBonusCount(const engine::Ref<Player_UI>& hud, int32_t count) {
    if (Player_UI* ui = hud.get()) {
        ui->ShowBonusCount(count);
    }
}

bool MatchTurnHudHost::OneDeviceMatch() const {
    return HudRules::IsOneDeviceMatch();
}

bool MatchTurnHudHost::TutorialVideoShown() const {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera there is nothing to carry the video, so the answer is false.
    if (camera == nullptr) {
        return false;
    }
    const CameraVideoTuto* video = camera->gameObject()->GetComponent<CameraVideoTuto>();
    // A component that is present but disabled, or on an inactive object, counts as not shown.
    return video != nullptr && video->isActiveAndEnabled();
}
