#pragma once

#include "match/api/MatchEntry.h"

// What a local match is set up with before its scene plays, beside LocalMatch.h's defines and
// catalogue: the two sides' heroes and decks. Internal to the local match.
namespace LocalMatch {

// Whether the account's deck holds a hero (a lobby came before).
bool DeckHoldsAHero();
// The command line's rosters, or rotated ones, for both sides.
void ChooseHeroes(const MatchEntry::HeadlessMatchOptions& options);
// Both sides' decks: the starter deck, or rotated cards.
void ChooseDecks(const MatchEntry::HeadlessMatchOptions& options);
// The match's copy of both decks, and the account's deck where it is empty.
void FillDecks();

}  // namespace LocalMatch
