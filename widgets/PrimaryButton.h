#pragma once

#include "ButtonIconPainter.h"

#include <QPushButton>

#include <memory>

// The ordinary text button of every page and dialog: bold text on a theme
// background, optionally padded, accented and with a painted icon.
class PrimaryButton : public QPushButton
{
  Q_OBJECT
public:
  explicit PrimaryButton(QWidget* parent = nullptr);
  PrimaryButton(const QString& text, QWidget* parent = nullptr);
  ~PrimaryButton() override;

  // Draws the icon from the next paint on; neither restyles nor repaints.
  void setIconId(ButtonIcon icon);
  // One-way switches: padding off, accent on.
  void disablePadding();
  void setAccent();

  void updateStyle();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void setUp();

  bool m_padded = true;
  bool m_accent = false;
  ButtonIcon m_icon = ButtonIcon::Plus;
  std::unique_ptr<ButtonIconPainter> m_iconPainter;
};
