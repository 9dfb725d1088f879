/*
 * Runs the hero selection before a match: it shows the opponent's likely heroes, the player's
 * line-up and collection, and a countdown. Init opens a selection for one side, the OnHeroSelected
 * and OnItemSelected calls record changes, and OnPlayClick sends the result through Sender and
 * stores it in the deck. Update sends the choice itself if time runs out first. isReady guards
 * against a second sending, and a timerSelect of -1 means that no countdown is running. Arrays
 * indexed by side hold the views, whether a scene or Create supplied them.
 */
#include "lobby/TeamSelect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/pools/QGSoundManager.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "net/ReplyRead.h"
#include "ui/dragdrop/DragAndDropContainer.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

int32_t IntIn(const core::Table& table, const char* key) {
    return reply::Int32(table, key);
}

}  // namespace

TeamSelect::ToolTipFiller& TeamSelect::FillToolTip() {
    static ToolTipFiller filler;
    // The initialiser of a local static runs once, so the reset is registered on the first call
    // and not again. The reset empties the function, which keeps a callback from outliving the
    // state it was set for.
    static const bool registered = [] {
        core::Statics::Register("TeamSelect::FillToolTip", [] { filler = nullptr; });
        return true;
    }();
    (void)registered;
    return filler;
}

// Empty until a sender is assigned and again after a statics reset; OnPlayClick tests for that
// before calling it.
TeamSelect::RequestSender& TeamSelect::Sender() {
    static RequestSender sender;
    static const bool registered = [] {
        core::Statics::Register("TeamSelect::Sender", [] { sender = nullptr; });
        return true;
    }();
    (void)registered;
    return sender;
}

void TeamSelect::Awake() {
    // Counts as already sent, so that OnPlayClick does nothing until Init opens a selection.
    isReady = true;
    InitTimer();
}

float TeamSelect::SelectSeconds() const {
    return static_cast<float>(GDDefines::GetInt("TIMER_CHARACTER_SELECT"));
}

