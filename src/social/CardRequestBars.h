#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "social/MessageProxy.h"

class AsyncImage;

// Team members ask their team for copies of one card and give each other copies from the chat.
// The server decides how many are asked and what a gift earns; the client keeps the limits:
// never to one's own request, never a card one does not hold, never beyond the expected amount,
// at most NB_MAX_DONATION_PER_REQUEST_ENTITY copies per giver.

// One giver of a request: nickname and copies given.
class MessageRequestEntityGiverBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> nicknameText;
    engine::Ref<engine::Text> amountText;
    int64_t playerID = 0;
    std::string nickname;
    int32_t amount = 0;

    void SetRequestEntityGiver(const RequestEntityGiverUI& giver);
    void SetAmount(int32_t value);
    int64_t GetPlayerID() const { return playerID; }
    const std::string& GetNickname() const { return nickname; }
    int32_t GetAmount() const { return amount; }
};

// The chat row of a card request: the card, its progress, the givers and the give button.
class MessageRequestEntityBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> sourcePlayerNameText;
    engine::Ref<engine::Text> sourcePlayerTeamRank;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> GiveCountIndicator;
    engine::Ref<engine::Text> progressBarText;
    engine::Ref<engine::Text> textPlayerCounterSpell;
    engine::Ref<engine::Button> giveSpellButton;
    engine::Ref<engine::Image> progressBarImg;
    engine::Ref<AsyncImage> entityIconAsyncImage;
    engine::Ref<engine::Transform> giversContainer;
    engine::Ref<MessageRequestEntityGiverBar> giverBarTemplate;
    engine::Ref<engine::Button> expandGiverPanelButton;
    engine::Ref<engine::Button> collapseGiverPanelButton;
    engine::Ref<engine::Image> playerRankImg;
    core::Color givedColor{1.0f, 0.92f, 0.016f, 1.0f};
    core::Color fullGivedColor{1.0f, 0.0f, 0.0f, 1.0f};

    std::shared_ptr<RequestEntity> requestEntity;
    std::map<int64_t, engine::Ref<MessageRequestEntityGiverBar>> giverBarsByPlayerID;
    int64_t messageDate = 0;
    int32_t messageID = 0;
    std::shared_ptr<EntityDatas::EntityData> entityRequested;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetMessageRequestEntity(const std::shared_ptr<MessageRequestEntityProxy>& proxy);
    void UpdateRequestUI();
    void UpdateRequestUI(int64_t requestID, std::shared_ptr<MessageRequestEntityProxy> proxy);
    void OnGiveSpellButtonClick();
    void ShowPopupInteraction();
    void UpdateGiverButtons();
    void LockButon();
    void UnlockButton();
    void UpdateGiveButton();
    int32_t GetMessageID() const { return messageID; }
    // Locks the button, waits 1.5 s of real time and destroys the row.
    engine::Routine FinishRequest();

private:
    bool OwnRequest() const;
    MessageRequestEntityGiverBar* OwnGiverRow() const;
    bool listening_ = false;
};

// The inbox row of the player's own request: card, progress and givers.
class MessageRequestEntitySummaryBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> sourcePlayerNameText;
    engine::Ref<engine::Text> sourcePlayerTeamNameText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> progressBarText;
    engine::Ref<engine::Image> progressBarImg;
    engine::Ref<AsyncImage> entityIconAsyncImage;
    engine::Ref<engine::Transform> giversContainer;
    engine::Ref<MessageRequestEntityGiverBar> giverBarTemplate;
    engine::Ref<engine::Image> playerRankImg;

    int64_t messageDate = 0;
    std::shared_ptr<EntityDatas::EntityData> entityRequested;
    int32_t teamID = 0;
    std::vector<RequestEntityGiverUI> realGivers;

    void Update() override;
    void SetMessageRequestEntity(const std::shared_ptr<MessageRequestEntityProxy>& proxy);
    void ShowPopupInteraction();
    void ShowGivers();
};

class RequestEntityPanelMainMenu;

// One card the player may ask for, with its level and copies.
class RequestEntityItem : public engine::Behaviour {
public:
    engine::Ref<AsyncImage> entityIconAsyncImage;
    engine::Ref<engine::Image> imgSelect;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> entityCounterBar;
    engine::Ref<engine::Text> entityLevel;
    engine::Ref<engine::Text> entityRarity;
    engine::Ref<engine::Text> entityCounter;
    engine::Ref<engine::Image> soldOutImg;
    std::shared_ptr<engine::Material> upgradeMaterial;

    int32_t entityID = 0;
    engine::Ref<RequestEntityPanelMainMenu> requestEntityPanel;
    std::shared_ptr<EntityDatas::EntityData> entityData;
    std::shared_ptr<EntityCollectionDatas::EntityCollectionData> entityCollectionData;
    GameConstants::EntityType type = GameConstants::EntityType::ITEMS;

    void OnDestroy() override;
    void SetEntity(const std::shared_ptr<EntityDatas::EntityData>& entry);
    void UpdateEntityCounter(int32_t id);
    void HiglightSelectedSpell();
    const std::shared_ptr<EntityDatas::EntityData>& GetEntity() const { return entityData; }

private:
    bool listening_ = false;
};

// The lobby's panel in which the player picks the card to ask his team for.
class RequestEntityPanelMainMenu : public engine::Behaviour {
public:
    // The collection changed: the list is rebuilt when the panel is next enabled.
    static bool hasToRefresh;

    engine::Ref<engine::Button> askTeamButton;
    engine::Ref<engine::Transform> spellsPanel;
    engine::Ref<RequestEntityItem> requestEntityItemTemplate;
    engine::Ref<engine::ScrollRect> scrollRect;

    int32_t entitySelected = 0;
    std::map<int32_t, engine::Ref<RequestEntityItem>> entityItems;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void RefreshList();
    void HiglightSelectedEntity(int32_t id);
    void UnlightSelectedEntity();
    void RequestForSelectedSpells();
    void Exit();
    // The tiles shown now, in order.
    std::vector<RequestEntityItem*> Tiles() const;

private:
    engine::Routine InitWhenLoaded();
    bool started_ = false;
};

void RegisterCardRequestComponents();
