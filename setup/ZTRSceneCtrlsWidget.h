#pragma once

#include "CtrlWidget.h"

class PrimaryButton;

// The "Scene Objects" header of the run-setup column: a title and the button
// that adds an object. The object editors sit below it.
class ZTRSceneCtrlsWidget : public CtrlWidget
{
  Q_OBJECT
public:
  explicit ZTRSceneCtrlsWidget(QWidget* parent);

  void applyTheme() override;
  // The object editors refresh themselves.
  void loadFromConfig() override {}

  PrimaryButton* addObjectButton = nullptr;
};
