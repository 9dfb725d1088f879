// Linking a second device to the account by a code: the old device shows a code with its
// validity, the new device types it, the server names its account, and after a confirmation
// the new device joins that account and the client restarts.

#include <algorithm>
#include <utility>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/ui/InputField.h"
#include "net/ConnectManager.h"
#include "net/MobileGameServices.h"
#include "ui/popups/PopupCodeGenerated.h"
#include "ui/popups/PopupConfirmDeleteAccount.h"
#include "ui/popups/PopupEnterCode.h"

#include <utility>
#include "net/ConnectManagerReply.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupMultiChoices.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kDomain = "account";
// The longest countdown shown for a code, whatever a reply says.
constexpr int32_t kMaxCodeSeconds = 3600;
// A code as shown ("ABCD EFGH JKLM"), with room to spare.
constexpr size_t kMaxShownCodeBytes = 32;

// The other account's nickname as the confirmation shows it: a plain line or nothing.
std::string ShownNickname(const core::Value& table) {
    // PlainText fills `problem` only when a nickname is present and refused. A missing one
    // therefore gives an empty line without a warning, while one of 65 bytes gives an empty line
    // and a logged reason.
    std::string problem;
    auto nickname =
        connect_reply::PlainText(table, "newPseudo", connect_reply::kNicknameMaxBytes, problem);
    if (!problem.empty()) {
        core::Log::Warning(kDomain, "link check reply: " + problem + ", left out");
    }
    return nickname.value_or("");
}

std::string Title() {
    return TextManager::Tr("_TXT_LINK_DEVICE", "Link a device");
}

std::string Okay() {
    return TextManager::Tr("_TXT_OK", "Okay");
}

// A confirm action that only lets the button close its pop-up.
Popup::Action JustClose() {
    // The empty lambda makes a callable action, unlike the {} that CodeExpired and
    // InvalidLinkedCode pass together with an empty button text.
    return Popup::Action([] {});
}

// A reply of the link commands with its "success"; nothing for anything else.
std::optional<std::pair<core::Value, bool>> LinkReply(const core::Value& data) {
    // Two different failures stay apart here: nothing means the reply could not be read or has no
    // "success", false means the server answered and said no. {"success": false} gives the table
    // with false, {"newPID": 5} gives nothing. Callers rely on this, since a plain no has its own
    // pop-up and an unreadable reply has none.
    const connect_reply::Reply reply = connect_reply::Read(data);
    if (!reply || !connect_reply::Has(reply.table, "success")) {
        return std::nullopt;
    }
    return std::make_pair(reply.table, connect_reply::Bool(reply.table, "success"));
}

// An action that runs one step of this component while it exists.
Popup::Action Step(ConnectManager* manager, void (ConnectManager::*step)()) {
    // The action may be run long after this call, so it captures a reference that is asked again
    // at that moment instead of the raw pointer. If the manager is gone by then, the button's step
    // does nothing.
    engine::Ref<ConnectManager> self(manager);
    return Popup::Action([self, step] {
        if (ConnectManager* m = self.get()) {
            (m->*step)();
        }
    });
}

// Shared builder of the alerts in this flow, all under the same title. `confirm`, `back` and
// `close` are separate ways out of the pop-up, and a caller that leaves one as {} gives that way
// no step of its own. The caller stores the returned pop-up, usually in popupMultiParagraph, which
// therefore refers to the latest alert only.
PopupAlertMultiText* MultiText(const std::string& heading, const std::vector<std::string>& body,
                               Popup::Action confirm, const std::string& confirmText,
                               Popup::Action back, Popup::Action close = {}) {
    PopupAlertMultiText* popup = PopupAlertMultiText::Show(
        Title(), heading, body, std::move(confirm), std::move(back), std::move(close), true);
    // An empty text means the button keeps whatever the pop-up set up by itself.
    if (!confirmText.empty()) {
        popup->SetConfirmText(confirmText);
    }
    return popup;
}

// Accepts null because callers pass what popupMultiParagraph.get() returns, and a reference can
// come back empty.
void HideClose(Popup* popup) {
    if (popup != nullptr) {
        ui::SetShown(popup->closeButton, false);
    }
}

}  // namespace

