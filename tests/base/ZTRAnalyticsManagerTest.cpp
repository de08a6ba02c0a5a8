/*
 * Runs the analytics manager against a small HTTP server in the same process and looks at what
 * really arrives. An event goes from postEvent() through Qt's network manager to a loopback
 * socket, where the server gathers the bytes into requests that the tests read. Client and server
 * share one thread, so nothing moves unless the event loop runs, which is why the tests wait
 * through QTest::qWait. Tests that expect silence count connections instead of requests.
 */
#include "ZTRAnalyticsManager.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QVector>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString testKey = QStringLiteral("S-EU-0123456789");

// A minimal HTTP endpoint on 127.0.0.1 that records what reaches it.
class LocalHttpServer
{
public:
  struct Request
  {
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
  };

  // With answer set to false the server still records requests but never replies, which keeps the
  // client's request open.
  explicit LocalHttpServer(bool answer = true)
    : m_answer(answer)
  {
    // Port 0 lets the system pick a free port, so parallel test processes do not collide;
    // baseUrl() reads back the port that was given.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied each time.
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Counted on acceptance, before any data, so that even a connection without a request is
        // noticed.
        ++connections;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          // TCP may deliver a request in pieces. They are joined per socket, and takeRequest()
          // looks at the whole again after each one.
          m_pending[socket] += socket->readAll();
          takeRequest(socket);
        });
      }
    });
  }

  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

  int connections = 0;
  QVector<Request> requests;

private:
  // Does nothing until the request is complete, so it may be called after any piece. Header lines
  // are split at the line feed and trimmed, which also removes the carriage return.
  void takeRequest(QTcpSocket* socket)
  {
    const QByteArray& data = m_pending[socket];
    const int headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
      return;
    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
      const int colon = lines[i].indexOf(':');
      if (colon > 0)
        request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing or unreadable length gives 0, and the request then counts as complete once its
    // headers have ended.
    const int length = request.headers.value("content-length").toInt();
    // The 4 is the blank line's own bytes. With the headers ending at 150 and a length of 300, the
    // request is complete at 454 bytes.
    if (data.size() < headerEnd + 4 + length)
      return;
    request.body = data.mid(headerEnd + 4, length);
    requests.append(request);
    // Comes after the body has been copied, because data refers to the entry that is removed here.
    m_pending.remove(socket);
    if (m_answer)
      socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }

  QTcpServer m_server;
  QMap<QTcpSocket*, QByteArray> m_pending;
  bool m_answer;
};

// Checks the condition about every 10 ms and runs the event loop in between. The last check after
// the loop catches a condition that came true during the final wait.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    if (condition())
      return true;
    QTest::qWait(10);
  }
  return condition();
}

// Permits plain HTTP to the loopback address, without which the manager would refuse the local
// server. The switch is static and outlives a manager, so it is turned off again after each test.
class AnalyticsTest : public ::testing::Test
{
protected:
  void SetUp() override { ZTRAnalyticsManager::setPlainHttpToLoopbackAllowed(true); }
  void TearDown() override { ZTRAnalyticsManager::setPlainHttpToLoopbackAllowed(false); }
};

} // namespace

