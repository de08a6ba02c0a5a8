#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The usage events the program sends, all with empty properties.
namespace AnalyticsEvents {
inline const QString appStarted = QStringLiteral("App Started");
inline const QString runStarted = QStringLiteral("Run Started");
inline const QString runFinished = QStringLiteral("Run Finished");
} // namespace AnalyticsEvents

// Posts the program's few usage events to the analytics service, fire and
// forget. Without a configured https address and key nothing is ever sent.
class ZTRAnalyticsManager : public QObject
{
  Q_OBJECT
public:
  // Tests build their own instances; the program uses instance().
  explicit ZTRAnalyticsManager(QObject* parent = nullptr);
  ~ZTRAnalyticsManager() override;

  static ZTRAnalyticsManager& instance();

  // One-time set-up of the process-wide object from the deployment settings.
  static void init();

  void postEvent(const QString& eventName, const QJsonObject& props);

  // What init() does to the process-wide object, with the settings given.
  // Only the first call on an object has an effect.
  void setUp(const QString& baseAddress, const QString& appKey);

  // Drops the network manager (and any request still open); nothing is sent
  // afterwards. Runs while the application object is destroyed, as the
  // network stack must not outlive it.
  void shutDown();

  bool isSending() const { return m_networkManager != nullptr; }
  QString sessionId() const { return m_sessionId; }

  // The seconds since the epoch followed by the number, zero-padded to eight digits.
  static QString makeSessionId(qint64 secondsSinceEpoch, quint32 number);

  // Test-only: accept a plain-http base address when its host is a loopback
  // address, so tests can talk to a local server. Off unless a test sets it.
  static void setPlainHttpToLoopbackAllowed(bool allowed);

  // Upper bound of one request, connecting included.
  static constexpr int transferTimeoutMs = 15000;

private:
  static bool isUsableBaseAddress(const QString& address);
  static bool isUsableKey(const QString& key);

  QNetworkAccessManager* m_networkManager = nullptr;
  QString m_sessionId;
  QString m_appKey;
  QString m_baseAddress;
  bool m_setUp = false;
};

// The form every caller uses: posts one event through the process-wide object.
void trackEvent(const QString& eventName, const QJsonObject& props = QJsonObject());

