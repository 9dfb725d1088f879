#pragma once

namespace engine {
class GameObject;
}

// The pointing hand of the swap phase: it shows a person how to drag a hero from one spawn
// point onto another. The hand belongs to the tutorial's manager; without one, or while the
// tutorial's layer is switched off, nothing shows.
namespace SwapHint {

// Moves the hand from `from` to `to` over and over (1 s moves, 0.5 s holds at both ends, 1 s
// between loops).
void Show(engine::GameObject* from, engine::GameObject* to);
void Hide();

}  // namespace SwapHint
