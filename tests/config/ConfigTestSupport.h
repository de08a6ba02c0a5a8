#pragma once

#include "FileSizeLimit.h"
#include "TavoMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <gtest/gtest.h>


// Each test gets application directories of its own (the test main has put
// QStandardPaths in test mode), so that tests run in parallel processes never
// share a store, a settings file or a restart directory.
class IsolatedDirectoriesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_savedName = QCoreApplication::applicationName();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QCoreApplication::setApplicationName(
      QStringLiteral("sorvik-%1-%2").arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()))
        .replace(QLatin1Char('/'), QLatin1Char('_')));
    removeDirectories();
  }

  void TearDown() override
  {
    removeDirectories();
    QCoreApplication::setApplicationName(m_savedName);
  }

  static QString dataDirectory() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

private:
  static void removeDirectories()
  {
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
  }

  QString m_savedName;
};

// Records the title and message of every message box instead of showing it.
class MessageBoxRecorder
{
public:
  struct Box
  {
    QString title;
    QString message;
  };

  MessageBoxRecorder()
  {
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) {
      // The message is the last label: an icon line, when there is one, comes first.
      const QList<QLabel*> labels = box.findChildren<QLabel*>();
      m_boxes.append({box.windowTitle(), labels.isEmpty() ? QString() : labels.last()->text()});
    });
  }
  ~MessageBoxRecorder() { TavoMessageBox::setExecHandler({}); }

  const QVector<Box>& boxes() const { return m_boxes; }

private:
  QVector<Box> m_boxes;
};

// Collects the warnings logged while it lives.
class WarningRecorder
{
public:
  WarningRecorder()
  {
    warnings().clear();
    m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtWarningMsg)
        warnings().append(text);
    });
  }
  ~WarningRecorder() { qInstallMessageHandler(m_previous); }

  static QStringList& warnings()
  {
    static QStringList list;
    return list;
  }

private:
  QtMessageHandler m_previous = nullptr;
};

