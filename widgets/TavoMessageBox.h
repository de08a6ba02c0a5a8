#pragma once

#include <QDialog>

#include <functional>

class PrimaryButton;
class QHBoxLayout;
class QVBoxLayout;

// The program's themed message dialog: modal information, warning and error
// boxes with one "OK" button, boxes that callers complete with buttons of
// their own, and a short-lived frameless toast in the top-right corner of the
// primary screen. The colours are those of the theme at construction.
class TavoMessageBox : public QDialog
{
  Q_OBJECT
public:
  TavoMessageBox(QWidget* parent, bool toast);

  // Builds the content, once per box. The toast form has no buttons and an
  // italic message; the dialog form has "OK" in a button row.
  void setContent(const QString& title, const QString& message, const QString& iconText, bool toast);
  // A further button row below the content; needs setContent first.
  void addButtonRow();

  // Shows a box built in the toast form for 3 s; a click or touch removes it.
  void showToast(const QString& title, const QString& message);

  // Modal boxes with an "OK" button; they return when the box is closed,
  // however that happens.
  static void information(QWidget* parent, const QString& title, const QString& message, bool toast = false);
  static void warning(QWidget* parent, const QString& title, const QString& message);
  static void critical(QWidget* parent, const QString& title, const QString& message);

  QVBoxLayout* mainLayout() const { return m_mainLayout; }
  PrimaryButton* okButton() const { return m_okButton; }
  QHBoxLayout* buttonRow() const { return m_buttonRow; }
  bool isToast() const { return m_toast; }

  // Seam for tests: while a handler is installed, the static functions hand
  // their fully built box to it instead of running QDialog::exec. An empty
  // handler restores exec.
  using ExecHandler = std::function<void(TavoMessageBox&)>;
  static void setExecHandler(ExecHandler handler);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  static void showModal(QWidget* parent, const QString& title, const QString& message,
                        const QString& iconText, bool toast);

  QVBoxLayout* m_mainLayout = nullptr;
  PrimaryButton* m_okButton = nullptr;
  QHBoxLayout* m_buttonRow = nullptr;
  bool m_toast = false;
};
