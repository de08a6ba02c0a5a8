#ifndef G4ReferenceCountedHandle_hh
#define G4ReferenceCountedHandle_hh

#include "G4Types.hh"

// A shared handle to an object it deletes when the last handle lets go. The
// count is kept in the object itself (T gives this class access to its
// fHandleCount), so handing touchables around step after step allocates
// nothing and reaching the object is one load.
template <class T>
class G4ReferenceCountedHandle
{
public:
  G4ReferenceCountedHandle(T* rep = nullptr) : fObject(rep) { Retain(); }
  G4ReferenceCountedHandle(const G4ReferenceCountedHandle& other) : fObject(other.fObject) { Retain(); }
  G4ReferenceCountedHandle(G4ReferenceCountedHandle&& other) noexcept : fObject(other.fObject)
  {
    other.fObject = nullptr;
  }
  ~G4ReferenceCountedHandle() { Release(); }

  // Several handles are reassigned on every step: always inline.
  inline __attribute__((always_inline)) G4ReferenceCountedHandle& operator=(
    const G4ReferenceCountedHandle& other)
  {
    if (fObject != other.fObject) {
      T* object = other.fObject;
      if (object != nullptr) ++object->fHandleCount;
      Release();
      fObject = object;
    }
    return *this;
  }
  G4ReferenceCountedHandle& operator=(G4ReferenceCountedHandle&& other) noexcept
  {
    if (this != &other) {
      Release();
      fObject = other.fObject;
      other.fObject = nullptr;
    }
    return *this;
  }
  // Takes a share of rep, as a new handle to it would.
  inline __attribute__((always_inline)) G4ReferenceCountedHandle& operator=(T* rep)
  {
    if (fObject != rep) {
      if (rep != nullptr) ++rep->fHandleCount;
      Release();
      fObject = rep;
    }
    return *this;
  }

  T* operator->() const { return fObject; }
  T* operator()() const { return fObject; }
  T& operator*() const { return *fObject; }
  explicit operator bool() const { return fObject != nullptr; }
  G4bool operator!() const { return fObject == nullptr; }
  unsigned int GetCount() const { return fObject != nullptr ? fObject->fHandleCount : 0; }

  G4bool operator==(const G4ReferenceCountedHandle& other) const { return fObject == other.fObject; }
  G4bool operator!=(const G4ReferenceCountedHandle& other) const { return fObject != other.fObject; }
  G4bool operator==(const T* p) const { return fObject == p; }
  G4bool operator!=(const T* p) const { return fObject != p; }

private:
  void Retain()
  {
    if (fObject != nullptr) ++fObject->fHandleCount;
  }
  inline __attribute__((always_inline)) void Release()
  {
    if (fObject != nullptr && --fObject->fHandleCount == 0) delete fObject;
    fObject = nullptr;
  }

  T* fObject;
};

#endif
