/*
 * Assembles the product's identity texts from the AppInfo values and the year passed in; only
 * currentLocalYear looks at the clock.
 */
#include "AboutTexts.h"

#include "AppInfo.h"

#include <QDate>

QString homeTitleText()
{
  return QStringLiteral("%1 v%2").arg(AppInfo::productName.toUpper(), AppInfo::version);
}

QString homeCreditText(int year)
{
  const QString company = AppInfo::companyName();
  if (company.isEmpty()) return QStringLiteral("\u00A9%1 %2.").arg(year).arg(AppInfo::makerName);
  // Each arg call fills the lowest-numbered marker still left, so the calls must keep the order
  // company, year, maker.
  return QStringLiteral("Produced by %1. \u00A9%2 %3.").arg(company).arg(year).arg(AppInfo::makerName);
}

QString aboutMessage(int year)
{
  QString identity = AppInfo::makerName + QLatin1Char(' ') + AppInfo::productName + QLatin1Char(' ')
                     + AppInfo::version + QStringLiteral(" \u00A9") + QString::number(year);
  const QString company = AppInfo::companyName();
  // The separating space is added together with the company name, so without one the line ends at
  // the year.
  if (!company.isEmpty()) identity += QLatin1Char(' ') + company;
  return identity
         + QStringLiteral("\n\nIt is built with VTK, OpenCV, DCMTK, CLHEP and xraylib; their licences are listed "
                          "under Third-party notices.")
         + QStringLiteral("\n\nThis application uses the Qt Toolkit under the GNU LGPL v3.");
}

int currentLocalYear() { return QDate::currentDate().year(); }
