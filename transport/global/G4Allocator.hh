#ifndef G4Allocator_hh
#define G4Allocator_hh

#include <cstddef>
#include <new>
#include <vector>

#include "G4Types.hh"

// A free-list pool for objects created and destroyed many times per event
// (hits, tracks, steps). Memory is taken in pages and only given back by
// ResetStorage or at destruction; objects must all have been freed by then.
template <class Type>
class G4Allocator
{
public:
  explicit G4Allocator(std::size_t objectsPerPage = 512) : fPerPage(objectsPerPage ? objectsPerPage : 1) {}
  ~G4Allocator() { ResetStorage(); }
  G4Allocator(const G4Allocator&) = delete;
  G4Allocator& operator=(const G4Allocator&) = delete;

  Type* MallocSingle()
  {
    if (fFree == nullptr) Grow();
    Slot* slot = fFree;
    fFree = slot->next;
    ++fInUse;
    return reinterpret_cast<Type*>(slot);
  }

  void FreeSingle(Type* object)
  {
    if (object == nullptr) return;
    Slot* slot = reinterpret_cast<Slot*>(object);
    slot->next = fFree;
    fFree = slot;
    --fInUse;
  }

  void ResetStorage()
  {
    for (Slot* page : fPages) ::operator delete(page, std::align_val_t(alignof(Slot)));
    fPages.clear();
    fFree = nullptr;
    fInUse = 0;
  }

  std::size_t GetAllocatedSize() const { return fPages.size() * fPerPage * sizeof(Slot); }
  std::size_t GetNoPages() const { return fPages.size(); }
  std::size_t GetPageSize() const { return fPerPage * sizeof(Slot); }
  std::size_t GetInUse() const { return fInUse; }
  void IncreasePageSize(std::size_t factor) { fPerPage *= factor ? factor : 1; }

private:
  union Slot {
    Slot* next;
    alignas(Type) unsigned char storage[sizeof(Type)];
  };

  void Grow()
  {
    Slot* page = static_cast<Slot*>(
      ::operator new(fPerPage * sizeof(Slot), std::align_val_t(alignof(Slot))));
    fPages.push_back(page);
    for (std::size_t i = 0; i < fPerPage; ++i) {
      page[i].next = fFree;
      fFree = &page[i];
    }
  }

  std::size_t fPerPage;
  std::vector<Slot*> fPages;
  Slot* fFree = nullptr;
  std::size_t fInUse = 0;
};

#endif
