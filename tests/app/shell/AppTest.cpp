/*
 * Exercises App directly on the engine fixture, without loading a scene. The first group creates
 * an App component, sets its public fields or calls its notify methods, and reads the outcome from
 * a journal that the listeners write to. The second group fills the data tables and compares the
 * list returned by the static picture collection, entry by entry and in order, then checks what
 * that walk left behind in the hero table. The last test pauses the runtime with App in different
 * states and reads the captured log for the reminder.
 */
#include "app/shell/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "data/CatalogueFixtures.h"
#include "data/ChestDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/LeagueDatas.h"
#include "data/SpellsDatas.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Records each call as "<name>.<slot>(<args>)" into a shared journal; an optional action runs
// inside the call.
class Observer : public AppListener {
public:
    // The journal is held by reference and shared, so it must outlive the observer; entries of
    // several observers land in one vector, which is what makes their relative order testable.
    Observer(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
    void OnShowStartScene() override { Note("show()"); }
    void OnStartLoadLevel(int32_t index, const std::string& scene) override {
        Note("start(" + std::to_string(index) + "," + scene + ")");
    }
    void OnLevelLoaded(int32_t index, const std::string& scene) override {
        Note("loaded(" + std::to_string(index) + "," + scene + ")");
    }

    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> action;

private:
    void Note(const std::string& call) {
        // Recorded before the action runs, so the entry is there even if the action takes this
        // observer off the list, and anything the action triggers is journalled after it.
        journal.push_back(name + "." + call);
        if (action) {
            action();
        }
    }
};

// GoogleTest builds a new fixture object for each test, so the journal starts empty each time.
class AppTest : public testsupport::EngineFixture {
protected:
    App* MakeApp() { return engine::GameObject::Create("App")->AddComponent<App>(); }
    std::vector<std::string> journal;
};

TEST_F(AppTest, StartsUnloadedAndTheNewestAppIsTheInstance) {
    App* first = MakeApp();
    EXPECT_EQ(App::GetInstance(), first);
    EXPECT_EQ(first->current, "");
    // Expected to be true as soon as an App exists, even though no scene is named yet and the
    // state is still Unloaded.
    EXPECT_TRUE(first->IsLoadedFromApp());
    EXPECT_EQ(first->GetState(), AppState::Unloaded);
    EXPECT_FALSE(first->isDone);
    EXPECT_FALSE(first->targetSceneReady);
    EXPECT_TRUE(first->listeners.empty());

    App* second = MakeApp();  // a reload of the boot scene replaces the instance
    EXPECT_EQ(App::Instance, second);

    // The test never destroys the first App, so an empty Instance here shows that the older one is
    // not put back when the newest goes.
    engine::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(App::Instance);
}

TEST_F(AppTest, IsReadyNeedsTheTargetSceneAndTheLoadedState) {
    App* app = MakeApp();
    struct Case {
        bool ready;
        AppState state;
        bool expected;
    };
    // The ready case comes first; the others each break one of the two conditions, so neither the
    // scene flag nor the Loaded state is enough alone.
    for (const Case& c :
         {Case{true, AppState::Loaded, true}, Case{false, AppState::Loaded, false},
          Case{true, AppState::Loading, false}, Case{true, AppState::Unloaded, false}}) {
        app->targetSceneReady = c.ready;
        app->state = c.state;
        EXPECT_EQ(app->IsReady(), c.expected) << c.ready << " " << static_cast<int>(c.state);
    }
}

TEST_F(AppTest, ObserversGetEachSlotWithItsArguments) {
    App* app = MakeApp();
    Observer a("a", journal);
    app->AddListener(&a);
    // The index is passed on as it is, negative values included: -1 has to arrive as -1.
    app->NotifyStartLoadLevel(-1, "MainMenu");
    app->NotifyLevelLoaded(1, "MainMenu");
    app->NotifyShowStartScene();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start(-1,MainMenu)", "a.loaded(1,MainMenu)",
                                                 "a.show()"}));
}

