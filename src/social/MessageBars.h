#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Callback.h"
#include "core/Color.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/CardRequestBars.h"
#include "social/MessageProxy.h"
#include "ui/scroll/QGListItem.h"

// The rows of the team chat and of the inbox, one component per kind of message: the sender,
// the message's age and the actions of its kind. Bars keep nothing but the proxy they show; a
// new outcome reaches them as a new proxy.
class MessageBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> sourcePlayerNameText;
    engine::Ref<engine::Text> sourcePlayerTeamNameText;
    engine::Ref<engine::Text> sourcePlayerTeamRank;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> playerRankImg;

    std::shared_ptr<MessageProxy> message;

    virtual void SetMessage(const std::shared_ptr<MessageProxy>& proxy);
    const std::shared_ptr<MessageProxy>& GetMessage() const { return message; }
    // The sender's actions: "Show team" for a sender in a team; nothing before 4 games.
    void ShowPopupInteraction();
    void Update() override { RefreshAge(); }
    void RefreshAge();
};

class MessageTextBar : public MessageBar {
public:
    engine::Ref<engine::Text> messagetext;
    std::shared_ptr<MessageTextProxy> messageTextProxy;

    void SetMessageText(const std::shared_ptr<MessageTextProxy>& proxy);
    const std::shared_ptr<MessageTextProxy>& GetMessageTextProxy() const {
        return messageTextProxy;
    }
};

class MessageTeamInvitationBar : public MessageBar {
public:
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> rejectButton;

    void Start() override;
    void SetMessage(const std::shared_ptr<MessageProxy>& proxy) override;
    void UpdateUI();
    void OnAcceptButtonClick();
    void OnRejectButtonClick();
};

class MessageTeamRequestBar : public MessageBar {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messagetext;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> rejectButton;
    std::shared_ptr<MessageTeamRequestProxy> teamRequestProxy;

    void Start() override;
    void SetMessageTeamRequest(const std::shared_ptr<MessageTeamRequestProxy>& proxy);
    const std::shared_ptr<MessageTeamRequestProxy>& GetMessageTeamRequest() const {
        return teamRequestProxy;
    }
    void OnAcceptButtonClick();
    void OnRejectButtonClick();
};

// A challenge offer in the chat: joining it starts the friendly match.
class MessageTeamChallengeBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> sourcePlayerNameText;
    engine::Ref<engine::Text> sourcePlayerTeamRank;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Image> playerRankImg;
    std::shared_ptr<MessageTeamChallengeProxy> messageTeamChallengeProxy;

    void Start() override;
    void Update() override;
    void SetMessageTeamChallenge(const std::shared_ptr<MessageTeamChallengeProxy>& proxy);
    const std::shared_ptr<MessageTeamChallengeProxy>& GetMessageTeamChallengeProxy() const {
        return messageTeamChallengeProxy;
    }
    void OnAcceptButtonClick();
    void ShowPopupInteraction();
};

// The result of a friendly challenge: the two players, who won, and the replay of the game.
class MessageTeamChallengeFinishedBar : public MessageBar {
public:
    engine::Ref<engine::Text> player1Nickname;
    engine::Ref<engine::Text> player2Nickname;
    engine::Ref<engine::Text> player1Win;
    engine::Ref<engine::Text> player2Win;
    engine::Ref<engine::Button> replayButton;
    core::Color winColor = core::Color::green();
    core::Color lostColor = core::Color::red();
    // A draw (neither side won) is neither a win nor a loss.
    core::Color drawColor{0.94f, 0.76f, 0.25f, 1.0f};

    // Fetches a game's replay (the web gateway's by default; tests put their own).
    using ReplayRequest = std::function<void(
        int64_t gameID, core::Callback<bool, const std::optional<core::Bytes>&> callback)>;
    static ReplayRequest requestReplay;

    void Start() override;
    void SetMessage(const std::shared_ptr<MessageProxy>& proxy) override;
    std::shared_ptr<MessageTeamChallengeFinishedProxy> GetMessageTeamChallengeFinished() const {
        return std::dynamic_pointer_cast<MessageTeamChallengeFinishedProxy>(message);
    }
    void UpdateUI();
    void Replay();
};

// The inbox's list cell: the bar of the row's message, by the proxy's exact class.
class MessageBarItem : public QGListItem {
public:
    engine::Ref<MessageTextBar> messageTextBarTemplate;
    engine::Ref<MessageTeamInvitationBar> messageTeamInvitationBarTemplate;
    engine::Ref<MessageRequestEntitySummaryBar> messageRequestEntitySummaryBarTemplate;
    engine::Ref<MessageTeamChallengeFinishedBar> messageTeamChallengeFinishedBarTemplate;

    void SetData(const core::TablePtr& row) override;
    // The bar the cell shows now, or null.
    engine::Behaviour* Bar() const;
};

namespace messagebars {
// The localised role of a rank slug: "_MEMBER_ROLE_" + slug in upper case + "_TXT".
std::string RoleText(const std::string& slug);
// The age text of a message sent at `date` (seconds since 1970 UTC) against the clock now.
std::string AgeOf(int64_t date);
}  // namespace messagebars

void RegisterMessageBarComponents();
