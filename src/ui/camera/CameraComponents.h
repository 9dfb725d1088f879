#pragma once

// Makes the camera fit and the screen watcher known to scene and template files, and lets
// cameras follow engine::Screen (the engine's render layer sits below the UI's screen).
void RegisterCameraComponents();
