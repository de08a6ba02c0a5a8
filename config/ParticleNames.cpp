/*
 * Turns particle types and PDG codes into display text; what it cannot resolve comes out as typed
 * or as "Unknown".
 */
#include "ConfigurationNames.h"

#include "RunConfiguration.h"

#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"

#include <sstream>

namespace {

// A user-defined particle given as "ion Z A [charge]" is shown by the kernel's
// ion name; any other text is shown as it is.
std::string userDefinedParticleDisplayName()
{
  const std::string text = runConfiguration.particleSpecialType.toStdString();
  std::istringstream stream(text);
  std::string word;
  int z = 0;
  int a = 0;
  stream >> word >> z >> a;
  // A missing or non-numeric Z or A sets the fail state, so "ion 6" comes back as typed; "ion 6 12
  // 6" passes, since the charge is not read.
  if (stream.fail() || word != "ion")
    return text;
  return G4ParticleTable::GetParticleTable()->GetIonTable()->GetIonName(z, a, -1);
}

} // namespace

std::string particleDisplayName(Particle::Type type)
{
  if (type == Particle::UserDefined)
    return userDefinedParticleDisplayName();
  if (const char* name = fixedParticleDisplayName(type))
    return name;
  return "Unknown";
}

QString particleNameFromPdg(int pdgCode, bool withoutCode)
{
  QString name = QStringLiteral("Unknown");
  if (const G4ParticleDefinition* particle = G4ParticleTable::GetParticleTable()->FindParticle(pdgCode)) {
    name = QString::fromStdString(particle->GetParticleName());
    // Done before the code is appended, so that only the name's signs become superscripts: -11
    // gives "e⁺ (PDG -11)".
    name.replace(QLatin1Char('-'), QStringLiteral("\u207b"));
    name.replace(QLatin1Char('+'), QStringLiteral("\u207a"));
  }
  if (!withoutCode)
    name += QStringLiteral(" (PDG %1)").arg(pdgCode);
  return name;
}
