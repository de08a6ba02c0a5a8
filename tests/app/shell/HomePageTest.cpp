/*
 * Checks what the home page shows and that the atom emblem's angles come back to exactly zero. The
 * first test reads the page inside the shared main widget, while the second drives an emblem of
 * its own, tick by tick without a timer.
 */
#include "AboutTexts.h"
#include "ButtonWidget.h"
#include "HydrogenAtomWidget.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "ShellTestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(HomePageTest, TitleCreditButtonsAndEmblem)
{
  ButtonWidget* home = shellMainWidget()->homePage();
  EXPECT_EQ(home->titleLabel()->text(), QStringLiteral("SORVIK v1.1.0"));
  EXPECT_EQ(home->creditLabel()->text(), homeCreditText(currentLocalYear()));
  EXPECT_TRUE(home->creditLabel()->text().contains(QStringLiteral("\u00A9%1 Ovrin").arg(currentLocalYear())));
  EXPECT_EQ(home->simulationButton()->text(), QStringLiteral("SIMULATION"));
  EXPECT_EQ(home->resultsButton()->text(), QStringLiteral("RESULTS"));
  EXPECT_TRUE(home->simulationButton()->isEnabled());
  EXPECT_TRUE(home->resultsButton()->isEnabled());
  for (PrimaryButton* spare : {home->spareButton1(), home->spareButton2()}) {
    EXPECT_FALSE(spare->isEnabled());
    EXPECT_TRUE(spare->text().isEmpty());
  }
  EXPECT_EQ(home->emblem()->size(), QSize(64, 48));
}

// Each tick adds 2 degrees to the electron and 0.5 to the nucleus, so 180 ticks close the
// electron's circle and 720 the nucleus's. Both steps are exact in binary, which allows comparing
// without a tolerance.
TEST(HomePageTest, EmblemTurnsFullCirclesExactly)
{
  HydrogenAtomWidget atom;
  for (int tick = 1; tick <= 720; ++tick) {
    atom.updateAnimation();
    if (tick == 180) {
      EXPECT_EQ(atom.electronAngle(), 0.0);
    }
  }
  EXPECT_EQ(atom.electronAngle(), 0.0);
  EXPECT_EQ(atom.nucleusAngle(), 0.0);
  atom.updateAnimation();
  EXPECT_EQ(atom.electronAngle(), 2.0);
  EXPECT_EQ(atom.nucleusAngle(), 0.5);
}
