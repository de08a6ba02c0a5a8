#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <random>

#include "G4ThreeVector.hh"

namespace
{
// The library's own rotateUz, looked up in the library itself so that the
// inline copy the kernel's header gives cannot stand in for it.
using LibraryRotateUz = CLHEP::Hep3Vector& (*)(CLHEP::Hep3Vector*, const CLHEP::Hep3Vector&);

LibraryRotateUz FindLibraryRotateUz()
{
  void* library = dlopen("libCLHEP.so.2.1.4.1", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) library = dlopen("libCLHEP.so.2.1.4.1", RTLD_NOW);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<LibraryRotateUz>(dlsym(library, "_ZN5CLHEP10Hep3Vector8rotateUzERKS0_"));
}
}  // namespace

// Every scattering turns directions with rotateUz; the inline copy must give
// the library's results to the last bit, or a faster kernel would follow
// other histories from the same seed.
TEST(ThreeVector, InlineRotateUzIsTheLibrarysBitForBit)
{
  const LibraryRotateUz library = FindLibraryRotateUz();
  ASSERT_NE(library, nullptr);

  std::mt19937_64 engine(25);
  std::uniform_real_distribution<double> flat(-1., 1.);
  auto unit = [&] {
    for (;;) {
      const G4ThreeVector v(flat(engine), flat(engine), flat(engine));
      if (v.mag2() > 1e-6 && v.mag2() <= 1.) return v.unit();
    }
  };
  std::vector<std::pair<G4ThreeVector, G4ThreeVector>> cases = {
    {{0., 0., 1.}, {0.3, -0.4, 0.866}},   // along +z: unchanged
    {{0., 0., -1.}, {0.3, -0.4, 0.866}},  // along -z: half turn
    {{1e-12, 0., std::sqrt(1. - 1e-24)}, {0.6, 0.0, 0.8}},
    {{1., 0., 0.}, {0., 0., 1.}},
  };
  for (int i = 0; i < 20000; ++i) cases.emplace_back(unit(), unit() * (1. + 10. * (flat(engine) + 1.)));

  for (const auto& [axis, start] : cases) {
    G4ThreeVector inlined = start;
    inlined.rotateUz(axis);
    G4ThreeVector reference = start;
    library(&reference, axis);
    ASSERT_EQ(inlined.x(), reference.x()) << axis << " " << start;
    ASSERT_EQ(inlined.y(), reference.y()) << axis << " " << start;
    ASSERT_EQ(inlined.z(), reference.z()) << axis << " " << start;
  }
}
