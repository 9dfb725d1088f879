#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class SocialWindowTab;
class SocialWindowPanel;

// A tabbed window of the social screen: a visible part, tabs and panels, all set in the scene.
// Hiding it switches every tab's toggle off so that reopening re-runs the tab actions.
class SocialWindow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> socialWindowVisibleUI;
    std::vector<engine::Ref<SocialWindowTab>> socialTabs;
    std::vector<engine::Ref<SocialWindowPanel>> socialPanels;

    virtual void Show();
    virtual void Hide();
    virtual void SetVisible(bool visible);
    virtual void HideAllTabs();
    virtual void HideAllPanels();
    void ToggleVisible() { SetVisible(!IsVisible()); }
    bool IsVisible() const;
};

// One tab: its title and toggle.
class SocialWindowTab : public engine::Behaviour {
public:
    engine::Ref<SocialWindow> window;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Toggle> toggle;

    void Show();
    void Hide();
    void SetVisible(bool visible);
    // Every other tab's toggle off, then its own off and on again: the toggle's change actions
    // run even when it was on already.
    void Select();
    void Unselect();
    void SetSelected(bool selected);
    void SetToggle(bool on);
    void SetTitle(const std::string& title);
    std::string Title() const;
};

// A panel of a window; showing one hides its siblings.
class SocialWindowPanel : public engine::Behaviour {
public:
    engine::Ref<SocialWindow> socialWindow;

    virtual void Show();
    virtual void Hide();
    virtual void SetVisible(bool visible);
};

// The favourites panel: nothing of its own yet.
class FavorsPanel : public SocialWindowPanel {};

void RegisterSocialWindowComponents();