TEST_F(AppTest, EverySlotIsWalkedOverACopy) {
    struct Slot {
        std::function<void(App&)> notify;
        std::string call;
    };
    const std::vector<Slot> slots = {
        {[](App& app) { app.NotifyShowStartScene(); }, "show()"},
        {[](App& app) { app.NotifyStartLoadLevel(3, "Game"); }, "start(3,Game)"},
        {[](App& app) { app.NotifyLevelLoaded(2, "Game"); }, "loaded(2,Game)"},
    };
    for (const Slot& slot : slots) {
        // A new App per slot starts with no listeners, so the b and c registered in the round
        // before are not called in this one.
        App* app = MakeApp();
        Observer a("a", journal), b("b", journal), c("c", journal);
        app->AddListener(&a);
        app->AddListener(&b);
        // a removes itself and adds c while it is called: b is still called, c not yet.
        a.action = [&] {
            app->RemoveListener(&a);
            app->AddListener(&c);
        };

        journal.clear();
        // The list goes from {a, b} to {b, c} while a is being called. A walk by index over the
        // live list would go on at position 1, find c there and skip b; a walk over a copy still
        // sees {a, b}.
        slot.notify(*app);
        EXPECT_EQ(journal, (std::vector<std::string>{"a." + slot.call, "b." + slot.call}));

        // The second call starts from the changed list {b, c}. Since a is no longer in it, its
        // action does not run again and c is not added twice.
        journal.clear();
        slot.notify(*app);
        EXPECT_EQ(journal, (std::vector<std::string>{"b." + slot.call, "c." + slot.call}));
    }
}

TEST_F(AppTest, RemoveListenerTakesTheFirstOccurrenceOnly) {
    App* app = MakeApp();
    Observer a("a", journal), b("b", journal), stranger("stranger", journal);
    app->AddListener(&a);
    app->AddListener(&b);
    // Adding the same listener again is not filtered out: the list is now {a, b, a}.
    app->AddListener(&a);
    app->RemoveListener(&a);
    // The vector is compared with its order, which tells the two possible removals apart: dropping
    // the first a leaves {b, a}, dropping the last would leave {a, b}.
    EXPECT_EQ(app->listeners, (std::vector<AppListener*>{&b, &a}));
    // Removing a listener that was never added leaves the list as it is.
    app->RemoveListener(&stranger);
    EXPECT_EQ(app->listeners.size(), 2u);
}

// ---- The start-up's picture pre-downloads ----

using Request = App::PictureRequest;

core::Value PictureHero(int id, const std::string& imageName, const std::string& role) {
    core::Value entry = datatest::HeroEntry(id);
    // The table belongs to the entry, so setting a key here changes the value that is returned.
    entry.AsTable()->Set("image_name", imageName);
    entry.AsTable()->Set("role", role);
    return entry;
}

core::Value PictureItem(int id, const std::string& imageName) {
    core::Value entry = datatest::ItemEntry(id, id - 100);
    entry.AsTable()->Set("image_name", imageName);
    return entry;
}

// The picture collection is a static method that reads the data tables, so these tests need no App
// unless they create one themselves.
class AppPreDownloadTest : public testsupport::EngineFixture {
protected:
    void LoadHeroes(std::initializer_list<core::Value> heroes) {
        EntityHeroDatas::instance().ResetTable();
        EntityHeroDatas::instance().LoadExternal(core::Value::List(heroes));
    }
    static std::string HeroImage(int id) {
        return EntityHeroDatas::instance().GetHero(id)->image_name.value_or("<none>");
    }
};

TEST_F(AppPreDownloadTest, EmptyTablesQueueOnlyTheTwoOctopusPictures) {
    // A hero below id 111 has no pictures of its own and keeps its name as it came.
    LoadHeroes({PictureHero(110, "B_old.png", "tank")});
    EXPECT_EQ(App::CollectPreDownloads(),
              (std::vector<Request>{{"entity_hero/face_v2", "OctopusGlow.png", "png"},
                                    {"entity_hero/face_v2", "Octopus.png", "png"}}));
    // The walk rewrites names in the hero table itself, so the table is checked as well as the
    // returned list.
    EXPECT_EQ(HeroImage(110), "B_old.png");
}