// Entry point of both paths, and also the back step of LinkOldDevice and LinkNewDevice, so the
// game services connection is tested again each time the player returns here.
void ConnectManager::Associate() {
    // Without a connection the device choice is not offered at all. The alert's button starts the
    // sign-in, and nothing resumes the link afterwards: the player has to open it again.
    if (currentStateGameServices != GameServiceConnection::Connected) {
        popupMultiParagraph = MultiText(
            TextManager::Tr("_TXT_NOT_SIGNED_IN_GOOGLE_PLAY_0", "Not signed to Google Play"),
            {TextManager::Tr("_TXT_NOT_SIGNED_IN_GOOGLE_PLAY_1",
                             "Please sign into Google Play to perform the device link.To do "
                             "this, tap the Google Play Sign - In button in the settings "
                             "screen.Then try again.")},
            Popup::Action([] { MobileGameServices::SignInByPlayer(true); }),
            TextManager::Tr("_TXT_SIGN_IN", "Sign in"), {});
        return;
    }
    newOrOldDevice = PopupMultiChoices::Show(
        Title(),
        TextManager::Tr("_TXT_LINK_HERE",
                        "If you want play on two devices or would like to transfer your account "
                        "to a new device, you can do it here"),
        TextManager::Tr("_TXT_START_LINK", "To start, tap one :"),
        {{TextManager::Tr("_TXT_OLD_DEVICE", "This is the old device"),
          Step(this, &ConnectManager::LinkOldDevice)},
         {TextManager::Tr("_TXT_NEW_DEVICE", "This is the new device"),
          Step(this, &ConnectManager::LinkNewDevice)}},
        {}, {}, true);
}

// ---- Old device ----

void ConnectManager::LinkOldDevice() {
    // Replaces the pop-up remembered by Associate in the same field, so that newOrOldDevice refers
    // to this second choice when LinkToSameDevice closes it.
    newOrOldDevice = PopupMultiChoices::Show(
        Title(), std::nullopt,
        TextManager::Tr("_TXT_CHOOSE_TYPE_DEVICE",
                        "Choose the type of device you want to link to :"),
        {{TextManager::Tr("_TXT_WANT_ANDROID_DEVICE", "I want to link to an Android device"),
          Step(this, &ConnectManager::LinkToSameDevice)},
         {TextManager::Tr("_TXT_WANT_ANOTHER_DEVICE", "I want to link to another device"),
          Step(this, &ConnectManager::LinkToAnotherDevice)}},
        Step(this, &ConnectManager::Associate), {}, true);
}

// No request is sent on this path: between two Android devices the shared Google account does the
// work, and the player only gets instructions.
void ConnectManager::LinkToSameDevice() {
    // The choice may already be gone when the step runs, hence the test before closing it.
    if (PopupMultiChoices* choice = newOrOldDevice.get()) {
        choice->Close();
    }
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_SYNC_WITH_GOOGLE_ACCOUNT_0", "Synch with a Google account"),
        {TextManager::Tr("_TXT_SYNC_WITH_GOOGLE_ACCOUNT_1",
                         "To play on multiple Android devices, please make sure you have signed "
                         "in to your Google account in the game's settings."),
         TextManager::Tr("_TXT_SYNC_WITH_GOOGLE_ACCOUNT_2",
                         "Then, sign in with your Google account also on the other device. Your "
                         "progress will be automatically synchronized.")},
        JustClose(), Okay(), Step(this, &ConnectManager::LinkOldDevice));
}

// Asks the server for a code valid for LinkCodeSeconds(). The flow goes on in
// OnCheckAndCreateKeyResult, which uses the same duration when the reply names none.
void ConnectManager::LinkToAnotherDevice() {
    Send(std::string(CONNECTION_GATEWAY) + "_checkAndCreateKey",
         core::Value::Table({{"time_allocated", LinkCodeSeconds()}}),
         &ConnectManager::OnCheckAndCreateKeyResult);
}

