/*
 * Fills the rows of the chat and the inbox from message proxies and passes the player's clicks on
 * to the team, social and replay code. In a list, MessageBarItem receives a table, clears its old
 * children, copies the template that fits the proxy's class name and hands the proxy to the new
 * bar. Most bars let MessageBar show the sender and the age first and then add their own part,
 * reading the proxy it has stored. Replies arrive later through callbacks, which hold handles and
 * shared data of their own because the row may be gone by then.
 */
#include "social/MessageBars.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Clock.h"
#include "data/PlayerData.h"
#include "data/TeamMember.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "lobby/api/LobbyLinks.h"
#include "net/PlayerGateway.h"
#include "social/MessageBarRules.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/TeamGateway.h"
#include "social/TeamRules.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/widgets/WidgetSteps.h"

namespace messagebars {

// Builds the text key from the slug: "leader" becomes "_MEMBER_ROLE_LEADER_TXT". The slug itself
// goes along as the default text, so a role without a translation still shows something.
std::string RoleText(const std::string& slug) {
    std::string upper = slug;
    // The lambda takes unsigned char because std::toupper has undefined behaviour for negative
    // values, which a plain char can hold for bytes outside ASCII.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return TextManager::Tr("_MEMBER_ROLE_" + upper + "_TXT", slug);
}

std::string AgeOf(int64_t date) {
    // The clock's fraction is dropped so that the span is in whole seconds: at 100.9 a message
    // dated 40 is 60 seconds old and still shows no age.
    const auto now = static_cast<int64_t>(std::floor(core::Clock::Current().Now()));
    return AgeText(now - date);
}

}  // namespace messagebars

namespace {

using ui::SetLabel;
using ui::SetShown;
using ui::SetUserLabel;

// Scene references can be unset, so an absent button is skipped and callers need no test of their
// own.
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

// The contact pop-up and its actions wait until the player has played a few games.
bool ContactAllowed() {
    // Three games are too few and four are enough. Without player data the answer is no.
    const PlayerData* player = PlayerData::instance().get();
    return player != nullptr && player->GetNbGame() >= 4;
}

int32_t LocalPlayerID() {
    // Without a GameManager the result is 0, which callers compare like any other ID.
    const GameManager* manager = GameManager::instance().get();
    return manager != nullptr ? manager->playerID : 0;
}

// Opens the pop-up that stays up while a request runs. The caller keeps the handle and must pass
// it to CloseWait when the reply comes, whether it succeeded or not.
engine::Ref<PopupBlockAlert> Wait(const std::string& title) {
    return engine::Ref<PopupBlockAlert>(PopupBlockAlert::Show(title, "", false));
}

void CloseWait(const engine::Ref<PopupBlockAlert>& wait) {
    // The handle is resolved only now, at the time of the reply, and nothing happens if it no
    // longer leads to a pop-up.
    if (PopupBlockAlert* popup = wait.get()) {
        popup->Close();
    }
}

}  // namespace

// ---- MessageBar ----

void MessageBar::SetMessage(const std::shared_ptr<MessageProxy>& proxy) {
    // Stored before anything is shown, because RefreshAge, ShowPopupInteraction and the derived
    // bars all read it from here. The name and rank are blanked next, so that a bar given a second
    // message does not keep the first sender's.
    message = proxy;
    SetLabel(sourcePlayerNameText, "");
    SetLabel(sourcePlayerTeamRank, "");
    if (proxy) {
        if (const auto* player =
                dynamic_cast<const MessageSignaturePlayer*>(proxy->signature.get())) {
            SetUserLabel(sourcePlayerNameText, player->playerName);
            SetLabel(sourcePlayerTeamNameText, "");
            if (proxy->teamRank && !proxy->teamRank->empty()) {
                SetLabel(sourcePlayerTeamRank, messagebars::RoleText(*proxy->teamRank));
            }
        }
        // Not an else branch: a signature with a team also passes the cast above, which blanks the
        // team name. This block must come second, or the name it writes would be wiped again.
        if (const auto* withTeam =
                dynamic_cast<const MessageSignaturePlayerWithTeam*>(proxy->signature.get())) {
            SetUserLabel(sourcePlayerTeamNameText, withTeam->teamName);
        }
    }
    RefreshAge();
}

