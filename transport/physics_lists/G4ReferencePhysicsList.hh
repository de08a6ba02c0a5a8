#ifndef G4ReferencePhysicsList_hh
#define G4ReferencePhysicsList_hh

#include "G4VModularPhysicsList.hh"

// The reference physics lists differ in the hadronic models a full
// toolkit offers; this kernel has one model per process, so every list
// holds the same physics: electromagnetic, decay, hadron elastic and
// inelastic with neutron capture. The list keeps its own name for reports.
class G4ReferencePhysicsList : public G4VModularPhysicsList
{
public:
  G4ReferencePhysicsList(G4int verbose, const G4String& name);

  const G4String& GetListName() const { return fName; }

private:
  G4String fName;
};

// One class per reference list, as programs name them.
#define G4_DECLARE_REFERENCE_LIST(ListName)                                        \
  class ListName : public G4ReferencePhysicsList                                  \
  {                                                                               \
  public:                                                                         \
    explicit ListName(G4int verbose = 1) : G4ReferencePhysicsList(verbose, #ListName) {} \
  }

#endif