void ConnectManager::OnCheckAndCreateKeyResult(const core::Value& data) {
    const auto reply = LinkReply(data);
    if (!reply) {
        return;
    }
    // A readable refusal is taken to mean that the account is linked already, which ends the path
    // without showing a code.
    if (!reply->second) {
        AlreadyLink();
        return;
    }
    // The code is shown and typed again on another device: one short plain line or nothing.
    std::string problem;
    // The limit is in bytes and leaves room above the expected form: "ABCD EFGH JKLM" takes 14 of
    // the 32. A longer or multi-line key becomes an empty text, and only the reason goes to the
    // log, not the key.
    const std::string key =
        connect_reply::PlainText(reply->first, "key", kMaxShownCodeBytes, problem).value_or("");
    if (!problem.empty()) {
        core::Log::Warning(kDomain, "link code reply: " + problem + ", left out");
    }
    // The duration comes from outside, so it is bounded before it drives a countdown: 120 stays
    // 120, 7200 becomes 3600 and -5 becomes 0. A missing or unreadable "time" falls back to
    // LinkCodeSeconds(), which passes through the same bounds.
    const int32_t time = std::clamp(
        connect_reply::Int(reply->first, "time").value_or(LinkCodeSeconds()), 0, kMaxCodeSeconds);
    DisplayPopupCode(key, time);
}

// Shows the code and ties its lifetime to the countdown: leaving by the back button returns to
// LinkOldDevice, while reaching the end runs CodeExpired. The validity text starts empty.
void ConnectManager::DisplayPopupCode(const std::string& key, int32_t time) {
    PopupCodeGenerated* popup = PopupCodeGenerated::Show(
        Title(),
        TextManager::Tr("_TXT_CODE_LEAVE_SCREEN",
                        "Now, leave this screen open. On the other device, go to the linking "
                        "screen and tap the \"This is the NEW device\" button."),
        TextManager::Tr("_TXT_CODE", "Enter this code in your new device : "), key,
        TextManager::Tr("_TXT_CODE_VALID", "Code valid : "), "",
        TextManager::Tr("_TXT_CODE_WARNING",
                        "WARNING : Never give out this code to anyone else ! It is for personal "
                        "use only. Note that the link will be permanent."),
        Step(this, &ConnectManager::LinkOldDevice), {}, true);
    // Remembered before the countdown starts, because CodeExpired finds the pop-up to close
    // through giveCode. In the other order, a countdown of 0 that ended at once would miss it.
    giveCode = popup;
    popup->StartCountdown(time, Step(this, &ConnectManager::CodeExpired));
}

// End of the countdown begun in DisplayPopupCode. The code pop-up goes first, so that an expired
// code is not left on screen behind the alert.
void ConnectManager::CodeExpired() {
    if (PopupCodeGenerated* popup = giveCode.get()) {
        popup->Close();
    }
    // There is no confirm step here; the way on is the back step to LinkOldDevice, from where
    // choosing another device requests a fresh code.
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_CODE_EXPIRED_0", "Link code expired"),
        {TextManager::Tr("_TXT_CODE_EXPIRED_1",
                         "The link code has expired. The code must be entered into the new "
                         "device within 2 min."),
         TextManager::Tr("_TXT_CODE_EXPIRED_2",
                         "You can get a new code easily just by re-entering the link code "
                         "screen.")},
        {}, "", Step(this, &ConnectManager::LinkOldDevice));
}

void ConnectManager::AlreadyLink() {
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_ALREADY_LINKED_0", "Already linked"),
        {TextManager::Tr("_TXT_ALREADY_LINKED_1",
                         "The current account has already been linked. The linking can be done "
                         "only once.")},
        JustClose(), Okay(), {});
    // This alert has no back step either, so Okay is the button meant to end it.
    HideClose(popupMultiParagraph.get());
}

// ---- New device ----

void ConnectManager::ForgetCheckedAccount() {
    // The account id and the code it was checked with form a pair: they are set together in
    // OnCheckCodeLinkDeviceResult and dropped together here. ReplaceAccountLinked refuses to send
    // when either is missing, so clearing only one would still block the link but leave a stale
    // half behind.
    newPID.reset();
    checkedLinkCode.clear();
}