void TeamSelect::InitTimer() {
    GDDefine define;
    // Without the define there is no duration to count, and -1 keeps Update idle.
    timerSelect =
        GDDefines::instance().GetDefine("TIMER_CHARACTER_SELECT", define) ? SelectSeconds() : -1.0f;
    if (engine::Transform* container = timerSpriteContainer.get()) {
        if (container->childCount() > 0) {
            // The bar is the container's first child, so the order of the children matters. A
            // child without a RectTransform leaves progressBar empty, and the countdown then runs
            // without a bar.
            progressBar = dynamic_cast<engine::RectTransform*>(container->GetChild(0));
            if (engine::RectTransform* bar = progressBar.get()) {
                bar->SetSizeDelta({BAR_WIDTH, BAR_HEIGHT});
            }
        }
        container->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Not started before Init: the countdown belongs to a selection under way.
    if (!isFirst[0] || !isFirst[1]) {
        return;
    }
    timerSelect = -1.0f;
}

// idx is the player's own side: the opponent's cards and caption belong to the view the player is
// looking at.
void TeamSelect::ShowOpponent(const core::Table& p, int32_t idx) {
    const int32_t games = p.Contains("opp_nb_game") ? IntIn(p, "opp_nb_game") : 0;
    for (int32_t i = 1; i <= 4; ++i) {
        const std::string key = "opp_hero_" + std::to_string(i);
        const core::Value& entry = p.Get(std::string_view(key));
        const core::TablePtr hero = reply::TableOrNull(entry);
        // A hero absent from the parameters is skipped, and its card keeps what it showed before.
        if (!hero) {
            continue;
        }
        float coeff = 0.0f;
        if (games > 0) {
            // The share of the opponent's games in which the hero was used: a counter of 3 over 12
            // games gives 0.25. With no games the share stays 0, and the clamp below limits a
            // counter larger than the number of games to 1.
            coeff = static_cast<float>(IntIn(*hero, "counter")) / static_cast<float>(games);
        }
        coeff = std::clamp(coeff, 0.0f, 1.0f);
        const auto& cards = playerHeroesOppList[idx];
        // Keys run from 1 and cards from 0; a view with fewer than four cards shows the heroes it
        // has room for.
        if (static_cast<size_t>(i - 1) < cards.size()) {
            if (HeroSelect* card = cards[i - 1].get()) {
                card->Init(HeroSelect::State::Opponent, this,
                           EntityHeroDatas::instance().GetHero(IntIn(*hero, "id")), coeff);
            }
        }
    }
    const core::Value& nickname = p.Get("opp_nickname");
    // A missing or non-text nickname becomes empty, and the caption is still written.
    oppNickname = nickname.IsText() ? nickname.AsText() : std::string();
    if (engine::Text* caption = textOpponent[idx].get()) {
        caption->SetText(
            TextManager::Tr("_CHARACTER_SELECT_OPP_TEAM", "{0} might choose : ", oppNickname));
    }
}

// Fills the line-up from the saved deck, then the collection, then the items. The collection step
// compares against heroSelected, so the line-up has to come first.
void TeamSelect::FillLineUp(int32_t idx) {
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    const auto& lineUp = playerHeroesList[idx];
    for (int32_t slot = 1; slot <= PlayerEntityDeck::HERO_COUNT; ++slot) {
        const auto hero = EntityHeroDatas::instance().GetHero(deck.GetHero(slot));
        if (static_cast<size_t>(slot - 1) < lineUp.size()) {
            if (HeroSelect* card = lineUp[slot - 1].get()) {
                card->Init(HeroSelect::State::LineUp, this, hero, -1.0f);
                // The card gets the zero-based position, the same numbering that OnHeroSelected
                // expects, while the deck counts its slots from 1.
                card->SetIndex(slot - 1);
            }
        }
        if (static_cast<size_t>(slot - 1) < panelHeroSlots.size() && panelHeroSlots[slot - 1]) {
            panelHeroSlots[slot - 1]->SetActive(true);
        }
        // If the catalogue does not know the hero, the deck's id is kept so that the slot is still
        // sent as saved.
        heroSelected[slot - 1] = hero ? hero->id : deck.GetHero(slot);
    }
    if (engine::GameObject* original = collectionCardTemplate.get()) {
        if (const auto heroes = EntityHeroDatas::instance().GetHeroes()) {
            for (const auto& hero : *heroes) {
                // The catalogue also holds the computer's training heroes, which no player
                // owns or may field.
                if (hero == nullptr || hero->released == 0) {
                    continue;
                }
                engine::GameObject* copy =
                    engine::Instantiate(original, playerHeroesListList[idx].get(), false);
                copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                HeroSelect* card = copy->GetComponent<HeroSelect>();
                if (card) {
                    card->Init(HeroSelect::State::Collection, this, hero, -1.0f,
                               dynamic_cast<engine::RectTransform*>(transform()));
                }
                // Heroes in the line-up get a collection card as well; it is merely switched off,
                // so the collection holds one card per released hero.
                const bool inLineUp = std::find(heroSelected.begin(), heroSelected.end(),
                                                hero->id) != heroSelected.end();
                copy->SetActive(!inLineUp);
            }
        }
    }
    // Must be emptied before refilling: OnItemSelected throws on an item that is already held.
    itemSlots.clear();
    for (const auto& slot : deck.GetItemSlots()) {
        // An itemID of 0 marks an empty deck slot.
        if (slot && slot->itemID != 0) {
            OnItemSelected(slot->slot, slot->itemID);
        }
    }
}

void TeamSelect::Init(const core::Value& param) {
    const core::Table& p = reply::AsTable(param, "the team selection parameters");
    const int32_t side = IntIn(p, "user_id");
    // Checked before anything changes, so a wrong side leaves the screen as it was. The value also
    // becomes an array index below.
    if (side != 1 && side != 2) {
        throw std::invalid_argument("team selection: user_id is " + std::to_string(side));
    }
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayMusic("AudioS ChampionSelect", 2.0f);
    }
    if (engine::GameObject* wait = waitTimer.get()) {
        wait->SetActive(false);
    }
    nb_change = 0;
    // Each Init restarts the countdown and, with isReady cleared, lets a choice be sent again.
    timerSelect = SelectSeconds();
    isReady = false;
    // Needed before the first use of playerList, which may still lack the views given by the
    // scene.
    BuildSideArrays();
    const int32_t idx = side - 1;
    // side % 2 is the other side's index: side 1 gives 1 and side 2 gives 0.
    if (engine::GameObject* other = playerList[side % 2].get()) {
        other->SetActive(false);
    }
    if (engine::GameObject* mine = playerList[idx].get()) {
        mine->SetActive(true);
    }
    btnPlay = btnPlayList[idx];
    if (engine::Button* play = btnPlay.get()) {
        play->gameObject()->SetActive(true);
    }

    ShowOpponent(p, idx);

    // The cards are built once for each side. A later Init refreshes the opponent, the timer and
    // the button but keeps the picks and does not add a second set of collection cards.
    if (!isFirst[idx]) {
        return;
    }
    isFirst[idx] = false;
    FillLineUp(idx);
}

