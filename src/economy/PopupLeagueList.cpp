#include "economy/PopupLeagueList.h"

#include <cmath>

#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "collection/BuildMenu.h"
#include "collection/CardDetails.h"
#include "collection/EntityItemDetails.h"
#include "collection/HeroDetails.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/Reward.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/VornhalPopupTemplate.h"
#include "ui/widgets/QGTimer.h"

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

constexpr int32_t kFirstHero = 111;
constexpr int32_t kLastHero = 160;

}  // namespace

LeagueListItem* LeagueListItem::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("LeagueListItem", parent);
    go->SetActive(false);
    auto* row = go->AddComponent<LeagueListItem>();
    engine::Transform* t = go->transform();
    row->textName = economy::AddText("Name", t, {0.0f, 30.0f}, {400.0f, 40.0f});
    row->textPoints = economy::AddText("Points", t, {0.0f, -10.0f}, {200.0f, 40.0f});
    row->textMaster = engine::GameObject::CreateUI("Master", t);
    row->activeAnim = engine::GameObject::CreateUI("Active", t);
    row->rewards = engine::GameObject::CreateUI("Rewards", t);
    row->reward = Reward::Create(row->rewards->transform());
    row->goUnlockableEntitiesContainer = engine::GameObject::CreateUI("Cards", t);
    row->imageLeague = engine::GameObject::CreateUI("League", t);
    row->imageLeague->AddComponent<engine::Image>();
    row->playerScoreContent = engine::GameObject::CreateUI("Score", t);
    go->AddComponent<engine::Image>();
    row->button = go->AddComponent<engine::Button>();
    row->button->onClick.AddListener(engine::UIEvent<>::Listener(row, &LeagueListItem::OnClick));
    go->SetActive(true);
    return row;
}

const engine::MethodTable& LeagueListItem::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &LeagueListItem::OnClick);
    return table;
}

bool LeagueListItem::IsTurning() const {
    return button && !button->interactable();
}

void LeagueListItem::OnClick() {
    if (!button || IsTurning()) {
        return;
    }
    button->SetInteractable(false);
    targetAngle = cards.empty() ? SHAKE_TARGET : TURN_TARGET;
}

void LeagueListItem::FixedUpdate() {
    if (!IsTurning()) {
        return;
    }
    const float speed = targetAngle == SHAKE_TARGET        ? 20.0f
                        : targetAngle == SHAKE_BACK_TARGET ? 15.0f
                                                           : 10.0f;
    engine::Transform* t = transform();
    t->SetLocalRotation(core::Quaternion::Lerp(t->localRotation(),
                                               core::Quaternion::Euler(0.0f, targetAngle, 0.0f),
                                               engine::Time::fixedDeltaTime() * speed));
    float y = std::fmod(t->localEulerAngles().y, 360.0f);
    if (y < 0.0f) {
        y += 360.0f;
    }
    const auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (go) {
            go->SetActive(on);
        }
    };
    if (targetAngle == SHAKE_TARGET) {
        if (y >= 40.2f) {
            targetAngle = SHAKE_BACK_TARGET;
        }
    } else if (targetAngle == SHAKE_BACK_TARGET) {
        if (y > 320.0f && y <= 330.0f) {
            targetAngle = REST_TARGET;
        }
    } else if (targetAngle == TURN_TARGET) {
        if (y >= 89.9f) {
            t->SetLocalRotation(core::Quaternion::Euler(0.0f, 90.0f, 0.0f));
            isShowingUnlockableEntities = !isShowingUnlockableEntities;
            const bool face = !isShowingUnlockableEntities;
            show(imageLeague, face);
            if (textPoints) {
                textPoints->gameObject()->SetActive(face);
            }
            show(rewards, face);
            show(playerScoreContent, face);
            show(goUnlockableEntitiesContainer, isShowingUnlockableEntities);
            targetAngle = REST_TARGET;
        }
    } else if (y >= 359.0f) {
        t->SetLocalRotation(core::Quaternion::identity());
        button->SetInteractable(true);
    }
}

