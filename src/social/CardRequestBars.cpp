/*
 * Shows the card requests players send each other and lets the player give a card or ask for one.
 * A MessageRequestEntityProxy feeds both kinds of request row: the full row redraws when the bus
 * brings a new proxy and checks each frame whether giving is allowed, while the summary row keeps
 * what it was last handed and only renews its age. The panel builds tiles from the owned cards, a
 * tapped tile reports its entityID back to the panel, and the selection leaves through
 * SocialBehaviour. Handles filled in by the scene may be empty, so they are tested before use.
 */
#include "social/CardRequestBars.h"

#include <algorithm>
#include <exception>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pictures/SpriteManager.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "collection/BuildEntity.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/LayoutElement.h"
#include "lobby/LaunchMenu.h"
#include "social/MessageBarRules.h"
#include "social/MessageBars.h"
#include "social/Social.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/TeamChatWindow.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/widgets/WidgetSteps.h"

// One flag for all panels. Raising it makes the next OnEnable rebuild the tiles, after which it is
// cleared; InitWhenLoaded clears it as well, since it builds the list anyway.
bool RequestEntityPanelMainMenu::hasToRefresh = false;

namespace {

using ui::SetLabel;
using ui::SetUserLabel;

// When the constant cannot be read the limit becomes 0, so a player who has a giver row is treated
// as having reached it.
int32_t MaxDonation() {
    try {
        return GDDefines::GetInt("NB_MAX_DONATION_PER_REQUEST_ENTITY");
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives 0 when there is no manager. While a login is running the manager's playerID is -1, so the
// result is a real player only once that login has succeeded.
int64_t LocalPlayerID() {
    const GameManager* manager = GameManager::instance().get();
    return manager != nullptr ? manager->playerID : 0;
}

bool IsHero(int32_t entityID) {
    return EntityHeroDatas::instance().Contains(entityID);
}

// The card's picture; a hero's carries the "B_" prefix and hides the overlay that marks items.
void ShowCard(const engine::Ref<AsyncImage>& icon, const EntityDatas::EntityData& entity) {
    AsyncImage* image = icon.get();
    if (image == nullptr) {
        return;
    }
    const bool hero = IsHero(entity.id);
    const std::string name = entity.image_name.value_or("");
    // A hero whose image is named "knight" is fetched as "B_knight", and an item with the same
    // name as plain "knight".
    image->SetImage("entity/icon", hero ? "B_" + name : name, 1, "png");
    // The overlay is found by position: it has to be the first child of the picture. A picture
    // without children is left as it is.
    if (image->transform()->childCount() > 0) {
        image->transform()->GetChild(0)->gameObject()->SetActive(!hero);
    }
}

void ShowProgress(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::Text>& text,
                  const RequestEntity& request) {
    // With 3 received of 10 expected the bar fills to 0.3 and the label reads "3/10". The casts
    // keep the division from being cut down to 0, and an expected amount of 0 gives an empty bar
    // instead of a division by zero.
    if (bar) {
        bar->SetFillAmount(request.amountExpected > 0
                               ? static_cast<float>(request.amountReceived) /
                                     static_cast<float>(request.amountExpected)
                               : 0.0f);
    }
    SetLabel(text,
             std::to_string(request.amountReceived) + "/" + std::to_string(request.amountExpected));
}

// A null entry means the card is not in the collection at all and gets its own sentence; an entry
// with quantity 0 still shows as a count of 0.
std::string CounterText(const std::shared_ptr<EntityCollectionDatas::EntityCollectionData>& owned) {
    if (!owned) {
        return TextManager::Tr("_REQUEST_ENTITY_MSG_ENTITY_NOT_POSSESSED",
                               "You do not have this card");
    }
    return TextManager::Tr("_REQUEST_ENTITY_MSG_COUNTER_ENTITY", "You have : {0}", owned->quantity);
}

// Returns null when the template or the parent is missing or the copy could not be made, so
// callers that use the row must test it. The copy is activated explicitly, which lets the template
// itself stay hidden in the scene.
MessageRequestEntityGiverBar* MakeGiverRow(const engine::Ref<MessageRequestEntityGiverBar>& templ,
                                           engine::Transform* parent,
                                           const RequestEntityGiverUI& giver) {
    if (!templ || parent == nullptr) {
        return nullptr;
    }
    MessageRequestEntityGiverBar* row = engine::Instantiate(templ.get(), parent, false);
    if (row != nullptr) {
        row->gameObject()->SetActive(true);
        row->SetRequestEntityGiver(giver);
    }
    return row;
}

// The contact pop-up titled "Givers" holding one row per giver.
void ShowGiversPopup(const engine::Ref<MessageRequestEntityGiverBar>& templ,
                     const std::vector<RequestEntityGiverUI>& givers) {
    SocialPopup* popup = SocialPopup::instance().get();
    // With no givers nothing opens. Otherwise the rows go in first and ShowPopup is then given
    // their number.
    if (popup == nullptr || givers.empty()) {
        return;
    }
    popup->SetTitle("Givers");
    for (const RequestEntityGiverUI& giver : givers) {
        MakeGiverRow(templ, popup->buttonContainer.get(), giver);
    }
    popup->ShowPopup(static_cast<int32_t>(givers.size()));
}

}  // namespace

// ---- MessageRequestEntityGiverBar ----

void MessageRequestEntityGiverBar::SetRequestEntityGiver(const RequestEntityGiverUI& giver) {
    // The ID and nickname are stored as well as shown, because
    // MessageRequestEntityBar::ShowPopupInteraction later rebuilds its list of givers from the
    // rows themselves.
    playerID = giver.playerID;
    nickname = giver.nickname;
    gameObject()->SetName("Giver " + giver.nickname);
    SetUserLabel(nicknameText, giver.nickname);
    SetAmount(giver.amount);
}

void MessageRequestEntityGiverBar::SetAmount(int32_t value) {
    amount = value;
    SetLabel(amountText, std::to_string(value));
}

// ---- MessageRequestEntityBar ----

namespace {
// The bus form of UpdateRequestUI: a request's row redraws with its new proxy.
constexpr auto kRefreshListener = static_cast<void (MessageRequestEntityBar::*)(
    int64_t, std::shared_ptr<MessageRequestEntityProxy>)>(
    &MessageRequestEntityBar::UpdateRequestUI);
}  // namespace

void MessageRequestEntityBar::Awake() {
    // UpdateRequestUI has two overloads; the shared constant picks the one with the request ID and
    // the proxy, and OnDestroy uses it again so that the same method is removed.
    Messenger::AddListener(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR, this,
                           kRefreshListener);
    listening_ = true;
    if (giveSpellButton) {
        giveSpellButton->onClick.AddListener(
            core::Callback<>(this, &MessageRequestEntityBar::OnGiveSpellButtonClick));
    }
}

void MessageRequestEntityBar::OnDestroy() {
    // The event may have left the bus since Awake, as GameManager::OnDestroy also allows for, so
    // its presence is checked before the removal.
    if (listening_ && Messenger::eventTable().count(
                          SocialKarvRT::SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR.name) != 0) {
        Messenger::RemoveListener(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR, this,
                                  kRefreshListener);
    }
    listening_ = false;
}

bool MessageRequestEntityBar::OwnRequest() const {
    return requestEntity && requestEntity->ownerPlayerID == LocalPlayerID();
}

// Null means the player has no row among the givers. The pointer belongs to a row in the map and
// must not be kept across SetMessageRequestEntity, which destroys the rows and builds new ones.
MessageRequestEntityGiverBar* MessageRequestEntityBar::OwnGiverRow() const {
    const auto it = giverBarsByPlayerID.find(LocalPlayerID());
    return it != giverBarsByPlayerID.end() ? it->second.get() : nullptr;
}

// Replaces everything the row shows with the proxy's content; a null proxy leaves the row
// unchanged. The request and the giver rows have to be in place before the closing
// UpdateRequestUI, which reads both to draw the progress and the player's own share.
void MessageRequestEntityBar::SetMessageRequestEntity(
    const std::shared_ptr<MessageRequestEntityProxy>& proxy) {
    if (!proxy) {
        return;
    }
    requestEntity = proxy->requestEntity;
    for (auto& [id, row] : giverBarsByPlayerID) {
        if (MessageRequestEntityGiverBar* bar = row.get()) {
            // Destruction is not immediate, so each old row is hidden first; otherwise it could
            // still show beside its replacement.
            bar->gameObject()->SetActive(false);
            engine::Object::Destroy(bar->gameObject());
        }
    }
    giverBarsByPlayerID.clear();
    const int32_t maxDonation = MaxDonation();
    for (const auto& [playerID, giver] : proxy->realGivers) {
        auto existing = giverBarsByPlayerID.find(playerID);
        if (existing != giverBarsByPlayerID.end() && existing->second) {
            existing->second->SetAmount(existing->second->GetAmount() + 1);
        } else if (MessageRequestEntityGiverBar* row =
                       MakeGiverRow(giverBarTemplate, giversContainer.get(), giver)) {
            giverBarsByPlayerID[playerID] = row;
        }
        // With a limit of 5, an own row showing 5 locks the button at once. After that
        // UpdateGiveButton decides again on each frame, provided the requested card is known.
        if (playerID == LocalPlayerID()) {
            const MessageRequestEntityGiverBar* own = OwnGiverRow();
            if (own != nullptr && own->GetAmount() >= maxDonation) {
                LockButon();
            }
        }
    }
    // Stays null when there is no request or the card is unknown; the picture is then left alone
    // and Update skips the give button.
    entityRequested =
        requestEntity ? EntityDatas::instance().GetEntity(requestEntity->entityID) : nullptr;
    // The cast yields null for a missing signature or one of another kind, and the name label then
    // keeps its text.
    if (const auto* player = dynamic_cast<const MessageSignaturePlayer*>(proxy->signature.get())) {
        SetUserLabel(sourcePlayerNameText, player->playerName);
    }
    if (sourcePlayerTeamRank && proxy->teamRank && !proxy->teamRank->empty()) {
        sourcePlayerTeamRank->SetText(messagebars::RoleText(*proxy->teamRank));
    }
    messageDate = proxy->message ? proxy->message->date : 0;
    messageID = proxy->message ? proxy->message->id : 0;
    if (entityRequested) {
        ShowCard(entityIconAsyncImage, *entityRequested);
    }
    UpdateRequestUI();
}

// Redraws from the stored request and the current giver rows, so it can be called without a new
// proxy. It does nothing until a request has been set.
void MessageRequestEntityBar::UpdateRequestUI() {
    if (!requestEntity) {
        return;
    }
    SetLabel(textPlayerCounterSpell,
             CounterText(
                 EntityCollectionDatas::instance().GetEntityCollection(requestEntity->entityID)));
    ShowProgress(progressBarImg, progressBarText, *requestEntity);
    // A player cannot give to their own request, so the button is hidden there, not just greyed
    // out.
    if (giveSpellButton && OwnRequest()) {
        giveSpellButton->gameObject()->SetActive(false);
    }
    // Shown only once the player has given something. With a limit of 5, two given cards read
    // "2/5" in givedColor, and the fifth switches the text to fullGivedColor.
    if (GiveCountIndicator) {
        const MessageRequestEntityGiverBar* own = OwnGiverRow();
        GiveCountIndicator->gameObject()->SetActive(own != nullptr);
        if (own != nullptr) {
            const int32_t maxDonation = MaxDonation();
            GiveCountIndicator->SetText(std::to_string(own->GetAmount()) + "/" +
                                        std::to_string(maxDonation));
            GiveCountIndicator->color =
                own->GetAmount() < maxDonation ? givedColor : fullGivedColor;
        }
    }
}

void MessageRequestEntityBar::UpdateRequestUI(int64_t requestID,
                                              std::shared_ptr<MessageRequestEntityProxy> proxy) {
    // The bus message reaches every listening row, so each one picks out its own request by ID. A
    // row already destroyed or about to be, for instance after FinishRequest, must not start
    // building new giver rows.
    if (!requestEntity || requestEntity->ID != requestID || IsDestroyed() ||
        gameObject()->IsDestroyPending()) {
        return;
    }
    SetMessageRequestEntity(proxy);
}

void MessageRequestEntityBar::Update() {
    if (entityRequested) {
        UpdateGiveButton();
    }
    if (timeText) {
        timeText->SetText(messagebars::AgeOf(messageDate));
    }
}

// Runs on every frame, so a change in the collection or in the request's amounts shows up without
// a message of its own. The method only gathers the facts; messagebars::CanGive holds the rule.
void MessageRequestEntityBar::UpdateGiveButton() {
    if (!requestEntity) {
        return;
    }
    const auto owned =
        EntityCollectionDatas::instance().GetEntityCollection(requestEntity->entityID);
    SetLabel(textPlayerCounterSpell, CounterText(owned));
    messagebars::GiveState state;
    // For a card the player does not own, ownedCopies keeps the default value of GiveState.
    if (owned) {
        state.ownedCopies = owned->quantity;
    }
    state.ownRequest = OwnRequest();
    state.amountReceived = requestEntity->amountReceived;
    state.amountExpected = requestEntity->amountExpected;
    const MessageRequestEntityGiverBar* own = OwnGiverRow();
    state.givenByPlayer = own != nullptr ? own->GetAmount() : 0;
    state.maxDonation = MaxDonation();
    if (messagebars::CanGive(state)) {
        UnlockButton();
    } else {
        LockButon();
    }
}

void MessageRequestEntityBar::LockButon() {
    if (giveSpellButton) {
        giveSpellButton->SetInteractable(false);
    }
}

void MessageRequestEntityBar::UnlockButton() {
    if (giveSpellButton) {
        giveSpellButton->SetInteractable(true);
    }
}

void MessageRequestEntityBar::OnGiveSpellButtonClick() {
    // A tap on a request that is already full, such as 10 of 10, sends nothing. This handler
    // leaves the amounts alone; the row is redrawn when a refresh message brings a new proxy.
    if (!requestEntity || requestEntity->amountReceived >= requestEntity->amountExpected) {
        return;
    }
    LockButon();
    if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
        social->GiveItem(requestEntity->ID);
    }
}

// The list is read back from the rows on display, since the row does not keep the proxy it was
// built from. Rows that no longer exist are skipped, and with none left no pop-up opens.
void MessageRequestEntityBar::ShowPopupInteraction() {
    std::vector<RequestEntityGiverUI> givers;
    for (const auto& [id, row] : giverBarsByPlayerID) {
        if (const MessageRequestEntityGiverBar* bar = row.get()) {
            givers.push_back({bar->GetPlayerID(), bar->GetNickname(), bar->GetAmount()});
        }
    }
    ShowGiversPopup(giverBarTemplate, givers);
}

void MessageRequestEntityBar::UpdateGiverButtons() {
    if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
        chat->ScrollDownIfAtDown(true);
    }
}

