/*
 * Gives the /vis/ commands shared lookups that report their own failures, and one route for
 * changing a viewer's parameters. A caller that gets nullptr from a lookup has only to return,
 * because the command has already been failed.
 */
#include "G4VVisCommand.hh"

#include "G4Exception.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4VViewer.hh"
#include "G4ViewParameters.hh"
#include "G4VisManager.hh"

void G4VVisCommand::Fail(G4UIcommand* command, G4int code, const G4String& message)
{
  G4ExceptionDescription ed;
  ed << message;
  command->CommandFailed(code, ed);
}

G4VViewer* G4VVisCommand::CurrentViewer(G4UIcommand* command) const
{
  G4VViewer* viewer = fpVisManager->GetCurrentViewer();
  if (viewer == nullptr) Fail(command, 1, "there is no current viewer (\"/vis/open\" makes one).");
  return viewer;
}

G4Scene* G4VVisCommand::CurrentScene(G4UIcommand* command) const
{
  G4Scene* scene = fpVisManager->GetCurrentScene();
  if (scene == nullptr)
    Fail(command, 1, "there is no current scene (\"/vis/scene/create\" makes one).");
  return scene;
}

G4VViewer* G4VVisCommand::ViewerNamed(G4UIcommand* command, const G4String& name) const
{
  // An empty name takes the current viewer and its failure code 1; an unknown name fails with
  // fParameterOutOfCandidates instead.
  if (name.empty()) return CurrentViewer(command);
  G4VViewer* viewer = fpVisManager->GetViewer(name);
  if (viewer == nullptr)
    Fail(command, fParameterOutOfCandidates,
         "viewer \"" + name + "\" not found (\"/vis/viewer/list\" shows the viewers).");
  return viewer;
}

void G4VVisCommand::SetViewParameters(G4VViewer* viewer, const G4ViewParameters& vp) const
{
  viewer->SetViewParameters(vp);
  // Without auto-refresh the new parameters are stored but the picture stays as it is until a
  // later refresh.
  if (vp.IsAutoRefresh()) viewer->RefreshView();
}
