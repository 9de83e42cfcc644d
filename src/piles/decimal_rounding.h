#pragma once
// Rounding to a number of decimals on the number's decimal text, not on its
// binary value: a single of 2.09 is 2.0899999141693115 in binary, and
// rounding that down to two decimals would give 2.08. Here it is read as
// the decimal the user typed (7 significant digits for a single, 15 for a
// double) and rounded as such, so 2.09 stays 2.09.

namespace sondrix {

enum class DecimalRounding {
    NearestEven, // to the nearest, a tie to the even neighbour
    Down,        // towards minus infinity
};

// The value rounded to `decimals` places (0..15). NaN and infinities come
// back unchanged.
double RoundDecimals(float value, int decimals, DecimalRounding mode);
double RoundDecimals(double value, int decimals, DecimalRounding mode);

// The decimal a single stands for (its 7-digit text read as a double), so
// that sums in double precision of values typed as singles stay exact
// decimals: 0.3f gives 0.3, not 0.30000001192092896.
double DecimalOf(float value);

} // namespace sondrix
