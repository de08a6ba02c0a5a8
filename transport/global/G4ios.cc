/*
 * Routes text written to the two kernel streams to whichever destination is registered. Each
 * stream writes into a string buffer, and a flush calls that buffer's sync, which takes the
 * gathered text out and passes it to the matching receive method of the current destination, or of
 * a built-in one when none is set. A plain '\n' therefore only adds to the pending text.
 */
#include "G4ios.hh"

#include "G4coutDestination.hh"

#include <streambuf>
#include <string>

namespace
{
G4coutDestination* currentDestination = nullptr;

// Writes to the real process streams when nobody has claimed the output.
class ProcessStreamsDestination : public G4coutDestination
{
public:
  G4int ReceiveG4cout(const G4String& msg) override
  {
    std::cout << msg << std::flush;
    return 0;
  }
  G4int ReceiveG4cerr(const G4String& msg) override
  {
    std::cerr << msg << std::flush;
    return 0;
  }
};

ProcessStreamsDestination& defaultDestination()
{
  static ProcessStreamsDestination destination;
  return destination;
}

enum class Channel { Out, Err };

class DestinationBuffer : public std::stringbuf
{
public:
  explicit DestinationBuffer(Channel channel) : fChannel(channel) {}

protected:
  int sync() override
  {
    std::string text = str();
    if (text.empty()) return 0;
    // Emptied before delivery, so a receiver that flushes this stream itself does not get the same
    // chunk again.
    str(std::string());
    G4coutDestination* destination =
      currentDestination != nullptr ? currentDestination : &defaultDestination();
    const G4String msg(std::move(text));
    if (fChannel == Channel::Out)
      destination->ReceiveG4cout(msg);
    else
      destination->ReceiveG4cerr(msg);
    // The receiver's return value is dropped; reporting a failure here would set the stream's
    // badbit and stop later output.
    return 0;
  }

private:
  Channel fChannel;
};

DestinationBuffer& coutBuffer()
{
  // Built on first use, so the buffer exists when the stream below is initialised with its
  // address.
  static DestinationBuffer buffer(Channel::Out);
  return buffer;
}

DestinationBuffer& cerrBuffer()
{
  static DestinationBuffer buffer(Channel::Err);
  return buffer;
}
}  // namespace

std::ostream G4cout(&coutBuffer());
std::ostream G4cerr(&cerrBuffer());

void G4iosSetDestination(G4coutDestination* destination)
{
  // Flushed before the switch, so text already gathered goes to the old destination.
  G4cout.flush();
  G4cerr.flush();
  currentDestination = destination;
}

G4coutDestination* G4iosGetDestination() { return currentDestination; }

G4coutDestination::~G4coutDestination()
{
  // A destination that goes away must not stay registered.
  if (currentDestination == this) currentDestination = nullptr;
}

// Calls the virtual ReceiveG4cout, so a destination that overrides only that one receives debug
// text too.
G4int G4coutDestination::ReceiveG4debug(const G4String& msg) { return ReceiveG4cout(msg); }
G4int G4coutDestination::ReceiveG4cout(const G4String&) { return 0; }
G4int G4coutDestination::ReceiveG4cerr(const G4String&) { return 0; }
