/*
 * Constructing one redirects G4cout and G4cerr text into two strings that keep growing until a
 * test clears them, so a search also sees earlier messages.
 */
#ifndef RecordingDestination_hh
#define RecordingDestination_hh

#include <string>

#include "G4coutDestination.hh"
#include "G4ios.hh"

// Collects the kernel's output while it is registered.
class RecordingDestination : public G4coutDestination
{
public:
  RecordingDestination() { G4iosSetDestination(this); }

  G4int ReceiveG4cout(const G4String& msg) override
  {
    out += msg;
    return 0;
  }
  G4int ReceiveG4cerr(const G4String& msg) override
  {
    err += msg;
    return 0;
  }

  std::string out;
  std::string err;
};

#endif