void LeagueListItem::ShowReward(const core::Table& record) {
    const core::Value& prize = record.Get("rewards");
    rewards->SetActive(prize.IsTable());
    if (prize.IsTable()) {
        const std::string type = HT::getString(prize, "type").value_or("");
        const bool currency = type == "soft" || type == "hard";
        reward->gameObject()->SetActive(currency);
        if (currency) {
            reward->Init(type == "soft" ? Reward::TYPE_SOFT : Reward::TYPE_HARD,
                         IntOr(*prize.AsTable(), "value"));
        }
        if (AsyncImage* chest = rewardChestImage.get()) {
            const bool isChest = type == "chest";
            chest->gameObject()->SetActive(isChest);
            if (engine::Transform* holder = chest->transform()->parent(); holder && isChest) {
                holder->gameObject()->SetActive(true);
            }
            if (isChest) {
                economy::LoadPicture(
                    chest, "shop/chest_packs/close",
                    "Runes_pack_" + std::to_string(IntOr(*prize.AsTable(), "value")));
            }
        }
    }
}

void LeagueListItem::ShowCards(int32_t id, int32_t playerLeague, PopupLeagueList* owner) {
    cards.clear();
    for (const engine::Ref<BuildEntityLeague>& widget : cardWidgets) {
        if (widget) {
            engine::Object::Destroy(widget->gameObject());
        }
    }
    cardWidgets.clear();
    const auto entities = EntityDatas::instance().GetEntitiesLeague(id);
    auto add = [&](const EntityDatas::EntityData& e, bool hero) {
        cards.push_back(Card{e.id, hero, e.league_id >= playerLeague});
    };
    for (const auto& e : entities) {
        if (e->id >= kFirstHero && e->id <= kLastHero && e->released != 0 &&
            EntityHeroDatas::instance().Contains(e->id)) {
            add(*e, true);
        }
    }
    for (const auto& e : entities) {
        if (static_cast<int32_t>(cards.size()) >= kMaxCards) {
            break;
        }
        if (EntityItemDatas::instance().Contains(e->id)) {
            add(*e, false);
        }
    }
    if (owner != nullptr) {
        for (const Card& card : cards) {
            BuildEntityLeague* widget = nullptr;
            if (const engine::GameObject* original = prefBuildEntityLeague.get()) {
                engine::GameObject* copy = engine::Instantiate(
                    original, goUnlockableEntitiesContainer->transform(), false);
                copy->SetName("Card " + std::to_string(card.entityID));
                copy->SetActive(true);
                copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                widget = copy->GetComponent<BuildEntityLeague>();
            }
            if (widget == nullptr) {
                widget = BuildEntityLeague::Create(goUnlockableEntitiesContainer->transform());
            }
            const auto entity = EntityDatas::instance().GetEntity(card.entityID);
            const bool legendary =
                card.hero && entity && entity->rarity == EntityHeroDatas::LEGENDARY_HERO_RARITY;
            widget->Init(owner, card.entityID, card.hero ? EntityType::HERO : EntityType::ITEMS,
                         legendary, playerLeague);
            cardWidgets.emplace_back(widget);
        }
    }
    goUnlockableEntitiesContainer->SetActive(!cards.empty());
}

void LeagueListItem::Init(const core::TablePtr& record, int32_t playerLeague,
                          PopupLeagueList* owner) {
    datas = record;
    const int32_t id = IntOr(*record, "id");
    const int32_t elo = IntOr(*record, "elo_in");
    const bool entryScore = id != 1 && elo != 0;
    textPoints->SetText(entryScore ? std::to_string(elo) : "");
    if (imageScore) {
        imageScore->SetActive(entryScore);
    }
    if (playerScoreContent && (entryScore || id == 1)) {
        playerScoreContent->SetActive(true);
    }
    textMaster->SetActive(id == 1);
    try {
        textName->SetText(LeagueDatas::instance().GetLeagueName(id));
    } catch (const std::exception&) {
        // A league of the list the held ladder lacks: its own name.
        textName->SetText(TextManager::Tr("_LEAGUE_TITLE", "League {0}",
                                          {HT::getString(*record, "name").value_or("")}));
    }
    if (imageLeague) {
        economy::LoadPicture(imageLeague->GetComponent<AsyncImage>(), "league",
                             HT::getString(*record, "image_name").value_or(""));
    }
    isPlayerLeague = playerLeague != 0 && id == playerLeague;
    activeAnim->SetActive(isPlayerLeague);

    ShowReward(*record);

    ShowCards(id, playerLeague, owner);
}

