#include "AppInfo.h"

#include <QByteArray>
#include <QtGlobal>

// The build passes these in; a compile outside the project's CMake gets empty values.
#ifndef SORVIK_COMPANY_NAME
#define SORVIK_COMPANY_NAME ""
#endif
#ifndef SORVIK_ORGANIZATION_DOMAIN
#define SORVIK_ORGANIZATION_DOMAIN ""
#endif
#ifndef SORVIK_SUPPORT_MAIL
#define SORVIK_SUPPORT_MAIL ""
#endif
#ifndef SORVIK_ANALYTICS_URL
#define SORVIK_ANALYTICS_URL ""
#endif
#ifndef SORVIK_ANALYTICS_KEY
#define SORVIK_ANALYTICS_KEY ""
#endif

namespace AppInfo {

const QString productName = QStringLiteral("Sorvik");
const QString shortName = QStringLiteral("SorvApp");
const QString makerName = QStringLiteral("Ovrin");
const QString version = QStringLiteral("1.1.0");
const QString restoreConfigOption = QStringLiteral("--restore-runconfig");

namespace {

// Read at every call, so that a test or a launcher script can change the
// environment after the program has started.
QString deploymentValue(const char* variable, const char* builtIn)
{
  const QString fromEnvironment = qEnvironmentVariable(variable);
  if (!fromEnvironment.isEmpty())
    return fromEnvironment;
  return QString::fromUtf8(builtIn);
}

} // namespace

QString companyName()
{
  return deploymentValue("SORVIK_COMPANY_NAME", SORVIK_COMPANY_NAME);
}

QString organizationDomain()
{
  return deploymentValue("SORVIK_ORGANIZATION_DOMAIN", SORVIK_ORGANIZATION_DOMAIN);
}

QString supportMail()
{
  return deploymentValue("SORVIK_SUPPORT_MAIL", SORVIK_SUPPORT_MAIL);
}

QString analyticsUrl()
{
  return deploymentValue("SORVIK_ANALYTICS_URL", SORVIK_ANALYTICS_URL);
}

QString analyticsKey()
{
  return deploymentValue("SORVIK_ANALYTICS_KEY", SORVIK_ANALYTICS_KEY);
}

} // namespace AppInfo