engine::Routine MessageRequestEntityBar::FinishRequest() {
    LockButon();
    // The wait counts real time, so a slowed or stopped game clock does not delay the removal of
    // the row.
    co_await engine::WaitForSecondsRealtime(1.5f);
    engine::Object::Destroy(gameObject());
}

// ---- MessageRequestEntitySummaryBar ----

void MessageRequestEntitySummaryBar::Update() {
    ui::SetLabel(timeText, messagebars::AgeOf(messageDate));
}

void MessageRequestEntitySummaryBar::SetMessageRequestEntity(
    const std::shared_ptr<MessageRequestEntityProxy>& proxy) {
    if (!proxy) {
        return;
    }
    // The stored list is replaced only when the proxy carries givers; one without them leaves the
    // earlier list for ShowGivers to use.
    if (proxy->givers) {
        realGivers.clear();
        for (const auto& [id, giver] : proxy->realGivers) {
            realGivers.push_back(giver);
        }
    }
    const std::shared_ptr<RequestEntity>& request = proxy->requestEntity;
    entityRequested = request ? EntityDatas::instance().GetEntity(request->entityID) : nullptr;
    if (const auto* player = dynamic_cast<const MessageSignaturePlayer*>(proxy->signature.get())) {
        SetUserLabel(sourcePlayerNameText, player->playerName);
    }
    // The team is read by a second cast because a signature may name a player without a team. In
    // that case the team label and teamID keep their previous values.
    if (const auto* withTeam =
            dynamic_cast<const MessageSignaturePlayerWithTeam*>(proxy->signature.get())) {
        SetUserLabel(sourcePlayerTeamNameText, withTeam->teamName);
        teamID = withTeam->teamID;
    }
    messageDate = proxy->message ? proxy->message->date : 0;
    if (entityRequested) {
        ShowCard(entityIconAsyncImage, *entityRequested);
    }
    if (request) {
        ShowProgress(progressBarImg, progressBarText, *request);
    }
    // Writes the age at once, so the row does not wait for the next frame to show the time of its
    // new message.
    Update();
}

