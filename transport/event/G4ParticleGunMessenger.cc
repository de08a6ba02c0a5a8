/*
 * Puts the settings of a particle gun under UI commands. The constructor defines the commands with
 * their parameters, default units and allowed ranges; SetNewValue finds which command was issued,
 * converts the text and calls the matching setter of the gun; GetCurrentValue goes the other way
 * and turns settings into text. Ions take two commands: /gun/particle ion raises a flag, and
 * /gun/ion, handled by SetIon, refuses to work without it.
 */
#include "G4ParticleGunMessenger.hh"

#include <sstream>

#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleTable.hh"
#include "G4SystemOfUnits.hh"
#include "G4UIcmdWith3Vector.hh"
#include "G4UIcmdWith3VectorAndUnit.hh"
#include "G4UIcmdWithADoubleAndUnit.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithAnInteger.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcommand.hh"
#include "G4UIdirectory.hh"
#include "G4UIparameter.hh"
#include "G4ios.hh"

// Called from the gun's own constructor, so only gun members that are already set up there may be
// used here.
G4ParticleGunMessenger::G4ParticleGunMessenger(G4ParticleGun* gun)
  : fGun(gun), fParticleTable(G4ParticleTable::GetParticleTable())
{
  fDirectory = std::make_unique<G4UIdirectory>("/gun/");
  fDirectory->SetGuidance("What the particle gun shoots, and how.");

  fListCmd = std::make_unique<G4UIcmdWithoutParameter>("/gun/List", this);
  fListCmd->SetGuidance("Prints every particle the table knows.");

  fParticleCmd = std::make_unique<G4UIcmdWithAString>("/gun/particle", this);
  fParticleCmd->SetGuidance("The particle the gun shoots, by its table name; a geantino");
  fParticleCmd->SetGuidance("when none is given. \"ion\" hands the choice to /gun/ion.");
  // The name may be left out, and the default below then applies, not the current particle as with
  // the commands that pass a second true.
  fParticleCmd->SetParameterName("particleName", true);
  fParticleCmd->SetDefaultValue("geantino");

  fDirectionCmd = std::make_unique<G4UIcmdWith3Vector>("/gun/direction", this);
  fDirectionCmd->SetGuidance("The direction of flight; any length but zero, it is normalised.");
  // The two flags let components be omitted and filled from the current value, which the UI
  // obtains through GetCurrentValue.
  fDirectionCmd->SetParameterName("ex", "ey", "ez", true, true);
  // The gun normalises the vector, which cannot be done for zero length. Names in a range
  // expression must match the parameter names given just before.
  fDirectionCmd->SetRange("ex != 0 || ey != 0 || ez != 0");

  fEnergyCmd = std::make_unique<G4UIcmdWithADoubleAndUnit>("/gun/energy", this);
  fEnergyCmd->SetGuidance("The kinetic energy of each primary.");
  fEnergyCmd->SetParameterName("Energy", true, true);
  // A bare number is read in this unit, so /gun/energy 5 means 5 GeV.
  fEnergyCmd->SetDefaultUnit("GeV");
  fEnergyCmd->SetRange("Energy >= 0.");

  fMomentumCmd = std::make_unique<G4UIcmdWith3VectorAndUnit>("/gun/momentum", this);
  fMomentumCmd->SetGuidance("The momentum vector: sets the direction and the magnitude at once,");
  fMomentumCmd->SetGuidance("as /gun/direction followed by /gun/momentumAmp would.");
  fMomentumCmd->SetParameterName("px", "py", "pz", true, true);
  fMomentumCmd->SetRange("px != 0 || py != 0 || pz != 0");
  fMomentumCmd->SetDefaultUnit("GeV");

  fMomentumAmpCmd = std::make_unique<G4UIcmdWithADoubleAndUnit>("/gun/momentumAmp", this);
  fMomentumAmpCmd->SetGuidance("The magnitude of the momentum; the direction is kept.");
  fMomentumAmpCmd->SetParameterName("Momentum", true, true);
  fMomentumAmpCmd->SetDefaultUnit("GeV");

  fPositionCmd = std::make_unique<G4UIcmdWith3VectorAndUnit>("/gun/position", this);
  fPositionCmd->SetGuidance("Where the primaries start, in world coordinates.");
  fPositionCmd->SetParameterName("X", "Y", "Z", true, true);
  fPositionCmd->SetDefaultUnit("cm");

  fTimeCmd = std::make_unique<G4UIcmdWithADoubleAndUnit>("/gun/time", this);
  fTimeCmd->SetGuidance("The time at which the primaries start.");
  fTimeCmd->SetParameterName("t0", true, true);
  fTimeCmd->SetDefaultUnit("ns");

  fPolarizationCmd = std::make_unique<G4UIcmdWith3Vector>("/gun/polarization", this);
  fPolarizationCmd->SetGuidance("The polarisation vector given to each primary.");
  fPolarizationCmd->SetParameterName("Px", "Py", "Pz", true, true);
  fPolarizationCmd->SetRange("Px>=-1.&&Px<=1.&&Py>=-1.&&Py<=1.&&Pz>=-1.&&Pz<=1.");

  fNumberCmd = std::make_unique<G4UIcmdWithAnInteger>("/gun/number", this);
  fNumberCmd->SetGuidance("How many primaries one event starts with.");
  fNumberCmd->SetParameterName("N", true, true);
  // An event holds every primary with its tracks in memory at once.
  fNumberCmd->SetRange("N>0&&N<=100000");

  fIonCmd = std::make_unique<G4UIcommand>("/gun/ion", this);
  fIonCmd->SetGuidance("Shoots the ion of atomic number Z and mass number A (after");
  fIonCmd->SetGuidance("/gun/particle ion); optional: charge Q, excitation E, level flb.");
  // The order in which parameters are added is the order in which SetIon reads them from the text:
  // Z, A, Q, E. Only trailing ones may be omitted.
  auto* z = new G4UIparameter("Z", 'i', false);
  z->SetGuidance("Protons in the nucleus");
  z->SetParameterRange("Z>0");
  fIonCmd->SetParameter(z);
  auto* a = new G4UIparameter("A", 'i', false);
  a->SetGuidance("Nucleons in the nucleus");
  a->SetParameterRange("A>0");
  fIonCmd->SetParameter(a);
  auto* q = new G4UIparameter("Q", 'i', true);
  q->SetGuidance("Charge in units of e; by default the bare nucleus");
  // No charge the user would ask for here is negative, so -1 can stand for "not given"; SetIon
  // replaces it with Z.
  q->SetDefaultValue(-1);
  fIonCmd->SetParameter(q);
  auto* e = new G4UIparameter("E", 'd', true);
  e->SetGuidance("Excitation of the nucleus, keV");
  e->SetDefaultValue(0.0);
  fIonCmd->SetParameter(e);
  auto* flb = new G4UIparameter("flb", 's', true);
  flb->SetGuidance("Which floating level an excited state belongs to");
  flb->SetDefaultValue("noFloat");
  fIonCmd->SetParameter(flb);

  // Default gun settings, as the commands' help shows them.
  fGun->SetParticleMomentumDirection(G4ThreeVector(1.0, 0.0, 0.0));
}