// Copies the scene's separate fields into the arrays indexed by side. Unset fields are passed
// over, because Create fills the arrays directly and an empty reference would wipe its work.
// Repeating the call is harmless to the arrays.
void TeamSelect::BuildSideArrays() {
    if (player1) {
        playerList[0] = player1;
    }
    if (player2) {
        playerList[1] = player2;
    }
    const auto take = [](auto& into, const auto& from) {
        if (!from.empty()) {
            into = from;
        }
    };
    take(playerHeroesList[0], player1Heroes);
    take(playerHeroesList[1], player2Heroes);
    take(playerHeroesOppList[0], player1HeroesOpp);
    take(playerHeroesOppList[1], player2HeroesOpp);
    if (player1HeroesList) {
        playerHeroesListList[0] = player1HeroesList;
    }
    if (player2HeroesList) {
        playerHeroesListList[1] = player2HeroesList;
    }
    if (textOpponent1) {
        textOpponent[0] = textOpponent1;
    }
    if (textOpponent2) {
        textOpponent[1] = textOpponent2;
    }
    // Bounded by both sizes, since the scene's list may be shorter or longer than the number of
    // sides.
    for (size_t i = 0; i < btnPlayListScene.size() && i < btnPlayList.size(); ++i) {
        btnPlayList[i] = btnPlayListScene[i];
    }
}

void TeamSelect::OnHeroSelected(int32_t heroID, int32_t index) {
    // Positions count from 0; one outside the line-up is ignored without an error.
    if (index < 0 || index >= static_cast<int32_t>(heroSelected.size())) {
        return;
    }
    heroSelected[index] = heroID;
    // Counts accepted calls, not differences: choosing a hero and then going back to the first
    // counts as two.
    ++nb_change;
}

// Sets, replaces or clears the item of a slot; slots count from 1. Item 0 is handled before the
// range check, so clearing an unknown slot simply finds nothing to erase.
void TeamSelect::OnItemSelected(int32_t slot, int32_t itemID) {
    if (itemID == 0) {
        std::erase_if(itemSlots, [slot](const auto& entry) { return entry.first == slot; });
        return;
    }
    if (slot < 1 || slot > MAX_ITEM_SLOT) {
        throw std::invalid_argument("bad item slot : " + std::to_string(slot));
    }
    // An item can be held once across the slots. The check runs before any change, so a refused
    // item leaves itemSlots untouched.
    for (const auto& [held, item] : itemSlots) {
        if (item == itemID) {
            throw std::invalid_argument("item already in deck");
        }
    }
    // Replacing in place keeps one pair per slot; a slot not yet present is appended after the
    // loop.
    for (auto& entry : itemSlots) {
        if (entry.first == slot) {
            entry.second = itemID;
            return;
        }
    }
    itemSlots.emplace_back(slot, itemID);
}

// Heroes go out as a table with keys counted from 1, items as a list of pairs. Heroes 12 and 7
// with item 40 in slot 2 give heroes {heroID1: 12, heroID2: 7} and items [[2, 40]].
core::Value TeamSelect::BuildRequest() const {
    core::Value heroes = core::Value::Table();
    for (size_t i = 0; i < heroSelected.size(); ++i) {
        heroes.AsTable()->Set("heroID" + std::to_string(i + 1), heroSelected[i]);
    }
    core::Value items = core::Value::List();
    for (const auto& [slot, item] : itemSlots) {
        items.AsList()->Add(core::Value::List({slot, item}));
    }
    return core::Value::Table({{"heroes", heroes}, {"items", items}});
}

