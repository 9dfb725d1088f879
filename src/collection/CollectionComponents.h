#pragma once

// Registers the deck building screen's components (cards, details panels, the lobby hero).
void RegisterCollectionComponents();
