/*
 * Runs QGText components frame by frame against a GameManager and checks when a label's scene text
 * gives way to its translation. The fixture creates the manager and puts one text in the shared
 * static dictionary, and Label builds an object holding both the text and the QGText. Tests then
 * alternate Frames with SetConnected, because the translation waits for the connection. The
 * manager's coroutine count tells whether such a wait is still pending.
 */
#include "app/texts/QGText.h"

#include <gtest/gtest.h>

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class QGTextTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        TextManager::dictionaryUI["_TXT_OK"] = "OK";
    }

    // A label with its scene text and a QGText for the key.
    engine::Text* Label(const std::string& key, const std::string& sceneText) {
        engine::GameObject* go = engine::GameObject::CreateUI("Label");
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(sceneText);
        // The key is assigned after AddComponent has returned, so the component must not read it
        // while it is being added, only in a later frame.
        go->AddComponent<QGText>()->keyText = key;
        return text;
    }

    GameManager* manager_ = nullptr;
};

TEST_F(QGTextTest, TheLabelIsTranslatedOnceTheClientIsConnected) {
    engine::Text* label = Label("_TXT_OK", "Okay");
    Frames(3);
    EXPECT_EQ(label->text(), "Okay") << "not connected yet";
    EXPECT_EQ(manager_->RunningCoroutineCount(), 1) << "the wait runs on GameManager";

    manager_->SetConnected(true);
    Frames(1);
    EXPECT_EQ(label->text(), "OK");
    EXPECT_EQ(manager_->RunningCoroutineCount(), 0);
}

TEST_F(QGTextTest, AMissingKeyKeepsTheSceneTextAsItsDefault) {
    // With the connection already up, one frame has to cover both the component's start and its
    // look-up.
    manager_->SetConnected(true);
    engine::Text* label = Label("_TXT_NOT_THERE", "Written in the scene {0}");
    Frames(1);
    EXPECT_EQ(label->text(), "Written in the scene {0}");
}

// A label the code writes (a banner naming the side on turn, a counter) is the code's: the
// translation of the scene's text does not come over it later.
TEST_F(QGTextTest, ALabelTheCodeHasRewrittenIsLeftAsTheCodeWroteIt) {
    engine::Text* label = Label("_TXT_OK", "Okay");
    Frames(1);
    // The frame before this rewrite lets the component start with the scene text, so the change
    // falls inside the wait.
    label->SetText("RED'S TURN");
    manager_->SetConnected(true);
    Frames(1);
    EXPECT_EQ(label->text(), "RED'S TURN");
}

TEST_F(QGTextTest, ALabelSwitchedOffBeforeTheConnectionIsStillTranslated) {
    engine::Text* label = Label("_TXT_OK", "Okay");
    Frames(1);
    // The wait runs on the manager's object, not on the label's, so switching the label off does
    // not stop it.
    label->gameObject()->SetActive(false);
    manager_->SetConnected(true);
    Frames(1);
    EXPECT_EQ(label->text(), "OK");
}

TEST_F(QGTextTest, ALabelDestroyedBeforeTheConnectionIsLeftAlone) {
    engine::Text* label = Label("_TXT_OK", "Okay");
    Frames(1);
    engine::Destroy(label->gameObject());
    Frames(1);
    manager_->SetConnected(true);
    Frames(2);
    // Only the count is checked: the label pointer refers to a destroyed object by now and must
    // not be read.
    EXPECT_EQ(manager_->RunningCoroutineCount(), 0);
}

TEST_F(QGTextTest, AnObjectWithoutALabelWaitsForNothing) {
    engine::GameObject::Create("NoLabel")->AddComponent<QGText>()->keyText = "_TXT_OK";
    Frames(2);
    EXPECT_EQ(manager_->RunningCoroutineCount(), 0);
}

TEST_F(QGTextTest, WithoutGameManagerTheLabelWaitsOnItselfForOne) {
    // Removed before the label exists, so the component finds no manager at its start and has to
    // pick up the one created later.
    engine::DestroyImmediate(manager_->gameObject());
    engine::Text* label = Label("_TXT_OK", "Okay");
    Frames(2);
    EXPECT_EQ(label->text(), "Okay");

    auto* later = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    later->SetConnected(true);
    Frames(1);
    EXPECT_EQ(label->text(), "OK");
}

TEST_F(QGTextTest, ScenesSetTheKey) {
    QGText::Register();
    auto* go = engine::GameObject::CreateUI("Label");
    go->AddComponent<engine::Text>()->SetText("Okay");
    auto* component = static_cast<QGText*>(go->AddComponent("QGText"));
    ASSERT_NE(component, nullptr);
    const auto* entry = engine::ComponentRegistry::Find("QGText");
    ASSERT_NE(entry, nullptr);
    // Sets the key by its name through the registry entry, so renaming the reflected field breaks
    // this test even if the C++ member still works.
    entry->reflect->Set(*component, "keyText", core::Value("_TXT_OK"));
    manager_->SetConnected(true);
    Frames(1);
    EXPECT_EQ(go->GetComponent<engine::Text>()->text(), "OK");
    EXPECT_NE(engine::ComponentRegistry::Find("TextManager"), nullptr);
}

}  // namespace
