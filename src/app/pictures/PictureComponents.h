#pragma once

// Registers the picture cache and the picture components (ImageManager, AsyncImage,
// AsyncSprite) with the scene component registry, and makes the UI toolkit's pictures
// (PopupPictures) go through AsyncImage. Called once at start-up, before the boot scene is
// loaded; calling it again is harmless.
void RegisterPictureComponents();
