#pragma once

#include <QWidget>

class PrimaryButton;
class QLineEdit;

// A frameless popup below "Edit Title": a line edit and "Apply". Apply,
// Return or the line edit's clear button announce the trimmed text and close
// the popup (which deletes it); a press anywhere outside closes it silently.
class TitleEditorPopup : public QWidget
{
  Q_OBJECT
public:
  TitleEditorPopup(const QString& placeholder, const QString& text, QWidget* parent);
  ~TitleEditorPopup() override;

  void applyTheme();

  QLineEdit* lineEdit = nullptr;
  PrimaryButton* applyButton = nullptr;

signals:
  void titleApplied(QString newTitle);

public slots:
  void onApplyClicked();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