void MessageRequestEntitySummaryBar::ShowPopupInteraction() {
    SocialPopup* popup = SocialPopup::instance().get();
    if (popup == nullptr) {
        return;
    }
    if (sourcePlayerTeamNameText) {
        popup->SetTitle(sourcePlayerTeamNameText->text());
    }
    // The callback captures a copy of the number and not the row, so it still works if the row is
    // destroyed while the pop-up is open.
    const int32_t team = teamID;
    popup->AddAction(TextManager::Tr("_SOCIAL_ACTION_SHOW_TEAM", "Show team"),
                     core::Callback<>([team] {
                         // The newest back-key entry is dropped before the team window is asked
                         // for; the other way round, an entry added by that call could be the one
                         // removed.
                         BackButtonHandler::RemoveLastBackFunctionFromStack();
                         SocialMenu::ShowTeamInTeamWindow(team, true);
                     }),
                     false);
    // The argument is the number of entries, here the single action added above.
    popup->ShowPopup(1);
}

void MessageRequestEntitySummaryBar::ShowGivers() {
    ShowGiversPopup(giverBarTemplate, realGivers);
}

// ---- RequestEntityItem ----

void RequestEntityItem::OnDestroy() {
    if (listening_ &&
        Messenger::eventTable().count(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_ENTITY_INFO.name) != 0) {
        Messenger::RemoveListener(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_ENTITY_INFO, this,
                                  &RequestEntityItem::UpdateEntityCounter);
    }
    listening_ = false;
}

