/*
 * Interface through which user code fills an event with primaries, typically by calling a
 * generator.
 */
#ifndef G4VUserPrimaryGeneratorAction_hh
#define G4VUserPrimaryGeneratorAction_hh

class G4Event;

class G4VUserPrimaryGeneratorAction
{
public:
  G4VUserPrimaryGeneratorAction() = default;
  virtual ~G4VUserPrimaryGeneratorAction() = default;

  virtual void GeneratePrimaries(G4Event* event) = 0;
};

#endif
