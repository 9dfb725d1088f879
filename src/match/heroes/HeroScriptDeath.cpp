#include "match/heroes/HeroScript.h"

void HeroScript::ReinitHero_LastStep() {}