// The caller must set entityID first, as RefreshList does: the closing UpdateEntityCounter
// compares against it, and it also looks up the owned copies by it. A null entry is stored and
// ends the method, after which counter messages are ignored.
void RequestEntityItem::SetEntity(const std::shared_ptr<EntityDatas::EntityData>& entry) {
    entityData = entry;
    if (!entry) {
        return;
    }
    const bool hero = IsHero(entry->id);
    type = hero ? GameConstants::EntityType::HERO : GameConstants::EntityType::ITEMS;
    if (backgroundImage) {
        backgroundImage->sprite =
            SpriteManager::getBuildItemBakgroundSprite(static_cast<int32_t>(type));
    }
    ShowCard(entityIconAsyncImage, *entry);
    if (AsyncImage* icon = entityIconAsyncImage.get()) {
        // The size is set through a LayoutElement, which is added if the picture has none. Heroes
        // get a square of 180 and items one of 140.
        auto* layout = icon->gameObject()->GetComponent<engine::LayoutElement>();
        if (layout == nullptr) {
            layout = icon->gameObject()->AddComponent<engine::LayoutElement>();
        }
        const float side = hero ? 180.0f : 140.0f;
        layout->SetPreferredWidth(side);
        layout->SetPreferredHeight(side);
    }
    // SetEntity may run more than once on the same tile; the flag keeps it to one subscription,
    // matching the single removal in OnDestroy.
    if (!listening_) {
        Messenger::AddListener(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_ENTITY_INFO, this,
                               &RequestEntityItem::UpdateEntityCounter);
        listening_ = true;
    }
    UpdateEntityCounter(entityID);
}

