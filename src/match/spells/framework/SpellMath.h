#pragma once

#include <cstdint>

// The integer rules of spell numbers, in single precision. Damage is mostly a ratio times the
// owner's attack plus a base, computed in float and never fused (the match library is built
// with -ffp-contract=off) so that both clients reach the same integer.
namespace SpellMath {

// ratio x attack + base, in float.
float Scaled(float ratio, int32_t attack, float base);

int32_t Floor(float value);
// Toward zero.
int32_t Cut(float value);
// Up (ceiling).
int32_t RoundUp(float value);
// To the nearest, halves to even (the default rounding mode, as the records' writers use).
int32_t RoundHalfEven(float value);

}  // namespace SpellMath
