#pragma once

class NavBarToggle;

// The lobby's lock panels while a tutorial match step waits in the lobby (nothing without the
// lobby's hub).
namespace TutorialLobbyLocks {

// The top lock shown.
void ShowTop();
// The top and content locks hidden.
void HideAll();
// A tab changed: the top lock shown; the content and message locks shown exactly when the tab
// was switched on and is neither the base nor the deck tab.
void OnTabChanged(NavBarToggle* toggle, bool state);

}  // namespace TutorialLobbyLocks
