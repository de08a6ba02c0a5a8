#include "TavoMessageBox.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// A window that goes away while one of its message boxes is open takes the
// box with it; the box's call must then return without freeing it again.
TEST(MessageBoxParentTest, ParentDeletedWhileTheBoxIsOpen)
{
  auto* parent = new QWidget;
  parent->show();
  QPointer<QWidget> watched = parent;
  QTimer::singleShot(50, [parent] { delete parent; });
  TavoMessageBox::warning(parent, QStringLiteral("Going"), QStringLiteral("The parent closes under this box."));
  EXPECT_TRUE(watched.isNull());
}
