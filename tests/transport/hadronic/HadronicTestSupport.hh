#ifndef HadronicTestSupport_hh
#define HadronicTestSupport_hh

#include <cmath>
#include <string>

#include "G4Element.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4coutDestination.hh"
#include "G4ios.hh"
#include "Randomize.hh"

// Collects what the kernel prints while it is alive, so that a test can
// insist on silence (or on one warning).
class KernelOutput : public G4coutDestination
{
public:
  KernelOutput() { G4iosSetDestination(this); }
  ~KernelOutput() override { G4iosSetDestination(nullptr); }
  G4int ReceiveG4cout(const G4String& msg) override { out += msg; return 0; }
  G4int ReceiveG4cerr(const G4String& msg) override { err += msg; return 0; }
  std::string out;
  std::string err;
};

inline G4Material* Nist(const char* name)
{
  return G4NistManager::Instance()->FindOrBuildMaterial(name);
}

inline G4Element* NistElement(G4int Z)
{
  return G4NistManager::Instance()->FindOrBuildElement(Z);
}

// Counts occurrences of a text.
inline size_t Occurrences(const std::string& text, const std::string& what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Tolerance of a sample mean: k standard errors.
inline double StandardError(double sigma, long n)
{
  return sigma / std::sqrt(static_cast<double>(n));
}

#endif
