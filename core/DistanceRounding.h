#pragma once
// A minimum safety distance as it is shown or printed: rounded up, never down, so that whoever
// mounts at the number shown is not too close. Whole millimetres, tenths of an inch.
//
// A value that is mathematically whole may come out of the formulas a few units in the last
// place above it (466.00000000000006 for 466): a value within kDistanceRoundingTolerance of a
// step (a millionth of the step, a nanometre for millimetres) counts as that step. Floating
// noise of these formulas stays below 1e-9 of a step for any distance up to kilometres, and
// nothing a person measures or mounts is that fine, so the tolerance never hides a real excess.

namespace tarvik {

inline constexpr double kDistanceRoundingTolerance = 1e-6;

// The next multiple of `step` at or above `value`; values that are not finite stay as they are.
double roundUpToStep(double value, double step);

// 466.16 -> 467, 466 -> 466, 466.00000000000006 -> 466.
double roundUpMillimetres(double millimetres);

// 18.35 -> 18.4, 18.3 -> 18.3.
double roundUpInches(double inches);

// Hundredths of an inch, as the ANSI formula's result is written beside its terms: 56.821 -> 56.83.
double roundUpInchHundredths(double inches);

} // namespace tarvik
