/*
 * Builds and fills the screen that sets two players face to face before a match. Create lays out
 * both sides, the versus mark, the quest slots and the caption once, and leaves the screen
 * inactive. Init then writes names and league badges, switches the screen on and, as its flags
 * ask, loads the quests and the heroes. The hero rows come from the rosters in HeroInfo_Manager,
 * which must be filled before they are loaded. The quest and hero steps both switch the versus
 * mark, so their order decides whether it shows.
 */
#include "lobby/GameScreenLoading.h"

#include <algorithm>
#include <cctype>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "data/DailyQuestDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "economy/DailyQuestItem.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace {

using economy::IntOr;
using economy::TextOr;

// Works byte by byte. In the default C locale only a to z change, so the bytes of an accented
// UTF-8 letter stay intact. The unsigned char parameter matters: toupper is undefined for negative
// values other than EOF.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A lookup that throws becomes an empty picture name, so one unknown league does not stop Init
// halfway.
std::string LeagueImage(int32_t league) {
    try {
        return LeagueDatas::instance().GetLeagueImage(league);
    } catch (const std::exception&) {
        return "";
    }
}

engine::Text* Label(const char* name, engine::Transform* parent, core::Vector2 position,
                    core::Vector2 size, int32_t fontSize) {
    engine::Text* text = economy::AddText(name, parent, position, size);
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

// A point of the backdrop the screen fills, by its fractions of the backdrop's width and height:
// the scene's backdrop decides where the sides stand.
engine::GameObject* AnchorAt(const char* name, engine::Transform* parent, core::Vector2 at) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    // Equal minimum and maximum anchors make a point instead of a stretched area. With no offset
    // and no size, the children's positions are plain distances from that point.
    rect->SetAnchorMin(at);
    rect->SetAnchorMax(at);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return go;
}

// One side in its half of the backdrop, from the backdrop's top edge down: the name with the
// league badge on the screen's outer side, then the four heroes' rows (face, then name).
void BuildSide(GameScreenLoading::Side& side, engine::Transform* parent, bool left) {
    // The anchors sit at a quarter and three quarters of the width, on the top edge, so every y
    // below is negative.
    engine::Transform* at =
        AnchorAt(left ? "Side1" : "Side2", parent, {left ? 0.25f : 0.75f, 1.0f})->transform();
    side.pseudo = Label("Pseudo", at, {0.0f, -60.0f}, {500.0f, 60.0f}, 44);
    side.level = Label("Level", at, {0.0f, -110.0f}, {500.0f, 40.0f}, 30);
    engine::GameObject* badge = engine::GameObject::CreateUI("League", at);
    auto* badgeRect = badge->GetComponent<engine::RectTransform>();
    badgeRect->SetAnchoredPosition({left ? -320.0f : 320.0f, -60.0f});
    badgeRect->SetSizeDelta({100.0f, 100.0f});
    badge->AddComponent<engine::RawImage>()->raycastTarget = false;
    side.league = badge->AddComponent<AsyncImage>();
    // The badge stays hidden until Init has asked for its picture, and the hero rows until the
    // roster has been read.
    badge->SetActive(false);
    side.heroesInGame = engine::GameObject::CreateUI("Heroes", at);
    for (int32_t k = 0; k < GameScreenLoading::kHeroes; ++k) {
        // Rows are 80 apart: -180, -260, -340 and -420. A face is 72 high, which leaves 8 between
        // neighbours.
        const float y = -180.0f - 80.0f * float(k);
        side.heroesName[size_t(k)] =
            Label("HeroName", side.heroesInGame->transform(), {40.0f, y}, {320.0f, 44.0f}, 32);
        engine::GameObject* face =
            engine::GameObject::CreateUI("HeroImage", side.heroesInGame->transform());
        auto* rt = face->GetComponent<engine::RectTransform>();
        rt->SetAnchoredPosition({-170.0f, y});
        rt->SetSizeDelta({72.0f, 72.0f});
        face->AddComponent<engine::RawImage>();
        side.heroesPicture[size_t(k)] = face->AddComponent<AsyncImage>();
    }
    side.heroesInGame->SetActive(false);
}

}  // namespace