// ---- BuildEntityLeague ----

BuildEntityLeague* BuildEntityLeague::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("BuildEntityLeague", parent);
    auto* card = go->AddComponent<BuildEntityLeague>();
    card->emptySlotImage = go->AddComponent<engine::Image>();
    card->button = go->AddComponent<engine::Button>();
    card->button->onClick.AddListener(
        engine::UIEvent<>::Listener(card, &BuildEntityLeague::OnClick));
    card->cardGO = engine::GameObject::CreateUI("Card", go->transform());
    card->entityImage = card->cardGO->AddComponent<engine::Image>();
    card->entityImage->raycastTarget = false;
    return card;
}

void BuildEntityLeague::SetVisible(bool isVisible) {
    if (cardGO) {
        cardGO->SetActive(isVisible);
    }
    if (engine::Image* empty = emptySlotImage.get()) {
        core::Color c = empty->color;
        c.a = isVisible ? 0.0f : 1.0f;
        empty->color = c;
    }
}

void BuildEntityLeague::Init(PopupLeagueList* owner, int32_t id, EntityType entityType,
                             bool legendary, int32_t maxPlayerLeague) {
    goOwnerPopUp = owner;
    entityID = id;
    if (id == -1) {
        SetVisible(false);
        return;
    }
    type = entityType;
    isLegendaryHero = legendary;
    const auto entity = EntityDatas::instance().GetEntity(id);
    isUnlocked = entity && entity->league_id >= maxPlayerLeague;
    if (button) {
        button->SetInteractable(true);
    }
    SetVisible(true);
    if (engine::Graphic* picture = entityImage.get()) {
        const BuildMenu* menu = BuildMenu::instance.get();
        picture->material = isUnlocked || menu == nullptr ? nullptr : menu->grayScaleMaterial;
        if (entity) {
            // A hero's icon is his blue face.
            const std::string name = entity->image_name.value_or("");
            economy::LoadPicture(picture->GetComponent<AsyncImage>(), "entity/icon",
                                 type == EntityType::HERO ? "B_" + name : name);
        }
    }
}

void BuildEntityLeague::OnClick() {
    if (entityID <= 0) {
        return;
    }
    if (type == EntityType::ITEMS) {
        ShowItemEntityInfo(entityID);
    } else {
        ShowHeroInfo(entityID);
    }
}

void BuildEntityLeague::ShowHeroInfo(int32_t heroID) {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || !menu->heroDetailsWindow) {
        return;
    }
    ShowDetails(menu->heroDetailsWindow->gameObject());
    menu->heroDetailsWindow->DisplayHero(heroID);
    CardDetails& details = *menu->heroDetailsWindow;
    for (engine::Button* b : {details.btnUpgrade.get(), details.btnUse.get()}) {
        if (b != nullptr) {
            b->gameObject()->SetActive(false);
        }
    }
}

void BuildEntityLeague::ShowItemEntityInfo(int32_t id) {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || !menu->itemDetailsWindow) {
        return;
    }
    ShowDetails(menu->itemDetailsWindow->gameObject());
    menu->itemDetailsWindow->DisplayItemEntity(id);
    CardDetails& details = *menu->itemDetailsWindow;
    for (engine::Button* b : {details.btnUpgrade.get(), details.btnUse.get()}) {
        if (b != nullptr) {
            b->gameObject()->SetActive(false);
        }
    }
}