void RequestEntityItem::UpdateEntityCounter(int32_t id) {
    // The message goes to every listening tile, so those showing other cards drop out here.
    if (id != entityID || !entityData) {
        return;
    }
    entityCollectionData = EntityCollectionDatas::instance().GetEntityCollection(entityID);
    // A card missing from the collection counts as tier 0 with no copies, so the rest of the
    // method needs no special case for it.
    const int32_t tier = entityCollectionData ? entityCollectionData->tier : 0;
    const int32_t quantity = entityCollectionData ? entityCollectionData->quantity : 0;
    const auto level = [](const std::string& value) {
        return TextManager::Tr("_TXT_LEVEL_SHORT", "LVL {0}", value);
    };
    SetLabel(entityLevel, level(std::to_string(tier)));
    if (entityRarity) {
        // An item of rarity 3 looks up "_TXT_RARITY_3_SHORT" and falls back to "3". Heroes have
        // the label emptied and hidden. The type comes from SetEntity, so it has to be known
        // before this point.
        if (type == GameConstants::EntityType::ITEMS) {
            const std::string rarity = std::to_string(entityData->rarity);
            entityRarity->SetText(TextManager::Tr("_TXT_RARITY_" + rarity + "_SHORT", rarity));
            entityRarity->gameObject()->SetActive(true);
        } else {
            entityRarity->SetText("");
            entityRarity->gameObject()->SetActive(false);
        }
    }
    const BuildEntity::Counter counter = BuildEntity::CounterOf(*entityData, tier, quantity);
    SetLabel(entityCounter, counter.text);
    if (entityCounterBar) {
        entityCounterBar->SetFillAmount(counter.fill);
        // The material is cleared when the card cannot be upgraded, so a tile that was upgradable
        // before does not keep the upgrade look.
        entityCounterBar->material = counter.upgradable ? upgradeMaterial : nullptr;
    }
    if (entityLevel) {
        entityLevel->fontSize = counter.maxed ? 40 : 48;
    }
    // Has to come after the tier was written above, because it replaces that text: a card at its
    // limit reads "LVL MAX" instead of its number, in the smaller font size of 40.
    if (counter.maxed) {
        SetLabel(entityLevel, level(TextManager::Tr("_TXT_MAX", "MAX")));
    }
}

