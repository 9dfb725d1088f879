#pragma once

#include <cstdint>
#include <random>

namespace core {

// A seedable source of pseudo-random numbers (mt19937). The mapping from the generator's words
// to ranges is written out here, not left to the standard library's distributions, so that the
// same seed gives the same numbers everywhere.
class Random {
public:
    static constexpr uint32_t DefaultSeed = 5489u;

    explicit Random(uint32_t seed = DefaultSeed) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    // In [min, max); min when max <= min.
    int Range(int min, int max);
    // In [min, max], both ends included (the ends may be given in either order).
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();
    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }
    // In [0, 1).
    double NextDouble();

    // The engine's shared generator: seeded from the device at first use; Statics::ResetAll
    // reseeds it with DefaultSeed so that tests start alike.
    static Random& Shared();
    // The generator of what is only seen or heard (particles, idle frames, lobby flourishes). It
    // is kept apart from Shared(), which the match's rules draw, because a visual effect may play
    // on one client and not the other or in a replay; a draw from Shared() would shift every
    // later rule draw there. Statics::ResetAll reseeds it with DefaultSeed as well.
    static Random& Visual();

private:
    std::mt19937 engine_;
};

}  // namespace core
