#ifndef G4Exp_hh
#define G4Exp_hh

#include <cmath>
#include <cstdint>
#include <cstring>

#include "G4Types.hh"

// e^x inline, for the transport loop's table interpolation (one call a
// lookup, many lookups a step), where the library's exp costs a call and
// its error checks. Within 1 ulp of the exact value, as the library's:
// x = (64 m + j) ln2/64 + r with |r| <= ln2/128, e^x = 2^m 2^(j/64) e^r, the
// 2^(j/64) tabulated to the nearest double and e^r - 1 by its Taylor series
// to r^5 (truncation below 4e-17). Outside [-700, 700], and for NaN, it is
// std::exp.
namespace G4ExpTable
{
// 2^(j/64), j = 0..63, rounded to nearest.
alignas(64) inline constexpr G4double kPowers[64] = {
  0x1.0000000000000p+0, 0x1.02c9a3e778061p+0, 0x1.059b0d3158574p+0, 0x1.0874518759bc8p+0,
  0x1.0b5586cf9890fp+0, 0x1.0e3ec32d3d1a2p+0, 0x1.11301d0125b51p+0, 0x1.1429aaea92de0p+0,
  0x1.172b83c7d517bp+0, 0x1.1a35beb6fcb75p+0, 0x1.1d4873168b9aap+0, 0x1.2063b88628cd6p+0,
  0x1.2387a6e756238p+0, 0x1.26b4565e27cddp+0, 0x1.29e9df51fdee1p+0, 0x1.2d285a6e4030bp+0,
  0x1.306fe0a31b715p+0, 0x1.33c08b26416ffp+0, 0x1.371a7373aa9cbp+0, 0x1.3a7db34e59ff7p+0,
  0x1.3dea64c123422p+0, 0x1.4160a21f72e2ap+0, 0x1.44e086061892dp+0, 0x1.486a2b5c13cd0p+0,
  0x1.4bfdad5362a27p+0, 0x1.4f9b2769d2ca7p+0, 0x1.5342b569d4f82p+0, 0x1.56f4736b527dap+0,
  0x1.5ab07dd485429p+0, 0x1.5e76f15ad2148p+0, 0x1.6247eb03a5585p+0, 0x1.6623882552225p+0,
  0x1.6a09e667f3bcdp+0, 0x1.6dfb23c651a2fp+0, 0x1.71f75e8ec5f74p+0, 0x1.75feb564267c9p+0,
  0x1.7a11473eb0187p+0, 0x1.7e2f336cf4e62p+0, 0x1.82589994cce13p+0, 0x1.868d99b4492edp+0,
  0x1.8ace5422aa0dbp+0, 0x1.8f1ae99157736p+0, 0x1.93737b0cdc5e5p+0, 0x1.97d829fde4e50p+0,
  0x1.9c49182a3f090p+0, 0x1.a0c667b5de565p+0, 0x1.a5503b23e255dp+0, 0x1.a9e6b5579fdbfp+0,
  0x1.ae89f995ad3adp+0, 0x1.b33a2b84f15fbp+0, 0x1.b7f76f2fb5e47p+0, 0x1.bcc1e904bc1d2p+0,
  0x1.c199bdd85529cp+0, 0x1.c67f12e57d14bp+0, 0x1.cb720dcef9069p+0, 0x1.d072d4a07897cp+0,
  0x1.d5818dcfba487p+0, 0x1.da9e603db3285p+0, 0x1.dfc97337b9b5fp+0, 0x1.e502ee78b3ff6p+0,
  0x1.ea4afa2a490dap+0, 0x1.efa1bee615a27p+0, 0x1.f50765b6e4540p+0, 0x1.fa7c1819e90d8p+0,
};
}  // namespace G4ExpTable

inline G4double G4Exp(G4double x)
{
  if (!(std::abs(x) <= 700.)) return std::exp(x);
  // Round x 64/ln2 to the nearest integer k: adding 1.5 2^52 leaves no
  // bits for a fraction.
  constexpr G4double kShift = 0x1.8p52;
  constexpr G4double kInvStep = 0x1.71547652b82fep+6;   // 64 / ln2
  constexpr G4double kStepHi = 0x1.62e42ff000000p-7;    // ln2/64, 32 bits: k kStepHi is exact
  constexpr G4double kStepLo = -0x1.718432a1b0e26p-41;  // ln2/64 - kStepHi
  const G4double k = (x * kInvStep + kShift) - kShift;
  const G4double r = (x - k * kStepHi) - k * kStepLo;
  const auto ki = static_cast<std::int64_t>(k);
  const G4double p =
    r * (1. + r * (0.5 + r * (1. / 6. + r * (1. / 24. + r * (1. / 120.)))));
  const G4double t = G4ExpTable::kPowers[ki & 63];
  G4double result = t + t * p;
  // Multiply by 2^m, m = floor(k / 64), in the exponent field.
  std::uint64_t resultBits;
  std::memcpy(&resultBits, &result, sizeof resultBits);
  resultBits += static_cast<std::uint64_t>(ki >> 6) << 52;
  std::memcpy(&result, &resultBits, sizeof result);
  return result;
}

#endif