void BuildEntityLeague::ShowDetails(engine::GameObject* window) {
    BuildMenu* menu = BuildMenu::instance.get();
    // The list's back entry gives way to the details' (the list withdraws it once).
    BackButtonHandler::RemoveLastPopupBackFunctionFromStack();
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(this, &BuildEntityLeague::OnCloseInfo));
    PopupLeagueList* list = goOwnerPopUp.get();
    if (engine::Image* background = window->GetComponent<engine::Image>()) {
        backgroundColorSave = background->color;
        if (list != nullptr) {
            background->color = list->backgroundColor;
        }
    }
    // The screen's enabling shows its lists again: they are hidden after it.
    menu->gameObject()->SetActive(true);
    if (menu->buildListScroll) {
        menu->buildListScroll->gameObject()->SetActive(false);
    }
    window->SetActive(true);
    if (list != nullptr) {
        if (engine::Transform* parent = list->transform()->parent()) {
            parent->gameObject()->SetActive(false);
        }
        list->gameObject()->SetActive(false);
    }
}

void BuildEntityLeague::OnCloseInfo() {
    PopupLeagueList* list = goOwnerPopUp.get();
    if (list != nullptr) {
        list->PopupHaveBeenActivated();
    }
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu != nullptr) {
        for (CardDetails* details : {static_cast<CardDetails*>(menu->heroDetailsWindow.get()),
                                     static_cast<CardDetails*>(menu->itemDetailsWindow.get())}) {
            if (details == nullptr) {
                continue;
            }
            for (engine::Button* b : {details->btnUpgrade.get(), details->btnUse.get()}) {
                if (b != nullptr) {
                    b->gameObject()->SetActive(true);
                }
            }
        }
        menu->gameObject()->SetActive(false);
        if (menu->buildListScroll) {
            menu->buildListScroll->gameObject()->SetActive(true);
        }
        for (CardDetails* details : {static_cast<CardDetails*>(menu->heroDetailsWindow.get()),
                                     static_cast<CardDetails*>(menu->itemDetailsWindow.get())}) {
            if (details == nullptr) {
                continue;
            }
            details->gameObject()->SetActive(false);
            if (engine::Image* background = details->GetComponent<engine::Image>()) {
                background->color = backgroundColorSave;
            }
        }
    }
    if (list != nullptr) {
        if (engine::Transform* parent = list->transform()->parent()) {
            parent->gameObject()->SetActive(true);
        }
        list->gameObject()->SetActive(true);
    }
}

const engine::MethodTable& BuildEntityLeague::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &BuildEntityLeague::OnClick);
    return table;
}

void BuildEntityLeague::Register() {
    engine::ComponentRegistry::Register<BuildEntityLeague>("BuildEntityLeague")
        .Member("entityImage", &BuildEntityLeague::entityImage)
        .Member("emptySlotImage", &BuildEntityLeague::emptySlotImage)
        .Member("cardGO", &BuildEntityLeague::cardGO)
        .Member("button", &BuildEntityLeague::button);
}

PopupLeagueList* PopupLeagueList::Create() {
    const engine::Ref<VornhalPopupTemplateBehaviour> templates =
        VornhalPopupTemplateBehaviour::instance();
    if (templates && !templates->defaultTemplate.defaultPopupLeagueList.empty()) {
        return InstantiateAs<PopupLeagueList>(templates->defaultTemplate.defaultPopupLeagueList,
                                              "PopupLeagueList");
    }
    return economy::BuildPopup<PopupLeagueList>("PopupLeagueList");
}

