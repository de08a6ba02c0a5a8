/*
 * Sends usage events as JSON over HTTP and never looks at the answers. m_networkManager is the
 * switch for everything: setUp creates it only when address and key pass their checks, postEvent
 * drops the event while it is null, and shutDown clears it again. The program goes through init
 * once and then trackEvent, both of which use the single object from instance. As that object
 * outlives the application, init also registers a routine that calls shutDown in time.
 */
#include "ZTRAnalyticsManager.h"

#include "AppInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUrl>

namespace {

// Shared by all instances and read only while setUp checks an address, so it has to be set before
// setUp or init.
bool plainHttpToLoopbackAllowed = false;

const char* const eventsPath = "/api/v0/events";

// A plain function without arguments, because that is the form qAddPostRoutine accepts.
void shutDownProcessWideClient()
{
  ZTRAnalyticsManager::instance().shutDown();
}

} // namespace

ZTRAnalyticsManager::ZTRAnalyticsManager(QObject* parent)
  : QObject(parent)
{
}

ZTRAnalyticsManager::~ZTRAnalyticsManager() = default;

ZTRAnalyticsManager& ZTRAnalyticsManager::instance()
{
  static ZTRAnalyticsManager manager;
  return manager;
}

void ZTRAnalyticsManager::init()
{
  ZTRAnalyticsManager& manager = instance();
  // Keeps a second call from registering the shutdown routine again.
  if (manager.m_setUp)
    return;
  manager.setUp(AppInfo::analyticsUrl(), AppInfo::analyticsKey());
  // The object itself is a function-local static and dies after the
  // application object; its network manager must go before.
  qAddPostRoutine(shutDownProcessWideClient);
}

void ZTRAnalyticsManager::setUp(const QString& baseAddress, const QString& appKey)
{
  if (m_setUp)
    return;
  // Set before the checks, so a refused address or key also uses up the one call. shutDown does
  // not reset it, so an object cannot be started again.
  m_setUp = true;

  // The bound keeps the number at 99999999 or below, which fits the eight digits of the id. The id
  // exists even when nothing will be sent.
  m_sessionId = makeSessionId(QDateTime::currentSecsSinceEpoch(),
                              QRandomGenerator::global()->bounded(100000000u));

  QString address = baseAddress.trimmed();
  while (address.endsWith(QLatin1Char('/')))
    address.chop(1);
  if (!isUsableBaseAddress(address) || !isUsableKey(appKey))
    return; // not configured for this deployment: events are dropped
  m_baseAddress = address;
  m_appKey = appKey;
  m_networkManager = new QNetworkAccessManager(this);
}

void ZTRAnalyticsManager::shutDown()
{
  // Deleting null does nothing, so this may run twice or on an object that never sent.
  delete m_networkManager; // aborts and deletes its open replies
  m_networkManager = nullptr;
}

QString ZTRAnalyticsManager::makeSessionId(qint64 secondsSinceEpoch, quint32 number)
{
  // 1700000000 and 42 give "170000000000000042". A number of more than eight digits would not be
  // cut, only make the id longer.
  return QString::number(secondsSinceEpoch) + QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

void ZTRAnalyticsManager::setPlainHttpToLoopbackAllowed(bool allowed)
{
  plainHttpToLoopbackAllowed = allowed;
}

bool ZTRAnalyticsManager::isUsableBaseAddress(const QString& address)
{
  if (address.isEmpty())
    return false;
  const QUrl url(address, QUrl::StrictMode);
  // The events path is appended as text, so after a query or fragment it would become part of that
  // instead of the path.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
      || url.hasFragment())
    return false;
  if (url.scheme() == QLatin1String("https"))
    return true;
  if (url.scheme() == QLatin1String("http") && plainHttpToLoopbackAllowed) {
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
  }
  return false;
}

bool ZTRAnalyticsManager::isUsableKey(const QString& key)
{
  if (key.isEmpty())
    return false;
  // It travels as a raw header: no control characters, nothing outside ASCII.
  for (const QChar c : key) {
    // The range runs from "!" to "~", so a space is refused as well.
    if (c.unicode() < 0x21 || c.unicode() > 0x7e)
      return false;
  }
  return true;
}

void ZTRAnalyticsManager::postEvent(const QString& eventName, const QJsonObject& props)
{
  if (!m_networkManager)
    return;

  QJsonObject systemProps;
  systemProps.insert(QStringLiteral("locale"), QLocale::system().name());
  systemProps.insert(QStringLiteral("osName"), QSysInfo::productType());
  systemProps.insert(QStringLiteral("osVersion"), QSysInfo::productVersion());
  systemProps.insert(QStringLiteral("isDebug"), false);
  systemProps.insert(QStringLiteral("appVersion"), AppInfo::version);
  systemProps.insert(QStringLiteral("sdkVersion"), QStringLiteral("qt-custom-0.1"));

  QJsonObject event;
  event.insert(QStringLiteral("timestamp"),
               QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  event.insert(QStringLiteral("sessionId"), m_sessionId);
  event.insert(QStringLiteral("eventName"), eventName);
  event.insert(QStringLiteral("systemProps"), systemProps);
  event.insert(QStringLiteral("props"), props);

  // The event is wrapped in an array even though each request carries just one.
  const QByteArray body = QJsonDocument(QJsonArray{event}).toJson(QJsonDocument::Compact);

  QNetworkRequest request(QUrl(m_baseAddress + QLatin1String(eventsPath)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("App-Key", m_appKey.toUtf8());
  request.setTransferTimeout(transferTimeoutMs);
  // A redirect would carry the key to wherever it points: follow none.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);

  QNetworkReply* reply = m_networkManager->post(request, body);
  // finished also comes after an error or a timeout, so the reply is freed in those cases too.
  // deleteLater is needed because the reply is still emitting the signal at that moment.
  connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void trackEvent(const QString& eventName, const QJsonObject& props)
{
  // Before init, or after shutDown, the event is dropped silently, so callers need no check of
  // their own.
  ZTRAnalyticsManager::instance().postEvent(eventName, props);
}