void RequestEntityItem::HiglightSelectedSpell() {
    if (RequestEntityPanelMainMenu* panel = requestEntityPanel.get()) {
        panel->HiglightSelectedEntity(entityID);
    }
}

// ---- RequestEntityPanelMainMenu ----

void RequestEntityPanelMainMenu::Start() {
    StartCoroutine(InitWhenLoaded());
}

// Start can come before the start-up download has finished, and the list is built from the
// downloaded tables, so the routine waits until App reports Loaded. The refresh flag is dropped
// first because this Init already covers it.
engine::Routine RequestEntityPanelMainMenu::InitWhenLoaded() {
    while (!App::Instance || App::Instance->state != AppState::Loaded) {
        co_await engine::NextFrame();
    }
    hasToRefresh = false;
    Init();
    started_ = true;
}

// Reopening the panel rebuilds the tiles only if the flag was raised in the meantime; the list is
// scrolled back to its top (1.0) either way.
void RequestEntityPanelMainMenu::OnEnable() {
    if (hasToRefresh) {
        Init();
        hasToRefresh = false;
    }
    if (scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

void RequestEntityPanelMainMenu::OnDisable() {
    // The selection does not survive the panel being hidden: entitySelected is back at 0 when it
    // is shown again.
    UnlightSelectedEntity();
}

void RequestEntityPanelMainMenu::Init() {
    if (askTeamButton) {
        askTeamButton->gameObject()->SetActive(true);
    }
    RefreshList();
    if (scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

// Collects the live tiles among the container's children. Destroyed tiles remain children for a
// while and the template may sit in the same container, so both are left out; otherwise
// RefreshList would destroy its own template.
std::vector<RequestEntityItem*> RequestEntityPanelMainMenu::Tiles() const {
    std::vector<RequestEntityItem*> tiles;
    if (!spellsPanel) {
        return tiles;
    }
    for (int32_t i = 0; i < spellsPanel->childCount(); ++i) {
        engine::GameObject* child = spellsPanel->GetChild(i)->gameObject();
        auto* tile = child->GetComponent<RequestEntityItem>();
        if (tile != nullptr && !child->IsDestroyPending() &&
            tile != requestEntityItemTemplate.get()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// Clears the old tiles and builds one for each owned card whose rarity may be requested, heroes
// first and then items, both in collection order. Without the rarity table, the container, the
// template or the collection, the list stays empty.
void RequestEntityPanelMainMenu::RefreshList() {
    for (RequestEntityItem* tile : Tiles()) {
        tile->gameObject()->SetActive(false);
        engine::Object::Destroy(tile->gameObject());
    }
    entityItems.clear();
    // Reset together with the map, since a kept selection would refer to a tile that is being
    // destroyed.
    entitySelected = 0;
    core::TablePtr rarities;
    try {
        rarities = GDDefines::GetHashtable("NB_ENTITY_PER_REQUEST");
    } catch (const std::exception&) {
        rarities = nullptr;
    }
    if (!rarities || !spellsPanel || !requestEntityItemTemplate) {
        return;
    }
    const auto collection = EntityCollectionDatas::instance().GetEntityCollections();
    if (!collection) {
        return;
    }
    const auto addTiles = [&](bool heroes) {
        for (const auto& owned : *collection) {
            if (!owned) {
                continue;
            }
            const bool hero = EntityHeroDatas::instance().Contains(owned->entityID);
            const bool item = EntityItemDatas::instance().Contains(owned->entityID);
            // The first pass takes only heroes and the second only items, so a card found in
            // neither table gets no tile.
            if ((heroes && !hero) || (!heroes && !item)) {
                continue;
            }
            const auto entry = EntityDatas::instance().GetEntity(owned->entityID);
            // The table's keys are the rarities that may be asked for (text or number).
            if (!entry || (!rarities->Contains(core::Value(std::to_string(entry->rarity))) &&
                           !rarities->Contains(core::Value(entry->rarity)))) {
                continue;
            }
            RequestEntityItem* tile =
                engine::Instantiate(requestEntityItemTemplate.get(), spellsPanel.get(), false);
            if (tile == nullptr) {
                continue;
            }
            tile->gameObject()->SetActive(true);
            tile->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            tile->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            // The ID and the panel are set before SetEntity, which already needs the ID for its
            // first counter update; the panel is what a tap on the tile reports to.
            tile->entityID = owned->entityID;
            tile->requestEntityPanel = this;
            // Named after its card, as the deck's cards are; a tap on it picks it.
            tile->gameObject()->SetName("Card " + std::to_string(owned->entityID));
            if (auto* button = tile->gameObject()->GetComponent<engine::Button>()) {
                button->onClick.AddListener(
                    core::Callback<>(tile, &RequestEntityItem::HiglightSelectedSpell));
            }
            tile->SetEntity(entry);
            entityItems[owned->entityID] = tile;
        }
    };
    addTiles(true);
    addTiles(false);
}

// The old highlight goes first because UnlightSelectedEntity also sets entitySelected to 0; the
// new ID must therefore be stored after it.
void RequestEntityPanelMainMenu::HiglightSelectedEntity(int32_t id) {
    UnlightSelectedEntity();
    const auto it = entityItems.find(id);
    if (it != entityItems.end() && it->second && it->second->imgSelect) {
        it->second->imgSelect->gameObject()->SetActive(true);
    }
    entitySelected = id;
}

void RequestEntityPanelMainMenu::UnlightSelectedEntity() {
    // An ID of 0 or less means nothing is selected, so repeated calls, such as one from Exit
    // followed by one from OnDisable, do no harm.
    if (entitySelected <= 0) {
        return;
    }
    const auto it = entityItems.find(entitySelected);
    if (it != entityItems.end() && it->second && it->second->imgSelect) {
        it->second->imgSelect->gameObject()->SetActive(false);
    }
    entitySelected = 0;
}

void RequestEntityPanelMainMenu::RequestForSelectedSpells() {
    // Read before UnlightSelectedEntity below, which resets the field to 0.
    const int32_t selected = entitySelected;
    if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
        social->SendEntityRequest(selected);
    }
    UnlightSelectedEntity();
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        // The panel was opened with a back-key entry (LaunchMenu::OpenRequestEntityPanel).
        launch->CloseRequestEntityPanel();
    }
}

void RequestEntityPanelMainMenu::Exit() {
    UnlightSelectedEntity();
}

// ---- registration ----

void RegisterCardRequestComponents() {
    // The strings are the names under which the registry knows each type and field. They are plain
    // text that the compiler does not compare with the C++ names, so renaming a field leaves its
    // string as it was, and changing a string affects the scene data that uses it.
    engine::ComponentRegistry::Register<MessageRequestEntityGiverBar>(
        "MessageRequestEntityGiverBar")
        .Member("nicknameText", &MessageRequestEntityGiverBar::nicknameText)
        .Member("amountText", &MessageRequestEntityGiverBar::amountText);
    engine::ComponentRegistry::Register<MessageRequestEntityBar>("MessageRequestEntityBar")
        .Member("sourcePlayerNameText", &MessageRequestEntityBar::sourcePlayerNameText)
        .Member("sourcePlayerTeamRank", &MessageRequestEntityBar::sourcePlayerTeamRank)
        .Member("timeText", &MessageRequestEntityBar::timeText)
        .Member("GiveCountIndicator", &MessageRequestEntityBar::GiveCountIndicator)
        .Member("progressBarText", &MessageRequestEntityBar::progressBarText)
        .Member("textPlayerCounterSpell", &MessageRequestEntityBar::textPlayerCounterSpell)
        .Member("giveSpellButton", &MessageRequestEntityBar::giveSpellButton)
        .Member("progressBarImg", &MessageRequestEntityBar::progressBarImg)
        .Member("entityIconAsyncImage", &MessageRequestEntityBar::entityIconAsyncImage)
        .Member("giversContainer", &MessageRequestEntityBar::giversContainer)
        .Member("giverBarTemplate", &MessageRequestEntityBar::giverBarTemplate)
        .Member("expandGiverPanelButton", &MessageRequestEntityBar::expandGiverPanelButton)
        .Member("collapseGiverPanelButton", &MessageRequestEntityBar::collapseGiverPanelButton)
        .Member("playerRankImg", &MessageRequestEntityBar::playerRankImg)
        .Member("givedColor", &MessageRequestEntityBar::givedColor)
        .Member("fullGivedColor", &MessageRequestEntityBar::fullGivedColor);
    engine::ComponentRegistry::Register<MessageRequestEntitySummaryBar>(
        "MessageRequestEntitySummaryBar")
        .Member("sourcePlayerNameText", &MessageRequestEntitySummaryBar::sourcePlayerNameText)
        .Member("sourcePlayerTeamNameText",
                &MessageRequestEntitySummaryBar::sourcePlayerTeamNameText)
        .Member("timeText", &MessageRequestEntitySummaryBar::timeText)
        .Member("progressBarText", &MessageRequestEntitySummaryBar::progressBarText)
        .Member("progressBarImg", &MessageRequestEntitySummaryBar::progressBarImg)
        .Member("entityIconAsyncImage", &MessageRequestEntitySummaryBar::entityIconAsyncImage)
        .Member("giversContainer", &MessageRequestEntitySummaryBar::giversContainer)
        .Member("giverBarTemplate", &MessageRequestEntitySummaryBar::giverBarTemplate)
        .Member("playerRankImg", &MessageRequestEntitySummaryBar::playerRankImg);
    // entityID and requestEntityPanel are not listed because RefreshList fills them in for each
    // tile it creates.
    engine::ComponentRegistry::Register<RequestEntityItem>("RequestEntityItem")
        .Member("entityIconAsyncImage", &RequestEntityItem::entityIconAsyncImage)
        .Member("imgSelect", &RequestEntityItem::imgSelect)
        .Member("backgroundImage", &RequestEntityItem::backgroundImage)
        .Member("entityCounterBar", &RequestEntityItem::entityCounterBar)
        .Member("entityLevel", &RequestEntityItem::entityLevel)
        .Member("entityRarity", &RequestEntityItem::entityRarity)
        .Member("entityCounter", &RequestEntityItem::entityCounter)
        .Member("soldOutImg", &RequestEntityItem::soldOutImg)
        .Member("upgradeMaterial", &RequestEntityItem::upgradeMaterial);
    engine::ComponentRegistry::Register<RequestEntityPanelMainMenu>("RequestEntityPanelMainMenu")
        .Member("askTeamButton", &RequestEntityPanelMainMenu::askTeamButton)
        .Member("spellsPanel", &RequestEntityPanelMainMenu::spellsPanel)
        .Member("requestEntityItemTemplate", &RequestEntityPanelMainMenu::requestEntityItemTemplate)
        .Member("scrollRect", &RequestEntityPanelMainMenu::scrollRect);
}
