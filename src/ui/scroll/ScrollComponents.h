#pragma once

// Registers the scroll list components (scroller, cells, lists, hints, sliding strip, outline)
// with the scene component registry. Called once at start-up; calling it again is harmless.
void RegisterScrollComponents();
