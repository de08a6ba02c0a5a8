/*
 * Gives hits pooled storage through their own new and delete, and lets a hit draw or print itself.
 */
#include "Hit.h"

#include "G4Circle.hh"
#include "G4Colour.hh"
#include "G4SystemOfUnits.hh"
#include "G4VVisManager.hh"
#include "G4VisAttributes.hh"
#include "G4ios.hh"

namespace {

G4Allocator<Hit>& hitAllocator()
{
  // One pool per thread, made at first use and never deleted here, so a hit must be deleted on the
  // thread that made it.
  thread_local G4Allocator<Hit>* allocator = new G4Allocator<Hit>;
  return *allocator;
}

} // namespace

void* Hit::operator new(std::size_t)
{
  return hitAllocator().MallocSingle();
}

void Hit::operator delete(void* hit)
{
  hitAllocator().FreeSingle(static_cast<Hit*>(hit));
}

void Hit::Draw() const
{
  G4VVisManager* manager = G4VVisManager::GetConcreteInstance();
  if (manager == nullptr)
    return;
  G4Circle circle(G4Point3D(position.x(), position.y(), position.z()));
  circle.SetScreenSize(20.0);
  // With a world size of 0 the screen size applies, so zooming does not change the circle.
  circle.SetWorldSize(0.0);
  circle.SetVisAttributes(G4VisAttributes(G4Colour(color.redF(), color.greenF(), color.blueF(), 1.0)));
  manager->Draw(circle);
}

void Hit::Print() const
{
  G4cout << "Hit Info: Position " << position << " (mm), Edep: " << edep / keV
         << " keV, Density: " << density / (g / cm3) << " g/cm3" << G4endl;
}
