#ifndef G4XoshiroEngine_hh
#define G4XoshiroEngine_hh

#include <CLHEP/Random/RandomEngine.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The kernel's default random engine: xoshiro256** (D. Blackman and
// S. Vigna, "Scrambled linear pseudorandom number generators", ACM TOMS 47
// (2021) 36), period 2^256 - 1, which passes the BigCrush and PractRand
// batteries as the Mersenne twister does, from 32 bytes of state. Its step is
// a handful of shifts and xors, so the transport loop draws it inline
// (Flat) rather than through the engine's virtual flat().
//
// Numbers are k + 1/2 over 2^52 for a 52-bit k: uniform on (0, 1), never
// 0 or 1, as the samplers' logarithms need. Seeds pass through SplitMix64,
// so neighbouring seeds give unrelated streams; one seed list means one
// sequence, whatever was drawn before.
class G4XoshiroEngine final : public CLHEP::HepRandomEngine
{
public:
  G4XoshiroEngine();
  explicit G4XoshiroEngine(long seed);

  double Flat() noexcept
  {
    const std::uint64_t result = Rotate(fState[1] * 5u, 7) * 9u;
    const std::uint64_t t = fState[1] << 17;
    fState[2] ^= fState[0];
    fState[3] ^= fState[1];
    fState[1] ^= fState[2];
    fState[0] ^= fState[3];
    fState[2] ^= t;
    fState[3] = Rotate(fState[3], 45);
    return (static_cast<double>(result >> 12) + 0.5) * 0x1.0p-52;
  }

  double flat() override { return Flat(); }
  void flatArray(const int size, double* vect) override;
  void setSeed(long seed, int lux = 0) override;
  // A list ended by 0, as CLHEP's engines take it.
  void setSeeds(const long* seeds, int lux = 0) override;
  void saveStatus(const char filename[] = "Config.conf") const override;
  void restoreStatus(const char filename[] = "Config.conf") override;
  void showStatus() const override;
  std::string name() const override { return "G4XoshiroEngine"; }

  std::ostream& put(std::ostream& os) const override;
  std::istream& get(std::istream& is) override;
  std::istream& getState(std::istream& is) override;
  std::vector<unsigned long> put() const override;
  bool get(const std::vector<unsigned long>& v) override;
  bool getState(const std::vector<unsigned long>& v) override;

private:
  static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  void SeedFrom(std::uint64_t mixed);

  std::uint64_t fState[4];
  std::vector<long> fSeeds;
};

#endif
