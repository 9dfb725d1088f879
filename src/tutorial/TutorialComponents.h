#pragma once

// The tutorial's scene components, for the scene files.
void RegisterTutorialComponents();
