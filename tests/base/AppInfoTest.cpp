/*
 * Pins the fixed identity texts and checks that the deployment settings can be overridden through
 * environment variables. The second test changes the environment of the whole process, so it puts
 * back each variable before it moves on to the next.
 */
#include "AppInfo.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

TEST(AppInfoTest, IdentityConstants)
{
  EXPECT_EQ(AppInfo::productName, QStringLiteral("Sorvik"));
  EXPECT_EQ(AppInfo::shortName, QStringLiteral("SorvApp"));
  EXPECT_EQ(AppInfo::makerName, QStringLiteral("Ovrin"));
  EXPECT_EQ(AppInfo::version, QStringLiteral("1.1.0"));
  EXPECT_EQ(AppInfo::restoreConfigOption, QStringLiteral("--restore-runconfig"));
}

TEST(AppInfoTest, DeploymentSettingsFollowTheEnvironment)
{
  struct Case {
    const char* variable;
    std::function<QString()> read;
  };
  const Case cases[] = {
    {"SORVIK_COMPANY_NAME", AppInfo::companyName},
    {"SORVIK_ORGANIZATION_DOMAIN", AppInfo::organizationDomain},
    {"SORVIK_SUPPORT_MAIL", AppInfo::supportMail},
    {"SORVIK_ANALYTICS_URL", AppInfo::analyticsUrl},
    {"SORVIK_ANALYTICS_KEY", AppInfo::analyticsKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    const bool wasSet = qEnvironmentVariableIsSet(c.variable);
    const QByteArray saved = qgetenv(c.variable);

    qunsetenv(c.variable);
    // Read while the variable is unset, this is the fallback that an empty variable must give as
    // well.
    const QString builtIn = c.read();

    qputenv(c.variable, "Value from the environment \xc3\xa9");
    // The two bytes c3 a9 are one character in UTF-8, so a reader that decoded them as Latin-1
    // would fail here.
    EXPECT_EQ(c.read(), QString::fromUtf8("Value from the environment \xc3\xa9"));

    // An empty variable does not blank a value the build configured.
    qputenv(c.variable, "");
    EXPECT_EQ(c.read(), builtIn);

    // Unset and empty are different states: writing back the empty saved value would leave a
    // variable defined that was not there before.
    if (wasSet)
      qputenv(c.variable, saved);
    else
      qunsetenv(c.variable);
  }
}