void TeamSelect::OnPlayClick() {
    if (isReady) {
        return;  // the choice went out already
    }
    // Set before the work starts, so neither another click nor the end of the countdown in Update
    // sends the choice twice.
    isReady = true;
    if (engine::Text* status = txt.get()) {
        status->SetText("Waiting opponent choice");
    }
    if (engine::Button* play = btnPlay.get()) {
        play->gameObject()->SetActive(false);
    }
    const core::Value request = BuildRequest();
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    for (const auto& [slot, item] : itemSlots) {
        // The request carries all the chosen items, but the deck stores just those whose slot it
        // has.
        if (slot >= 1 && slot <= PlayerEntityDeck::ITEM_COUNT) {
            deck.SetItem(item, slot);
        }
    }
    std::map<std::string, core::Value> events;
    for (size_t i = 0; i < heroSelected.size(); ++i) {
        const auto hero = EntityHeroDatas::instance().GetHero(heroSelected[i]);
        // The hero's name is logged when the catalogue has one, otherwise its id.
        events["slot_" + std::to_string(i + 1)] =
            hero && hero->name ? core::Value(*hero->name) : core::Value(heroSelected[i]);
    }
    GDDefine define;
    const float total =
        GDDefines::instance().GetDefine("TIMER_CHARACTER_SELECT", define) ? SelectSeconds() : 0.0f;
    // Whole seconds spent choosing: a total of 60 with 42.5 left gives 17. Time left below zero
    // counts as zero, so a choice sent by the timeout reports the full duration.
    events["time_to_choice"] =
        core::Value(static_cast<int32_t>(std::floor(total - std::max(0.0f, timerSelect))));
    events["state"] = core::Value(nb_change > 0 ? "updated" : "constant");
    QGAnalytics::LogEvent("CharacterSelect", events);
    for (int32_t slot = 1; slot <= PlayerEntityDeck::HERO_COUNT; ++slot) {
        // The line-up is saved in the deck whether or not a sender is there to take the request.
        deck.SetHero(heroSelected[slot - 1], slot);
    }
    if (Sender()) {
        Sender()("6", request);
    } else {
        core::Log::Warning("lobby", "team selection: no match session takes the line-up");
    }
}

void TeamSelect::Update() {
    // The exact comparison works because -1 is assigned, not counted down to: Update resets the
    // timer in the same call in which it reaches zero or less.
    if (timerSelect == -1.0f) {
        return;
    }
    timerSelect -= engine::Time::deltaTime();
    if (timerSelect > 0.0f) {
        GDDefine define;
        const float total = GDDefines::instance().GetDefine("TIMER_CHARACTER_SELECT", define)
                                ? SelectSeconds()
                                : 0.0f;
        if (engine::RectTransform* bar = progressBar.get(); bar && total > 0.0f) {
            // The width follows the time left: 15 seconds out of 60 give a quarter of BAR_WIDTH.
            // The cap holds it there if the time left exceeds the total.
            bar->SetSizeDelta({std::min(timerSelect / total * BAR_WIDTH, BAR_WIDTH), BAR_HEIGHT});
        }
        return;
    }
    // Time is up with nothing sent, so the current line-up goes out as it stands.
    if (!isReady) {
        OnPlayClick();
    }
    // Runs after an early click too, because the countdown goes on once the choice is sent. The
    // waiting panel therefore appears WAIT_OPPONENT_DELAY seconds after the countdown's end, not
    // after the click.
    StartCoroutine(WaitOpponentLater());
    // Stops the countdown, so this branch starts one waiting routine for each countdown.
    timerSelect = -1.0f;
}

engine::Routine TeamSelect::WaitOpponentLater() {
    co_await engine::WaitForSeconds(WAIT_OPPONENT_DELAY);
    WaitOpponent();
}

void TeamSelect::WaitOpponent() {
    ui::SetShown(waitTimer, true);
}

void TeamSelect::OnClose() {
    gameObject()->SetActive(false);
}

TeamSelect* TeamSelect::ForLobby(LaunchMenu& menu) {
    // Built on first use and kept in the menu, so later openings find the same screen with its
    // picks. The menu's tables are refilled just when a panel has been added.
    if (!menu.teamSelectPanel) {
        menu.teamSelectPanel = Create(menu.PanelParent())->gameObject();
        menu.FillTables();
    }
    return menu.teamSelectPanel->GetComponent<TeamSelect>();
}

void TeamSelect::OpenInLobby(LaunchMenu& menu, const std::function<core::Value()>& initParams,
                             const std::string& failurePrefix) {
    // Comes before OpenPanel, so that the panel exists by the time the menu is asked to open it.
    TeamSelect* screen = ForLobby(menu);
    menu.OpenPanel(LaunchMenu::TEAM_SELECT_PANEL);
    if (!screen) {
        return;
    }
    try {
        // initParams is called inside the try, so a failure to produce the parameters is logged in
        // the same way as one in Init. The panel has already been opened by then.
        screen->Init(initParams());
    } catch (const std::exception& error) {
        core::Log::Warning("lobby", failurePrefix + error.what());
    }
}

