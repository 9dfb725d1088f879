// The team chat on the right half: its entries, its input and buttons, its list's rows, the
// veil over the card request while it must wait, and its markers.
#include "core/Callback.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "social/CardRequestBars.h"
#include "social/MessageBars.h"
#include "social/MessageWindow.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialScreenKit.h"
#include "social/TeamChatWindow.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/widgets/QGTimer.h"

namespace socialscreens {

namespace {

// The chat's list cell and the rows' bars it copies: a text, a card request, a request to
// join the team, a challenge.
engine::GameObject* ChatRow(engine::GameObject* templates) {
    // The bars are built under templates, not inside the row; the cell only keeps pointers to
    // them, so they must live as long as the cells that use them. Their heights differ: the
    // highest label of the text bar ends at 40 + 40 = 80, that of the two request bars at 120, and
    // that of the card bar at 200.
    auto* text = MakeRect("TextBar", templates, kFull)->AddComponent<MessageTextBar>();
    text->sourcePlayerNameText = Label(text->gameObject(), "Sender", At(0, 40, 300, 40));
    text->messagetext = Label(text->gameObject(), "Text", At(0, 0, 880, 40));
    text->timeText = Label(text->gameObject(), "Age", At(320, 40, 200, 40));
    auto* cards = MakeRect("CardsBar", templates, kFull)->AddComponent<MessageRequestEntityBar>();
    engine::GameObject* c = cards->gameObject();
    cards->sourcePlayerNameText = Label(c, "Sender", At(0, 160, 300, 40));
    cards->timeText = Label(c, "Age", At(320, 160, 200, 40));
    cards->progressBarText = Label(c, "Progress", At(0, 110, 200, 40));
    // MakeImage returns the object, while the bar needs its Image component.
    cards->progressBarImg =
        MakeImage("ProgressBar", c, At(220, 110, 300, 40))->GetComponent<engine::Image>();
    cards->textPlayerCounterSpell = Label(c, "Owned", At(0, 60, 400, 40));
    cards->GiveCountIndicator = Label(c, "Given", At(420, 60, 100, 40));
    cards->giveSpellButton = Push(c, "Give", At(700, 60, 180, 80), "Give");
    engine::GameObject* givers = MakeRect("Givers", c, At(0, 0, 600, 50));
    cards->giversContainer = givers->transform();
    // The pattern for one giver's line. It stands beside the Givers container and not in it, so
    // the container starts empty, and it is inactive so that the pattern itself is not seen.
    engine::GameObject* giverRow = MakeRect("Giver", c, At(0, 0, 300, 50));
    auto* giver = giverRow->AddComponent<MessageRequestEntityGiverBar>();
    giver->nicknameText = Label(giverRow, "Nickname", At(0, 0, 200, 50));
    giver->amountText = Label(giverRow, "Amount", At(200, 0, 100, 50));
    giverRow->SetActive(false);
    cards->giverBarTemplate = giver;

    engine::GameObject* row = Cell(templates, "ChatRow", 80);
    auto* cell = row->AddComponent<TeamChatScrollElement>();
    // Left empty: this is the container the cell is given for its content, separate from the four
    // templates assigned to it.
    cell->contentContainer = MakeRect("Content", row, kFull);
    cell->messageTextBarTemplate = text;
    cell->messageRequestEntityBarTemplate = cards;
    auto* request =
        MakeRect("TeamRequestBar", templates, kFull)->AddComponent<MessageTeamRequestBar>();
    engine::GameObject* q = request->gameObject();
    request->sourcePlayerNameText = Label(q, "Sender", At(0, 80, 300, 40));
    request->timeText = Label(q, "Age", At(320, 80, 200, 40));
    request->titleText = Label(q, "Title", At(0, 40, 600, 40));
    request->messagetext = Label(q, "Text", At(0, 0, 600, 40));
    request->acceptButton = Push(q, "Accept", At(620, 40, 130, 60), "Accept");
    request->rejectButton = Push(q, "Reject", At(760, 40, 130, 60), "Reject");
    cell->messageTeamRequestBarTemplate = request;
    auto* challenge =
        MakeRect("ChallengeBar", templates, kFull)->AddComponent<MessageTeamChallengeBar>();
    engine::GameObject* g = challenge->gameObject();
    challenge->sourcePlayerNameText = Label(g, "Sender", At(0, 80, 300, 40));
    challenge->timeText = Label(g, "Age", At(320, 80, 200, 40));
    challenge->messageText = Label(g, "Text", At(0, 0, 600, 80));
    challenge->acceptButton = Push(g, "Join", At(700, 20, 180, 80), "Join");
    cell->messageTeamChallengeBarTemplate = challenge;
    return row;
}

}  // namespace

// Builds the chat panel and wires it to three holders: the TeamChatWindow it creates, the
// behaviour and the menu. The owner and menu are used without a check, so both must exist. Call it
// once for each owner, since it appends to teamChatButtons.
TeamChatWindow* BuildChat(engine::GameObject* root, engine::GameObject* templates,
                          SocialBehaviour* owner, SocialMenu* menu) {
    engine::GameObject* chatRoot = MakeRect("Chat", root, kFull);
    // The component sits on the chat's root and not on the panel, so hiding the panel does not
    // deactivate the window.
    auto* chat = chatRoot->AddComponent<TeamChatWindow>();
    engine::GameObject* panel = MakeImage("Panel", chatRoot, kRight);
    panel->SetActive(false);
    chat->teamChatPannel = panel;
    // Menu and window share this one panel, so either of them showing or hiding it affects the
    // other.
    menu->teamChatPanel = panel;
    chat->teamNameText = Label(panel, "TeamName", At(20, 880, 320, 60));
    chat->infoTeamButton = Push(panel, "Team", At(350, 880, 130, 60), "Team");
    chat->infoTeamButton->onClick.AddListener(Open(menu, SocialMenu::MY_TEAM));
    Push(panel, "Search", At(490, 880, 130, 60), "Search")
        ->onClick.AddListener(Open(menu, SocialMenu::SEARCH_TEAM));
    Push(panel, "Top", At(630, 880, 130, 60), "Top")
        ->onClick.AddListener(Open(menu, SocialMenu::TOP_TEAMS));
    // Held by the behaviour, which disables it during a maintenance and while the player's own
    // challenge is open.
    owner->mailboxButton = Push(panel, "Inbox", At(770, 880, 130, 60), "Inbox");
    owner->mailboxButton->onClick.AddListener(core::Callback<>([] {
        // Looked up at the click, so the inbox may be created after the chat; without one the
        // click does nothing.
        if (MessageWindow* inbox = MessageWindow::instance().get()) {
            inbox->Show();
        }
    }));
    chat->inputField = Field(panel, "Input", At(0, 40, 330, 80), "Write to your team");
    chat->createChallengeButton = Push(panel, "Challenge", At(340, 40, 170, 80), "Battle");
    chat->createChallengeButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::OnCreateChallengeButtonClick));
    // Uses the same rectangle as the Battle button, so only one of the two should be visible.
    // Cancel starts hidden, and the behaviour's listener swaps them as challenges are created and
    // cancelled.
    chat->cancelChallengeButton = Push(panel, "CancelChallenge", At(340, 40, 170, 80), "Cancel");
    chat->cancelChallengeButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::OnCancelChallengeButtonClick));
    chat->cancelChallengeButton->gameObject()->SetActive(false);
    chat->sendMessageButton = Push(panel, "Send", At(520, 40, 180, 80), "Send");
    chat->sendMessageButton->onClick.AddListener(
        core::Callback<>(chat, &TeamChatWindow::SendCurrentMessageToTeam));
    chat->requestSpellsButton = Push(panel, "Request", At(720, 40, 180, 80), "Ask");
    chat->requestSpellsButton->onClick.AddListener(core::Callback<>([] {
        if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
            launch->OpenRequestEntityPanel();
        }
    }));
    // One button with two holders: the listener disables it through the chat when a challenge is
    // created, and enables it through the behaviour when a card request is answered. Replacing it
    // means setting both references.
    owner->requestEntityButton = chat->requestSpellsButton;
    // Only Send joins this list, so SetTeamChatButtonsInteractable and SetTeamChatButtonsActive
    // reach no other button of this panel. A new button that must follow the maintenance lock has
    // to be added here.
    owner->teamChatButtons.push_back(chat->sendMessageButton);

    // Built before the list, which takes the finished row as its last argument.
    engine::GameObject* row = ChatRow(templates);
    chat->scroller = List(panel, "List", At(0, 140, 900, 730), row);
    // While the next card request must wait: a veil over "Ask" with the time left.
    engine::GameObject* block = MakeImage("RequestBlock", panel, At(720, 40, 180, 80),
                                          core::Color(0.06f, 0.09f, 0.13f, 0.85f));
    // Starts hidden, so the request button is uncovered until the chat shows the veil. The veil
    // repeats that button's rectangle, so the two must be moved together.
    block->SetActive(false);
    chat->requestBlockPanel = block;
    engine::Text* wait = Label(block, "Timer", kFull);
    wait->alignment = engine::TextAnchor::MiddleCenter;
    // The text fills the veil but takes no clicks itself; they are left to the image under it.
    wait->raycastTarget = false;
    // The timer is a component of the veil, so it is active only while the veil is, and it writes
    // the time left into the label above.
    auto* timer = block->AddComponent<QGTimer>();
    timer->globalText = wait;
    chat->requestTimer = timer;
    // The members online, the hint of a player without a team and the "n new" marker.
    chat->onlineText = Label(panel, "Online", At(20, 830, 480, 44));
    chat->onlineText->color = core::Color(0.68f, 0.72f, 0.78f);
    engine::GameObject* hint = MakeRect("JoinATeam", panel, At(100, 420, 700, 120));
    engine::Text* hintText = Label(hint, "Text", kFull, "Join a team to chat with its members");
    hintText->alignment = engine::TextAnchor::MiddleCenter;
    // The hint and the marker below both start hidden; the window receives the references and
    // shows them when they apply.
    hint->SetActive(false);
    chat->youNeedToJoinAClanMsg = hint;
    engine::GameObject* marker =
        MakeImage("NewMessages", panel, At(350, 150, 200, 50), kButtonColour);
    chat->notifNewMsgText = Label(marker, "Text", kFull);
    chat->notifNewMsgText->alignment = engine::TextAnchor::MiddleCenter;
    marker->SetActive(false);
    // The window gets the marker's object as well as its text, so it can hide the whole marker and
    // not just empty the label.
    chat->notifNewMsg = marker;
    return chat;
}

}  // namespace socialscreens
