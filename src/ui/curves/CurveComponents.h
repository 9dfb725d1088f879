#pragma once

// Makes the curves, the carousel and the curve animations known to scene and template files,
// with the clip and generator classes their fields name.
void RegisterCurveComponents();
