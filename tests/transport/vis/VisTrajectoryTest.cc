/*
 * Checks what the viewer shows of a run: trajectories as coloured lines, and the geometry model
 * once the world has been rebuilt. TrajectoryCount records, event by event, what tracking stored,
 * and TrajectoryLines fetches what the scene handler drew; the tests compare the two. Run clears
 * the record before it starts, so the counts belong to the latest run. The first test goes through
 * several end-of-event settings in turn on the same scene, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include <vtkActor.h>
#include <vtkCellData.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProp.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include "G4ChargedGeantino.hh"
#include "G4Event.hh"
#include "G4Navigator.hh"
#include "G4PhysicalVolumeModel.hh"
#include "G4Scene.hh"
#include "G4SystemOfUnits.hh"
#include "G4TrajectoryContainer.hh"
#include "G4TransportationManager.hh"
#include "G4UImanager.hh"
#include "G4UserEventAction.hh"
#include "G4VTrajectory.hh"
#include "G4VtkSceneHandler.hh"
#include "G4VtkViewer.hh"
#include "KernelFixture.hh"
#include "VisFixture.hh"

namespace
{
// What tracking handed over in each event.
struct TrajectoryCount : public G4UserEventAction
{
  // Adds one entry for each event, even when there is no trajectory container, so that an index in
  // perEvent is the event's place in the run.
  void EndOfEventAction(const G4Event* event) override
  {
    Counts counts;
    if (const G4TrajectoryContainer* container = event->GetTrajectoryContainer()) {
      for (std::size_t i = 0; i < container->size(); ++i) {
        const G4VTrajectory* t = (*container)[i];
        // A single point makes no line, so such a trajectory is left out of the count that is
        // compared with the drawn cells.
        if (t->GetPointEntries() < 2) continue;
        ++counts.lines;
        counts.points += t->GetPointEntries();
        // A negative charge adds to lines but to neither of these two counts.
        if (t->GetCharge() > 0.)
          ++counts.positive;
        else if (t->GetCharge() == 0.)
          ++counts.neutral;
      }
    }
    perEvent.push_back(counts);
  }
  struct Counts
  {
    G4int lines = 0, points = 0, positive = 0, neutral = 0;
  };
  std::vector<Counts> perEvent;
};

// A charged geantino along x through the box and the tube, shedding neutral
// geantinos along y as it goes.
GunAction* ChargedAlongX()
{
  auto* gun = new GunAction;
  gun->gun.SetParticleDefinition(G4ChargedGeantino::Definition());
  gun->gun.SetParticleEnergy(1 * GeV);
  // Starts inside the world, whose edge is at -100 cm, and before the box, so the track crosses
  // the box (-30 to -10 cm) and then the tube (10 to 30 cm).
  gun->gun.SetParticlePosition(G4ThreeVector(-50 * cm, 0, 0));
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(1, 0, 0));
  return gun;
}

// The transient line actor's data: the trajectories drawn in this run.
vtkPolyData* TrajectoryLines(const G4VisManager& vis)
{
  // A null result means either another kind of scene handler or no transient actor with lines; the
  // tests use the second meaning to show that nothing was drawn.
  auto* handler = dynamic_cast<G4VtkSceneHandler*>(vis.GetCurrentSceneHandler());
  if (handler == nullptr) return nullptr;
  std::vector<vtkProp*> props;
  handler->GetTransientStore().AppendProps(props);
  for (vtkProp* prop : props) {
    auto* actor = vtkActor::SafeDownCast(prop);
    auto* data =
      actor != nullptr ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
    if (data != nullptr && data->GetNumberOfLines() > 0) return data;
  }
  return nullptr;
}

class VisTrajectoryTest : public VisTest
{
protected:
  void SetUp() override
  {
    // The base class goes first here and last in TearDown, so the vis manager outlives everything
    // this fixture sets up.
    VisTest::SetUp();
    TestRunManager()->SetUserAction(count);
    SecondaryMaker::enabled = true;
  }
  void TearDown() override
  {
    // SecondaryMaker::enabled and the run manager's event action outlast a single test, so both
    // are put back. The action is unregistered before it is deleted, or the run manager would hold
    // a dangling pointer.
    SecondaryMaker::enabled = false;
    TestRunManager()->SetUserAction(static_cast<G4UserEventAction*>(nullptr));
    delete count;
    // Storing trajectories is a setting of the tracking, not of the vis manager, so resetting vis
    // would not switch it off for later tests.
    G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory 0");
    VisTest::TearDown();
  }
  void Run(G4int events)
  {
    count->perEvent.clear();
    RunWith(BoxAndTube, ChargedAlongX(), new LambdaStepping([](const G4Step*) {}), events);
  }
  // Sums the events from the given index on. After a run of two events Total(1) is the second
  // event alone; an index past the end gives zeros.
  TrajectoryCount::Counts Total(std::size_t from = 0) const
  {
    TrajectoryCount::Counts total;
    for (std::size_t i = from; i < count->perEvent.size(); ++i) {
      total.lines += count->perEvent[i].lines;
      total.points += count->perEvent[i].points;
      total.positive += count->perEvent[i].positive;
      total.neutral += count->perEvent[i].neutral;
    }
    return total;
  }
  // Made with the fixture object and deleted in TearDown.
  TrajectoryCount* count = new TrajectoryCount;
};
}  // namespace

TEST_F(VisTrajectoryTest, EventsOfTheRunAreDrawnAsPolylinesColouredByCharge)
{
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  ASSERT_EQ(Apply("/vis/scene/add/trajectories"), 0);
  // Minus one sets no limit on the number of events kept, so all three stay.
  ASSERT_EQ(Apply("/vis/scene/endOfEventAction accumulate -1"), 0);
  Run(3);
  ASSERT_EQ(count->perEvent.size(), 3u);
  const TrajectoryCount::Counts total = Total();
  // Each event has one charged primary, hence exactly three; the secondaries are neutral, and more
  // than three of them shows that they were really made.
  ASSERT_EQ(total.positive, 3);
  ASSERT_GT(total.neutral, 3);
  EXPECT_EQ(vis->GetNKeptEvents(), 3);

  vtkPolyData* lines = TrajectoryLines(*vis);
  ASSERT_NE(lines, nullptr);
  // Each trajectory is one polyline cell with points of its own, so both the cells and the points
  // must add up to what tracking stored.
  EXPECT_EQ(lines->GetNumberOfLines(), total.lines);
  EXPECT_EQ(lines->GetNumberOfPoints(), total.points);
  auto* colours = vtkUnsignedCharArray::SafeDownCast(lines->GetCellData()->GetScalars());
  ASSERT_NE(colours, nullptr);
  G4int blue = 0, green = 0;
  for (vtkIdType i = 0; i < colours->GetNumberOfTuples(); ++i) {
    const unsigned char* c = colours->GetPointer(4 * i);
    if (c[0] == 0 && c[1] == 0 && c[2] == 255) ++blue;
    if (c[0] == 0 && c[1] == 255 && c[2] == 0) ++green;
  }
  EXPECT_EQ(blue, total.positive);
  EXPECT_EQ(green, total.neutral);

  // The program's end of run: clear and draw again; the run's trajectories stay.
  G4VtkViewer* viewer = CurrentVtkViewer();
  viewer->ClearView();
  viewer->DrawView();
  vtkRenderer* renderer = viewer->GetRenderer();
  G4bool shown = false;
  vtkPropCollection* props = renderer->GetViewProps();
  props->InitTraversal();
  while (vtkProp* prop = props->GetNextProp()) {
    auto* actor = vtkActor::SafeDownCast(prop);
    // Compares the pointers, so it is the very same data object that must still be shown, not an
    // equal copy.
    if (actor != nullptr && actor->GetMapper()->GetInput() == lines) shown = true;
  }
  EXPECT_TRUE(shown);

  // Refreshing events: only the last one's trajectories.
  ASSERT_EQ(Apply("/vis/scene/endOfEventAction refresh"), 0);
  Run(2);
  lines = TrajectoryLines(*vis);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->GetNumberOfLines(), Total(1).lines);

  // Accumulating at most one: the first event of the new run only.
  ASSERT_EQ(Apply("/vis/scene/endOfEventAction accumulate 1"), 0);
  Run(3);
  EXPECT_EQ(vis->GetNKeptEvents(), 1);
  lines = TrajectoryLines(*vis);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->GetNumberOfLines(), count->perEvent.at(0).lines);

  // Without the trajectories model nothing is drawn, though tracking keeps them.
  ASSERT_EQ(Apply("/vis/scene/removeModel G4TrajectoriesModel"), 0);
  Run(1);
  // Shows that tracking did store trajectories, so the null result that follows is down to the
  // removed model and not to an empty run.
  EXPECT_GT(Total().lines, 0);
  EXPECT_EQ(TrajectoryLines(*vis), nullptr);
}

TEST_F(VisTrajectoryTest, RebuiltWorldReplacesTheOldOneInTheScene)
{
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  G4Scene* scene = vis->GetCurrentScene();
  // Copied as a string because the run may replace the model it comes from.
  const G4String description =
    scene->GetRunDurationModelList().at(0).fpModel->GetGlobalDescription();
  // The run rebuilds the geometry: a new world, as the program's
  // regeneration gives.
  Run(1);
  // Still one model: the new world has taken the old one's place and was not added beside it.
  ASSERT_EQ(scene->GetRunDurationModelList().size(), 1u);
  auto* after = dynamic_cast<G4PhysicalVolumeModel*>(scene->GetRunDurationModelList()[0].fpModel);
  ASSERT_NE(after, nullptr);
  // The navigator for tracking knows the world now in use, so a model still pointing at the old
  // volume would fail here.
  EXPECT_EQ(after->GetTopPhysicalVolume(), G4TransportationManager::GetTransportationManager()
                                             ->GetNavigatorForTracking()
                                             ->GetWorldVolume());
  EXPECT_EQ(after->GetGlobalDescription(), description);
}
