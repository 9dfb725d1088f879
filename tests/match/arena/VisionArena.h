#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/Vector.h"
#include "match/arena/StructureArena.h"

class Bush;
class HeroScript;
class VisionCollider;

namespace matchtest {

// The test arena as StructureFixture starts it, with the fog on and helpers for vision and
// bushes: side 1's bush "Bush_P1" at (-480, -150), side 2's "Bush_P2" at (480, 150).
class VisionFixture : public StructureFixture {
protected:
    void StartVision(PLAYER_ID local, bool fog = true);
    void TearDown() override;

    // The bush of the grow spot with that name (found once: a see-through bush's group moves).
    Bush& bush(const std::string& spot);
    // The hero moved to a world position, then two frames so that the triggers see it there.
    void Put(int32_t id, core::Vector2 world);
    // Moved far from every piece and bush.
    void Park(int32_t id);

    static engine::GameObject* Visibility(HeroScript& h);
    // Whether the hero's pictures are shown to the local viewer.
    static bool Shown(HeroScript& h);
    // Whether the bush is seen through (its group under the projectiles, its picture at the
    // see-through alpha) or back in place and opaque.
    static bool SeenThrough(const Bush& b);
    static bool InPlaceAndOpaque(const Bush& b);

    // A vision circle of `side` with no circle of its own (so that physics never moves it):
    // tests call its entries and exits.
    VisionCollider& Seer(const std::string& name, PLAYER_ID side);

private:
    std::map<std::string, Bush*> bushes_;
};

}  // namespace matchtest