void MessageBar::RefreshAge() {
    // Works from the stored message, so it can be called again at any time to bring the age up to
    // date without setting the message anew.
    if (message && message->message && timeText) {
        timeText->SetText(messagebars::AgeOf(message->message->date));
    }
}

void MessageBar::ShowPopupInteraction() {
    // Does nothing without a pop-up, without a message or before the player has played enough
    // games.
    SocialPopup* popup = SocialPopup::instance().get();
    if (popup == nullptr || !message || !ContactAllowed()) {
        return;
    }
    if (const auto* player =
            dynamic_cast<const MessageSignaturePlayer*>(message->signature.get())) {
        popup->SetTitle(player->playerName);
    }
    // The pop-up opens only for a sender with a team, since showing that team is the one action
    // added here.
    if (const auto* withTeam =
            dynamic_cast<const MessageSignaturePlayerWithTeam*>(message->signature.get())) {
        // Copied out so that the callback holds a plain number and does not depend on the
        // signature, which may be released before the player taps the action.
        const int32_t teamID = withTeam->teamID;
        popup->AddAction(TextManager::Tr("_SOCIAL_ACTION_SHOW_TEAM", "Show team"),
                         core::Callback<>([teamID] {
                             BackButtonHandler::RemoveLastBackFunctionFromStack();
                             SocialMenu::ShowTeamInTeamWindow(teamID, true);
                         }),
                         false);
        popup->ShowPopup(1);
    }
}

// ---- MessageTextBar ----

void MessageTextBar::SetMessageText(const std::shared_ptr<MessageTextProxy>& proxy) {
    // The proxy is kept twice: here with its exact type, and in the base through SetMessage, which
    // shows the sender and the age.
    messageTextProxy = proxy;
    SetMessage(proxy);
    // A null proxy, or one without a text message, gives an empty label instead of leaving the
    // previous text.
    const std::shared_ptr<MessageText> text = proxy ? proxy->GetMessageText() : nullptr;
    SetUserLabel(messagetext, text ? text->text : std::string());
}

// ---- MessageTeamInvitationBar ----

void MessageTeamInvitationBar::Start() {
    // Listeners are attached here and not in SetMessage, which may run again for another message;
    // a second listener would send each answer twice.
    if (acceptButton) {
        acceptButton->onClick.AddListener(
            core::Callback<>(this, &MessageTeamInvitationBar::OnAcceptButtonClick));
    }
    if (rejectButton) {
        rejectButton->onClick.AddListener(
            core::Callback<>(this, &MessageTeamInvitationBar::OnRejectButtonClick));
    }
}

void MessageTeamInvitationBar::SetMessage(const std::shared_ptr<MessageProxy>& proxy) {
    // The base must run first: it stores the proxy in message, and UpdateUI below reads the
    // invitation from there.
    MessageBar::SetMessage(proxy);
    if (proxy) {
        if (const auto* withTeam =
                dynamic_cast<const MessageSignaturePlayerWithTeam*>(proxy->signature.get())) {
            SetUserLabel(teamNameText, withTeam->teamName);
        }
    }
    UpdateUI();
}

// Chooses the row's look from two sources. An answer recorded in the message's state wins;
// otherwise the presence of the invitation record decides between asking and "Canceled". It is
// called for a new message and again after an answer.
void MessageTeamInvitationBar::UpdateUI() {
    // The cast gives null both for an empty message and for a proxy of another kind; both end up
    // as "Canceled".
    const auto* proxy = dynamic_cast<const MessageTeamInvitationProxy*>(message.get());
    const std::shared_ptr<MessageTeamInvitation> invitation =
        proxy != nullptr ? proxy->GetMessageTeamInvitation() : nullptr;
    const std::string state = invitation ? invitation->state : std::string();
    const auto showResult = [this](const char* result) {
        SetLabel(titleText, "Team invitation");
        SetLabel(resultText, result);
        if (resultText) {
            resultText->gameObject()->SetActive(true);
        }
        SetShown(acceptButton, false);
        SetShown(rejectButton, false);
    };
    if (state == MessageTeamInvitation::STATE_ACCEPTED) {
        showResult("Accepted");
    } else if (state == MessageTeamInvitation::STATE_REJECTED) {
        // Reached with "waiting", with an empty state or with an unknown one, as long as the
        // invitation record is there.
        showResult("Rejected");
    } else if (proxy != nullptr && proxy->teamInvitation) {
        SetLabel(titleText, "Accept the invitation ?");
        // A bar that showed a result before must hide it again, since showResult switches it on.
        if (resultText) {
            resultText->gameObject()->SetActive(false);
        }
        SetShown(acceptButton, true);
        SetShown(rejectButton, true);
        SetInteractable(acceptButton, true);
        SetInteractable(rejectButton, true);
    } else {
        showResult("Canceled");
    }
}

