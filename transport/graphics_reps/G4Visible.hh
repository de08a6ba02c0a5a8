#ifndef G4Visible_hh
#define G4Visible_hh

#include <optional>

#include "G4VisAttributes.hh"

// Something that can be drawn, with the attributes to draw it with. The
// attributes are copied in, so a caller may hand over a temporary.
class G4Visible
{
public:
  G4Visible() = default;
  explicit G4Visible(const G4VisAttributes* pVA) { SetVisAttributes(pVA); }
  virtual ~G4Visible() = default;

  // nullptr leaves the object without attributes of its own.
  void SetVisAttributes(const G4VisAttributes* pVA)
  {
    if (pVA != nullptr)
      fVisAttributes = *pVA;
    else
      fVisAttributes.reset();
  }
  void SetVisAttributes(const G4VisAttributes& VA) { fVisAttributes = VA; }
  // nullptr when none were given: the drawer then uses its defaults.
  const G4VisAttributes* GetVisAttributes() const
  {
    return fVisAttributes ? &*fVisAttributes : nullptr;
  }

private:
  std::optional<G4VisAttributes> fVisAttributes;
};

#endif