GameScreenLoading* GameScreenLoading::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("GameScreenLoading", parent);
    // Inactive while it is being built; Init switches it on.
    go->SetActive(false);
    auto* whole = go->GetComponent<engine::RectTransform>();
    whole->SetAnchorMin({0.0f, 0.0f});
    whole->SetAnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners, a zero size delta means exactly the parent's size.
    whole->SetSizeDelta({0.0f, 0.0f});
    auto* screen = go->AddComponent<GameScreenLoading>();
    engine::Transform* t = go->transform();
    BuildSide(screen->side1, t, true);
    BuildSide(screen->side2, t, false);
    // Between the two sides' hero rows.
    screen->versus = AnchorAt("Versus", t, {0.5f, 1.0f});
    Label("Text", screen->versus->transform(), {0.0f, -300.0f}, {240.0f, 120.0f}, 96)
        ->SetText("VS");
    // Shown by the hero routine, and only when it runs with the animation.
    screen->versus->SetActive(false);
    // Under the backdrop, two to a row, clear of the hero rows they come beside.
    screen->currentDailyQuestPanel = AnchorAt("Quests", t, {0.5f, 0.0f});
    for (int32_t i = 0; i < kQuestItems; ++i) {
        DailyQuestItem* item =
            DailyQuestItem::Create(screen->currentDailyQuestPanel->transform(), true);
        // The cast is unchecked: it relies on DailyQuestItem::Create making an object with a
        // RectTransform. Even indices go left and odd ones right, and i / 2 picks the row: item 0
        // lands at (-400, -60), item 1 at (400, -60), item 2 at (-400, -164).
        static_cast<engine::RectTransform*>(item->gameObject()->transform())
            ->SetAnchoredPosition({i % 2 == 0 ? -400.0f : 400.0f, -60.0f - 104.0f * float(i / 2)});
        screen->dailyQuests.emplace_back(item);
    }
    // Under the backdrop.
    screen->caption = Label("Caption", AnchorAt("Bottom", t, {0.5f, 0.0f})->transform(),
                            {0.0f, -60.0f}, {1200.0f, 60.0f}, 32);
    return screen;
}

void GameScreenLoading::Init(bool withHeroesAnimation, bool withQuests, const Sides& sides) {
    const PlayerData* player = PlayerData::instance().get();
    const core::TablePtr& record = LeagueDatas::instance().GetPlayerDatas();
    // Without a player record the league falls back to 0, and without player data the name is
    // empty.
    const std::string localImage = LeagueImage(record ? IntOr(*record, "league") : 0);
    const std::string localName = player ? player->GetNickName() : std::string();
    // Sides follow the player order of the match, not who is looking: when the local player is
    // second, their name and badge go to side2.
    Side& local = sides.localIsPlayer1 ? side1 : side2;
    Side& opponent = sides.localIsPlayer1 ? side2 : side1;
    local.leagueImage = localImage;
    local.pseudo->SetText(localName);
    opponent.leagueImage = LeagueImage(sides.oppLeague);
    opponent.pseudo->SetText(sides.oppNickname);
    for (Side* side : {&side1, &side2}) {
        if (AsyncImage* badge = side->league.get()) {
            economy::LoadPicture(badge, "league", side->leagueImage);
            badge->gameObject()->SetActive(true);
        }
        side->level->SetText("");
    }
    gameObject()->SetActive(true);
    // Quests come before heroes. loadQuests may hide the versus mark, and the animated hero load
    // shows it again, so with both flags set the mark ends up visible.
    if (withQuests) {
        loadQuests();
    } else {
        currentDailyQuestPanel->SetActive(false);
    }
    if (withHeroesAnimation) {
        loadHeroesInGame(true);
    }
}

void GameScreenLoading::loadHeroesInGame(bool withAnimation) {
    StartCoroutine(loadHeroesInGameRoutine(withAnimation));
}

