/*
 * Builds the inbox in code: the inbox object with its window, three bar templates under a separate
 * parent, a row cell that refers to all three, and the scroll list that is given this row. Each
 * widget is stored in a field of the component that uses it, so the components reach their widgets
 * through these pointers and not by object name.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/CardRequestBars.h"
#include "social/MessageBars.h"
#include "social/MessageWindow.h"
#include "social/SocialScreenKit.h"
#include "ui/scroll/QGScrollList.h"

namespace socialscreens {

// The inbox, on the left half; its cells show a text, an invitation or a card request's summary.
void BuildInbox(engine::GameObject* root, engine::GameObject* templates) {
    engine::GameObject* inboxRoot = MakeRect("Inbox", root, kFull);
    auto* inbox = inboxRoot->AddComponent<MessageWindow>();
    engine::GameObject* window = MakeImage("Window", inboxRoot, kLeft);
    // The window starts switched off. The MessageWindow component sits on the parent object, which
    // this call leaves active, and reaches the window through visibleWindow.
    window->SetActive(false);
    inbox->visibleWindow = window;
    auto* panel = window->AddComponent<InboxPanel>();
    inbox->inboxPanel = panel;
    Label(window, "Title", At(20, 880, 600, 60), "Inbox");
    auto* text = MakeRect("InboxTextBar", templates, kFull)->AddComponent<MessageTextBar>();
    text->sourcePlayerNameText = Label(text->gameObject(), "Sender", At(0, 40, 300, 40));
    text->messagetext = Label(text->gameObject(), "Text", At(0, 0, 860, 40));
    text->timeText = Label(text->gameObject(), "Age", At(320, 40, 200, 40));
    auto* invitation =
        MakeRect("InvitationBar", templates, kFull)->AddComponent<MessageTeamInvitationBar>();
    engine::GameObject* i = invitation->gameObject();
    invitation->sourcePlayerNameText = Label(i, "Sender", At(0, 40, 300, 40));
    invitation->teamNameText = Label(i, "Team", At(320, 40, 300, 40));
    invitation->titleText = Label(i, "Title", At(0, 0, 500, 40));
    invitation->resultText = Label(i, "Result", At(520, 0, 160, 40));
    invitation->acceptButton = Push(i, "Accept", At(640, 40, 100, 40), "Accept");
    invitation->rejectButton = Push(i, "Reject", At(750, 40, 100, 40), "Reject");
    auto* summary = MakeRect("RequestSummaryBar", templates, kFull)
                        ->AddComponent<MessageRequestEntitySummaryBar>();
    engine::GameObject* r = summary->gameObject();
    summary->sourcePlayerNameText = Label(r, "Sender", At(0, 40, 300, 40));
    summary->timeText = Label(r, "Age", At(320, 40, 200, 40));
    summary->progressBarText = Label(r, "Progress", At(0, 0, 200, 40));
    summary->progressBarImg =
        MakeImage("ProgressBar", r, At(220, 0, 300, 40))->GetComponent<engine::Image>();

    // The row is 80 high because a bar has two lines of 40, one at offset 0 and one at offset 40.
    // The bars also fit the list's width of 860: the Reject button ends at 750 + 100 = 850.
    engine::GameObject* row = Cell(templates, "InboxRow", 80);
    auto* cell = row->AddComponent<MessageBarItem>();
    // One row type holds all three templates, so a new kind of bar needs a field in MessageBarItem
    // and an assignment here.
    cell->messageTextBarTemplate = text;
    cell->messageTeamInvitationBarTemplate = invitation;
    cell->messageRequestEntitySummaryBarTemplate = summary;
    panel->inboxScrollList = List(window, "List", At(20, 40, 860, 820), row);
    // Over the list (a later sibling), whose panel would hide it.
    engine::GameObject* empty = MakeRect("Empty", window, At(20, 700, 860, 60));
    Label(empty, "Text", kFull, "No message");
    // Hidden from the start; the panel gets the reference and can switch the notice on.
    empty->SetActive(false);
    panel->noMessagesReceived = empty;
}

}  // namespace socialscreens