TEST_F(AppPreDownloadTest, EveryTableInItsOrderWithTheHeroSteps) {
    LeagueDatas::instance().LoadExternal(core::Value::List(
        {core::Value::Table({{"id", 2}, {"name", "Silver"}, {"image_name", "league_2"}})}));
    LoadHeroes({
        PictureHero(111, "B_brutus.png", "tank"), PictureHero(112, "B_clover.png", "support"),
        PictureHero(113, "R_banner.png", "tank"),  // a role already met: its pictures once
        PictureHero(144, "brutus", "tank"),        // another hero in brutus's art: nothing more
    });
    EntityItemDatas::instance().ResetTable();
    EntityItemDatas::instance().LoadExternal(core::Value::List({PictureItem(201, "horn")}));
    SpellsDatas::instance().LoadExternal(core::Value::List({datatest::SpellEntry(301, 4)}));
    ChestDatas::instance().LoadChestInfos(core::Value::Table(
        {{"chest_infos_list", core::Value::List({core::Value::Table({{"type", 1}}),
                                                 core::Value::Table({{"type", 2}})})}}));

    // The order is part of the contract: leagues, the two fixed pictures, heroes, items, spells,
    // chests. Hero names are reduced to a bare form first, so "B_brutus.png" and "R_banner.png"
    // both give a B_ and an R_ face, B_ first. Hero 144 is already bare and adds nothing, because
    // each picture of brutus is listed by then.
    const std::vector<Request> expected = {
        {"league", "league_2.png", "png"},
        {"entity_hero/face_v2", "OctopusGlow.png", "png"},
        {"entity_hero/face_v2", "Octopus.png", "png"},
        // brutus: both faces, the three pictures of the blue side, then its role
        {"entity_hero/face_v2", "B_brutus.png", "png"},
        {"entity_hero/face_v2", "R_brutus.png", "png"},
        {"entity/icon", "B_brutus.png", "png"},
        {"entity_hero/illustration", "B_brutus.png", "png"},
        {"entity_hero/face_loading_screen", "B_brutus.png", "png"},
        {"entity_hero/role", "tank_red.png", "png"},
        {"entity_hero/role", "tank_blue.png", "png"},
        {"entity_hero/role", "tank_white.png", "png"},
        // clover: the lucky and unlucky faces instead of the two sides
        {"entity_hero/face_v2", "cloverLuckyGlow.png", "png"},
        {"entity_hero/face_v2", "cloverLucky.png", "png"},
        {"entity_hero/face_v2", "cloverUnluckyGlow.png", "png"},
        {"entity_hero/face_v2", "cloverUnlucky.png", "png"},
        {"entity/icon", "B_clover.png", "png"},
        {"entity_hero/illustration", "B_clover.png", "png"},
        {"entity_hero/face_loading_screen", "B_clover.png", "png"},
        {"entity_hero/role", "support_red.png", "png"},
        {"entity_hero/role", "support_blue.png", "png"},
        {"entity_hero/role", "support_white.png", "png"},
        {"entity_hero/face_v2", "B_banner.png", "png"},
        {"entity_hero/face_v2", "R_banner.png", "png"},
        {"entity/icon", "B_banner.png", "png"},
        {"entity_hero/illustration", "B_banner.png", "png"},
        {"entity_hero/face_loading_screen", "B_banner.png", "png"},
        {"entity/icon", "horn.png", "png"},
        {"entity_item/illustration", "horn.jpg", "jpg"},
        {"ability/icon", "spell_4.png", "png"},
        {"shop/chest_packs/open", "Runes_pack_1.png", "png"},
        {"shop/chest_packs/close", "Runes_pack_1.png", "png"},
        {"shop/chest_packs/open", "Runes_pack_2.png", "png"},
        {"shop/chest_packs/close", "Runes_pack_2.png", "png"},
    };
    const std::vector<Request> actual = App::CollectPreDownloads();
    // Stops the test on a different length, since the loop below indexes both lists up to the
    // expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i])
            << i << ": " << actual[i].category << "/" << actual[i].fileName;
    }
    // The catalogue keeps the bare names from then on; a second walk asks for the same files.
    EXPECT_EQ(HeroImage(111), "brutus");
    EXPECT_EQ(HeroImage(112), "clover");
    EXPECT_EQ(HeroImage(113), "banner");
    // This walk starts from the bare names, so reducing a name twice must change nothing, and the
    // pictures already met must be forgotten between calls or the list would come back shorter.
    EXPECT_EQ(App::CollectPreDownloads(), expected);
}

// ---- Local reminders when the application goes to the background ----

TEST_F(AppPreDownloadTest, PausingBeforeTheStartUpHasEndedSchedulesNothing) {
    datatest::LoadDefines({{"_LOCAL_NOTIF_CHEST_FORGOTTEN_TIME", "number", 3600}});
    App* app = engine::GameObject::Create("App")->AddComponent<App>();
    // Captures from here to the end of the test and is not cleared in between, so the check for no
    // reminder has to come before the pause in the Loaded state.
    core::LogCapture log;
    // Resumes after each pause, so that the next round is again a change from running to paused.
    const auto pauseAndResume = [this] {
        runtime().SetPaused(true);
        runtime().SetPaused(false);
    };

    for (AppState early : {AppState::Unloaded, AppState::Loading}) {
        app->state = early;
        pauseAndResume();
    }
    EXPECT_FALSE(log.Contains("local reminder"));

    // The same device once the start-up has ended: the destruction chest is ready (no chest to
    // wait for, nothing to destroy), so the forgotten-chest reminder is due.
    app->state = AppState::Loaded;
    // Same App and same define as in the early rounds; the state is the one thing changed, so it
    // alone accounts for the reminder. The 3600 in the message is the value loaded at the top.
    pauseAndResume();
    EXPECT_TRUE(log.Contains(core::LogLevel::Info,
                             "local reminder \"chest_forgotten\" in 3600 s: Vornhal"));
}

}  // namespace
