#ifndef G4OwningTable_hh
#define G4OwningTable_hh

#include <vector>

// A static registry (isotopes, elements, materials, retired detector
// constructions) that owns what is still in it when the program ends. Entries
// stay alive for the whole process, since others may point at them, and are
// released only at exit, newest first. An entry whose destructor clears its own
// slot finds none: the slots are taken out beforehand.
template <class T>
class G4OwningTable
{
public:
  G4OwningTable() = default;
  G4OwningTable(const G4OwningTable&) = delete;
  G4OwningTable& operator=(const G4OwningTable&) = delete;
  ~G4OwningTable()
  {
    std::vector<T*> owned;
    owned.swap(fEntries);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
  }

  std::vector<T*>& Entries() { return fEntries; }

private:
  std::vector<T*> fEntries;
};

#endif
