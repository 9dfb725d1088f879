#pragma once

class HeroScript;

// "A hero was launched": what the match does once a launch is fast enough to set a hero moving,
// before its velocity is given. The floors above the control that take part (the item slots and
// the deck powers) set their part as their files load; Raise calls, in this order, the tutorial's
// hub, the item slots, the deck powers and the hero itself. A part no file set is skipped.
namespace HeroLaunch {

enum class Part { Items, Powers };
using Hook = void (*)(HeroScript& hero);

// One hook a part; a later one replaces it.
void Take(Part part, Hook hook);
void Raise(HeroScript& hero);

}  // namespace HeroLaunch
