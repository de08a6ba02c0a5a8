/*
 * Fills, during static initialisation, the table of arc centres, inverses and logarithms that
 * ReduceToArc and LogCoarse read.
 */
#include "G4EmLogExp.hh"

namespace G4EmLogExp::Detail
{
namespace
{
// ln c worked out in extended precision and rounded.
std::array<LogArc, (1 << kLogArcBits)> MakeLogArcs()
{
  std::array<LogArc, (1 << kLogArcBits)> arcs{};
  for (int i = 0; i < (1 << kLogArcBits); ++i) {
    // The last term adds half an arc, so c is the middle of arc i and the remainder m - c keeps to
    // half an arc on either side.
    const std::uint64_t bits = kSqrtHalfBits + (static_cast<std::uint64_t>(i) << kLogArcShift) +
                               (std::uint64_t{1} << (kLogArcShift - 1));
    G4double c;
    std::memcpy(&c, &bits, sizeof c);
    const long double log = std::log(static_cast<long double>(c));
    arcs[static_cast<std::size_t>(i)] = {c, 1. / c, static_cast<G4double>(log)};
  }
  return arcs;
}
}  // namespace

const std::array<LogArc, (1 << kLogArcBits)> kLogArcs = MakeLogArcs();
}  // namespace G4EmLogExp::Detail
