#ifndef G4VtkPrimitiveStore_hh
#define G4VtkPrimitiveStore_hh

#include <map>
#include <memory>
#include <vector>

#include <vtkSmartPointer.h>

#include "G4Transform3D.hh"
#include "G4ViewParameters.hh"

class G4Circle;
class G4Polyhedron;
class G4Polyline;
class G4Text;
class G4VisAttributes;
class vtkBillboardTextActor3D;
class vtkProp;

// VTK props holding primitives. Primitives of one kind are gathered in one
// actor (one for surfaces, one per line width, one per marker size) with a
// colour per cell, so that thousands of trajectories or hits cost a few
// actors; adding to an actor extends its data in place.
class G4VtkPrimitiveStore
{
public:
  G4VtkPrimitiveStore();
  ~G4VtkPrimitiveStore();
  G4VtkPrimitiveStore(const G4VtkPrimitiveStore&) = delete;
  G4VtkPrimitiveStore& operator=(const G4VtkPrimitiveStore&) = delete;

  void AddPolyline(const G4Polyline& line, const G4Transform3D& transform);
  void AddCircle(const G4Circle& circle, const G4Transform3D& transform);
  void AddText(const G4Text& text, const G4Transform3D& transform);
  // Wireframe draws the mesh's edges where its faces meet at an angle (not
  // the diagonals of flat faces), surface its faces, cloud points spread
  // over its surface; a style forced by the attributes wins.
  void AddPolyhedron(const G4Polyhedron& mesh, const G4Transform3D& transform,
                     const G4VisAttributes& attributes, G4ViewParameters::DrawingStyle style);

  void Clear();
  G4bool IsEmpty() const;
  void AppendProps(std::vector<vtkProp*>& props) const;

private:
  struct Batch;
  Batch& Lines(G4double width);
  Batch& Points(G4double size);
  Batch& Surfaces();

  std::map<G4double, std::unique_ptr<Batch>> fLines;
  std::map<G4double, std::unique_ptr<Batch>> fPoints;
  std::unique_ptr<Batch> fSurfaces;
  std::vector<vtkSmartPointer<vtkBillboardTextActor3D>> fTexts;
};

#endif
