/*
 * Keeps one particle's decay channels sorted by branching ratio and draws among those its mass
 * allows. Insert fixes the order and the common parent; the other methods read from that.
 */
#include "G4DecayTable.hh"

#include <algorithm>

#include "G4ParticleDefinition.hh"
#include "G4VDecayChannel.hh"
#include "Randomize.hh"

G4DecayTable::~G4DecayTable()
{
  for (G4VDecayChannel* channel : fChannels) delete channel;
}

void G4DecayTable::Insert(G4VDecayChannel* aChannel)
{
  if (aChannel == nullptr) return;
  // The first channel sets the parent; later ones are held to it.
  if (!fChannels.empty() && aChannel->GetParentName() != fChannels.front()->GetParentName()) {
    G4ExceptionDescription ed;
    ed << "A channel of " << aChannel->GetParentName() << " cannot join the decay table of "
       << fChannels.front()->GetParentName() << ".";
    G4Exception("G4DecayTable::Insert()", "PART301", JustWarning, ed);
    // Ownership passed in with the call, so a refused channel must be freed here.
    delete aChannel;
    return;
  }
  // Stable order among equal ratios: the earlier channel stays first.
  const auto at = std::upper_bound(
    fChannels.begin(), fChannels.end(), aChannel,
    [](const G4VDecayChannel* a, const G4VDecayChannel* b) { return a->GetBR() > b->GetBR(); });
  // Adding 0.3 to {0.6, 0.3, 0.1} puts it at index 2, before 0.1.
  fChannels.insert(at, aChannel);
}

G4VDecayChannel* G4DecayTable::GetDecayChannel(G4int index) const
{
  if (index < 0 || index >= entries()) return nullptr;
  return fChannels[index];
}

G4VDecayChannel* G4DecayTable::SelectADecayChannel(G4double parentMass) const
{
  // Ratios are renormalised over the open channels. With 0.6 and 0.1 open, the sum is 0.7; a draw
  // of 0.9 gives 0.63, which passes 0.6 and picks the second.
  G4double open = 0.0;
  for (const G4VDecayChannel* channel : fChannels) {
    if (channel->IsOKWithParentMass(parentMass)) open += channel->GetBR();
  }
  if (open <= 0.0) return nullptr;
  G4double pick = open * G4UniformRand();
  G4VDecayChannel* last = nullptr;
  for (G4VDecayChannel* channel : fChannels) {
    if (!channel->IsOKWithParentMass(parentMass)) continue;
    last = channel;
    pick -= channel->GetBR();
    if (pick < 0.0) return channel;
  }
  // Rounding can leave pick at or just above zero, so the last open channel takes the remainder.
  return last;
}

G4double G4DecayTable::GetSumOfBR() const
{
  G4double sum = 0.0;
  for (const G4VDecayChannel* channel : fChannels) sum += channel->GetBR();
  return sum;
}

G4ParticleDefinition* G4DecayTable::GetParent() const
{
  return fChannels.empty() ? nullptr : fChannels.front()->GetParent();
}

void G4DecayTable::DumpInfo() const
{
  if (fChannels.empty()) {
    G4cout << "decay modes: none" << G4endl;
    return;
  }
  G4cout << "decay modes of " << fChannels.front()->GetParentName() << ":" << G4endl;
  for (std::size_t i = 0; i < fChannels.size(); ++i) {
    G4cout << "  " << i + 1 << ".";
    fChannels[i]->DumpInfo();
  }
}