TEST_F(AnalyticsTest, PostsOneCompactEventWithPathHeadersAndBody)
{
  LocalHttpServer server;
  ZTRAnalyticsManager manager;
  manager.setUp(server.baseUrl() + QStringLiteral("/"), testKey); // trailing slash is dropped
  ASSERT_TRUE(manager.isSending());

  manager.postEvent(AnalyticsEvents::appStarted, QJsonObject());
  ASSERT_TRUE(waitUntil([&] { return !server.requests.isEmpty(); }));

  const LocalHttpServer::Request& request = server.requests.first();
  EXPECT_EQ(request.method, "POST");
  // A base address that kept its trailing slash would show up here as a double slash.
  EXPECT_EQ(request.target, "/api/v0/events");
  EXPECT_EQ(request.headers.value("content-type"), "application/json");
  EXPECT_EQ(request.headers.value("app-key"), testKey.toUtf8());

  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  // Writing the parsed document out again in compact form must give the same bytes, so extra white
  // space in the body is an error.
  EXPECT_EQ(request.body, document.toJson(QJsonDocument::Compact));
  ASSERT_TRUE(document.isArray());
  ASSERT_EQ(document.array().size(), 1);

  const QJsonObject event = document.array().first().toObject();
  // QJsonObject returns its keys sorted, hence the alphabetical list. Comparing the full list also
  // catches a field that was added.
  EXPECT_EQ(event.keys(), (QStringList{"eventName", "props", "sessionId", "systemProps", "timestamp"}));
  EXPECT_EQ(event.value("eventName").toString(), QStringLiteral("App Started"));
  EXPECT_EQ(event.value("sessionId").toString(), manager.sessionId());
  EXPECT_TRUE(event.value("props").isObject());
  EXPECT_TRUE(event.value("props").toObject().isEmpty());
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"))
                .match(event.value("timestamp").toString())
                .hasMatch())
    << event.value("timestamp").toString().toStdString();

  const QJsonObject system = event.value("systemProps").toObject();
  EXPECT_EQ(system.keys(),
            (QStringList{"appVersion", "isDebug", "locale", "osName", "osVersion", "sdkVersion"}));
  // The type is checked first because toBool() gives false for a value that is no boolean at all.
  EXPECT_TRUE(system.value("isDebug").isBool());
  EXPECT_FALSE(system.value("isDebug").toBool());
  EXPECT_EQ(system.value("appVersion").toString(), QStringLiteral("1.1.0"));
  EXPECT_EQ(system.value("sdkVersion").toString(), QStringLiteral("qt-custom-0.1"));
  EXPECT_EQ(system.value("locale").toString(), QLocale::system().name());

  // The reply is dropped once it has finished.
  QNetworkAccessManager* network = manager.findChild<QNetworkAccessManager*>();
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(waitUntil([&] { return network->findChildren<QNetworkReply*>().isEmpty(); }));
}

TEST_F(AnalyticsTest, EveryRequestHasATransferTimeoutAndFollowsNoRedirect)
{
  // The silent server keeps the reply unfinished, so it can still be found under the network
  // manager and its request examined.
  LocalHttpServer silent(false);
  ZTRAnalyticsManager manager;
  manager.setUp(silent.baseUrl(), testKey);
  manager.postEvent(AnalyticsEvents::runStarted, QJsonObject());

  QNetworkAccessManager* network = manager.findChild<QNetworkAccessManager*>();
  ASSERT_NE(network, nullptr);
  const QList<QNetworkReply*> replies = network->findChildren<QNetworkReply*>();
  ASSERT_EQ(replies.size(), 1);
  EXPECT_EQ(replies.first()->request().transferTimeout(), ZTRAnalyticsManager::transferTimeoutMs);
  EXPECT_GT(ZTRAnalyticsManager::transferTimeoutMs, 0);
  EXPECT_EQ(replies.first()->request().attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
            int(QNetworkRequest::ManualRedirectPolicy));

  // Tearing down with the request still open abandons it and sends nothing more.
  ASSERT_TRUE(waitUntil([&] { return !silent.requests.isEmpty(); }));
  manager.shutDown();
  EXPECT_FALSE(manager.isSending());
  manager.postEvent(AnalyticsEvents::runFinished, QJsonObject());
  // Gives a connection opened by mistake time to arrive; the one counted below belongs to the
  // first event.
  QTest::qWait(200);
  EXPECT_EQ(silent.connections, 1);
}