// Sends the acceptance and leaves the row unchanged until the reply. Only a successful reply
// changes the state, so after a failure the buttons remain and the player can try again.
void MessageTeamInvitationBar::OnAcceptButtonClick() {
    const auto* proxy = dynamic_cast<const MessageTeamInvitationProxy*>(message.get());
    const std::shared_ptr<MessageTeamInvitation> invitation =
        proxy != nullptr ? proxy->GetMessageTeamInvitation() : nullptr;
    if (!invitation) {
        return;
    }
    engine::Ref<PopupBlockAlert> wait = Wait("Accepting invitation");
    // The callback holds the bar by handle and the invitation by shared pointer. If the row is
    // destroyed before the reply, the drawing is skipped but the invitation is still marked, so a
    // bar built later from the same message shows the answer.
    engine::Ref<MessageTeamInvitationBar> self(this);
    TeamGateway::AccepteTeamInvitation(
        invitation->teamInvitationID,
        [self, wait, invitation](bool ok, const TeamGateway::Errors&,
                                 const TeamGateway::TeamPtr& team,
                                 const std::shared_ptr<TeamMember>& member) {
            // Closed before the result is looked at; otherwise a failed call would leave the
            // blocking pop-up on screen.
            CloseWait(wait);
            if (!ok) {
                return;
            }
            // Must precede UpdateUI, which picks the text and hides the buttons by this value.
            invitation->state = MessageTeamInvitation::STATE_ACCEPTED;
            if (MessageTeamInvitationBar* bar = self.get()) {
                bar->UpdateUI();
            }
            // Outside the test for the bar on purpose of the data: the player's team has changed
            // even when the row is gone.
            if (PlayerData* player = PlayerData::instance().get()) {
                player->RefreshTeam(team, member);
            }
        });
}

// Follows the same path as accepting, with the same handles, but its reply carries no team or
// member, so the player data is not refreshed.
void MessageTeamInvitationBar::OnRejectButtonClick() {
    const auto* proxy = dynamic_cast<const MessageTeamInvitationProxy*>(message.get());
    const std::shared_ptr<MessageTeamInvitation> invitation =
        proxy != nullptr ? proxy->GetMessageTeamInvitation() : nullptr;
    if (!invitation) {
        return;
    }
    engine::Ref<PopupBlockAlert> wait = Wait("Rejecting invitation");
    engine::Ref<MessageTeamInvitationBar> self(this);
    TeamGateway::RejectTeamInvitation(
        invitation->teamInvitationID,
        [self, wait, invitation](bool ok, const TeamGateway::Errors&) {
            CloseWait(wait);
            if (!ok) {
                return;
            }
            // Written to the shared invitation first, then drawn, as after an acceptance.
            invitation->state = MessageTeamInvitation::STATE_REJECTED;
            if (MessageTeamInvitationBar* bar = self.get()) {
                bar->UpdateUI();
            }
        });
}

// ---- MessageTeamRequestBar ----

void MessageTeamRequestBar::Start() {
    if (acceptButton) {
        acceptButton->onClick.AddListener(
            core::Callback<>(this, &MessageTeamRequestBar::OnAcceptButtonClick));
    }
    if (rejectButton) {
        rejectButton->onClick.AddListener(
            core::Callback<>(this, &MessageTeamRequestBar::OnRejectButtonClick));
    }
}

