#pragma once

#include <cstdint>
#include <string>

#include "core/Callback.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

class PopupPlayerBackgroundCatcher;

// One action of the contextual menu.
class SocialPopupButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<engine::Button> button;
};

// The contextual action menu that member, message, card-request and leaderboard rows open at
// the touch point. Its buttons exist only while it is shown.
class SocialPopup : public engine::Behaviour {
public:
    static engine::Ref<SocialPopup> _instance;
    static engine::Ref<SocialPopup> instance() { return _instance; }

    engine::Ref<engine::RectTransform> uiPanel;
    engine::Ref<engine::Transform> buttonContainer;
    engine::Ref<PopupPlayerBackgroundCatcher> catcher;
    engine::Ref<SocialPopupButton> socialButtonTemplate;
    engine::Ref<engine::Text> titleText;

    void Awake() override;
    void OnDestroy() override;

    // Titles are user names: the text is shown as given, with markup off.
    void SetTitle(const std::string& title);
    // removeBackFct: the click also pops the menu's back-key entry; otherwise the action pops it
    // itself.
    void AddAction(const std::string& buttonName, core::Callback<> clickCallback,
                   bool removeBackFct);
    void ShowPopup(int32_t nbActions);
    void Clear();
    void Hide();
    void HideWithBackBtn();
    int32_t ActionCount() const;

    // The menu's local position for a touch at p (in the pop-up's own rectangle): below and to
    // the right of the touch, pushed back inside the bottom and right edges.
    static core::Vector2 Placement(core::Vector2 p, float menuWidth, float menuHeight,
                                   float ownWidth, float ownHeight);

    static void Register();

private:
    void SetShown(bool shown);
};

// Lies behind the menu: a tap there closes it, and no pointer event reaches what is behind.
class PopupPlayerBackgroundCatcher : public engine::Behaviour,
                                     public engine::IPointerClickHandler,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler,
                                     public engine::IBeginDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IDropHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& /*eventData*/) override {}
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override {}
    void OnBeginDrag(engine::PointerEventData& /*eventData*/) override {}
    void OnDrag(engine::PointerEventData& /*eventData*/) override {}
    void OnDrop(engine::PointerEventData& /*eventData*/) override {}
};
