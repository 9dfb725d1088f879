#pragma once

// Makes the small effect, follower, pose-keeper, effect-driver and test-display components
// known to scene and template files (and PlayRandom to animator controllers).
void RegisterEffectComponents();
