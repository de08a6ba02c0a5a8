#ifndef G4AxesModel_hh
#define G4AxesModel_hh

#include <vector>

#include "G4Polyhedron.hh"
#include "G4Text.hh"
#include "G4Transform3D.hh"
#include "G4VModel.hh"
#include "G4VisAttributes.hh"

// Three arrows along x, y and z from an origin, each labelled with its name.
// Its global description is "Axes: " followed by the description given.
class G4AxesModel : public G4VModel
{
public:
  // colourString "auto" gives red, green and blue for x, y and z; a colour
  // name (G4Colour::GetColour) colours all three; an unknown name gives white.
  // An arrowWidth that is not above 0 becomes length / 50.
  G4AxesModel(G4double x0, G4double y0, G4double z0, G4double length, G4double arrowWidth,
              const G4String& colourString, const G4String& description,
              G4bool withAnnotation = true, G4double textSize = 12.,
              const G4Transform3D& transform = G4Transform3D());

  void DescribeYourselfTo(G4VSceneHandler& sceneHandler) override;

private:
  struct Axis
  {
    G4Polyhedron arrow;
    G4VisAttributes attributes;
    G4Text label;
  };
  std::vector<Axis> fAxes;
  G4bool fWithAnnotation;
  G4Transform3D fTransform;
};

#endif