// Shows a request in one of four ways: accepted, rejected, open or canceled. As with invitations,
// a recorded answer wins over the presence of the request record.
void MessageTeamRequestBar::SetMessageTeamRequest(
    const std::shared_ptr<MessageTeamRequestProxy>& proxy) {
    teamRequestProxy = proxy;
    SetMessage(proxy);
    const std::shared_ptr<MessageTeamRequest> request =
        proxy ? proxy->GetMessageTeamRequest() : nullptr;
    const std::string state = request ? request->state : std::string();
    // The && binds tighter than the ?:, so the name is dereferenced only when both the request and
    // its optional name exist.
    const std::string actor = request && request->actorMemberName ? *request->actorMemberName : "";
    if (state == MessageTeamRequest::STATE_ACCEPTED) {
        SetLabel(titleText, "Accepted by " + actor);
        SetShown(acceptButton, false);
        SetShown(rejectButton, false);
    } else if (state == MessageTeamRequest::STATE_REJECTED) {
        SetLabel(titleText, "Rejected by " + actor);
        SetShown(acceptButton, false);
        SetShown(rejectButton, false);
    } else if (proxy && proxy->teamRequest) {
        SetLabel(titleText, "Accept the request ?");
        const PlayerData* player = PlayerData::instance().get();
        const std::shared_ptr<TeamMember> member = player ? player->GetPlayerMember() : nullptr;
        // Everyone sees the buttons of an open request, but they react only for a member whose
        // role may modify the team. Missing player data or a missing membership counts as no such
        // right.
        const bool officer = member && teamrules::CanModifyTeam(teamrules::PowerOf(member->roleID));
        SetShown(acceptButton, true);
        SetShown(rejectButton, true);
        SetInteractable(acceptButton, officer);
        SetInteractable(rejectButton, officer);
    } else {
        SetLabel(titleText, "Canceled");
        SetShown(acceptButton, false);
        SetShown(rejectButton, false);
    }
    // Set after the branches so that the requester's words appear in each state, also once the
    // request is answered or canceled.
    SetUserLabel(messagetext, request ? request->message : std::string());
}

void MessageTeamRequestBar::OnAcceptButtonClick() {
    SocialBehaviour* social = SocialBehaviour::instance().get();
    // Uses the ID of the request record held by the proxy, so a canceled request, which has no
    // record, sends nothing. The click itself does not redraw the row; that takes another call of
    // SetMessageTeamRequest.
    if (social != nullptr && teamRequestProxy && teamRequestProxy->teamRequest) {
        social->AcceptTeamRequest(teamRequestProxy->teamRequest->ID);
    }
}

void MessageTeamRequestBar::OnRejectButtonClick() {
    SocialBehaviour* social = SocialBehaviour::instance().get();
    if (social != nullptr && teamRequestProxy && teamRequestProxy->teamRequest) {
        social->RejectTeamRequest(teamRequestProxy->teamRequest->ID);
    }
}

// ---- MessageTeamChallengeBar ----

void MessageTeamChallengeBar::Start() {
    if (acceptButton) {
        acceptButton->onClick.AddListener(
            core::Callback<>(this, &MessageTeamChallengeBar::OnAcceptButtonClick));
    }
}

// Recomputes the age from the proxy's time. The setter also calls it directly, so the age is there
// as soon as the challenge is set.
void MessageTeamChallengeBar::Update() {
    if (messageTeamChallengeProxy && timeText) {
        timeText->SetText(messagebars::AgeOf(messageTeamChallengeProxy->time));
    }
}

void MessageTeamChallengeBar::SetMessageTeamChallenge(
    const std::shared_ptr<MessageTeamChallengeProxy>& proxy) {
    messageTeamChallengeProxy = proxy;
    // A null proxy is stored before this return, which makes Update and the click handlers do
    // nothing for it; the labels are left as they were.
    if (!proxy) {
        return;
    }
    SetUserLabel(sourcePlayerNameText, proxy->ownerPlayerName);
    if (sourcePlayerTeamRank) {
        // An absent or empty rank writes an empty text, so that the rank of an earlier challenge
        // does not stay on the row.
        sourcePlayerTeamRank->SetText(proxy->teamRank && !proxy->teamRank->empty()
                                          ? messagebars::RoleText(*proxy->teamRank)
                                          : std::string());
    }
    SetUserLabel(messageText, proxy->text);
    // A player cannot accept his own challenge, so his own row has a disabled button.
    SetInteractable(acceptButton, proxy->ownerPlayerID != LocalPlayerID());
    Update();
}

