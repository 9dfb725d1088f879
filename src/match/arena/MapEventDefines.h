#pragma once

// The defines of the octopus, the boost bumpers and the tentacles at the test arena's values,
// for any the define table does not hold (the local headless match and the tests).
namespace MapEventDefines {
void SetDefaultDefines();
}
