/*
 * Makes the social screens known to the engine and to the lobby in one call. It first installs the
 * object that answers the lobby's requests to the social screens, then runs the registration
 * functions of the social modules, and last describes three component types itself. Each
 * description pairs string keys with pointers to members, so the fields of a registered type are
 * listed by name.
 */
#include "social/SocialComponents.h"

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "lobby/api/LobbySocial.h"
#include "social/CardRequestBars.h"
#include "social/MessageBars.h"
#include "social/MessageWindow.h"
#include "social/SocialBehaviour.h"
#include "social/SocialLobbySide.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/SocialScreens.h"
#include "social/SocialWindow.h"
#include "social/TeamChatWindow.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamPanels.h"
#include "social/TopPanels.h"

void RegisterSocialComponents() {
    // What the lobby's home screen asks of the social screens.
    LobbySocial::SetCurrent(std::make_shared<SocialLobbySide>());
    // A type covered by one of these calls gets its new fields in that function and not here;
    // SocialMenu::Register, for instance, also describes TeamWindow and TopWindow.
    RegisterSocialWindowComponents();
    SocialMenu::Register();
    SocialPopup::Register();
    TeamInfoPanel::Register();
    RegisterTeamPanelComponents();
    RegisterTopPanelComponents();
    RegisterMessageBarComponents();
    RegisterMessageWindowComponents();
    RegisterCardRequestComponents();
    SocialScreens::Register();
    // The compiler checks the member pointer but not the string, so renaming a field breaks the
    // build here while changing a key does not. Each key repeats its field's spelling exactly,
    // unusual ones included.
    engine::ComponentRegistry::Register<SocialBehaviour>("SocialBehaviour")
        .Member("teamButton", &SocialBehaviour::teamButton)
        .Member("teamChatButtons", &SocialBehaviour::teamChatButtons)
        .Member("navBarTeamChat", &SocialBehaviour::navBarTeamChat)
        .Member("mailboxButton", &SocialBehaviour::mailboxButton)
        .Member("maintenancePanel", &SocialBehaviour::maintenancePanel)
        .Member("loadingPopup", &SocialBehaviour::loadingPopup)
        .Member("connectionProblemIndiators", &SocialBehaviour::connectionProblemIndiators)
        .Member("requestEntityButton", &SocialBehaviour::requestEntityButton);
    // The whole type is described in one chained statement. A field missing from the chain still
    // compiles, so a field added to the class has to be added here by hand.
    engine::ComponentRegistry::Register<TeamChatWindow>("TeamChatWindow")
        .Member("teamChatPannel", &TeamChatWindow::teamChatPannel)
        .Member("teamNameText", &TeamChatWindow::teamNameText)
        .Member("onlineText", &TeamChatWindow::onlineText)
        .Member("youNeedToJoinAClanMsg", &TeamChatWindow::youNeedToJoinAClanMsg)
        .Member("notifNewMsg", &TeamChatWindow::notifNewMsg)
        .Member("notifNewMsgText", &TeamChatWindow::notifNewMsgText)
        .Member("inputField", &TeamChatWindow::inputField)
        .Member("sendMessageButton", &TeamChatWindow::sendMessageButton)
        .Member("createChallengeButton", &TeamChatWindow::createChallengeButton)
        .Member("cancelChallengeButton", &TeamChatWindow::cancelChallengeButton)
        .Member("requestSpellsButton", &TeamChatWindow::requestSpellsButton)
        .Member("infoTeamButton", &TeamChatWindow::infoTeamButton)
        .Member("requestBlockPanel", &TeamChatWindow::requestBlockPanel)
        .Member("messageTeamRequestSize", &TeamChatWindow::messageTeamRequestSize)
        .Member("messageRequestEntitySize", &TeamChatWindow::messageRequestEntitySize)
        .Member("messageTeamChallengeSize", &TeamChatWindow::messageTeamChallengeSize)
        .Member("messageTeamChallengeResultSize", &TeamChatWindow::messageTeamChallengeResultSize)
        .Member("messageTextSize", &TeamChatWindow::messageTextSize)
        .Member("messageOthersSize", &TeamChatWindow::messageOthersSize)
        .Member("fontSize", &TeamChatWindow::fontSize)
        .Member("scroller", &TeamChatWindow::scroller);
    // Five kinds of message bar have a template here, next to the container field; a further kind
    // would need both a field in the class and a key in this chain.
    engine::ComponentRegistry::Register<TeamChatScrollElement>("TeamChatScrollElement")
        .Member("messageTextBarTemplate", &TeamChatScrollElement::messageTextBarTemplate)
        .Member("messageTeamChallengeBarTemplate",
                &TeamChatScrollElement::messageTeamChallengeBarTemplate)
        .Member("messageTeamRequestBarTemplate",
                &TeamChatScrollElement::messageTeamRequestBarTemplate)
        .Member("messageRequestEntityBarTemplate",
                &TeamChatScrollElement::messageRequestEntityBarTemplate)
        .Member("messageTeamChallengeFinishedBarTemplate",
                &TeamChatScrollElement::messageTeamChallengeFinishedBarTemplate)
        .Member("contentContainer", &TeamChatScrollElement::contentContainer);
}