void MessageTeamChallengeBar::OnAcceptButtonClick() {
    SocialBehaviour* social = SocialBehaviour::instance().get();
    if (social != nullptr && messageTeamChallengeProxy) {
        social->AcceptChallenge(messageTeamChallengeProxy->ownerPlayerID);
    }
    // Prevents a second acceptance from repeated clicks. In this code only SetMessageTeamChallenge
    // can enable the button again.
    SetInteractable(acceptButton, false);
}

void MessageTeamChallengeBar::ShowPopupInteraction() {
    // This bar keeps its own proxy and not a MessageProxy, so it needs a version of its own with
    // the same conditions as MessageBar's.
    SocialPopup* popup = SocialPopup::instance().get();
    if (popup == nullptr || !messageTeamChallengeProxy || !ContactAllowed()) {
        return;
    }
    popup->SetTitle(messageTeamChallengeProxy->ownerPlayerName);
    popup->AddAction("Profile", core::Callback<>([] {}), true);
    popup->ShowPopup(1);
}

// ---- MessageTeamChallengeFinishedBar ----

MessageTeamChallengeFinishedBar::ReplayRequest MessageTeamChallengeFinishedBar::requestReplay =
    [](int64_t gameID, core::Callback<bool, const std::optional<core::Bytes>&> callback) {
        // The default source of replays. Replay calls it through the static requestReplay, so
        // assigning another function there redirects all bars of this kind.
        PlayerGateway::GetReplay(gameID, std::move(callback));
    };

void MessageTeamChallengeFinishedBar::Start() {
    if (replayButton) {
        replayButton->onClick.AddListener(
            core::Callback<>(this, &MessageTeamChallengeFinishedBar::Replay));
    }
}

void MessageTeamChallengeFinishedBar::SetMessage(const std::shared_ptr<MessageProxy>& proxy) {
    // Stores the proxy that UpdateUI then reads, so the order matters.
    MessageBar::SetMessage(proxy);
    UpdateUI();
}

void MessageTeamChallengeFinishedBar::UpdateUI() {
    const auto result = GetMessageTeamChallengeFinished();
    if (!result) {
        return;
    }
    const GameHistory& game = result->gameHistory;
    SetUserLabel(player1Nickname, game.nicknamePlayer1);
    SetUserLabel(player2Nickname, game.nicknamePlayer2);
    // Called once for each player with the two results swapped, so each label reads from its own
    // player's side. Text and colour come from the same pair and therefore agree.
    const auto showResult = [this](const engine::Ref<engine::Text>& label, const std::string& win,
                                   const std::string& otherWin) {
        if (!label) {
            return;
        }
        label->SetText(GameHistory::ResultText(win, otherWin));
        label->color = GameHistory::ResultColors{winColor, lostColor, drawColor}.Of(win, otherWin);
    };
    showResult(player1Win, game.winPlayer1, game.winPlayer2);
    showResult(player2Win, game.winPlayer2, game.winPlayer1);
    // The button is visible only for a game that can be replayed, which keeps Replay from being
    // clicked for the others.
    SetShown(replayButton, game.canReplay);
}

