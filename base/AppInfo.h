#pragma once

#include <QString>

// The program's identity, in one place so that the About box, the home page,
// the restart path, the usage events and the DICOM export all agree.
namespace AppInfo {

extern const QString productName;
extern const QString shortName;
extern const QString makerName;
extern const QString version;
extern const QString restoreConfigOption;

// Deployment settings: no built-in value. Each is compiled in from the CMake
// cache entry of the same name and can be overridden at run time by a
// non-empty environment variable of that name. An empty result means the
// deployment did not configure it.
QString companyName();          // SORVIK_COMPANY_NAME
QString organizationDomain();   // SORVIK_ORGANIZATION_DOMAIN
QString supportMail();          // SORVIK_SUPPORT_MAIL
QString analyticsUrl();         // SORVIK_ANALYTICS_URL
// A credential: never log it or show it to the user.
QString analyticsKey();         // SORVIK_ANALYTICS_KEY

} // namespace AppInfo