// Start of the new device's path, and the back step of InvalidLinkedCode, so each new attempt
// opens a new entry pop-up.
void ConnectManager::LinkNewDevice() {
    // An account accepted in an earlier attempt must not survive into this one, or a later
    // confirmation could join it without a new check.
    ForgetCheckedAccount();
    PopupEnterCode* popup = PopupEnterCode::Show(
        Title(), TextManager::Tr("_TXT_ENTER_LINK_CODE", "Enter the link code here :"), Okay(),
        TextManager::Tr("_TXT_GET_LINK_CODE",
                        "(To get a link code : on the old device, go to the link screen and tap "
                        "the \"This is the OLD device\" button.)"),
        Step(this, &ConnectManager::ConfirmLinkDevice), Step(this, &ConnectManager::Associate), {},
        true);
    // A tap beside the pop-up does not dismiss it, so a half-typed code is not lost by accident.
    popup->backgroundCanClose = false;
    // Closed until the code is complete: three groups of four, 14 characters shown.
    popup->DisplayOfCodeInTheInpuflied(LINK_CODE_GROUP, LINK_CODE_SHOWN_LENGTH);
    // ConfirmLinkDevice reads the typed text through this reference, so it has to point to the
    // pop-up now on screen.
    popupEnterCode = popup;
}

void ConnectManager::ConfirmLinkDevice() {
    PopupEnterCode* popup = popupEnterCode.get();
    // The step can run after the pop-up or its field has gone; without a text to read, no request
    // is made.
    if (!popup || !popup->inputField) {
        return;
    }
    // The reply handler takes the code from here and not from the input field, so the account it
    // stores is paired with the code that was sent, even if the field has changed or closed
    // meanwhile. The text goes out as the field returns it, with no trimming here.
    pendingLinkCode_ = popup->inputField->text();
    Send(std::string(CONNECTION_GATEWAY) + "_checkCodeBeforeLinkedDevice",
         core::Value::Table(
             {{"time_allocated", LinkCodeSeconds()}, {ARGS_LINK_KEY, pendingLinkCode_}}),
         &ConnectManager::OnCheckCodeLinkDeviceResult);
}

// Turns a checked code into an offer to the player. Nothing is joined yet: the account named by
// the server is kept until the player confirms through ReplaceAccountLinked or cancels through
// ForgetCheckedAccount.
void ConnectManager::OnCheckCodeLinkDeviceResult(const core::Value& data) {
    const auto reply = LinkReply(data);
    if (!reply) {
        return;
    }
    const std::optional<int32_t> account = connect_reply::Int(reply->first, "newPID");
    // Cleared before the outcome is looked at, so a refused code also removes an account accepted
    // earlier.
    ForgetCheckedAccount();
    // A success without a usable account id counts as a wrong code, since there would be nothing
    // to join. "newPID" of 42 or "42" passes, "abc" or null does not.
    if (!reply->second || !account) {
        InvalidLinkedCode();
        return;
    }
    // From here until the confirmation or the next clearing, the id and the code belong to the
    // same check.
    newPID = *account;
    checkedLinkCode = pendingLinkCode_;
    // Rank and nickname are for display only: a missing rank shows as 0 and a refused nickname as
    // an empty text, and neither stops the link.
    popupConfirmDeleteAccount = PopupConfirmDeleteAccount::Show(
        Title(),
        TextManager::Tr("_TXT_CONFLICT_ACCOUNT_ARE_YOU_SURE_1",
                        "Are you absolutely sure you want to delete the current account and "
                        "replace it with : "),
        connect_reply::Int(reply->first, "newRank").value_or(0), ShownNickname(reply->first),
        Okay(), TextManager::Tr("_TXT_CANCEL", "Cancel"),
        Step(this, &ConnectManager::ReplaceAccountLinked),
        Step(this, &ConnectManager::ForgetCheckedAccount), false);
}

// The back step reopens the entry screen through LinkNewDevice, which also clears the checked
// pair.
void ConnectManager::InvalidLinkedCode() {
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_INVALID_LINK_CODE", "Invalid link code"),
        {TextManager::Tr("_TXT_CODE_WRONG",
                         "The code you entered is wrong, or it has expired. Carefully make sure "
                         "you enter the code exactly as it is shown on the other device."),
         TextManager::Tr("_TXT_TRY_AGAIN", "Please tap the back arrow to try again."),
         TextManager::Tr("_TXT_USING_CODE_CONDITION",
                         "Note : A code can be used only once and it will expire in 2 minutes. "
                         "You can always get a new code by exiting and entering the Link screen "
                         "again")},
        {}, "", Step(this, &ConnectManager::LinkNewDevice));
}

