#ifndef G4OwningTable_hh
#define G4OwningTable_hh

#include <vector>

// A static registry (isotopes, elements, materials) that owns what is still in
// it when the program ends. Entries stay alive for the whole run, since any
// volume or couple may point at them, and are released only at exit, newest
// first. Each entry's destructor clears its own slot in the table; the slots
// are taken out beforehand, so that it finds none to clear.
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
