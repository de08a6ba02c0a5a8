#ifndef G4ReferenceCountedHandle_hh
#define G4ReferenceCountedHandle_hh

#include "G4Allocator.hh"
#include "G4Types.hh"

// A shared handle to an object it deletes when the last handle lets go.
// The counters come from a pool, so handing touchables around step after step
// allocates nothing once the pool has grown.
template <class T>
class G4ReferenceCountedHandle
{
public:
  G4ReferenceCountedHandle(T* rep = nullptr) : fCounted(rep != nullptr ? Acquire(rep) : nullptr) {}
  G4ReferenceCountedHandle(const G4ReferenceCountedHandle& other) : fCounted(other.fCounted)
  {
    if (fCounted != nullptr) ++fCounted->count;
  }
  G4ReferenceCountedHandle(G4ReferenceCountedHandle&& other) noexcept : fCounted(other.fCounted)
  {
    other.fCounted = nullptr;
  }
  ~G4ReferenceCountedHandle() { Release(); }

  G4ReferenceCountedHandle& operator=(const G4ReferenceCountedHandle& other)
  {
    if (fCounted != other.fCounted) {
      if (other.fCounted != nullptr) ++other.fCounted->count;
      Release();
      fCounted = other.fCounted;
    }
    return *this;
  }
  G4ReferenceCountedHandle& operator=(G4ReferenceCountedHandle&& other) noexcept
  {
    if (this != &other) {
      Release();
      fCounted = other.fCounted;
      other.fCounted = nullptr;
    }
    return *this;
  }
  // Takes ownership of rep; handing the same object to two unrelated handles
  // would delete it twice.
  G4ReferenceCountedHandle& operator=(T* rep)
  {
    if (fCounted == nullptr || fCounted->object != rep) {
      Release();
      fCounted = rep != nullptr ? Acquire(rep) : nullptr;
    }
    return *this;
  }

  T* operator->() const { return fCounted != nullptr ? fCounted->object : nullptr; }
  T* operator()() const { return fCounted != nullptr ? fCounted->object : nullptr; }
  T& operator*() const { return *fCounted->object; }
  explicit operator bool() const { return fCounted != nullptr; }
  G4bool operator!() const { return fCounted == nullptr; }
  unsigned int GetCount() const { return fCounted != nullptr ? fCounted->count : 0; }

  G4bool operator==(const G4ReferenceCountedHandle& other) const { return (*this)() == other(); }
  G4bool operator!=(const G4ReferenceCountedHandle& other) const { return !(*this == other); }
  G4bool operator==(const T* p) const { return (*this)() == p; }
  G4bool operator!=(const T* p) const { return (*this)() != p; }

private:
  struct Counted
  {
    T* object;
    unsigned int count;
  };

  static G4Allocator<Counted>& Pool()
  {
    // Never destroyed: handles may be released during static destruction.
    static auto* pool = new G4Allocator<Counted>;
    return *pool;
  }
  static Counted* Acquire(T* rep)
  {
    Counted* counted = Pool().MallocSingle();
    counted->object = rep;
    counted->count = 1;
    return counted;
  }
  void Release()
  {
    if (fCounted != nullptr && --fCounted->count == 0) {
      delete fCounted->object;
      Pool().FreeSingle(fCounted);
    }
    fCounted = nullptr;
  }

  Counted* fCounted;
};

#endif
