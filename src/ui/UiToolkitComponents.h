#pragma once

// Registers every component of the game's UI toolkit (pop-ups, widgets, lists, layouts, drag and
// drop, curves, effects, camera fit) for scene files. Safe to call more than once.
void RegisterUiToolkitComponents();
