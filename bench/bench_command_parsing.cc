/*
 * Times G4UImanager::ApplyCommand from the text line to the value stored by a messenger, for a
 * number with unit, a vector with unit and a string, and also for a path with no command behind
 * it. The accepted commands share ApplyOne, which makes sure the messenger is registered and tries
 * the line once before timing it.
 */
#include <benchmark/benchmark.h>

#include "G4UIcmdWith3VectorAndUnit.hh"
#include "G4UIcmdWithADoubleAndUnit.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UImanager.hh"
#include "G4UImessenger.hh"
#include "G4coutDestination.hh"

// What a typical kernel messenger does with the values it is handed.
namespace
{
class GunLikeMessenger : public G4UImessenger
{
public:
  GunLikeMessenger()
  {
    CreateDirectory("/benchGun/", "Benchmark commands.");
    fEnergy = new G4UIcmdWithADoubleAndUnit("/benchGun/energy", this);
    fEnergy->SetParameterName("Energy", false);
    // The range expression refers to the parameter by name, so it must use the name given to
    // SetParameterName. The false there means the value may not be omitted.
    fEnergy->SetRange("Energy >= 0.");
    fEnergy->SetDefaultUnit("GeV");
    fPosition = new G4UIcmdWith3VectorAndUnit("/benchGun/position", this);
    fPosition->SetParameterName("X", "Y", "Z", false);
    fPosition->SetDefaultUnit("cm");
    fParticle = new G4UIcmdWithAString("/benchGun/particle", this);
    fParticle->SetParameterName("particleName", false);
  }
  ~GunLikeMessenger() override
  {
    delete fEnergy;
    delete fPosition;
    delete fParticle;
  }

  void SetNewValue(G4UIcommand* command, G4String newValue) override
  {
    // The command is recognised by its pointer, and the text is converted to internal units: "6.5
    // MeV" becomes 6.5, since MeV is 1.
    if (command == fEnergy) energy = fEnergy->GetNewDoubleValue(newValue);
    else if (command == fPosition) position = fPosition->GetNew3VectorValue(newValue);
    else if (command == fParticle) particle = newValue;
  }

  G4double energy = 0.;
  G4ThreeVector position;
  G4String particle;

private:
  G4UIcmdWithADoubleAndUnit* fEnergy;
  G4UIcmdWith3VectorAndUnit* fPosition;
  G4UIcmdWithAString* fParticle;
};

// Built on first use and then kept, so the commands are registered once however often the
// benchmarks run.
GunLikeMessenger& Messenger()
{
  static GunLikeMessenger messenger;
  return messenger;
}

void ApplyOne(benchmark::State& state, const char* line)
{
  G4UImanager* ui = G4UImanager::GetUIpointer();
  // Called only for its side effect: the commands must exist before the first ApplyCommand.
  Messenger();
  // A non-zero return means refusal. This untimed trial keeps the cost of an error path from being
  // reported as the cost of parsing.
  if (ui->ApplyCommand(line) != 0) {
    state.SkipWithError("command refused");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ui->ApplyCommand(line));
  state.SetItemsProcessed(state.iterations());
}
}  // namespace

static void BM_DoubleWithUnit(benchmark::State& state) { ApplyOne(state, "/benchGun/energy 6.5 MeV"); }
BENCHMARK(BM_DoubleWithUnit);

static void BM_VectorWithUnit(benchmark::State& state)
{
  ApplyOne(state, "/benchGun/position 1.5 -2 30 mm");
}
BENCHMARK(BM_VectorWithUnit);

static void BM_String(benchmark::State& state) { ApplyOne(state, "/benchGun/particle proton"); }
BENCHMARK(BM_String);

static void BM_NotFound(benchmark::State& state)
{
  G4UImanager* ui = G4UImanager::GetUIpointer();
  // Refusals print a reason; keep it out of the timing.
  class Silent : public G4coutDestination {} silent;
  ui->SetCoutDestination(&silent);
  for (auto _ : state) benchmark::DoNotOptimize(ui->ApplyCommand("/benchGun/nothing 1"));
  // The destination is a local object, so it must be detached before the function returns, or the
  // manager would keep a dangling pointer.
  ui->SetCoutDestination(nullptr);
}
BENCHMARK(BM_NotFound);
