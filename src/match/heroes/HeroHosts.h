#pragma once

class HeroAbilitiesHost;
class HeroContactHost;
class HeroControlHost;

// The hosts through which every hero reaches the floors above the heroes. The match hands them
// over where it assembles its components (RegisterMatchComponents, or a test's fixture); they
// answer from the match's single instances, so one set serves every match of the process.
namespace herohosts {

// Not owned; null takes one back.
void Install(HeroContactHost* contact, HeroAbilitiesHost* abilities, HeroControlHost* control);
// The host, or null with an error logged: `asking` names the hero's step that needed it.
HeroContactHost* Contact(const char* asking);
HeroAbilitiesHost* Abilities(const char* asking);
HeroControlHost* Control(const char* asking);

}  // namespace herohosts
