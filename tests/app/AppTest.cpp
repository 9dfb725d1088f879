/*
 * Tests App: which instance is current, when it counts as ready, and how it calls its listeners.
 * Observers write each call into one journal owned by the fixture, so a single vector comparison
 * checks the calls, their arguments and their order across several listeners. An observer's action
 * runs inside the notification, which lets a test change the listener list while App is walking
 * it.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Records each call as "<name>.<slot>(<args>)" into a shared journal; an optional action runs
// inside the call.
class Observer : public AppListener {
public:
    // The journal is held by reference, so the vector has to outlive the observer; the fixture's
    // member does.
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
        // The entry is written before the action runs, so the journal still shows this call ahead
        // of anything the action triggers.
        journal.push_back(name + "." + call);
        if (action) {
            action();
        }
    }
};

class AppTest : public testsupport::EngineFixture {
protected:
    App* MakeApp() { return engine::GameObject::Create("App")->AddComponent<App>(); }
    std::vector<std::string> journal;
};

TEST_F(AppTest, StartsUnloadedAndTheNewestAppIsTheInstance) {
    App* first = MakeApp();
    EXPECT_EQ(App::GetInstance(), first);
    EXPECT_EQ(first->current, "");
    EXPECT_TRUE(first->IsLoadedFromApp());
    EXPECT_EQ(first->GetState(), AppState::Unloaded);
    EXPECT_FALSE(first->isDone);
    EXPECT_FALSE(first->targetSceneReady);
    EXPECT_TRUE(first->listeners.empty());

    App* second = MakeApp();  // a reload of the boot scene replaces the instance
    EXPECT_EQ(App::Instance, second);

    // Destroying the newest app clears the instance; it does not fall back to the first app, which
    // still exists.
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
    // Both conditions are needed: the first case is the one that passes, and the others each break
    // one half of it. The fields are written directly, so no scene has to load.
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
    // The start and loaded slots get different indices, -1 and 1, so a mixed-up argument would
    // show in the journal.
    app->NotifyStartLoadLevel(-1, "MainMenu");
    app->NotifyLevelLoaded(1, "MainMenu");
    app->NotifyShowStartScene();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start(-1,MainMenu)", "a.loaded(1,MainMenu)",
                                                 "a.show()"}));
}

// Runs the same scenario for each notification, as a slot that walked the live list could skip or
// add a listener when the list changes under it.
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
        // A new app and new observers for each slot keep the list changes of the previous round
        // out of this one.
        App* app = MakeApp();
        Observer a("a", journal), b("b", journal), c("c", journal);
        app->AddListener(&a);
        app->AddListener(&b);
        // a removes itself and adds c while it is called: b is still called, c not yet.
        a.action = [&] {
            // Removing a from a live list [a, b] would shift b into the place just visited, and
            // the added c would be reached in the same pass. Walking a copy gives a, b now, and b,
            // c on the next notification.
            app->RemoveListener(&a);
            app->AddListener(&c);
        };

        journal.clear();
        slot.notify(*app);
        EXPECT_EQ(journal, (std::vector<std::string>{"a." + slot.call, "b." + slot.call}));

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
    app->AddListener(&a);
    // The same listener may be registered twice. From [a, b, a] one removal takes the front entry
    // and leaves [b, a]; removing the last entry instead would leave [a, b], which the comparison
    // rejects.
    app->RemoveListener(&a);
    EXPECT_EQ(app->listeners, (std::vector<AppListener*>{&b, &a}));
    // Removing a listener that was never added leaves the list as it is.
    app->RemoveListener(&stranger);
    EXPECT_EQ(app->listeners.size(), 2u);
}

}  // namespace