TEST_F(AnalyticsTest, SendsNothingWithoutAUsableConfiguration)
{
  LocalHttpServer server;
  struct Case
  {
    const char* name;
    QString address;
    QString key;
    bool allowLoopbackHttp;
  };
  const QString local = server.baseUrl();
  // Each case spoils one thing while the rest stays usable. Even with the switch on, plain HTTP is
  // accepted for the numeric loopback address but not for a host name, and a line break in the key
  // is refused because it could start another header.
  const QVector<Case> cases = {
    {"no address", QString(), testKey, true},
    {"no key", local, QString(), true},
    {"key with a line break", local, QStringLiteral("S-EU-01234\r\nX: 1"), true},
    {"plain http without the test switch", local, testKey, false},
    {"plain http to a host name", QStringLiteral("http://localhost:%1").arg(QUrl(local).port()), testKey, true},
    {"not an address", QStringLiteral("::not a url::"), testKey, true},
    {"ftp", QStringLiteral("ftp://127.0.0.1"), testKey, true},
  };
  for (const Case& c : cases) {
    ZTRAnalyticsManager::setPlainHttpToLoopbackAllowed(c.allowLoopbackHttp);
    ZTRAnalyticsManager manager;
    manager.setUp(c.address, c.key);
    EXPECT_FALSE(manager.isSending()) << c.name;
    manager.postEvent(AnalyticsEvents::appStarted, QJsonObject());
    // The network manager must not even be created, which shows that the event was dropped before
    // any network code ran.
    EXPECT_EQ(manager.findChild<QNetworkAccessManager*>(), nullptr) << c.name;
  }
  QTest::qWait(200);
  EXPECT_EQ(server.connections, 0);

  // An HTTPS address needs no switch. No event is posted, so this checks the acceptance of the
  // configuration and not a connection.
  ZTRAnalyticsManager https;
  https.setUp(QStringLiteral("https://analytics.example.invalid"), testKey);
  EXPECT_TRUE(https.isSending());
}

TEST_F(AnalyticsTest, NothingIsPostedBeforeSetUp)
{
  ZTRAnalyticsManager manager;
  manager.postEvent(AnalyticsEvents::appStarted, QJsonObject());
  EXPECT_FALSE(manager.isSending());
  EXPECT_TRUE(manager.sessionId().isEmpty());
}

TEST_F(AnalyticsTest, SessionIdentifierIsMadeOnceAndZeroPadded)
{
  // The identifier is the ten-digit time in seconds followed by a number padded to eight digits:
  // 42 becomes 00000042, and 99999999 fills the field, which makes 18 digits either way.
  EXPECT_EQ(ZTRAnalyticsManager::makeSessionId(1738332309, 42), QStringLiteral("173833230900000042"));
  EXPECT_EQ(ZTRAnalyticsManager::makeSessionId(1738332309, 99999999), QStringLiteral("173833230999999999"));

  LocalHttpServer first;
  LocalHttpServer second;
  ZTRAnalyticsManager manager;
  manager.setUp(first.baseUrl(), testKey);
  const QString id = manager.sessionId();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{18}$")).match(id).hasMatch()) << id.toStdString();

  // A second set-up changes nothing: neither the identifier nor the address.
  manager.setUp(second.baseUrl(), testKey);
  EXPECT_EQ(manager.sessionId(), id);
  manager.postEvent(AnalyticsEvents::appStarted, QJsonObject());
  ASSERT_TRUE(waitUntil([&] { return !first.requests.isEmpty(); }));
  EXPECT_EQ(second.connections, 0);
}

TEST_F(AnalyticsTest, ProcessWideInitRunsOnce)
{
  ZTRAnalyticsManager::init();
  // The instance is shared by the whole process, so the second init() must find it set up and keep
  // its identifier.
  const QString id = ZTRAnalyticsManager::instance().sessionId();
  EXPECT_FALSE(id.isEmpty());
  ZTRAnalyticsManager::init();
  EXPECT_EQ(ZTRAnalyticsManager::instance().sessionId(), id);
}