// Sends the final request after the player's confirmation. Both fields are emptied as they are
// read: with newPID 42, a first call sends 42, and a second call finds nothing and only logs. The
// local copies are needed because the fields no longer hold the values when the request is built.
void ConnectManager::ReplaceAccountLinked() {
    // Only the account the server has just named for the checked code, and only once.
    const std::optional<int32_t> account = std::exchange(newPID, std::nullopt);
    const std::string code = std::exchange(checkedLinkCode, std::string());
    if (!account || code.empty()) {
        core::Log::Warning(kDomain, "device link: no checked code, nothing is sent");
        return;
    }
    // The checked code proves the link: the account id alone would let anyone join any account.
    Send(std::string(CONNECTION_GATEWAY) + "_linkedDevice",
         core::Value::Table({{ARGS_PORTAL_ID, portalID},
                             {ARGS_PORTAL, portal},
                             {"newPID", *account},
                             {ARGS_LINK_KEY, code}}),
         &ConnectManager::OnConfirmLinkDeviceResult);
}

void ConnectManager::OnConfirmLinkDeviceResult(const core::Value& data) {
    const auto reply = LinkReply(data);
    // Only a readable success leads on to the restart. The checked pair was used up when the
    // request was sent, so another attempt has to begin with a code check.
    if (!reply || !reply->second) {
        return;
    }
    // Confirming and closing both run the restart: the server has already accepted the link, so
    // the client must not go on playing with the previous account's state.
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_LINK_SUCCESS_0", "Linking succesfull ! "),
        {TextManager::Tr("_TXT_LINK_SUCCESS_NEW",
                         " You have succesfully linked this device to your account.To start "
                         "playing, just tap OK and your account will be loaded.Have fun !")},
        Step(this, &ConnectManager::RelaunchGameAfterLiked), Okay(), {},
        Step(this, &ConnectManager::RelaunchGameAfterLiked));
}

// Common end of the new device's path, reached from the success alerts of
// OnConfirmLinkDeviceResult and LinkingSuccesfullNewDevice.
void ConnectManager::RelaunchGameAfterLiked() {
    RestartForAnotherAccount(RELAUNCH_GAME_AFTER_LIKED);
}

// ---- Pop-ups offered to screens ----

void ConnectManager::LinkNotConnectedToGS() {
    // Unlike the similar alert in Associate, the button here only closes the message and starts no
    // sign-in.
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_NOT_SIGNED_IN_GOOGLE_PLAY_0", "Not signed to Google Play"),
        {TextManager::Tr("_TXT_NOT_SIGNED_IN_GOOGLE_PLAY_1",
                         "Please sign into Google Play to perform the device link. To do this, "
                         "tap the Google Play Sign-In button in the settings screen. Then try "
                         "again.")},
        JustClose(), Okay(), {});
}

// The old device keeps its account, so this message needs no restart, unlike the one for the new
// device.
void ConnectManager::LinkingSuccesfullOldDevice() {
    popupMultiParagraph =
        MultiText(TextManager::Tr("_TXT_LINK_SUCCESS_0", "Linking succesfull !"),
                  {TextManager::Tr("_TXT_LINK_SUCCESS_OLD",
                                   "You have succesfully linked a new device to your account ! ")},
                  JustClose(), Okay(), {});
    HideClose(popupMultiParagraph.get());
}

// Same restart as after OnConfirmLinkDeviceResult, for screens that learn of the link by another
// way. The close step is still passed although the button is hidden below, so a close by other
// means has its restart too.
void ConnectManager::LinkingSuccesfullNewDevice() {
    popupMultiParagraph = MultiText(
        TextManager::Tr("_TXT_LINK_SUCCESS_0", "Linking succesfull !"),
        {TextManager::Tr("_TXT_LINK_SUCCESS_NEW",
                         "You have succesfully linked this device to your account. To start "
                         "playing, just tap OK and your account will be loaded. Have fun ! ")},
        Step(this, &ConnectManager::RelaunchGameAfterLiked), Okay(), {},
        Step(this, &ConnectManager::RelaunchGameAfterLiked));
    HideClose(popupMultiParagraph.get());
}
