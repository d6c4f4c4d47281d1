/*
 * Chooses the TLS pair in use and keeps it current. Construction and each change of the TLS
 * options run refreshSslCertificate, which tries the configured pair and otherwise takes the
 * self-signed one, read from the stored properties or created and saved there. Either result goes
 * through use, the single place that replaces the held pair and emits changed.
 */
#include "ssl/SslCertificateManager.h"

#include "Engine.h"
#include "SelfSignedSslCertificateCreator.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyWatcher.h"

#include <QtDebug>

#include <cstdio>
#include <cstdlib>

namespace {

// The noreturn mark lets recreateSelfSignedSslCertificate end its failure branch here without
// having a pair to return.
[[noreturn]] void endProcessWithoutCertificate()
{
    // At once, as a failed bind does: what was logged so far is flushed, nothing else runs.
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

// Delegates with the real creator, so both constructors share one start-up path.
SslCertificateManager::SslCertificateManager(Engine *engine, QObject *parent)
    : SslCertificateManager(engine, &SelfSignedSslCertificateCreator::createSelfSigned, parent)
{
}

SslCertificateManager::SslCertificateManager(Engine *engine, const SelfSignedCreator &selfSignedCreator,
                                             QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_selfSignedCreator(selfSignedCreator)
{
    auto *const watcher = new ServerPropertyWatcher(ServerPropertyType::ServerSslOptions, m_engine, this);
    connect(watcher, &ServerPropertyWatcher::serverPropertyChanged, this,
            &SslCertificateManager::refreshSslCertificate);
    // The first choice is made before the constructor returns. No one can be connected to changed
    // at that point, so the first pair has to be read through the getters.
    refreshSslCertificate();
}

void SslCertificateManager::refreshSslCertificate()
{
    const ServerSslOptions options = m_engine->serverPropertyEngine()->serverSslOptions();
    if (options.isUseCaCertificateForSsl()) {
        // fromPem refuses a key of another certificate: such a pair would fail every handshake.
        const SslCertificate configured = SelfSignedSslCertificateCreator::fromPem(
                options.caCertificateInPem().toUtf8(), options.caCertificatePrivateKey().toUtf8(),
                options.privateKeyPassword().toUtf8(), nullptr);
        if (!configured.isNull()) {
            qDebug() << "SSL certificate loaded successfully from ServerSslOptions";
            use(configured);
            return;
        }
        // An unusable configured pair is not fatal: the self-signed one takes over until a later
        // refresh tries the options again.
        qCritical() << "Cannot create SSL certificate from ServerSslOptions";
    }
    use(getOrCreateSelfSignedSslCertificate());
}

SslCertificate SslCertificateManager::getOrCreateSelfSignedSslCertificate()
{
    const SelfSignedSslCertificateOptions stored =
            m_engine->serverPropertyEngine()->selfSignedSslCertificateOptions();
    if (stored.isNull())
        return recreateSelfSignedSslCertificate();
    qDebug() << "Reading the saved self-signed SSL certificate from local storage...";
    const SslCertificate selfSigned = SelfSignedSslCertificateCreator::fromPem(
            stored.caCertificateInPem(), stored.privateKeyInPem(), QByteArray(), nullptr);
    // A stored pair that cannot be read is replaced for good, because the creation overwrites the
    // saved options.
    if (selfSigned.isNull()) {
        qCritical() << "Invalid self-signed SSL certificate from local storage. Creating new one.";
        return recreateSelfSignedSslCertificate();
    }
    qDebug() << "The saved self-signed SSL certificate successfully read from local storage.";
    return selfSigned;
}

SslCertificate SslCertificateManager::recreateSelfSignedSslCertificate()
{
    qDebug() << "Creating a new self-signed SSL certificate...";
    QStringList errors;
    const SslCertificate created = m_selfSignedCreator(&errors);
    if (created.isNull()) {
        qCritical().noquote() << QStringLiteral("Cannot create self-signed SSL certificate. Errors: ")
                        + errors.join(QStringLiteral("; "));
        endProcessWithoutCertificate();
    }
    // The key goes only into the database, whose file is readable by its owner alone.
    m_engine->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
            SelfSignedSslCertificateOptions(created.certificate().toPem(), created.privateKey().toPem()));
    qDebug() << "A new self-signed SSL certificate created successfully.";
    return created;
}

void SslCertificateManager::use(const SslCertificate &sslCertificate)
{
    // Options can change without changing the choice, for instance when the configured pair is
    // edited while it is disabled. The comparison then finds the same pair and no signal goes out.
    if (sslCertificate == m_sslCertificate)
        return;
    // Stored before the signal, so a slot that calls the getters already sees the new pair.
    m_sslCertificate = sslCertificate;
    emit changed();
}
