#include "app/texts/QGText.h"

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

void QGText::Awake() {
    if (const engine::Text* text = GetComponent<engine::Text>()) {
        sceneText_ = text->text();
    }
}

void QGText::Start() {
    targetText = GetComponent<engine::Text>();
    if (!targetText) {
        return;  // nothing to translate on this object
    }
    // Hosted by GameManager so that it outlives this object being switched off; without one
    // (a scene tried on its own) the label waits on itself for a GameManager to connect.
    engine::Behaviour* host = GameManager::instance().get();
    if (!host) {
        host = this;
    }
    host->StartCoroutine(TranslateWhenConnected(targetText, keyText, sceneText_));
}

namespace {

bool Connected() {
    GameManager* manager = GameManager::instance().get();
    return manager && manager->IsConnected();
}

}  // namespace

engine::Routine QGText::TranslateWhenConnected(engine::Ref<engine::Text> label, std::string key,
                                               std::string sceneText) {
    if (!Connected()) {
        engine::WaitUntil connected(&Connected);
        co_await connected;
    }
    engine::Text* text = label.get();
    if (text != nullptr && text->text() == sceneText) {
        text->SetText(TextManager::Tr(key, sceneText, {}));
    }
}

void QGText::Register() {
    engine::ComponentRegistry::Register<QGText>("QGText").Member("keyText", &QGText::keyText);
    TextManager::Register();
}
