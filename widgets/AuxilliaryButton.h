#pragma once

#include "ButtonIconPainter.h"

#include <QPushButton>

// A flat, icon-only tool button with themed tool tips. Its colour scheme is
// fixed at construction: accent (Tertiary background), inverted (Secondary
// background) or plain (Primary background).
class AuxilliaryButton : public QPushButton
{
  Q_OBJECT
public:
  AuxilliaryButton(QWidget* parent, bool accent, bool inverted);

  // Stores the icon and restyles, which repaints.
  void setIconId(ButtonIcon icon);
  ButtonIcon iconId() const { return m_icon; }

  void updateStyle();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor iconColor() const;

  bool m_accent;
  bool m_inverted;
  ButtonIcon m_icon = ButtonIcon::Plus;
  ButtonIconPainter m_iconPainter;
};
