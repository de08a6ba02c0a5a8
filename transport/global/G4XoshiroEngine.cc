/*
 * Seeds, saves and restores the four-word state that the inline generator step advances. Both
 * seeding calls reduce their input to one 64-bit value, which SeedFrom expands into the state, and
 * keep a zero-ended copy of the seeds for the base class's pointers to refer to. The state travels
 * either as text through streams and files or as a vector of a tag and four words. A restore
 * checks all the words before it touches the state, so a refused one leaves the sequence where it
 * was; the recorded seeds stay those of the last seeding.
 */
#include "G4XoshiroEngine.hh"

#include <fstream>
#include <istream>
#include <ostream>

#include "G4Exception.hh"
#include "G4ios.hh"

namespace
{
// SplitMix64 (Steele, Lea and Flood, OOPSLA 2014): the seeding generator the
// xoshiro authors recommend, which turns any 64-bit value into a
// well-mixed state word.
std::uint64_t SplitMix(std::uint64_t& x)
{
  // The caller's x only steps by a constant while z is the scrambled copy, so repeated calls on
  // one variable give successive outputs.
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr unsigned long kTag = 0x58534832u;  // marks this engine's state vectors
// Used by the default constructor, so an engine that is never seeded repeats the same sequence in
// every run.
constexpr long kDefaultSeed = 19780503;
}  // namespace

G4XoshiroEngine::G4XoshiroEngine() : G4XoshiroEngine(kDefaultSeed) {}

G4XoshiroEngine::G4XoshiroEngine(long seed) { setSeed(seed, 0); }

void G4XoshiroEngine::SeedFrom(std::uint64_t mixed)
{
  // SplitMix advances the local copy of mixed, so the four words are four successive outputs.
  for (auto& word : fState) word = SplitMix(mixed);
  // The all-zero state is the one state the generator never leaves.
  if ((fState[0] | fState[1] | fState[2] | fState[3]) == 0) fState[0] = 1;
}

void G4XoshiroEngine::setSeed(long seed, int)
{
  fSeeds.assign({seed, 0});
  theSeed = seed;
  theSeeds = fSeeds.data();
  SeedFrom(static_cast<std::uint64_t>(seed));
}

// A null or empty list leaves mixed at 0 and so gives the same state as setSeed(0). A list {7, 0}
// passes the mixed form of 7 to SeedFrom, whereas setSeed(7) passes 7 itself.
void G4XoshiroEngine::setSeeds(const long* seeds, int)
{
  fSeeds.clear();
  std::uint64_t mixed = 0;
  for (const long* s = seeds; s != nullptr && *s != 0; ++s) {
    fSeeds.push_back(*s);
    // Each seed moves the whole state, so (a, b) and (b, a) differ.
    mixed ^= static_cast<std::uint64_t>(*s);
    // The returned output overwrites the step SplitMix made to its argument, so only the output
    // carries over to the next seed.
    mixed = SplitMix(mixed);
  }
  theSeed = fSeeds.empty() ? 0 : fSeeds.front();
  // The terminator goes in after the first seed is read, and before data() is taken because
  // push_back may move the storage.
  fSeeds.push_back(0);
  theSeeds = fSeeds.data();
  SeedFrom(mixed);
}

void G4XoshiroEngine::flatArray(const int size, double* vect)
{
  for (int i = 0; i < size; ++i) vect[i] = Flat();
}

std::ostream& G4XoshiroEngine::put(std::ostream& os) const
{
  os << name() << '\n';
  for (std::uint64_t word : fState) os << word << '\n';
  return os;
}

std::istream& G4XoshiroEngine::get(std::istream& is)
{
  std::string tag;
  is >> tag;
  if (tag != name()) {
    is.clear(std::ios::badbit | is.rdstate());
    G4Exception("G4XoshiroEngine::get", "random001", JustWarning,
                "The input holds no G4XoshiroEngine state; the engine is left as it was.");
    return is;
  }
  return getState(is);
}

std::istream& G4XoshiroEngine::getState(std::istream& is)
{
  // Read into a local array first, so input that breaks off after two words cannot leave a
  // half-replaced state.
  std::uint64_t words[4];
  for (auto& word : words) is >> word;
  if (!is || (words[0] | words[1] | words[2] | words[3]) == 0) {
    is.clear(std::ios::badbit | is.rdstate());
    G4Exception("G4XoshiroEngine::getState", "random002", JustWarning,
                "The engine state could not be read; the engine is left as it was.");
    return is;
  }
  for (int i = 0; i < 4; ++i) fState[i] = words[i];
  return is;
}

std::vector<unsigned long> G4XoshiroEngine::put() const
{
  std::vector<unsigned long> v{kTag};
  for (std::uint64_t word : fState) v.push_back(static_cast<unsigned long>(word));
  return v;
}

bool G4XoshiroEngine::get(const std::vector<unsigned long>& v)
{
  // Only the tag is checked here; getState checks the length and refuses an all-zero state.
  if (v.empty() || v[0] != kTag) return false;
  return getState(v);
}

bool G4XoshiroEngine::getState(const std::vector<unsigned long>& v)
{
  static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "a state word is 64 bits");
  // The length test comes first, so the indexing after it stays in range: the tag plus four words
  // makes 5.
  if (v.size() != 5 || (v[1] | v[2] | v[3] | v[4]) == 0) return false;
  for (int i = 0; i < 4; ++i) fState[i] = v[i + 1];
  return true;
}

void G4XoshiroEngine::saveStatus(const char filename[]) const
{
  std::ofstream out(filename);
  put(out);
  if (!out) {
    G4ExceptionDescription ed;
    ed << "Could not write the engine state to " << filename << '.';
    G4Exception("G4XoshiroEngine::saveStatus", "random003", JustWarning, ed);
  }
}

void G4XoshiroEngine::restoreStatus(const char filename[])
{
  std::ifstream in(filename);
  // Tested before get, so that a file that cannot be opened is reported as such and not as one
  // with the wrong contents.
  if (!in) {
    G4ExceptionDescription ed;
    ed << "No engine state in " << filename << "; the engine is left as it was.";
    G4Exception("G4XoshiroEngine::restoreStatus", "random004", JustWarning, ed);
    return;
  }
  get(in);
}

void G4XoshiroEngine::showStatus() const
{
  G4cout << "--------- G4XoshiroEngine status ---------\n"
         << " Initial seed  = " << theSeed << '\n'
         << " State         = " << fState[0] << ' ' << fState[1] << ' ' << fState[2] << ' '
         << fState[3] << '\n'
         << "------------------------------------------" << G4endl;
}