// Requests the recorded game and, once its bytes arrive, hands them with the game's history to
// LobbyLinks.
void MessageTeamChallengeFinishedBar::Replay() {
    const auto result = GetMessageTeamChallengeFinished();
    if (!result) {
        return;
    }
    engine::Ref<PopupBlockAlert> wait(PopupBlockAlert::Show(
        TextManager::Tr("POPUP_REPLAY_STARTING_TITLE", "Starting replay"),
        TextManager::Tr("POPUP_REPLAY_STARTING_CONTENT", "The replay will begin soon"), false));
    // A copy, because the callback runs later and must not rely on the message or the row still
    // existing. It captures no pointer to the bar, so the replay starts even if the list has been
    // rebuilt meanwhile.
    const GameHistory history = result->gameHistory;
    requestReplay(history.gameID,
                  core::Callback<bool, const std::optional<core::Bytes>&>(
                      [wait, history](bool success, const std::optional<core::Bytes>& bytes) {
                          CloseWait(wait);
                          // Success alone is not enough: the bytes are optional, and both tests
                          // must pass before the dereference below.
                          if (!success || !bytes) {
                              PopupAlert::Show("Error", "", Popup::Action{}, false);
                              return;
                          }
                          LobbyLinks::Current().SetReplay(history, *bytes, true);
                      }));
}

// ---- MessageBarItem ----

namespace {

// Returns null when the template is not set, so each caller tests the result before filling the
// bar.
template <class Bar>
Bar* MakeBar(const engine::Ref<Bar>& templ, engine::Transform* parent) {
    if (!templ) {
        return nullptr;
    }
    Bar* bar = engine::Instantiate(templ.get(), parent, false);
    if (bar != nullptr) {
        // The copy is switched on explicitly, whatever state the template is kept in.
        bar->gameObject()->SetActive(true);
    }
    return bar;
}

}  // namespace

// Rebuilds the row from scratch each time: the old bar goes, then at most one new bar is made for
// the message under "message".
void MessageBarItem::SetData(const core::TablePtr& row) {
    QGListItem::SetData(row);
    const core::Value* value = row ? row->Find("message") : nullptr;
    const std::shared_ptr<MessageProxy> proxy =
        value != nullptr ? value->AsObjectOf<MessageProxy>() : nullptr;
    // Runs from the last child to the first, so removing one cannot shift those still to be
    // visited. Each is hidden as well, since a destroyed object can remain a child for a while;
    // Bar skips it by its pending flag.
    for (int32_t i = transform()->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
    // Tested after the clearing, so a row without a message ends up empty and does not keep its
    // former bar.
    if (!proxy) {
        return;
    }
    // The exact class: a kind derived from a text message gets no text bar here.
    const std::string kind = proxy->ClassName();
    // The exact name is what makes the static cast below valid. A kind that matches none of the
    // branches leaves the row empty.
    if (kind == "MessageTextProxy") {
        if (MessageTextBar* bar = MakeBar(messageTextBarTemplate, transform())) {
            bar->SetMessageText(std::static_pointer_cast<MessageTextProxy>(proxy));
        }
    } else if (kind == "MessageTeamInvitationProxy") {
        // Goes through the overridden SetMessage, which finds the invitation by dynamic cast, so
        // the proxy needs no cast here.
        if (MessageTeamInvitationBar* bar =
                MakeBar(messageTeamInvitationBarTemplate, transform())) {
            bar->SetMessage(proxy);
        }
    } else if (kind == "MessageRequestEntityProxy") {
        if (MessageRequestEntitySummaryBar* bar =
                MakeBar(messageRequestEntitySummaryBarTemplate, transform())) {
            bar->SetMessageRequestEntity(
                std::static_pointer_cast<MessageRequestEntityProxy>(proxy));
        }
    } else if (kind == "MessageTeamChallengeFinishedProxy") {
        if (MessageTeamChallengeFinishedBar* bar =
                MakeBar(messageTeamChallengeFinishedBarTemplate, transform())) {
            bar->SetMessage(proxy);
        }
    }
}

// Finds the bar that SetData made, or null for an empty row. The summary bar is looked up as a
// second type, which is why the result is only an engine::Behaviour.
engine::Behaviour* MessageBarItem::Bar() const {
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        // Right after SetData the previous bar may still be among the children and come first;
        // without this test it would be returned in place of the new one.
        if (child->IsDestroyPending()) {
            continue;
        }
        if (auto* bar = child->GetComponent<MessageBar>()) {
            return bar;
        }
        if (auto* summary = child->GetComponent<MessageRequestEntitySummaryBar>()) {
            return summary;
        }
    }
    return nullptr;
}

// ---- registration ----

