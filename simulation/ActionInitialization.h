#pragma once

#include "G4VUserActionInitialization.hh"

class RunView;

// The kernel's user actions: primary generator, run action (with the page's
// 3-D view), event, stepping and tracking actions.
class ActionInitialization : public G4VUserActionInitialization
{
public:
  explicit ActionInitialization(RunView* view);

  void Build() const override;

private:
  RunView* m_view;
};
