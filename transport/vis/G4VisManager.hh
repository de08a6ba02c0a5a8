#ifndef G4VisManager_hh
#define G4VisManager_hh

#include <memory>
#include <optional>
#include <vector>

#include "G4String.hh"
#include "G4VVisManager.hh"
#include "G4ViewParameters.hh"

class G4Scene;
class G4UImessenger;
class G4VGraphicsSystem;
class G4VSceneHandler;
class G4VTrajectoryModel;
class G4VViewer;
class G4VisStateDependent;

using G4GraphicsSystemList = std::vector<G4VGraphicsSystem*>;
using G4SceneList = std::vector<G4Scene*>;
using G4SceneHandlerList = std::vector<G4VSceneHandler*>;

// The visualisation manager: the graphics systems, scenes, scene handlers
// and viewers, which of them are current, the /vis/ commands, and the
// drawing at the end of each event and run. One may exist at a time; it owns
// everything registered with it (scene handlers own their viewers).
//
// Runs are followed through the application state: at the start of a run
// the transient drawings of the last run go and scenes whose volumes were
// rebuilt are brought up to date; at the end of each event the current
// scene's end-of-event models (trajectories) are drawn into the current
// viewer, kept as the scene's end-of-event action says.
class G4VisManager : public G4VVisManager
{
public:
  enum Verbosity { quiet, startup, errors, warnings, confirmations, parameters, all };

  explicit G4VisManager(const G4String& verbosityString = "warnings");
  ~G4VisManager() override;

  // The vis manager now in existence, or nullptr.
  static G4VisManager* GetInstance() { return fpInstance; }

  // Registers the graphics systems and makes the /vis/ commands; until then
  // no /vis/ command exists. A second call does nothing.
  void Initialise();
  void Initialize() { Initialise(); }
  G4bool IsInitialised() const { return fInitialised; }

  // Takes the system; false (and deleted) if one of its name is registered.
  G4bool RegisterGraphicsSystem(G4VGraphicsSystem* system);
  const G4GraphicsSystemList& GetAvailableGraphicsSystems() const
  {
    return fAvailableGraphicsSystems;
  }
  // By name or nickname, ignoring case.
  G4VGraphicsSystem* FindGraphicsSystem(const G4String& name) const;

  // Takes the model, which becomes the current one.
  void RegisterModel(G4VTrajectoryModel* model);
  // The current trajectory model; a drawByCharge model is made if none was.
  const G4VTrajectoryModel* CurrentTrajDrawModel();

  const G4SceneList& GetSceneList() const { return fSceneList; }
  G4Scene* GetScene(const G4String& name) const;
  // A new current scene; nullptr when a scene of that name exists.
  G4Scene* CreateScene(const G4String& name);

  const G4SceneHandlerList& GetAvailableSceneHandlers() const { return fAvailableSceneHandlers; }
  G4VSceneHandler* GetSceneHandler(const G4String& name) const;
  // A scene handler of the current graphics system showing the current
  // scene; it becomes current. nullptr without a current graphics system.
  G4VSceneHandler* CreateSceneHandler(const G4String& name = "");
  // A viewer of the current scene handler; it becomes current and is drawn.
  // It starts with the view parameters of the viewer current before it
  // (background apart). nullptr without a current scene handler.
  G4VViewer* CreateViewer(const G4String& name = "", const G4String& windowSizeHint = "");
  // By name or short name.
  G4VViewer* GetViewer(const G4String& name) const;

  G4VGraphicsSystem* GetCurrentGraphicsSystem() const { return fpGraphicsSystem; }
  G4Scene* GetCurrentScene() const { return fpScene; }
  G4VSceneHandler* GetCurrentSceneHandler() const { return fpSceneHandler; }
  G4VViewer* GetCurrentViewer() const { return fpViewer; }
  // A scene handler or viewer made elsewhere is taken over by the manager
  // when it becomes current. A new current scene handler brings its scene
  // and its first viewer; a new current viewer its scene handler and scene.
  void SetCurrentGraphicsSystem(G4VGraphicsSystem* system);
  void SetCurrentScene(G4Scene* scene);
  void SetCurrentSceneHandler(G4VSceneHandler* sceneHandler);
  void SetCurrentViewer(G4VViewer* viewer);

  // After a scene changed: the viewers showing it describe it again and,
  // when they refresh automatically, redraw.
  void NotifyHandlers(G4Scene* scene);

  Verbosity GetVerbosity() const { return fVerbosity; }
  void SetVerboseLevel(Verbosity verbosity) { fVerbosity = verbosity; }
  void SetVerboseLevel(const G4String& verbosityString);
  // Names (or their first letters, or numbers 0 to 6); unknown text gives warnings.
  static Verbosity GetVerbosityValue(const G4String& verbosityString);
  static G4String VerbosityString(Verbosity verbosity);

  // Line width for models added from now on ("/vis/set/lineWidth").
  G4double GetCurrentLineWidth() const { return fCurrentLineWidth; }
  void SetCurrentLineWidth(G4double width) { fCurrentLineWidth = width; }

  // Events whose end-of-event drawing was kept in this run.
  G4int GetNKeptEvents() const { return fNKeptEvents; }

  void Draw(const G4Circle& circle, const G4Transform3D& transform = G4Transform3D()) override;
  void Draw(const G4Polyline& line, const G4Transform3D& transform = G4Transform3D()) override;
  void Draw(const G4Text& text, const G4Transform3D& transform = G4Transform3D()) override;

  // Called on changes of the application state.
  void BeginOfRun();
  void BeginOfEvent();
  void EndOfEvent();
  void EndOfRun();

protected:
  virtual void RegisterGraphicsSystems() = 0;
  G4bool IsReadyToDraw() const override;

private:
  void RegisterSceneHandler(G4VSceneHandler* sceneHandler);
  void SetViewer(G4VViewer* viewer);
  // Volumes of a rebuilt geometry: worlds follow the new world, other
  // volumes that are gone leave their scenes.
  void ValidateScenes();
  template <typename Primitive>
  void DrawTransient(const Primitive& primitive, const G4Transform3D& transform);

  static G4VisManager* fpInstance;

  Verbosity fVerbosity;
  G4bool fInitialised = false;
  G4GraphicsSystemList fAvailableGraphicsSystems;
  G4SceneList fSceneList;
  G4SceneHandlerList fAvailableSceneHandlers;
  std::vector<G4VTrajectoryModel*> fTrajectoryModels;
  G4VTrajectoryModel* fpTrajectoryModel = nullptr;
  G4VGraphicsSystem* fpGraphicsSystem = nullptr;
  G4Scene* fpScene = nullptr;
  G4VSceneHandler* fpSceneHandler = nullptr;
  G4VViewer* fpViewer = nullptr;
  // The last current viewer's parameters, for the next viewer made.
  std::optional<G4ViewParameters> fLastViewParameters;
  std::vector<std::unique_ptr<G4UImessenger>> fMessengers;
  std::unique_ptr<G4VisStateDependent> fpStateDependent;
  G4double fCurrentLineWidth = 1.;
  G4int fNKeptEvents = 0;
  G4bool fKeepingSuspended = false;
};

#endif