namespace {

// Registers the fields common to the MessageBar family for B and returns the builder, so that each
// kind only chains the fields it adds.
template <class B>
core::ClassBuilder<B> RegisterBar(const char* name) {
    return engine::ComponentRegistry::Register<B>(name)
        .Member("sourcePlayerNameText", &B::sourcePlayerNameText)
        .Member("sourcePlayerTeamNameText", &B::sourcePlayerTeamNameText)
        .Member("sourcePlayerTeamRank", &B::sourcePlayerTeamRank)
        .Member("timeText", &B::timeText)
        .Member("playerRankImg", &B::playerRankImg);
}

}  // namespace

void RegisterMessageBarComponents() {
    RegisterBar<MessageBar>("MessageBar");
    // The names are plain strings that the compiler does not check against the fields. Spelling
    // counts: "messagetext" here and in the request bar, but "messageText" in the challenge bar.
    RegisterBar<MessageTextBar>("MessageTextBar")
        .Member("messagetext", &MessageTextBar::messagetext);
    RegisterBar<MessageTeamInvitationBar>("MessageTeamInvitationBar")
        .Member("teamNameText", &MessageTeamInvitationBar::teamNameText)
        .Member("titleText", &MessageTeamInvitationBar::titleText)
        .Member("resultText", &MessageTeamInvitationBar::resultText)
        .Member("acceptButton", &MessageTeamInvitationBar::acceptButton)
        .Member("rejectButton", &MessageTeamInvitationBar::rejectButton);
    RegisterBar<MessageTeamRequestBar>("MessageTeamRequestBar")
        .Member("titleText", &MessageTeamRequestBar::titleText)
        .Member("messagetext", &MessageTeamRequestBar::messagetext)
        .Member("acceptButton", &MessageTeamRequestBar::acceptButton)
        .Member("rejectButton", &MessageTeamRequestBar::rejectButton);
    RegisterBar<MessageTeamChallengeFinishedBar>("MessageTeamChallengeFinishedBar")
        .Member("player1Nickname", &MessageTeamChallengeFinishedBar::player1Nickname)
        .Member("player2Nickname", &MessageTeamChallengeFinishedBar::player2Nickname)
        .Member("player1Win", &MessageTeamChallengeFinishedBar::player1Win)
        .Member("player2Win", &MessageTeamChallengeFinishedBar::player2Win)
        .Member("replayButton", &MessageTeamChallengeFinishedBar::replayButton)
        .Member("winColor", &MessageTeamChallengeFinishedBar::winColor)
        .Member("lostColor", &MessageTeamChallengeFinishedBar::lostColor)
        .Member("drawColor", &MessageTeamChallengeFinishedBar::drawColor);
    // Does not use RegisterBar, which also asks for sourcePlayerTeamNameText, a field this list
    // does not have.
    engine::ComponentRegistry::Register<MessageTeamChallengeBar>("MessageTeamChallengeBar")
        .Member("sourcePlayerNameText", &MessageTeamChallengeBar::sourcePlayerNameText)
        .Member("sourcePlayerTeamRank", &MessageTeamChallengeBar::sourcePlayerTeamRank)
        .Member("timeText", &MessageTeamChallengeBar::timeText)
        .Member("messageText", &MessageTeamChallengeBar::messageText)
        .Member("acceptButton", &MessageTeamChallengeBar::acceptButton)
        .Member("playerRankImg", &MessageTeamChallengeBar::playerRankImg);
    // A template left unset here is tolerated: MakeBar returns null and messages of that kind show
    // no bar.
    engine::ComponentRegistry::Register<MessageBarItem>("MessageBarItem")
        .Member("messageTextBarTemplate", &MessageBarItem::messageTextBarTemplate)
        .Member("messageTeamInvitationBarTemplate",
                &MessageBarItem::messageTeamInvitationBarTemplate)
        .Member("messageRequestEntitySummaryBarTemplate",
                &MessageBarItem::messageRequestEntitySummaryBarTemplate)
        .Member("messageTeamChallengeFinishedBarTemplate",
                &MessageBarItem::messageTeamChallengeFinishedBarTemplate);
}
