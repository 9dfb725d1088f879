/*
 * Answers the lobby's outward calls when no links are installed, and holds the links that are.
 * Current() looks in a shared slot on each call and returns either the object there or one
 * built-in fallback, so callers get a reference and need no null check. SetCurrent() replaces the
 * slot's content, which later calls to Current() then see. The fallback keeps no state: its
 * queries return constants and its commands at most write a log line.
 */
#include "lobby/api/LobbyLinks.h"

#include <string>
#include <utility>

#include "core/InstalledSlot.h"
#include "core/Log.h"

namespace {

// A lobby with nothing around it (no links installed): every call is logged and does nothing;
// no tutorial runs, so the home screen shows all it has, and no social connection is up.
class LobbyAlone final : public LobbyLinks {
public:
    void SetGame(bool local, bool tutorial, bool ranked) override {
        // The leading std::string makes + join text, as two literals cannot be added.
        // SetGame(true, false, false) gives "SetGame (local yes, tutorial no, ranked no)".
        Nothing(std::string("SetGame (local ") + (local ? "yes" : "no") + ", tutorial " +
                (tutorial ? "yes" : "no") + ", ranked " + (ranked ? "yes" : "no") + ")");
    }
    void SetGameAI(bool /*tutorial*/) override { Nothing("SetGameAI"); }
    void CancelGame() override { Nothing("CancelGame"); }
    bool IsTutorialActive() const override { return false; }
    bool IsTutorialFinished() const override { return true; }
    void ReplayFirstMatch() override { Nothing("ReplayFirstMatch"); }
    bool IsSocialConnected() const override { return false; }
    void CancelChallenge() override { Nothing("CancelChallenge"); }
    void ShowSocialLoading(bool /*show*/) override {}
    void SetGameChallenge(int32_t challengeID) override {
        Nothing("SetGameChallenge " + std::to_string(challengeID));
    }
    void DestroyGame() override { Nothing("DestroyGame"); }
    void SetReplay(const GameHistory& gameHistory, const core::Bytes& /*replay*/,
                   bool /*compressed*/) override {
        Nothing("SetReplay " + std::to_string(gameHistory.gameID));
    }
    void SwitchShopPanel(int32_t panel, int32_t /*source*/) override {
        Nothing("SwitchShopPanel " + std::to_string(panel));
    }
    void OnShopClosed() override { Nothing("OnShopClosed"); }
    void OpenAccountPanel(int32_t panel) override {
        Nothing("OpenAccountPanel " + std::to_string(panel));
    }
    void SetAccountPreviousPanel(int32_t /*panel*/) override {}
    void OpenGuides() override { Nothing("OpenGuides"); }
    void OpenSocialPanel(int32_t panel) override {
        Nothing("OpenSocialPanel " + std::to_string(panel));
    }
    void CloseSocialMenu() override {}
    void CloseTeamChat() override {}
    void OpenDailyQuests() override { Nothing("OpenDailyQuests"); }
    void ShowBaseNotification(bool /*show*/) override {}
    void ShowNewsNotification(bool /*show*/) override {}
    void ShowSearchNotification(bool /*show*/) override {}
    void SetSearchMode(int32_t /*mode*/) override {}
    void ShowSearchNotificationAndFadeOut() override {}
    void IncrNbNewEntityNotifValue() override {}
    void IncrNbEntityUpgradableNotifValue() override {}

private:
    static void Nothing(const std::string& call) {
        core::Log::Info("lobby", "no lobby links installed: " + call + " does nothing");
    }
};

}  // namespace

LobbyLinks& LobbyLinks::Current() {
    // Built on the first call and kept until the program ends.
    static LobbyAlone fallback;
    const std::shared_ptr<LobbyLinks>& links = core::OwnedSlot<LobbyLinks>("LobbyLinks");
    // The reference does not share ownership: one kept across SetCurrent() may outlive its object,
    // so ask again for each use.
    return links ? *links : fallback;
}

// A null pointer is accepted and puts the fallback back in use.
void LobbyLinks::SetCurrent(std::shared_ptr<LobbyLinks> links) {
    core::OwnedSlot<LobbyLinks>("LobbyLinks") = std::move(links);
}
