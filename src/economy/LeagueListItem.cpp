/*
 * Fills and animates one row of the league list: name, entry score, prize and the cards of its
 * league. Init takes a record and passes the prize to ShowReward and the league id to ShowCards. A
 * click switches the button off and picks a target angle; FixedUpdate then swings the row in small
 * steps and switches the button on again at rest. The button's interactable flag is thus the state
 * that OnClick and FixedUpdate share through IsTurning, and the card list decides between a shake
 * and a turn. Init needs the text, reward and container fields set beforehand, by Create or
 * through the names in Register.
 */
#include "economy/PopupLeagueList.h"

#include <cmath>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/Reward.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using economy::IntOr;

using HT = HashtableExtensions;

// Both ends count: ids 111 and 160 are still heroes for ShowCards.
constexpr int32_t kFirstHero = 111;
constexpr int32_t kLastHero = 160;

}  // namespace

// Builds a row without a scene. The object stays inactive until its fields are set, so it goes
// live complete. imageScore, rewardChestImage and prefBuildEntityLeague are left empty here, which
// is why the code below tests them before use.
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
    // Built once and chained to the base table, so names registered by Behaviour are still found
    // through it.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &LeagueListItem::OnClick);
    return table;
}

// There is no separate flag: a disabled button means a movement is running. Disabling the button
// from elsewhere would therefore start FixedUpdate moving the row.
bool LeagueListItem::IsTurning() const {
    return button && !button->interactable();
}

void LeagueListItem::OnClick() {
    if (!button || IsTurning()) {
        return;
    }
    button->SetInteractable(false);
    // A row without cards has nothing on its other face, so it shakes instead of turning.
    targetAngle = cards.empty() ? SHAKE_TARGET : TURN_TARGET;
}

// Runs the movement as a small state machine on targetAngle: shake, shake back, rest, or turn,
// rest. Each state ends on a threshold of the angle reached, not on elapsed time.
void LeagueListItem::FixedUpdate() {
    if (!IsTurning()) {
        return;
    }
    const float speed = targetAngle == SHAKE_TARGET        ? 20.0f
                        : targetAngle == SHAKE_BACK_TARGET ? 15.0f
                                                           : 10.0f;
    engine::Transform* t = transform();
    // Each tick covers a fraction of the way still left: a step of 0.02 s at speed 10 gives 0.2.
    // The row nears its target ever more slowly, so the thresholds below lie a little short of the
    // full angle.
    t->SetLocalRotation(core::Quaternion::Lerp(t->localRotation(),
                                               core::Quaternion::Euler(0.0f, targetAngle, 0.0f),
                                               engine::Time::fixedDeltaTime() * speed));
    // The thresholds expect an angle from 0 up to 360. fmod keeps the sign, so -30 stays -30 and
    // becomes 330 by the addition.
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
        // Just after the switch the angle is still near 40, and on the way back it passes 350;
        // neither lies in this window, so the swing goes on until it is at least 30 degrees past
        // zero.
        if (y > 320.0f && y <= 330.0f) {
            targetAngle = REST_TARGET;
        }
    } else if (targetAngle == TURN_TARGET) {
        if (y >= 89.9f) {
            // At 90 degrees the row stands edge-on, so the faces can be swapped unseen. Snapping
            // to the exact angle gives the second half the same start each time.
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
        // Clears the remaining degree, then releases the button, which also ends the ticking until
        // the next click.
        t->SetLocalRotation(core::Quaternion::identity());
        button->SetInteractable(true);
    }
}

// Shows a currency prize through reward and a chest prize through rewardChestImage. A prize of
// another type leaves both hidden, while a record without a prize table hides the whole container.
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
            // The picture stays invisible under an inactive parent, so the parent is switched on
            // too.
            if (engine::Transform* holder = chest->transform()->parent(); holder && isChest) {
                holder->gameObject()->SetActive(true);
            }
            if (isChest) {
                // The prize value picks the picture: value 3 loads "Runes_pack_3".
                economy::LoadPicture(
                    chest, "shop/chest_packs/close",
                    "Runes_pack_" + std::to_string(IntOr(*prize.AsTable(), "value")));
            }
        }
    }
}

// Rebuilds the card list and its widgets from scratch, so calling it again for a reused row leaves
// no old cards. Without an owner the list is still filled, as OnClick depends on it, but no
// widgets are made.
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
        // The last field is true from the player's own league id upwards: with playerLeague 5, an
        // entity of league 5 or 6 gets true and one of league 4 false.
        cards.push_back(Card{e.id, hero, e.league_id >= playerLeague});
    };
    for (const auto& e : entities) {
        if (e->id >= kFirstHero && e->id <= kLastHero && e->released != 0 &&
            EntityHeroDatas::instance().Contains(e->id)) {
            add(*e, true);
        }
    }
    // Items come after the heroes and fill up to kMaxCards. The limit is tested in this loop
    // alone: heroes are not cut, and if they already reach it no item is added.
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
            // Covers both an unset prefab and a copy that carries no BuildEntityLeague.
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

// The record must not be null. A playerLeague of 0 marks no row as the player's own.
void LeagueListItem::Init(const core::TablePtr& record, int32_t playerLeague,
                          PopupLeagueList* owner) {
    datas = record;
    const int32_t id = IntOr(*record, "id");
    const int32_t elo = IntOr(*record, "elo_in");
    // League 1 shows textMaster in place of an entry score, and an elo of 0 counts as no score.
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

// These strings are the keys a scene sets the fields by, so a renamed key must change there too.
// Running state such as cards and targetAngle is not listed.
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