// Defined here because the header only forward-declares the command classes, and the unique_ptrs
// need them complete to delete them.
G4ParticleGunMessenger::~G4ParticleGunMessenger() = default;

// The command is identified by its address, so each branch must test the pointer of the command
// whose converter it uses. The converters apply the unit in the text, and the gun receives values
// in internal units.
void G4ParticleGunMessenger::SetNewValue(G4UIcommand* command, G4String newValues)
{
  if (command == fListCmd.get()) {
    fParticleTable->DumpTable("ALL");
  }
  else if (command == fParticleCmd.get()) {
    if (newValues == "ion") {
      // The gun keeps its present particle until /gun/ion supplies the ion.
      fIonSelected = true;
      return;
    }
    // Naming an ordinary particle ends ion mode, even when the name turns out to be unknown;
    // /gun/ion then needs /gun/particle ion again.
    fIonSelected = false;
    G4ParticleDefinition* particle = fParticleTable->FindParticle(newValues);
    if (particle == nullptr) {
      G4ExceptionDescription ed;
      ed << "No particle is called \"" << newValues << "\".";
      // Reports the failure to the UI and leaves the gun with the particle it had.
      command->CommandFailed(ed);
      return;
    }
    fGun->SetParticleDefinition(particle);
  }
  else if (command == fDirectionCmd.get()) {
    fGun->SetParticleMomentumDirection(fDirectionCmd->GetNew3VectorValue(newValues));
  }
  else if (command == fEnergyCmd.get()) {
    fGun->SetParticleEnergy(fEnergyCmd->GetNewDoubleValue(newValues));
  }
  else if (command == fMomentumCmd.get()) {
    // The argument is a vector, which selects the overload that sets the direction too;
    // /gun/momentumAmp passes a number and keeps the direction.
    fGun->SetParticleMomentum(fMomentumCmd->GetNew3VectorValue(newValues));
  }
  else if (command == fMomentumAmpCmd.get()) {
    fGun->SetParticleMomentum(fMomentumAmpCmd->GetNewDoubleValue(newValues));
  }
  else if (command == fPositionCmd.get()) {
    fGun->SetParticlePosition(fPositionCmd->GetNew3VectorValue(newValues));
  }
  else if (command == fTimeCmd.get()) {
    fGun->SetParticleTime(fTimeCmd->GetNewDoubleValue(newValues));
  }
  else if (command == fPolarizationCmd.get()) {
    fGun->SetParticlePolarization(fPolarizationCmd->GetNew3VectorValue(newValues));
  }
  else if (command == fNumberCmd.get()) {
    fGun->SetNumberOfParticles(fNumberCmd->GetNewIntValue(newValues));
  }
  else if (command == fIonCmd.get()) {
    SetIon(newValues);
  }
}

