#ifndef G4EmLogExp_hh
#define G4EmLogExp_hh

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "G4Types.hh"

// ln(1 + x) and e^y - 1 where the transport loop takes them many times a
// step over narrow ranges: series that give the library's values to the
// last digit or two without a call, and a small table for a coarse
// logarithm.
namespace G4EmLogExp
{
namespace Detail
{
// The series here are summed in pairs of terms and powers of the
// variable (Estrin's scheme) rather than nested (Horner's): the kernel is
// compiled without fused multiply-add, so each nesting level is a multiply
// and an add that wait on the one before, and the step waits on the sum.
// Paired, the same terms take a few levels instead of one per term.

// The first nine terms of atanh(u) / u in v = u^2.
[[gnu::always_inline]] inline G4double AtanhTerms(G4double v)
{
  const G4double v2 = v * v;
  const G4double v4 = v2 * v2;
  return ((1. + v * (1. / 3)) + v2 * (1. / 5 + v * (1. / 7))) +
         v4 * ((1. / 9 + v * (1. / 11)) + v2 * (1. / 13 + v * (1. / 15))) +
         (v4 * v4) * (1. / 17);
}

// z = 2^e m with m in [sqrt(1/2), sqrt(2)): the top seven bits of m's
// mantissa, counted from sqrt(1/2), pick one of 128 arcs, whose centre c
// and ln c are tabulated.
constexpr std::uint64_t kSqrtHalfBits = 0x3fe6a09e667f3bcdULL;
constexpr int kLogArcBits = 7;
constexpr int kLogArcShift = 52 - kLogArcBits;
struct LogArc
{
  G4double centre;
  G4double inverse;  // 1 / centre, rounded
  G4double logHigh;  // ln centre, rounded
};
extern const std::array<LogArc, (1 << kLogArcBits)> kLogArcs;
}  // namespace Detail

// ln(1 + x) for |x| <= kLog1pSeriesLimit, to its last digits: 2 atanh(x /
// (2 + x)) by nine terms of its odd series, which leave out less than
// 1e-18 of it there.
constexpr G4double kLog1pSeriesLimit = 0.2;
[[gnu::always_inline]] inline G4double Log1pNearZero(G4double x)
{
  const G4double u = x / (2. + x);
  return 2. * u * Detail::AtanhTerms(u * u);
}

// The same down to x = -kLog1pWideLimit: seventeen terms, which leave out
// less than 2e-18 of it there.
constexpr G4double kLog1pWideLimit = 0.5;
[[gnu::always_inline]] inline G4double Log1pWide(G4double x)
{
  const G4double u = x / (2. + x);
  const G4double v = u * u;
  const G4double v4 = (v * v) * (v * v);
  return 2. * u *
         (Detail::AtanhTerms(v) +
          v4 * v4 * v *
            (1. / 19 + v * (1. / 21 + v * (1. / 23 + v * (1. / 25 + v * (1. / 27 + v * (1. / 29 +
                                   v * (1. / 31 + v * (1. / 33)))))))));
}

// ln(1 + x) for -1 < x <= kLog1pSeriesLimit: the series where they hold,
// the library below.
inline G4double Log1pUpToSeriesLimit(G4double x)
{
  if (x >= -kLog1pSeriesLimit) return Log1pNearZero(x);
  return x >= -kLog1pWideLimit ? Log1pWide(x) : std::log1p(x);
}

namespace Detail
{
// y = 2^e m with m in [sqrt(1/2), sqrt(2)), the arc of the table that m
// falls in, and r = (m - c) / c for the arc's centre c (m - c is exact).
struct ArcReduction
{
  G4double e;
  const LogArc* arc;
  G4double r;
};

[[gnu::always_inline]] inline ArcReduction ReduceToArc(G4double y)
{
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  const std::uint64_t fromSqrtHalf = bits - kSqrtHalfBits;
  const auto e = static_cast<G4double>(static_cast<std::int64_t>(fromSqrtHalf) >> 52);
  const std::uint64_t mantissa = fromSqrtHalf & ((std::uint64_t{1} << 52) - 1);
  const LogArc& arc = kLogArcs[mantissa >> kLogArcShift];
  const std::uint64_t mBits = kSqrtHalfBits + mantissa;
  G4double m;
  std::memcpy(&m, &mBits, sizeof m);
  return {e, &arc, (m - arc.centre) * arc.inverse};
}
}  // namespace Detail

// ln(1 + x) for x >= 0, within a unit or two of the last place: the series
// up to kLog1pSeriesLimit; beyond, the library's logarithm of 1 + x, with
// what rounding took off 1 + x added back as its logarithm. The library's
// log answers in about two thirds of the time of its log1p, or of a table
// and series of our own, and the soft deflection of every mixed step
// waits on it.
inline G4double Log1pOfPositive(G4double x)
{
  if (x <= kLog1pSeriesLimit) return Log1pNearZero(x);
  if (!(x < 1e300)) return std::log1p(x);
  const G4double y = 1. + x;
  return std::log(y) + (x - (y - 1.)) / y;
}

// ln z for normal z > 0 within 6e-11 (not to the last digits), for sums
// whose terms need no more: the arc of z's mantissa, with ln(1 + r),
// |r| < 0.0039, by three terms of its series (the first left out is below
// 6e-11). No division and no branch.
[[gnu::always_inline]] inline G4double LogCoarse(G4double z)
{
  const Detail::ArcReduction reduced = Detail::ReduceToArc(z);
  const G4double r = reduced.r;
  return reduced.e * 0.69314718055994530942 + reduced.arc->logHigh +
         r * (1. - r * (1. / 2 - r * (1. / 3)));
}

// e^y - 1 for |y| <= kExpm1SeriesLimit, to its last digits: seventeen terms
// of its series, which leave out less than 1e-18 of it there.
constexpr G4double kExpm1SeriesLimit = 0.7;
[[gnu::always_inline]] inline G4double Expm1NearZero(G4double y)
{
  const G4double y2 = y * y;
  const G4double y4 = y2 * y2;
  const G4double y8 = y4 * y4;
  const G4double low = ((1. + y * (1. / 2)) + y2 * (1. / 6 + y * (1. / 24))) +
                       y4 * ((1. / 120 + y * (1. / 720)) + y2 * (1. / 5040 + y * (1. / 40320)));
  const G4double high =
    ((1. / 362880 + y * (1. / 3628800)) + y2 * (1. / 39916800 + y * (1. / 479001600))) +
    y4 * ((1. / 6227020800 + y * (1. / 87178291200)) +
          y2 * (1. / 1307674368000 + y * (1. / 20922789888000)));
  return y * ((low + y8 * high) + (y8 * y8) * (1. / 355687428096000));
}

// 1 - e^-y for y >= 0: up to 1/16 by its series to y^10 / 10! (the first
// term left out is below 5e-18 of the sum), beyond by the library.
inline G4double OneMinusExpOfMinus(G4double y)
{
  if (y > 0.0625) return -std::expm1(-y);
  const G4double y2 = y * y;
  const G4double y4 = y2 * y2;
  return y * (((1. - y * (1. / 2)) + y2 * (1. / 6 - y * (1. / 24))) +
              y4 * ((1. / 120 - y * (1. / 720)) + y2 * (1. / 5040 - y * (1. / 40320))) +
              (y4 * y4) * (1. / 362880 - y * (1. / 3628800)));
}
}  // namespace G4EmLogExp

#endif
