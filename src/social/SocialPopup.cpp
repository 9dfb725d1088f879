/*
 * Shows a small menu of actions at the pointer. A caller adds rows with AddAction, each a copy of
 * a template button, and then calls ShowPopup with the number of rows, which sizes and places the
 * panel and pushes a back-key entry. A click on a row, a click on the catcher and the back key all
 * clear the rows and hide the popup; they differ in whether the entry is also taken off the stack.
 */
#include "social/SocialPopup.h"

#include <cmath>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/popups/BackButtonHandler.h"

engine::Ref<SocialPopup> SocialPopup::_instance;

void SocialPopup::Awake() {
    _instance = this;
}

void SocialPopup::OnDestroy() {
    BackButtonHandler::RemoveBackFunctionsOf(this);
    if (_instance.get() == this) {
        _instance = nullptr;
    }
}

void SocialPopup::SetTitle(const std::string& title) {
    if (titleText) {
        // Rich text is switched off so that markup characters in a title appear as typed.
        titleText->supportRichText = false;
        titleText->SetText(title);
    }
}

void SocialPopup::AddAction(const std::string& buttonName, core::Callback<> clickCallback,
                            bool removeBackFct) {
    if (!socialButtonTemplate || !buttonContainer) {
        return;
    }
    SocialPopupButton* copy =
        engine::Instantiate(socialButtonTemplate.get(), buttonContainer.get(), false);
    if (copy == nullptr) {
        return;
    }
    // Activated explicitly, since a copy of an inactive template would stay invisible.
    copy->gameObject()->SetActive(true);
    if (copy->buttonLabel) {
        copy->buttonLabel->SetText(buttonName);
    }
    if (!copy->button) {
        return;
    }
    // The listener holds a Ref instead of a bare this pointer, because the action may destroy the
    // popup; the reference is tested again after the action has run.
    engine::Ref<SocialPopup> self(this);
    copy->button->onClick.AddListener(
        core::Callback<>([self, clickCallback = std::move(clickCallback), removeBackFct] {
            if (clickCallback) {
                clickCallback();
            }
            SocialPopup* popup = self.get();
            if (popup == nullptr) {
                return;
            }
            // The rows go only after the action has run, so rows that the action itself adds to
            // this popup are removed as well.
            popup->Clear();
            // With true the popup's back-key entry is removed; with false the stack is left as the
            // action made it.
            if (removeBackFct) {
                popup->Hide();
            } else {
                popup->HideWithBackBtn();
            }
        }));
}

// Returns the menu's centre, with its top left corner at the pointer unless it would cross the
// right or bottom edge. Take a 200 by 300 menu in a 1000 by 800 area: the pointer at (100, -100)
// gives (200, -250). At (950, -700) both edges are crossed: x = 950 - (1050 - 1000) = 900 and y =
// -700 + 850 - 800 = -650, so the menu ends exactly at 1000 and -800.
core::Vector2 SocialPopup::Placement(core::Vector2 p, float menuWidth, float menuHeight,
                                     float ownWidth, float ownHeight) {
    float y = p.y - menuHeight / 2.0f;
    if (p.y - menuHeight < -ownHeight) {
        y = p.y + std::fabs(p.y - menuHeight / 2.0f) - ownHeight;
    }
    float x = p.x + menuWidth / 2.0f;
    if (p.x + menuWidth > ownWidth) {
        x = p.x - (std::fabs(p.x + menuWidth / 2.0f) - ownWidth);
    }
    return {x, y};
}