// Text such as "8 16" gives Z = 8 and A = 16; Q stays at -1 and becomes 8, and E stays 0, so the
// gun shoots a bare nucleus in its ground state.
void G4ParticleGunMessenger::SetIon(const G4String& values)
{
  if (!fIonSelected) {
    G4ExceptionDescription ed;
    ed << "/gun/ion needs /gun/particle ion first.";
    fIonCmd->CommandFailed(ed);
    return;
  }
  std::istringstream in(values);
  G4int z = 0;
  G4int a = 0;
  // These starting values survive when the text ends before Q and E, and match the defaults
  // declared for the parameters.
  G4int q = -1;
  G4double excitation = 0.;
  in >> z >> a >> q >> excitation;
  // Zero is a valid charge and is kept, giving a neutral atom; a negative value selects the bare
  // nucleus.
  if (q < 0) q = z;
  G4ParticleDefinition* ion =
    G4IonTable::GetIonTable()->GetIon(z, a, excitation * keV);
  if (ion == nullptr) {
    G4ExceptionDescription ed;
    ed << "No ion can be made with Z = " << z << " and A = " << a << ".";
    fIonCmd->CommandFailed(ed);
    return;
  }
  // The definition must be set first: it resets the gun's charge to the particle's own, which
  // would undo the charge set on the next line.
  fGun->SetParticleDefinition(ion);
  fGun->SetParticleCharge(q * eplus);
}

// Text returned here has to be readable by the same command, because the UI uses it in place of
// omitted values; quantities with a dimension therefore carry a unit.
G4String G4ParticleGunMessenger::GetCurrentValue(G4UIcommand* command)
{
  if (command == fDirectionCmd.get())
    return fDirectionCmd->ConvertToString(fGun->GetParticleMomentumDirection());
  // Relies on the gun having a definition, which it receives before this messenger is created.
  if (command == fParticleCmd.get())
    return fGun->GetParticleDefinition()->GetParticleName();
  if (command == fEnergyCmd.get())
    return fEnergyCmd->ConvertToString(fGun->GetParticleEnergy(), "GeV");
  // This is the magnitude, which the gun keeps in step with the energy, so it is also right after
  // /gun/energy.
  if (command == fMomentumAmpCmd.get())
    return fMomentumAmpCmd->ConvertToString(fGun->GetParticleMomentum(), "GeV");
  if (command == fPositionCmd.get())
    return fPositionCmd->ConvertToString(fGun->GetParticlePosition(), "cm");
  if (command == fTimeCmd.get())
    return fTimeCmd->ConvertToString(fGun->GetParticleTime(), "ns");
  if (command == fPolarizationCmd.get())
    return fPolarizationCmd->ConvertToString(fGun->GetParticlePolarization());
  if (command == fNumberCmd.get())
    return fNumberCmd->ConvertToString(fGun->GetNumberOfParticles());
  return "";
}
