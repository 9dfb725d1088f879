// The panel manager's other entries: the shop on a currency, the daily quests, the card-request
// panel and the forum, opened with a login token.
#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "economy/Shop.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"
#include "net/QGateway.h"
#include "platform/DeviceActions.h"
#include "platform/Http.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Handles the lobby entries that need more than a plain panel switch. The currency shop goes
// through OpenPanel with its section handed over in args, while the card-request panel is shown on
// top of whatever is open, with its own back-key entry and no change to currentOpenPanel. The
// forum is a two-step exchange: OpenForum puts up a blocking popup and asks the gateway for a
// token, then OnTokenResult takes the popup down, checks the reply and opens the address built by
// ForumUrl.
constexpr const char* kDomain = "lobby";

}  // namespace

void LaunchMenu::OpenShopCurrency(int32_t currencyPanel) {
    OpenShopCurrency(currencyPanel, -1);
}

void LaunchMenu::OpenShopCurrency(int32_t currencyPanel, int32_t source) {
    QGAnalytics::LogActivity(
        "OpenPanel",
        core::Value(currencyPanel == Shop::PANEL_HARD ? "ShopPanelHard" : "ShopPanelSoft"));
    SelectNavButton(SHOP_BTN_INDEX);
    // Set after the navigation button is selected, so nothing that selection triggers can use the
    // value up, and before OpenPanel, because OpenShop reads args once and clears it.
    args = currencyPanel;
    OpenPanel(SHOP_PANEL);
    // OpenShop switches section with SHOP_PANEL as the source; this call passes the caller's own
    // source, -1 when none was given.
    LobbyLinks::Current().SwitchShopPanel(currencyPanel, source);
}

void LaunchMenu::OpenDailyQuest() {
    QGAnalytics::LogActivity("OpenPanel", core::Value("DailyQuest"));
    LobbyLinks::Current().OpenDailyQuests();
}

void LaunchMenu::OpenRequestEntityPanel() {
    ui::SetShown(requestSpellPanel.get(), true);
    QGAnalytics::LogActivity("OpenPanel", core::Value("RequestEntityPanel"));
    PushBack(&LaunchMenu::CloseRequestEntityPanelWithBackBtn);
}

void LaunchMenu::CloseRequestEntityPanelWithBackBtn() {
    ui::SetShown(requestSpellPanel.get(), false);
}

// For closing by anything but the back key: it also drops the entry OpenRequestEntityPanel pushed.
// The removal takes the last entry, so that one must still be on top.
void LaunchMenu::CloseRequestEntityPanel() {
    CloseRequestEntityPanelWithBackBtn();
    BackButtonHandler::RemoveLastBackFunctionFromStack();
}

void LaunchMenu::OpenForum() {
    Messenger::Broadcast(EVENT_AUTOLOOT);
    PopupBlockAlert::Show(TextManager::Tr("_POPUP_TITLE", "Forum"),
                          TextManager::Tr("_WAIT_GET_TOKEN", "Openning forum..."), false);
    // The reply comes later, so the callback keeps a Ref and asks it for the menu again, doing
    // nothing if there is none.
    engine::Ref<LaunchMenu> self(this);
    QGateway::ExecuteWithCallback("PlayerGateway_getToken", core::Value::Table({}),
                                  [self](const core::Value& data) {
                                      if (LaunchMenu* menu = self.get()) {
                                          menu->OnTokenResult(data);
                                      }
                                  });
}

std::string LaunchMenu::ForumUrl(const std::string& forumRoot, const std::string& token) {
    if (token.empty() || platform::DeviceActions::SchemeOf(forumRoot) != "https") {
        return {};
    }
    platform::HttpForm form;
    form.AddField("token", token);
    // Encoding keeps reserved characters from splitting the query: the token "a&b" ends up as
    // "?flogin=1&token=a%26b". The root must have no query of its own, since the "?" is added
    // here.
    return forumRoot + "?flogin=1&" + form.UrlEncoded();
}

void LaunchMenu::OnTokenResult(const core::Value& data) {
    // Comes before the checks so the waiting popup goes away whatever the reply holds, and before
    // the alert below, which would otherwise be the popup that gets closed.
    if (engine::Ref<Popup> shown = PopupManager::current()) {
        shown->Close();
    }
    if (!data.IsTable()) {
        return;
    }
    const core::Value* success = data.AsTable()->Find(std::string_view("success"));
    // A missing flag, a boolean false and a text other than exactly "true" all count as failure
    // and raise the alert.
    const bool failed = success == nullptr || (success->IsBool() && !success->AsBool()) ||
                        (success->IsText() && success->AsText() != "true");
    if (failed) {
        PopupAlert::Show(TextManager::Tr("_POPUP_TITLE", "Popup title"),
                         TextManager::Tr("_ERROR_GET_TOKEN", "Error get token"));
        return;
    }
    const core::Value* token = data.AsTable()->Find(std::string_view("token"));
    if (token == nullptr || !token->IsText() || token->AsText().empty()) {
        return;
    }
    const GameManager* manager = GameManager::instance().get();
    const std::string root = manager != nullptr && manager->GetCurrentConfig()
                                 ? manager->GetCurrentConfig()->url_root_forum
                                 : std::string();
    const std::string url = ForumUrl(root, token->AsText());
    if (url.empty()) {
        // Never the token itself in the log.
        core::Log::Warning(kDomain, "the forum address is not https: not opened");
        return;
    }
    platform::DeviceActions::Current().OpenURL(url);
}