void SocialPopup::ShowPopup(int32_t nbActions) {
    SetShown(true);
    auto* own = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
    if (uiPanel && own != nullptr) {
        float rowHeight = 0.0f;
        if (socialButtonTemplate) {
            if (auto* rt = dynamic_cast<engine::RectTransform*>(
                    socialButtonTemplate->gameObject()->transform())) {
                rowHeight = engine::RectTransformUtility::GetSize(*rt).y;
            }
        }
        // One row more than the number of actions: three actions with a template 60 high give 240.
        // The count comes from the caller and is not checked against the container.
        const float height = rowHeight * static_cast<float>(nbActions + 1);
        const core::Vector3 mouse = engine::Input::mousePosition();
        core::Vector2 p{};
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, core::Vector2(mouse),
                                                                         p);
        const core::Vector2 ownSize = engine::RectTransformUtility::GetSize(*own);
        const float width = engine::RectTransformUtility::GetSize(*uiPanel).x;
        uiPanel->SetSizeDelta({uiPanel->sizeDelta().x, height});
        const core::Vector2 at = Placement(p, width, height, ownSize.x, ownSize.y);
        uiPanel->SetLocalPosition({at.x, at.y, 0.0f});
        uiPanel->SetAnchoredPosition(engine::RectTransformUtility::LocalToAnchored(*uiPanel, at));
    }
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(this, &SocialPopup::HideWithBackBtn));
}

void SocialPopup::Clear() {
    if (!buttonContainer) {
        return;
    }
    // Rows are collected first and destroyed afterwards, so the walk over the children is not
    // disturbed.
    std::vector<engine::GameObject*> rows;
    for (int32_t i = 0; i < buttonContainer->childCount(); ++i) {
        engine::GameObject* child = buttonContainer->GetChild(i)->gameObject();
        // The template may sit under the container; it stays.
        if (socialButtonTemplate && child == socialButtonTemplate->gameObject()) {
            continue;
        }
        rows.push_back(child);
    }
    for (engine::GameObject* row : rows) {
        // Hidden at once because a destroyed row can remain under the container for a while.
        row->SetActive(false);
        engine::Object::Destroy(row);
    }
}

int32_t SocialPopup::ActionCount() const {
    int32_t count = 0;
    if (!buttonContainer) {
        return 0;
    }
    for (int32_t i = 0; i < buttonContainer->childCount(); ++i) {
        engine::GameObject* child = buttonContainer->GetChild(i)->gameObject();
        // Rows waiting for destruction are skipped, so the count is 0 right after Clear even if
        // they are still children.
        if (!child->IsDestroyPending() &&
            !(socialButtonTemplate && child == socialButtonTemplate->gameObject())) {
            ++count;
        }
    }
    return count;
}

void SocialPopup::SetShown(bool shown) {
    if (catcher) {
        catcher->gameObject()->SetActive(shown);
    }
    if (uiPanel) {
        uiPanel->gameObject()->SetActive(shown);
    }
}

// Leaves the rows in place, so its callers in this class's flow call Clear first.
void SocialPopup::Hide() {
    SetShown(false);
    BackButtonHandler::RemoveLastBackFunctionFromStack();
}

// Pushed by ShowPopup as the back-key function, and so it does not touch the stack itself.
void SocialPopup::HideWithBackBtn() {
    Clear();
    SetShown(false);
}

// SetShown switches the catcher together with the panel, so it takes clicks only while the popup
// is up.
void PopupPlayerBackgroundCatcher::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (SocialPopup* popup = SocialPopup::instance().get()) {
        popup->Clear();
        popup->Hide();
    }
}

void SocialPopup::Register() {
    engine::ComponentRegistry::Register<SocialPopup>("SocialPopup")
        .Member("uiPanel", &SocialPopup::uiPanel)
        .Member("buttonContainer", &SocialPopup::buttonContainer)
        .Member("catcher", &SocialPopup::catcher)
        .Member("socialButtonTemplate", &SocialPopup::socialButtonTemplate)
        .Member("titleText", &SocialPopup::titleText);
    engine::ComponentRegistry::Register<SocialPopupButton>("SocialPopupButton")
        .Member("buttonLabel", &SocialPopupButton::buttonLabel)
        .Member("button", &SocialPopupButton::button);
    engine::ComponentRegistry::Register<PopupPlayerBackgroundCatcher>(
        "PopupPlayerBackgroundCatcher");
}