TeamSelect* TeamSelect::Create(engine::Transform* parent) {
    engine::GameObject* panel = engine::GameObject::CreateUI("TeamSelect", parent);
    // Left off on return: showing the screen is up to the caller, as OpenInLobby does through the
    // menu.
    panel->SetActive(false);
    auto* screen = panel->AddComponent<TeamSelect>();
    auto text = [](const char* name, engine::Transform* under) {
        return engine::GameObject::CreateUI(name, under)->AddComponent<engine::Text>();
    };
    auto card = [](const char* name, engine::Transform* under) {
        return engine::GameObject::CreateUI(name, under)->AddComponent<HeroSelect>();
    };
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* view =
            engine::GameObject::CreateUI(side == 0 ? "Side1" : "Side2", panel->transform());
        screen->playerList[side] = view;
        // Four cards a side, matching the four opp_hero entries that ShowOpponent reads.
        for (int i = 0; i < 4; ++i) {
            screen->playerHeroesList[side].push_back(card("LineUp", view->transform()));
            HeroSelect* opp = card("Opponent", view->transform());
            opp->txtUseCoeff = text("Ratio", opp->transform());
            screen->playerHeroesOppList[side].push_back(opp);
        }
        screen->playerHeroesListList[side] =
            engine::GameObject::CreateUI("Collection", view->transform())->transform();
        screen->textOpponent[side] = text("Opponent", view->transform());
        engine::GameObject* play = engine::GameObject::CreateUI("Play", view->transform());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(play->transform())) {
            rect->SetAnchoredPosition({0.0f, -420.0f});
            rect->SetSizeDelta({300.0f, 90.0f});
        }
        play->AddComponent<engine::Image>();
        auto* button = play->AddComponent<engine::Button>();
        button->onClick.AddListener(engine::UIEvent<>::Listener(screen, &TeamSelect::OnPlayClick));
        engine::Text* label = text("Label", play->transform());
        label->SetText("Play");
        // The label lies over the button and takes no pointer hits itself.
        label->raycastTarget = false;
        screen->btnPlayList[side] = button;
    }
    engine::GameObject* cardTemplate =
        engine::GameObject::CreateUI("CollectionCard", panel->transform());
    cardTemplate->AddComponent<HeroSelect>();
    // The template stays hidden; FillLineUp sets the active state of each copy on its own.
    cardTemplate->SetActive(false);
    screen->collectionCardTemplate = cardTemplate;
    engine::GameObject* bar = engine::GameObject::CreateUI("Timer", panel->transform());
    // Has to be the first child of "Timer", where InitTimer looks for the bar.
    engine::GameObject::CreateUI("Bar", bar->transform());
    screen->timerSpriteContainer = bar->transform();
    screen->waitTimer = engine::GameObject::CreateUI("Waiting", panel->transform());
    screen->waitTimer->SetActive(false);
    screen->txt = text("Status", panel->transform());
    // Placed after the container is assigned, since InitTimer finds the bar through it. No side
    // has been opened yet, so the countdown stays at -1.
    screen->InitTimer();
    return screen;
}

const engine::MethodTable& TeamSelect::Methods() const {
    // The table is built once and shared by all instances; it is given the base class's table to
    // extend.
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("OnPlayClick", &TeamSelect::OnPlayClick)
                                                 .Add("OnClose", &TeamSelect::OnClose);
    return table;
}

void TeamSelect::Register() {
    // The scene fills the separate fields for each player, which BuildSideArrays later copies. Its
    // "btnPlayList" entry goes to btnPlayListScene, not to the array of the same name.
    engine::ComponentRegistry::Register<TeamSelect>("TeamSelect")
        .Member("collectionCardTemplate", &TeamSelect::collectionCardTemplate)
        .Member("timerSpriteContainer", &TeamSelect::timerSpriteContainer)
        .Member("waitTimer", &TeamSelect::waitTimer)
        .Member("txt", &TeamSelect::txt)
        .Member("toolTipHero", &TeamSelect::toolTipHero)
        .Member("player1", &TeamSelect::player1)
        .Member("player2", &TeamSelect::player2)
        .Member("player1Heroes", &TeamSelect::player1Heroes)
        .Member("player2Heroes", &TeamSelect::player2Heroes)
        .Member("player1HeroesOpp", &TeamSelect::player1HeroesOpp)
        .Member("player2HeroesOpp", &TeamSelect::player2HeroesOpp)
        .Member("player1HeroesList", &TeamSelect::player1HeroesList)
        .Member("player2HeroesList", &TeamSelect::player2HeroesList)
        .Member("textOpponent1", &TeamSelect::textOpponent1)
        .Member("textOpponent2", &TeamSelect::textOpponent2)
        .Member("btnPlayList", &TeamSelect::btnPlayListScene)
        .Member("panelHeroSlots", &TeamSelect::panelHeroSlots);
}
