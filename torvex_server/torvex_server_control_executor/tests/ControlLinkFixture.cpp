/*
 * Sets up and tears down what the control link tests share: the test CA, the password cost
 * parameters and the executor. It also gives them ways to move test time, to let pool work finish
 * and to search the log. The TLS configuration and the cost parameters apply to the whole process,
 * not to one fixture object.
 */
#include "ControlLinkFixture.h"

#include "WaitUntil.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "users/PasswordVerifier.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThreadPool>

using namespace torvex_server_control_protocol;

void ControlLinkFixture::SetUpTestSuite()
{
    // As the program's CA loader does at start-up: the test CA joins the default configuration.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // This must happen before a link is made, since Qt sockets take up the default configuration
    // when they are constructed.
    configuration.addCaCertificates(ControlServerStandIn::caCertificateFile());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

ControlLinkFixture::ControlLinkFixture()
{
    PasswordVerifier::setCostParameters({8, 1, 1});
}

// The executor goes first, while the engine member it was given still exists. The cost parameters
// are reset only after the pool is done, so that no running job sees them change.
ControlLinkFixture::~ControlLinkFixture()
{
    delete m_executor;
    finishVerifiers();
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
}

// Replaces m_executor without deleting it; a test that already has an executor must delete it
// before.
void ControlLinkFixture::startLink(ControlServerStandIn &standIn, const HostPort &listener, qint64 pingIntervalMillis)
{
    ControlLinkTimings timings;
    timings.pingIntervalMillis = pingIntervalMillis;
    m_executor = TorvexServerControlExecutor::create(&m_engine.engine(), HostPort(QStringLiteral("127.0.0.1"), standIn.port()),
                                                     listener, nullptr, timings);
    m_executor->start();
}

void ControlLinkFixture::advance(qint64 millis)
{
    // tickAt is given a position, not a step: from offset 1000, advance(5000) passes 6000.
    m_clock.tickAt(m_clock.offset() + millis);
}

std::unique_ptr<NetworkMessage> ControlLinkFixture::read(const QByteArray &frameData)
{
    return NetworkMessage::createFromByteArray(frameData);
}

void ControlLinkFixture::finishVerifiers()
{
    // The order matters: the workers must be done before the event loop runs, or results posted
    // afterwards would stay undelivered.
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();
}

bool ControlLinkFixture::waitForLog(QtMsgType type, const QString &part)
{
    return waitUntil([this, type, &part] { return m_log.containsSubstring(type, part); }, 20000);
}

int ControlLinkFixture::logCount(QtMsgType type, const QString &part) const
{
    int count = 0;
    // Counts log texts, not occurrences: a text that contains the part twice adds 1.
    for (const QString &text : m_log.texts(type))
        count += text.contains(part) ? 1 : 0;
    return count;
}
