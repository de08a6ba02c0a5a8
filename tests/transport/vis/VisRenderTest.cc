/*
 * Renders the viewer's scene into a Qt widget's OpenGL window and judges the result by counting
 * coloured pixels. The renderer of a Geant4 viewer is moved into the widget's render window and
 * given one extra red actor that the viewer did not make. The scene is then drawn, cleared and
 * drawn again, with a pixel census after each step. Yellow and cyan stand for the viewer's own
 * volumes, red for the foreign actor, which has to survive each step.
 */
#include <gtest/gtest.h>

#include <string>

#include <QVTKOpenGLNativeWidget.h>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <vtkActor.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkSphereSource.h>

#include "G4VtkViewer.hh"
#include "VisFixture.hh"

namespace
{
struct Census
{
  G4int yellow = 0, cyan = 0, red = 0, lit = 0;
};

Census Count(const QImage& image)
{
  Census census;
  for (G4int y = 0; y < image.height(); ++y) {
    for (G4int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const G4int r = c.red(), g = c.green(), b = c.blue();
      // A coloured pixel is also lit, but no pixel has two colours: (200, 200, 0) adds to lit and
      // yellow, while red needs green below 60 and cyan needs red below 60.
      if (r > 40 || g > 40 || b > 40) ++census.lit;
      if (r > 100 && g > 100 && b < 60) ++census.yellow;
      if (r < 60 && g > 100 && b > 100) ++census.cyan;
      if (r > 150 && g < 60 && b < 60) ++census.red;
    }
  }
  return census;
}
}  // namespace

// The program's way: the viewer's renderer adopted into the widget's own
// render window, next to an actor of the program's.
TEST_F(VisTest, RendersIntoTheProgramsWindowAndLeavesItsActorAlone)
{
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal")
    GTEST_SKIP() << "OpenGL needs an X display: run under xvfb-run";
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);

  QVTKOpenGLNativeWidget widget;
  widget.resize(400, 300);
  widget.show();
  // A QOpenGLWidget sets up its context when it is first shown, so the window must be up before
  // its id is handed to the viewer and anything is rendered.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  ASSERT_NE(widget.winId(), 0u);
  ASSERT_EQ(Apply("/vis/open VtkQt windowID " + std::to_string(widget.winId())), 0);
  ASSERT_EQ(Apply("/vis/viewer/set/style surface"), 0);
  ASSERT_EQ(Apply("/vis/viewer/zoom 4"), 0);
  G4VtkViewer* viewer = CurrentVtkViewer();
  ASSERT_NE(viewer, nullptr);

  auto* window = vtkGenericOpenGLRenderWindow::SafeDownCast(widget.renderWindow());
  ASSERT_NE(window, nullptr);
  // With the other renderers gone, the pixels counted come from the viewer's renderer alone.
  window->GetRenderers()->RemoveAllItems();
  window->AddRenderer(viewer->GetRenderer());

  vtkNew<vtkSphereSource> ball;
  // In Geant4's millimetres this is a 5 cm ball at the origin, which fits the gap between the box
  // and the tube.
  ball->SetRadius(50.);
  ball->SetThetaResolution(32);
  ball->SetPhiResolution(32);
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputConnection(ball->GetOutputPort());
  vtkNew<vtkActor> programActor;
  programActor->SetMapper(mapper);
  programActor->GetProperty()->SetColor(1., 0., 0.);
  // Without lighting the ball keeps its full red and no shaded side drops below the census
  // threshold of 150.
  programActor->GetProperty()->LightingOff();
  viewer->GetRenderer()->AddActor(programActor);

  auto render = [&] {
    window->Render();
    return Count(widget.grabFramebuffer());
  };

  viewer->ClearView();
  viewer->DrawView();
  const Census drawn = render();
  EXPECT_GT(drawn.lit, 1000);
  EXPECT_GT(drawn.yellow, 500);
  EXPECT_GT(drawn.cyan, 500);
  EXPECT_GT(drawn.red, 500);

  // Clearing must take away the viewer's own props only: the volumes' colours fall to exactly zero
  // while the red ball stays.
  viewer->ClearView();
  const Census cleared = render();
  EXPECT_EQ(cleared.yellow, 0);
  EXPECT_EQ(cleared.cyan, 0);
  EXPECT_GT(cleared.red, 500);
  EXPECT_TRUE(viewer->GetRenderer()->HasViewProp(programActor));

  viewer->DrawView();
  const Census again = render();
  EXPECT_GT(again.yellow, 500);
  EXPECT_GT(again.cyan, 500);
  EXPECT_GT(again.red, 500);
  EXPECT_TRUE(viewer->GetRenderer()->HasViewProp(programActor));
}