PopupLeagueList* PopupLeagueList::Show(const core::Value& datas, bool force) {
    PopupLeagueList* popup = Create();
    popup->SetTitle(TextManager::Tr("_LEAGUES_TITLE", "Leagues"));
    popup->SetDatas(datas);
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

void PopupLeagueList::SetDatas(const core::Value& datas) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play("AudioS SimpleReward");
    }
    const core::TablePtr& player = LeagueDatas::instance().GetPlayerDatas();
    const int32_t playerLeague = player ? IntOr(*player, "league") : 0;
    std::vector<core::TablePtr> records;
    if (datas.IsTable()) {
        for (const auto& [key, value] : *datas.AsTable()) {
            if (value.IsTable()) {
                records.push_back(value.AsTable());
            }
        }
    } else if (datas.IsList()) {
        for (const core::Value& value : *datas.AsList()) {
            if (value.IsTable()) {
                records.push_back(value.AsTable());
            }
        }
    }
    // The lowest league first: the table holds them from the top league down.
    engine::Transform* parent = leagueList ? leagueList.get() : gameObject()->transform();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        LeagueListItem* row = nullptr;
        if (const engine::GameObject* original = prefLeagueListItem.get()) {
            engine::GameObject* copy = engine::Instantiate(original, parent, false);
            // Named by its league, as the deck's cards are by their entity.
            copy->SetName("League " + std::to_string(IntOr(**it, "id")));
            copy->SetActive(true);
            copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            row = copy->GetComponent<LeagueListItem>();
        }
        if (row == nullptr) {
            row = LeagueListItem::Create(parent);
        }
        row->Init(*it, playerLeague, this);
        rows.emplace_back(row);
        if (row->isPlayerLeague) {
            playerRow = row;
        }
    }
    scrollPending_ = true;
    if (gameObject()->activeInHierarchy()) {
        scrollPending_ = false;
        StartCoroutine(ScrollToPlayerRow());
    }
    StartSeasonCountdown();
}

void PopupLeagueList::OnEnable() {
    PopupAlert::OnEnable();
    if (scrollPending_) {
        scrollPending_ = false;
        StartCoroutine(ScrollToPlayerRow());
    }
}

engine::Routine PopupLeagueList::ScrollToPlayerRow() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    const LeagueListItem* row = playerRow.get();
    const engine::ScrollRect* scroll = scrollRect.get();
    if (row == nullptr || scroll == nullptr || !scroll->content) {
        co_return;
    }
    const auto* place = dynamic_cast<const engine::RectTransform*>(row->transform());
    if (place != nullptr) {
        scroll->content->SetAnchoredPosition({0.0f, std::fabs(place->anchoredPosition().y)});
    }
}

void PopupLeagueList::StartSeasonCountdown() {
    const int32_t left = LeagueDatas::instance().GetEndSeasonTime();
    if (engine::GameObject* label = textTimer.get()) {
        label->SetActive(left > 0);
    }
    QGTimer* countdown = timer.get();
    if (countdown == nullptr || left <= 0) {
        return;
    }
    if (!timerBound_) {
        timerBound_ = true;
        const engine::Ref<engine::GameObject> label = textTimer;
        countdown->onTimerReached.AddListener([label] {
            if (engine::GameObject* shown = label.get()) {
                shown->SetActive(false);
            }
        });
    }
    countdown->SetTimerMode(QGTimer::TimerMode::Countdown);
    countdown->InitTimer(static_cast<float>(left), 0);
}

void LeagueListItem::Register() {
    engine::ComponentRegistry::Register<LeagueListItem>("LeagueListItem")
        .Member("textName", &LeagueListItem::textName)
        .Member("textPoints", &LeagueListItem::textPoints)
        .Member("imageScore", &LeagueListItem::imageScore)
        .Member("rewardChestImage", &LeagueListItem::rewardChestImage)
        .Member("prefBuildEntityLeague", &LeagueListItem::prefBuildEntityLeague)
        .Member("textMaster", &LeagueListItem::textMaster)
        .Member("activeAnim", &LeagueListItem::activeAnim)
        .Member("rewards", &LeagueListItem::rewards)
        .Member("reward", &LeagueListItem::reward)
        .Member("goUnlockableEntitiesContainer", &LeagueListItem::goUnlockableEntitiesContainer)
        .Member("button", &LeagueListItem::button)
        .Member("imageLeague", &LeagueListItem::imageLeague)
        .Member("playerScoreContent", &LeagueListItem::playerScoreContent);
}

void PopupLeagueList::Register() {
    engine::ComponentRegistry::Register<PopupLeagueList>("PopupLeagueList")
        .Base<PopupAlert>()
        .Member("prefLeagueListItem", &PopupLeagueList::prefLeagueListItem)
        .Member("leagueList", &PopupLeagueList::leagueList)
        .Member("scrollRect", &PopupLeagueList::scrollRect)
        .Member("timer", &PopupLeagueList::timer)
        .Member("textTimer", &PopupLeagueList::textTimer);
}