engine::Routine GameScreenLoading::loadHeroesInGameRoutine(bool withAnimation) {
    HeroInfo_Manager& heroes = HeroInfo_Manager::instance();
    auto fill = [](Side& side, const auto& roster, const char* prefix) {
        const int32_t count = static_cast<int32_t>(roster.size());
        // Stops at the shorter of roster and rows. With three heroes, row 0 takes roster[2], row 2
        // takes roster[0], and row 3 is not touched.
        for (int32_t k = 0; k < count && k < kHeroes; ++k) {
            // The rows read the roster from its last hero to its first.
            const auto& info = roster[size_t(count - 1 - k)];
            // A missing entry leaves its row as it was and does not move the others up.
            if (!info) {
                continue;
            }
            // The prefix belongs to the side, R_ for side1 and B_ for side2, whichever of them is
            // the local player. An entry without an image name leaves the bare prefix.
            side.heroesImg[size_t(k)] = prefix + info->image_name.value_or("");
            if (AsyncImage* picture = side.heroesPicture[size_t(k)].get()) {
                economy::LoadPicture(picture, "entity/icon", side.heroesImg[size_t(k)]);
            }
            // The roster entry gives only the hero's id here; the name comes from the catalogue
            // and is empty if either the hero or its name is missing.
            const auto hero = EntityHeroDatas::instance().GetHero(info->heroID);
            side.heroesName[size_t(k)]->SetText(Upper(hero && hero->name ? *hero->name : ""));
        }
        // Switched on after the loop, so the rows appear with their names already set.
        side.heroesInGame->SetActive(true);
    };
    fill(side1, heroes.player1HeroesInfo, "R_");
    fill(side2, heroes.player2HeroesInfo, "B_");
    if (withAnimation) {
        versus->SetActive(true);
        // The heroes' entrance, when the screen carries its animator.
        if (auto* animator = GetComponent<engine::Animator>()) {
            animator->Play(HEROES_ANIMATION);
        }
    }
    // All the work is done before this wait. The co_await is also what makes the function a
    // coroutine, as its Routine return type requires.
    co_await engine::NextFrame();
}

void GameScreenLoading::loadQuests() {
    const core::TablePtr& menu = DailyQuestDatas::instance().GetDailyQuestDatas();
    // Missing quest data gives an empty value, which fails the list test below and ends in the
    // no-quests caption.
    const core::Value quests = menu ? menu->Get("daily_quests") : core::Value();
    const std::vector<int32_t> deck = PlayerEntityDeck::instance().GetHeroesID();
    size_t shown = 0;
    if (quests.IsList()) {
        for (const core::Value& quest : *quests.AsList()) {
            // Two filters decide: the quest must be about a hero, and that hero's id must be in
            // the player's deck.
            if (!quest.IsTable() || TextOr(*quest.AsTable(), "entity_type") != "hero") {
                continue;
            }
            const int32_t hero = IntOr(*quest.AsTable(), "daily_quest_type_params");
            if (std::find(deck.begin(), deck.end(), hero) == deck.end()) {
                continue;
            }
            // Matches beyond the slots are counted but not displayed. With five matches and three
            // slots, shown ends at 5 and the hiding loop below has nothing to do; with one match,
            // slots 1 and 2 are hidden.
            if (shown < dailyQuests.size()) {
                dailyQuests[shown]->gameObject()->SetActive(true);
                dailyQuests[shown]->SetData(quest.AsTable());
            }
            ++shown;
        }
    }
    for (size_t i = shown; i < dailyQuests.size(); ++i) {
        dailyQuests[i]->gameObject()->SetActive(false);
    }
    if (shown > 0) {
        currentDailyQuestPanel->SetActive(true);
        versus->SetActive(false);
        caption->SetText("");  // an earlier match's "no quests" would stand over them
    } else {
        caption->SetText(TextManager::Tr("_NO_QUESTS_WITH_HEROES",
                                         "You have no quests available with these heroes"));
        currentDailyQuestPanel->SetActive(false);
    }
}
